/*
 * Drives cBgmPlayer over the headless music recorder, which logs each call the player makes to the
 * Ogg and MIDI libraries as a text line, and compares those lines with what each call should
 * produce. The fixture's slot tables are handed to Init, and SetSlotFile writes the chosen name
 * and volume back into them, so tests read the player's choice straight from m_slots. Play takes
 * the slot, a loop flag, a pause flag and a force flag as its second to fifth arguments. Songs
 * that cannot play are written to the run report. TearDown releases the player and restores the
 * library, MIDI output and message box hooks, so hooks set by one test do not carry into the next.
 */
#include "sound/bgm_player.h"

#include <gtest/gtest.h>

#include "platform/dialogs/message_box.h"
#include "platform/headless/music_recorder.h"
#include "support/midi_recorder.h"
#include "support/smf_bytes.h"
#include "support/sound_fixtures.h"
#include "support/test_env.h"

namespace {

using platform::headless::MusicRecord;
using Lines = std::vector<std::string>;

class BgmPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { platform::ClearMessageBoxes(); }
    void TearDown() override {
        m_player.Release();
        platform::ResetMusicLibraries();
        platform::InstallMidiOutMaker(nullptr);
        platform::ClearMessageBoxes();
    }
    // Starts the player over recording libraries and forgets its start.
    int Start(platform::headless::MusicRecorderSetup setup = {}) {
        platform::headless::InstallMusicRecorder(setup);
        int r = m_player.Init(1, m_slots.Ogg, m_slots.Midi, kBgmSlotCount, 0);
        // Clearing after Init leaves the record holding only the lines from the test's own calls;
        // the library open and create lines that Init records are gone.
        platform::headless::ClearMusicRecord();
        return r;
    }
    void File(const std::string& name) { m_env.Dir().WriteHostFile(name, "x"); }
    // A format 0 song at 96 ticks a quarter: sixteen notes of pitch 60 on channel 0, each held 24
    // ticks, 384 ticks or four quarters in all.
    static std::string Song() {
        SmfTrack t;
        for (int i = 0; i < 16; ++i) t.NoteOn(0, 0, 60).NoteOff(24, 0, 60);
        return SmfBytes(0, 96, {t.End()});
    }

    TestEnv m_env;
    // Init receives the Ogg and Midi tables from here and SetSlotFile writes into them, so the
    // player's choices can be read here.
    cBgmSlotFiles m_slots = DefaultBgmSlotFiles();
    cBgmPlayer m_player;
};

