/*
 * Checks cMidiStream, which reads a MIDI file into an image, packs it into stream buffers for a
 * MIDI output, and plays those buffers as the mixer renders frames. FillBuffer tests hand it an
 * image offset and a MIDIHDR over a block of kBufferSize bytes, then read the packed events back.
 * Each event is a delta, a stream id and an event word of four bytes apiece, and a long message's
 * data follow, padded to four bytes. Playback tests install a RecordingMidiOut through the output
 * maker, call Restart, render frames, and compare the frame on which each message reached the
 * output. At 120 bpm a quarter note is 24000 frames, so the mixer runs 48000 frames a second.
 */
#include "sound/midi_file_player.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/eventually.h"
#include "support/midi_recorder.h"
#include "support/smf_bytes.h"
#include "support/sound_fixtures.h"
#include "support/test_env.h"

namespace {

using Msg = RecordingMidiOut::Message;
// A short message packs status, note and velocity into its low three bytes: note-on on channel 0,
// note 60, velocity 100. The note-off carries velocity 0.
constexpr DWORD kOn60 = 0x90 | 60 << 8 | 100 << 16;
constexpr DWORD kOff60 = 0x80 | 60 << 8;

// Reads the 32-bit word at a byte offset of a filled block; short events sit every 12 bytes, with
// their event word at +8.
DWORD WordAt(const std::vector<std::uint8_t>& block, std::size_t offset) {
    DWORD v = 0;
    std::memcpy(&v, block.data() + offset, 4);
    return v;
}

class MidiStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Every stream opens m_out unless a test installs a maker of its own.
        platform::InstallMidiOutMaker([out = m_out] { return out; });
    }
    void TearDown() override { platform::InstallMidiOutMaker(nullptr); }
    void WriteSong(const std::string& bytes) { m_env.Dir().WriteHostFile("song.mid", bytes); }
    // One buffer's worth of FillBuffer output.
    struct Fill {
        std::vector<std::uint8_t> block = std::vector<std::uint8_t>(cMidiStream::kBufferSize);
        MIDIHDR header;
        // Counts the image bytes FillBuffer took, so the next fill can start right after them.
        std::size_t consumed = 0;
        Fill() {
            header.lpData = block.data();
            header.dwBufferLength = static_cast<DWORD>(block.size());
        }
    };

    TestEnv m_env;
    std::shared_ptr<RecordingMidiOut> m_out = std::make_shared<RecordingMidiOut>();
};

TEST_F(MidiStreamTest, SkippedMetaEventsKeepTheirDeltaTime) {
    SmfTrack t;
    t.NoteOn(0, 0, 60).Text(10, "verse").NoteOff(10, 0, 60).End(4);
    WriteSong(SmfBytes(0, 96, {t}));
    cMidiStream stream("song.mid");
    ASSERT_TRUE(stream.HasImage());
    Fill f;
    // Starting at kSmfImageHeader skips the image's header; the return value is the count of image
    // bytes consumed.
    f.consumed = stream.FillBuffer(kSmfImageHeader, f.header);
    EXPECT_EQ(f.consumed, stream.Image().size() - kSmfImageHeader);
    // Three events of 12 bytes each: the note-on, the note-off and the end of the song.
    ASSERT_EQ(f.header.dwBytesRecorded, 36u);
    // delta, stream id, event word per event; the text is not written.
    EXPECT_EQ(WordAt(f.block, 0), 0u);
    EXPECT_EQ(WordAt(f.block, 8), kOn60);
    // The text event's 10 ticks are added to the note-off's own 10.
    EXPECT_EQ(WordAt(f.block, 12), 20u);
    EXPECT_EQ(WordAt(f.block, 20), kOff60);
    EXPECT_EQ(WordAt(f.block, 24), 4u);
    EXPECT_EQ(WordAt(f.block, 32), MEVT_F_CALLBACK | 0x002FFFu) << "the end of the song, flagged";
}

TEST_F(MidiStreamTest, AFullBufferEndsAtItsLastWholeEventWhichCallsBack) {
    SmfTrack t;
    // Each image event here is four bytes: a one-byte delta of 1 and a three-byte note-on.
    for (int i = 0; i < 2001; ++i) t.NoteOn(1, 0, 60);
    t.End();
    WriteSong(SmfBytes(0, 96, {t}));
    cMidiStream stream("song.mid");
    Fill first;
    first.consumed = stream.FillBuffer(kSmfImageHeader, first.header);
    // 2000 events of 12 bytes fill the block, and the 2001st does not fit.
    EXPECT_EQ(first.header.dwBytesRecorded, 24000u) << "2000 short events";
    EXPECT_EQ(first.consumed, 2000u * 4);
    // 1999 × 12 = 23988 is where the last event in the block starts.
    EXPECT_EQ(WordAt(first.block, 23988 + 8), kOn60 | MEVT_F_CALLBACK);
    EXPECT_EQ(WordAt(first.block, 23976 + 8), kOn60) << "only the last event calls back";
    Fill second;
    // The second fill picks up right after the bytes the first one consumed.
    second.consumed = stream.FillBuffer(kSmfImageHeader + first.consumed, second.header);
    // The last note-on and the end of the song, 12 bytes each.
    EXPECT_EQ(second.header.dwBytesRecorded, 24u);
    EXPECT_EQ(WordAt(second.block, 0), 1u);
    EXPECT_EQ(WordAt(second.block, 8), kOn60);
    EXPECT_EQ(kSmfImageHeader + first.consumed + second.consumed, stream.Image().size());
}

