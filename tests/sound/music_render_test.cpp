// The real libraries rendered offline: Ogg through libvorbisfile, MIDI
// through FluidSynth with the General MIDI SoundFont.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/music_libraries.h"
#include "platform/audio/synth.h"
#include "platform/dialogs/message_box.h"
#include "platform/host_log.h"
#include "sound/bgm_player.h"
#include "support/eventually.h"
#include "support/ogg_fixture.h"
#include "support/smf_bytes.h"
#include "support/sound_fixtures.h"
#include "support/test_env.h"

namespace {

// The synthesizer's effects leave a residue far below anything audible.
constexpr float kQuiet = 1e-4f;
// The SoundFont loads on a thread of its own: a loaded machine may take
// long (milliseconds).
constexpr int kLoadDeadline = 120000;

// Renders the mix in short pieces until one is louder than `level`: the
// song starts once its synthesizer is there.
bool RendersSound(float level) {
    // 480 frames is 10 ms at 48000 frames a second. Eventually keeps rendering pieces until one
    // peaks above level or the deadline passes.
    return Eventually([level] { return PeakOf(RenderFrames(480)) > level; }, kLoadDeadline);
}

class MusicRenderTest : public ::testing::Test {
protected:
    // Each test starts from freshly reset libraries, so no library state from an earlier test
    // carries over.
    void SetUp() override { platform::ResetMusicLibraries(); }
    void TearDown() override {
        m_player.Release();
        // Tests that point the synthesizer at another SoundFont, or at none, get the default path
        // back.
        platform::ResetSoundFontPath();
    }
    void RequireSoundFont() {
        // Without a SoundFont the MIDI tests cannot sound, so they are skipped rather than failed.
        if (platform::SoundFontPath().empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    }
    void WriteSong() {
        SmfTrack t;
        // A program change to 0 on channel 0, then note 60 held 192 ticks: two quarters, which is
        // one second or 48000 frames at 120 bpm.
        t.Delta(0).Raw(std::string("\xC0\x00", 2)).NoteOn(0, 0, 60).NoteOff(192, 0, 60).End();
        // Written on the host as bgm/song.mid; the tests name it bgm\\song.mid.
        m_env.Dir().WriteHostFile("bgm/song.mid", SmfBytes(0, 96, {t}));
    }

    TestEnv m_env;
    cBgmSlotFiles m_slots = DefaultBgmSlotFiles();
    cBgmPlayer m_player;
};

TEST_F(MusicRenderTest, AnOggFileSoundsAtItsVolumeAndEnds) {
    // Half a second of a 440 Hz tone, which is 24000 frames.
    m_env.Dir().WriteHostFile("bgm/tone.ogg", EncodeOggTone(0.5, 440));
    ASSERT_EQ(m_player.Init(1, m_slots.Ogg, m_slots.Midi, kBgmSlotCount, 0), 1);
    // The name differs from the host file in case and separator and still reaches it.
    m_player.SetSlotFile(0, "BGM\\Tone.ogg", 50);
    ASSERT_EQ(m_player.Play(0, 0, 0, 0, 1), 1);
    const float peak = PeakOf(RenderFrames(12000));
    // A 0.5 sine at half volume.
    EXPECT_GT(peak, 0.2f);
    EXPECT_LT(peak, 0.3f);
    // 12000 + 13000 frames take the mix past the song's end at 24000.
    RenderFrames(13000);
    EXPECT_LT(PeakOf(RenderFrames(1000)), kQuiet) << "half a second of music has ended";
}

TEST_F(MusicRenderTest, ALoopingOggFileStartsAgain) {
    // A tenth of a second, which is 4800 frames a pass.
    m_env.Dir().WriteHostFile("bgm/tone.ogg", EncodeOggTone(0.1, 440));
    ASSERT_EQ(m_player.Init(1, m_slots.Ogg, m_slots.Midi, kBgmSlotCount, 0), 1);
    m_player.SetSlotFile(0, "bgm\\tone.ogg", 100);
    ASSERT_EQ(m_player.Play(0, 0, 1, 0, 1), 1);
    // 24000 frames are five lengths of the tone; looping keeps it sounding at full volume after
    // them.
    RenderFrames(24000);
    EXPECT_GT(PeakOf(RenderFrames(4800)), 0.3f) << "still sounding after five lengths";
    m_player.Stop();
    // Stop silences the mix within 480 frames.
    EXPECT_LT(PeakOf(RenderFrames(480)), kQuiet);
}

TEST_F(MusicRenderTest, AMidiFileSoundsThroughTheLibrary) {
    RequireSoundFont();
    WriteSong();
    ASSERT_EQ(m_player.Init(1, m_slots.Ogg, m_slots.Midi, kBgmSlotCount, 0), 1);
    ASSERT_TRUE(m_player.UsesMidiLibrary());
    m_player.SetSlotFile(1, "bgm\\song.mid", 100);
    ASSERT_EQ(m_player.Play(0, 1, 0, 0, 1), 1);
    EXPECT_TRUE(RendersSound(0.01f)) << "the song starts once the SoundFont is loaded";
    m_player.Stop();
    RenderFrames(48000);  // the release of the note dies away
    EXPECT_LT(PeakOf(RenderFrames(4800)), kQuiet);
}

// A SoundFont that is no SoundFont is found out when the first song asks
// for the synthesizer: the run report says so and the music stays silent.
TEST_F(MusicRenderTest, ASoundFontThatDoesNotLoadLeavesTheMidiLibrarySilent) {
    // The loader thread may outlive the test: what it logs to is shared.
    struct Log {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    // Shared ownership keeps the log alive for a loader thread that logs after the test returns.
    auto log = std::make_shared<Log>();
    platform::SetHostLogSink([log](const std::string& line) {
        std::lock_guard<std::mutex> lock(log->mutex);
        log->lines.push_back(line);
    });
    struct Unhook {
        // Unhooks the sink whenever the test leaves, including on a failed assertion.
        ~Unhook() { platform::SetHostLogSink(nullptr); }
    } unhook;
    const auto logged = [log] {
        std::lock_guard<std::mutex> lock(log->mutex);
        for (const std::string& line : log->lines) {
            if (line.find("does not load") != std::string::npos) return true;
        }
        return false;
    };
    // 4096 bytes of 'x', which bear a SoundFont's name but are no SoundFont.
    m_env.Dir().WriteHostFile("broken.sf2", std::string(4096, 'x'));
    platform::SetSoundFontPath(m_env.Dir().HostPath() + "/broken.sf2");
    WriteSong();
    ASSERT_EQ(m_player.Init(1, m_slots.Ogg, m_slots.Midi, kBgmSlotCount, 0), 1);
    ASSERT_TRUE(m_player.UsesMidiLibrary());
    m_player.SetSlotFile(1, "bgm\\song.mid", 100);
    // Play still succeeds; the SoundFont's failure only shows later, on the loader thread.
    EXPECT_EQ(m_player.Play(0, 1, 0, 0, 1), 1);
    float peak = 0.0f;
    EXPECT_TRUE(Eventually(
        [&] {
            // The loudest piece seen while waiting for the log line must stay below kQuiet.
            peak = std::max(peak, PeakOf(RenderFrames(480)));
            return logged();
        },
        kLoadDeadline));
    EXPECT_LT(peak, kQuiet);
    EXPECT_LT(PeakOf(RenderFrames(4800)), kQuiet);
}

TEST_F(MusicRenderTest, AMidiFileSoundsThroughOurOwnStreamOnTheSynthesizer) {
    RequireSoundFont();
    WriteSong();
    // The stream is built straight from the file, with no cBgmPlayer in between.
    cMidiStream stream("bgm\\song.mid");
    ASSERT_TRUE(stream.HasImage());
    stream.Restart(0);
    // The note is held 48000 frames, so the first 24000 must sound.
    EXPECT_GT(PeakOf(RenderFrames(24000)), 0.01f);
}

TEST_F(MusicRenderTest, WithoutASoundFontMidiGoesOnSilently) {
    platform::SetSoundFontPath("");
    WriteSong();
    ASSERT_EQ(m_player.Init(1, m_slots.Ogg, m_slots.Midi, kBgmSlotCount, 0), 1);
    EXPECT_FALSE(m_player.UsesMidiLibrary()) << "the library's device does not open";
    m_player.SetSlotFile(1, "bgm\\song.mid", 100);
    // Play still returns 1 through the player's own stream, and the mix stays quiet.
    EXPECT_EQ(m_player.Play(0, 1, 0, 0, 1), 1);
    EXPECT_LT(PeakOf(RenderFrames(4800)), kQuiet);
}

TEST_F(MusicRenderTest, ASongThatCannotBePlayedIsReportedOnceAndTheGameGoesOnSilent) {
    platform::SetSoundFontPath("");
    struct Case {
        const char* name;
        const char* file;  // in bgm/
        int shape;         // 0 damaged bytes, 1 a folder, 2 a pipe, 3 a song cut in half
    };
    const Case cases[] = {
        {"damaged Ogg", "song.ogg", 0},
        {"a folder for an Ogg", "song.ogg", 1},
        {"a pipe for an Ogg", "song.ogg", 2},
        {"an Ogg cut in half", "song.ogg", 3},
        {"damaged MIDI", "song.mid", 0},
        {"a folder for a MIDI file", "song.mid", 1},
        {"a MIDI file cut in half", "song.mid", 3},
    };
    SmfTrack track;
    for (int i = 0; i < 64; ++i) track.NoteOn(0, 0, 60).NoteOff(24, 0, 60);
    // Ten seconds of tone and 64 notes, long enough that half of each is still a song cut short.
    const std::string songs[] = {EncodeOggTone(10.0, 440), SmfBytes(0, 96, {track.End()})};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv env;
        const std::string host = env.Dir().HostPath() + "/bgm/" + c.file;
        // Each shape leaves something at the song's path that cannot be played.
        switch (c.shape) {
            case 0: env.Dir().WriteHostFile(std::string("bgm/") + c.file, "OggS MThd, cut short"); break;
            case 1: std::filesystem::create_directories(host); break;
            case 3: {
                const std::string& whole = songs[c.file == std::string("song.ogg") ? 0 : 1];
                env.Dir().WriteHostFile(std::string("bgm/") + c.file, whole.substr(0, whole.size() / 2));
                break;
            }
            default:
                // mkfifo needs the bgm folder to exist first.
                std::filesystem::create_directories(env.Dir().HostPath() + "/bgm");
                ASSERT_EQ(mkfifo(host.c_str(), 0644), 0);
                break;
        }
        // Each case has its own player and TestEnv, so an earlier case's report line cannot
        // satisfy a later one.
        cBgmPlayer player;
        ASSERT_EQ(player.Init(1, m_slots.Ogg, m_slots.Midi, kBgmSlotCount, 0), 1);
        player.SetSlotFile(1, std::string("bgm\\") + c.file, 100);
        // Both attempts fail, yet the report line below must appear only once.
        for (int i = 0; i < 2; ++i) EXPECT_EQ(player.Play(0, 1, 0, 0, 1), 0);
        const std::string report = env.Report();
        const std::string line = std::string("bgm\\") + c.file + " : 音楽を再生できません\r\n";
        EXPECT_NE(report.find(line), std::string::npos) << report;
        // find equals rfind only when the line occurs exactly once.
        EXPECT_EQ(report.find(line), report.rfind(line)) << "one line a file: " << report;
        EXPECT_LT(PeakOf(RenderFrames(4800)), kQuiet);
        // A failed song shows no message box; the run report alone records it.
        EXPECT_TRUE(platform::RecordedMessageBoxes().empty());
        player.Release();
    }
}

}  // namespace