TEST_F(BgmPlayerTest, SlotFilesGoToTheSideOfTheirExtensionInAnyCase) {
    ASSERT_EQ(Start(), 1);
    struct {
        const char* file;
        int result, type;
        const char* ogg;
        const char* midi;
    } const cases[] = {
        {"bgm\\a.MID", 1, cBgmPlayer::kMidi, "bgm\\Title.ogg", "bgm\\a.mid"},
        {"bgm\\b.Mid", 1, cBgmPlayer::kMidi, "bgm\\Title.ogg", "bgm\\b.mid"},
        {"bgm\\c.ogg", 1, cBgmPlayer::kOgg, "bgm\\c.ogg", "bgm\\Title.mid"},
        {"bgm\\d.OGG", 1, cBgmPlayer::kOgg, "bgm\\d.OGG", "bgm\\Title.mid"},
        {"bgm\\e.wav", 0, cBgmPlayer::kOther, "bgm\\e.wav", "bgm\\e.wav"},
        {"bgm\\noext", 0, cBgmPlayer::kOther, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Assigning fresh defaults refills the same tables the player writes into, so each case
        // starts from the default names bgm\\Title.ogg and bgm\\Title.mid.
        m_slots = DefaultBgmSlotFiles();
        // A .mid name in any case is lowered and goes to the Midi side, leaving the Ogg default.
        // An .ogg name keeps its case on the Ogg side. Any other extension is refused with 0 yet
        // written to both sides, and no extension leaves both empty.
        EXPECT_EQ(m_player.SetSlotFile(0, c.file, 50), c.result);
        EXPECT_EQ(m_player.SlotType(0), c.type);
        EXPECT_EQ(m_slots.Ogg[0].m_strFile, c.ogg);
        EXPECT_EQ(m_slots.Midi[0].m_strFile, c.midi);
    }
    // The last case, noext, was given volume 50, yet its Ogg entry holds 0.
    EXPECT_EQ(m_slots.Ogg[0].m_nVolume, 0) << "no extension: volume 0";
}

TEST_F(BgmPlayerTest, MidiThroughTheLibraryWithItsMasterVolume) {
    m_env.Dir().WriteHostFile("m.mid", Song());
    ASSERT_EQ(Start(), 1);
    ASSERT_TRUE(m_player.UsesMidiLibrary());
    struct {
        int volume;
        const char* line;
    } const cases[] = {{100, "midi volume 0"}, {50, "midi volume -64"}, {0, "midi volume -127"}};
    for (const auto& c : cases) {
        platform::headless::ClearMusicRecord();
        // The name given as m.MID reaches the library as m.mid, which is the name written on the
        // host.
        m_player.SetSlotFile(1, "m.MID", c.volume);
        EXPECT_EQ(m_player.Play(0, 1, 1, 0, 1), 1);
        // The MIDI path pauses the library, adds the file, sets its volume and only then plays.
        EXPECT_EQ(MusicRecord(), (Lines{"midi pause", "midi add m.mid 0", c.line, "midi play 1 0"}));
    }
    EXPECT_EQ(m_player.CurrentSlot(), 1);
}

TEST_F(BgmPlayerTest, OggPlaysAtItsVolumeLoopsAndStops) {
    File("a.ogg");
    File("b.ogg");
    ASSERT_EQ(Start(), 1);
    m_player.SetSlotFile(0, "a.ogg", 50);
    EXPECT_EQ(m_player.Play(0, 0, 1, 0, 1), 1);
    // Volume 50 becomes 0.50 and loop flag 1 becomes the largest int as the loop count; the MIDI
    // side is stopped after the Ogg song starts.
    EXPECT_EQ(MusicRecord(), (Lines{"ogg reset", "ogg load a.ogg", "ogg volume 0.50", "ogg loop 2147483647", "ogg play",
                                    "midi stop"}));
    platform::headless::ClearMusicRecord();
    // The next song at 100 is set to full volume, not left at 0.5.
    m_player.SetSlotFile(2, "b.ogg", 100);
    EXPECT_EQ(m_player.Play(0, 2, 0, 0, 1), 1);
    // With a song already playing, the Ogg side is stopped before the reset and load; loop flag 0
    // gives a loop count of 0.
    EXPECT_EQ(MusicRecord(), (Lines{"ogg stop", "ogg reset", "ogg load b.ogg", "ogg volume 1.00", "ogg loop 0",
                                    "ogg play", "midi stop"}));
    platform::headless::ClearMusicRecord();
    m_player.Stop();
    // Stop halts the MIDI side first, then the Ogg side.
    EXPECT_EQ(MusicRecord(), (Lines{"midi stop", "ogg stop"}));
}

TEST_F(BgmPlayerTest, TheSameSlotWithoutForceDoesNothingAndWithForceStartsAgain) {
    File("a.ogg");
    ASSERT_EQ(Start(), 1);
    m_player.SetSlotFile(0, "a.ogg", 100);
    m_player.Play(0, 0, 1, 0, 0);
    platform::headless::ClearMusicRecord();
    // The slot is already current and force is 0, so Play returns 1 and touches no library.
    EXPECT_EQ(m_player.Play(0, 0, 1, 0, 0), 1);
    EXPECT_EQ(MusicRecord(), Lines{});
    // Force 1 restarts the same slot from a stop, through reset and load.
    EXPECT_EQ(m_player.Play(0, 0, 1, 0, 1), 1);
    EXPECT_EQ(MusicRecord(), (Lines{"ogg stop", "ogg reset", "ogg load a.ogg", "ogg volume 1.00", "ogg loop 2147483647",
                                    "ogg play", "midi stop"}));
}

TEST_F(BgmPlayerTest, AFileNeitherSideCanPlayLeavesNoCurrentSlot) {
    File("x.wav");
    ASSERT_EQ(Start(), 1);
    struct {
        const char* file;
        Lines record;
    } const cases[] = {
        // No file: nothing to load; the MIDI side refuses it after its pause.
        {"noext", {"midi pause", "midi stop"}},
        // Another extension: the Ogg library is tried (halting MIDI with
        // the pause flag once it plays), then the MIDI side.
        {"x.wav", {"ogg reset", "ogg load x.wav", "ogg volume 0.40", "ogg loop 0", "ogg play", "midi pause"}},
        {"missing.ogg", {"ogg reset", "ogg load missing.ogg", "midi stop"}},
        {"missing.mid", {"midi pause", "midi add missing.mid 0", "midi stop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Only x.wav gets as far as an Ogg play, so only it returns 1 and stays the current slot;
        // the rest leave CurrentSlot at -1.
        const int expected = c.file == std::string("x.wav") ? 1 : 0;
        m_player.SetSlotFile(3, c.file, 40);
        // SetSlotFile has already run, so the record holds Play's lines alone.
        platform::headless::ClearMusicRecord();
        EXPECT_EQ(m_player.Play(0, 3, 0, 1, 1), expected);
        EXPECT_EQ(m_player.CurrentSlot(), expected ? 3 : -1);
        EXPECT_EQ(MusicRecord(), c.record);
        // Stopping after each case leaves no current slot for the next.
        m_player.Stop();
    }
}

// The library would play what it can of a damaged file: such a file is
// read as the stream reads it, never reaches the library, and the report
// names it and what is wrong.
TEST_F(BgmPlayerTest, ADamagedMidiFileNeverReachesTheLibraryAndIsReported) {
    const std::string whole = Song();
    std::string flipped = whole;
    // The header and the track's MTrk tag and length take the first 22 bytes, so inverting from
    // byte 22 on garbles the events while the chunk frame stays whole.
    for (std::size_t i = 22; i < flipped.size(); ++i) flipped[i] = static_cast<char>(~flipped[i]);
    std::string longer = whole;
    longer[21] = static_cast<char>(longer[21] + 40);  // the track declares more bytes than follow
    const struct {
        const char* name;
        std::string bytes;
        const char* why;
    } cases[] = {
        {"cut in half", whole.substr(0, whole.size() / 2), "Midi m.mid Init トラックの長さが不正"},
        {"a track longer than the file", longer, "Midi m.mid Init トラックの長さが不正"},
        {"events flipped", flipped, "Midi m.mid Init "},
        {"empty", "", "Midi m.mid Init 標準MIDIでない(4)"},
    };
    ASSERT_EQ(Start(), 1);
    ASSERT_TRUE(m_player.UsesMidiLibrary());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A TestEnv for the case alone keeps its report free of the cases before it.
        TestEnv env;
        env.Dir().WriteHostFile("m.mid", c.bytes);
        platform::headless::ClearMusicRecord();
        m_player.SetSlotFile(1, "m.mid", 100);
        EXPECT_EQ(m_player.Play(0, 1, 1, 0, 1), 0);
        // There is no midi add line because the file is refused before the library sees it.
        EXPECT_EQ(MusicRecord(), (Lines{"midi pause", "midi stop"})) << "nothing added to the library";
        const std::string report = env.Report();
        EXPECT_NE(report.find(c.why), std::string::npos) << report;
        EXPECT_NE(report.find("m.mid : 音楽を再生できません"), std::string::npos) << report;
        m_player.Stop();
    }
    m_env.Dir().WriteHostFile("m.mid", whole);
    platform::headless::ClearMusicRecord();
    // Slot 1 still names m.mid, so with the whole song written back the same slot plays: a refused
    // file leaves the player working.
    EXPECT_EQ(m_player.Play(0, 1, 1, 0, 1), 1) << "the whole song still plays";
}

TEST_F(BgmPlayerTest, WithoutTheOggLibraryThePlayerStaysOff) {
    File("a.ogg");
    // Without the Ogg library, Init returns 0 and shows exactly one message box.
    EXPECT_EQ(Start({.oggLibrary = false}), 0);
    ASSERT_EQ(platform::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::RecordedMessageBoxes()[0].text, "oggの初期化に失敗！");
    EXPECT_EQ(m_player.Enabled(), 0);
    // A player whose Init failed refuses SetSlotFile and Play with 0, records no library call on
    // Stop, and returns 0 from Release.
    EXPECT_EQ(m_player.SetSlotFile(0, "a.ogg", 100), 0);
    EXPECT_EQ(m_player.Play(0, 0, 1, 0, 1), 0);
    m_player.Stop();
    EXPECT_EQ(MusicRecord(), Lines{});
    EXPECT_EQ(m_player.Release(), 0);
}

TEST_F(BgmPlayerTest, ReleaseFreesBothLibrariesAndInitLoadsThemAgain) {
    ASSERT_EQ(Start(), 1);
    EXPECT_EQ(m_player.Release(), 1);
    // Release destroys the Ogg side before closing the MIDI library; Init then opens them in the
    // reverse order.
    EXPECT_EQ(MusicRecord(), (Lines{"ogg destroy", "midi close"}));
    platform::headless::ClearMusicRecord();
    EXPECT_EQ(m_player.Init(1, m_slots.Ogg, m_slots.Midi, kBgmSlotCount, 1), 1);
    EXPECT_EQ(MusicRecord(), (Lines{"midi open -1100", "ogg create"}));
}

TEST_F(BgmPlayerTest, WithoutTheMidiLibraryOurOwnStreamPlaysMidi) {
    auto out = std::make_shared<RecordingMidiOut>();
    // Every MIDI output the stream opens is this one recorder, so notes from both runs gather in
    // it.
    platform::InstallMidiOutMaker([out] { return out; });
    SmfTrack t;
    t.NoteOn(0, 0, 60).End(96);
    m_env.Dir().WriteHostFile("s.mid", SmfBytes(0, 96, {t}));
    // Two ways of losing the library: it is absent, or its open returns 2. In both,
    // UsesMidiLibrary is false and the player's own stream plays the file.
    for (platform::headless::MusicRecorderSetup setup : {platform::headless::MusicRecorderSetup{.midiLibrary = false},
                                                         platform::headless::MusicRecorderSetup{.midiOpenResult = 2}}) {
        ASSERT_EQ(Start(setup), 1);
        EXPECT_FALSE(m_player.UsesMidiLibrary());
        m_player.SetSlotFile(4, "s.Mid", 100);
        EXPECT_EQ(m_player.Play(0, 4, 1, 0, 1), 1);
        ASSERT_NE(m_player.MidiStream(0), nullptr);
        EXPECT_EQ(m_player.MidiStream(0)->State(), 1);
        // Ten frames are enough for the note-on at tick 0 to reach the output.
        RenderFrames(10);
        m_player.Stop();
        EXPECT_EQ(m_player.MidiStream(0)->State(), 0);
        // Release lets the next setup run Init again.
        m_player.Release();
    }
    // The song has one note-on and no note-off, so two runs give two notes.
    EXPECT_EQ(out->Notes().size(), 2u);
}

}  // namespace