TEST_F(MidiStreamTest, AnEventLargerThanABufferIsRefusedAndTheMusicGoesOn) {
    SmfTrack t;
    std::string sysex(30000, '\x01');
    // The sysex length is stored in variable length as 81 EA 30: 1 × 16384 + 106 × 128 + 48 =
    // 30000 bytes.
    t.NoteOn(0, 0, 60).Delta(5).Raw("\xF0").Raw({'\x81', '\xEA', '\x30'}).Raw(sysex).NoteOff(7, 0, 60).End();
    WriteSong(SmfBytes(0, 96, {t}));
    cMidiStream stream("song.mid");
    Fill f;
    f.consumed = stream.FillBuffer(kSmfImageHeader, f.header);
    EXPECT_EQ(f.header.dwBytesRecorded, 36u);
    // The note-off gets the sysex's 5 ticks plus its own 7.
    EXPECT_EQ(WordAt(f.block, 12), 12u) << "the sysex's delta time goes to the next event";
    EXPECT_EQ(WordAt(f.block, 20), kOff60);
    // The refused event is written to the report as an Out line.
    EXPECT_NE(m_env.Report().find("Midi song.mid Out"), std::string::npos);
}

// A system-exclusive message goes to the device as it goes on the wire:
// F0, its data, the closing F7, without the length the file stores between
// them. An F7 event (an escape) sends its data as they stand.
TEST_F(MidiStreamTest, ASystemExclusiveEventGoesOutWhole) {
    using Bytes = std::vector<std::uint8_t>;
    const struct {
        const char* name;
        std::string event;  // as the file stores it
        Bytes sent;
    } cases[] = {
        {"GM system on", std::string("\xF0\x05\x7E\x7F\x09\x01\xF7", 7), {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},
        {"GS reset",
         std::string("\xF0\x0A\x41\x10\x42\x12\x40\x00\x7F\x00\x41\xF7", 12),
         {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}},
        {"an escape", std::string("\xF7\x02\xF3\x01", 4), {0xF3, 0x01}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = std::make_shared<RecordingMidiOut>();
        // Each case gets its own recorder, so LongMessages holds that case's message alone.
        platform::InstallMidiOutMaker([out] { return out; });
        SmfTrack t;
        t.Delta(0).Raw(c.event).NoteOn(0, 0, 60).NoteOff(96, 0, 60).End();
        WriteSong(SmfBytes(0, 96, {t}));
        cMidiStream stream("song.mid");
        ASSERT_TRUE(stream.HasImage());
        Fill f;
        stream.FillBuffer(kSmfImageHeader, f.header);
        // The event word is the long flag with the byte count of the message as sent, for example
        // 6 for GM system on.
        EXPECT_EQ(WordAt(f.block, 8), MEVT_F_LONG | static_cast<DWORD>(c.sent.size()));
        const Bytes buffered(f.block.begin() + 12, f.block.begin() + 12 + static_cast<std::ptrdiff_t>(c.sent.size()));
        EXPECT_EQ(buffered, c.sent) << "in the stream buffer";
        // The data are padded to a multiple of four. 6 bytes take 8, so the next event starts at
        // 20 and its word is at 28.
        const std::size_t next = 12 + ((c.sent.size() + 3) & ~std::size_t(3));
        EXPECT_EQ(WordAt(f.block, next + 8), kOn60) << "the next event behind the padded bytes";
        stream.Restart(0);
        // 100 frames cover tick 0, where the sysex and note-on sit; the note-off, 24000 frames on,
        // is not reached.
        RenderFrames(100);
        EXPECT_EQ(out->LongMessages(), std::vector<Bytes>{c.sent}) << "on the MIDI output";
        EXPECT_EQ(out->Notes(), (std::vector<Msg>{{0, kOn60}})) << "and the music goes on";
    }
}

TEST_F(MidiStreamTest, ATempoChangeMovesTheFollowingEventsToTheirSample) {
    SmfTrack t;
    // 96 ticks a quarter at 120 bpm: half a second, 24000 frames, to the
    // tempo change; then 96 ticks at twice the speed: 12000 more.
    t.NoteOn(0, 0, 60).Tempo(96, 250000).NoteOff(96, 0, 60).End();
    WriteSong(SmfBytes(0, 96, {t}));
    cMidiStream stream("song.mid");
    stream.Restart(0);
    // 36001 frames render up to and including frame 36000.
    RenderFrames(36001);
    EXPECT_EQ(m_out->Notes(), (std::vector<Msg>{{0, kOn60}, {36000, kOff60}}));
}

TEST_F(MidiStreamTest, PauseAndRestartGoOnWhereTheMusicWas) {
    SmfTrack t;
    t.NoteOn(0, 0, 60).NoteOff(96, 0, 60).End();
    WriteSong(SmfBytes(0, 96, {t}));
    cMidiStream stream("song.mid");
    stream.Restart(0);
    RenderFrames(12000);
    stream.Stop(1);
    EXPECT_EQ(stream.State(), 2);
    // While paused the song clock stands still, so these 5000 frames push the note-off due at
    // 24000 frames of music to 12000 + 5000 + 12000 = 29000.
    RenderFrames(5000);
    stream.Restart(0);
    RenderFrames(12001);
    EXPECT_EQ(m_out->Notes(), (std::vector<Msg>{{0, kOn60}, {29000, kOff60}}));
    // The pause silenced every channel (all notes off).
    int notesOff = 0;
    // Masking the low nibble ignores the channel, so controller 123 counts on any of the 16
    // channels.
    for (const Msg& m : m_out->Messages()) notesOff += m.frame == 12000 && (m.message & 0xFFF0) == (0xB0 | 123 << 8);
    EXPECT_EQ(notesOff, 16);
}

TEST_F(MidiStreamTest, AtTheEndTheSongLoopsOrStopsRewound) {
    SmfTrack t;
    t.NoteOn(0, 0, 60).NoteOff(96, 0, 60).End();
    WriteSong(SmfBytes(0, 96, {t}));
    for (int loop : {1, 0}) {
        SCOPED_TRACE(loop);
        auto out = std::make_shared<RecordingMidiOut>();
        platform::InstallMidiOutMaker([out] { return out; });
        cMidiStream stream("song.mid");
        stream.Restart(loop);
        // 24001 frames reach the end of the song at frame 24000.
        RenderFrames(24001);
        // The callback thread stops and rewinds, and restarts when looping.
        ASSERT_TRUE(Eventually([&] { return out->Resets() >= 1 && stream.State() == loop; }));
        RenderFrames(10);
        std::vector<Msg> expected = {{0, kOn60}, {24000, kOff60}};
        // A looping song starts again on the very next frame.
        if (loop) expected.push_back({24001, kOn60});
        EXPECT_EQ(out->Notes(), expected);
    }
}

TEST_F(MidiStreamTest, ASongLongerThanTwoBuffersPlaysOnAsBuffersComeBack) {
    SmfTrack t;
    // 480 ticks a quarter at 120 bpm: one tick is 50 frames.
    for (int i = 0; i < 4100; ++i) t.NoteOn(1, 0, 60);
    t.End();
    WriteSong(SmfBytes(0, 480, {t}));
    cMidiStream stream("song.mid");
    stream.Restart(0);
    EXPECT_FALSE(stream.ImageQueued());
    RenderFrames(100001);  // through the last event of the first buffer
    ASSERT_TRUE(Eventually([&] { return stream.ImageQueued(); })) << "the first buffer came back and was refilled";
    RenderFrames(105000);
    auto notes = m_out->Notes();
    // 4100 notes need three buffers of up to 2000 events. The last note, at 4100 × 50 = 205000,
    // falls inside the 205001 frames rendered in all.
    ASSERT_EQ(notes.size(), 4100u);
    long long k = 1;
    // Note k reaches the output at frame 50k, so no frame is lost where one buffer hands over to
    // the next.
    for (const Msg& m : notes) EXPECT_EQ(m.frame, 50 * k++);
    // Without looping, the stream ends stopped.
    ASSERT_TRUE(Eventually([&] { return stream.State() == 0; }));
}

TEST_F(MidiStreamTest, WithoutAnImageEveryCallDoesNothing) {
    WriteSong("not a MIDI file");
    cMidiStream stream("song.mid");
    EXPECT_FALSE(stream.HasImage());
    stream.Restart(1);
    stream.Stop(1);
    // A stream without an image stays stopped whatever it is told.
    EXPECT_EQ(stream.State(), 0);
    RenderFrames(100);
    EXPECT_TRUE(m_out->Messages().empty());
}

}  // namespace
