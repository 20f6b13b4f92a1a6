/*
 * Tests sound effects loaded from WAV files and played through a headless audio backend. Each test
 * writes WAV bytes into the test directory, loads them into cSoundEffect objects directly or
 * through LoadSoundEffects on the global SoundEffects and SoundFiles, plays them, and renders
 * mixed frames to read back samples and buffer volumes. Rendered output is interleaved stereo
 * floats, so frame n's left sample sits at index 2n. Volumes are in hundredths of a decibel,
 * giving an amplitude factor of 10^(volume/2000).
 */
#include "sound/sound_effects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/device.h"
#include "sound/wave_file.h"
#include "support/sound_fixtures.h"
#include "support/test_env.h"

namespace {

// 8-bit samples: 128 + v is v / 128.
std::string Level(int frames, int v) {
    // Each byte is one unsigned 8-bit sample, so v must stay within -128..127. For example,
    // Level(8, 10) is eight bytes of 138, each rendering as 10/128.
    return std::string(static_cast<std::size_t>(frames), static_cast<char>(128 + v));
}

// Frame i holds 128 + i, which renders as i/128, so a rendered value tells how far into the effect
// a voice is.
std::string Ramp(int frames) {
    std::string s;
    for (int i = 0; i < frames; ++i) s.push_back(static_cast<char>(128 + i));
    return s;
}

class SoundEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::InstallAudioDeviceBackend(platform::MakeHeadlessAudioBackend(true));
        ASSERT_TRUE(InitDirectSound(nullptr, 22050, 8, 1));
    }
    void TearDown() override {
        // The loader converts into the effects until it is done.
        WaitForSoundEffects();
        // The effects are emptied before the device is released, and the backend is put back, so
        // the next test starts from the same state.
        SoundEffects.clear();
        SoundFiles.clear();
        ReleaseDirectSound();
        platform::InstallAudioDeviceBackend(platform::MakeHeadlessAudioBackend(true));
    }
    void Write(const std::string& name, const std::string& bytes) { env.Dir().WriteHostFile(name, bytes); }
    // SoundEffects and SoundFiles from file names, loaded at a volume.
    void LoadEffects(const std::vector<std::string>& names, int volume) {
        // A load still converting into the vectors must finish before they are cleared.
        // SoundEffects is sized to the name list so each file has its slot.
        WaitForSoundEffects();
        SoundFiles.clear();
        for (const auto& n : names) SoundFiles.push_back(cSoundFile{n, 1, 0});
        SoundEffects.clear();
        SoundEffects.resize(names.size());
        LoadSoundEffects(SoundEffects, SoundFiles, volume);
    }

    TestEnv env;
};

struct WavCase {
    const char* what;
    std::string bytes;
    bool loads;
    const char* reportLine;  // a line the report must hold (nullptr: none)
};

const char* const kUnsupported = "対応していない形式か、不正なwavファイルです。";
const char* const kInvalid = "不正なファイルです。";
const char* const kNotRead = "e.wav の読み込みに失敗しました！";

TEST_F(SoundEffectsTest, WaveChecksAcceptPlainPcmAndRefuseTheRestWithTheirLine) {
    const std::string pcm = Level(8, 10);
    std::string longData = WavBytes({}, pcm);
    // With a 16-byte fmt chunk, the data size field starts at byte 40 (12 bytes of RIFF header,
    // then 8 + 16 of fmt, then 4 of data tag). The 8 sample bytes now claim 100.
    longData[40] = 100;  // the data chunk claims more than the file holds
    std::string shortRiff = WavBytes({}, pcm);
    shortRiff.resize(shortRiff.size() - 4);
    // The 24-bit case gets nine bytes, three whole samples. substr(0, 36) keeps only the RIFF and
    // fmt chunks.
    const WavCase cases[] = {
        {"16-byte fmt", WavBytes({}, pcm), true, nullptr},
        {"18-byte fmt, no extra", WavBytes({.fmtSize = 18}, pcm), true, nullptr},
        {"16-bit stereo", WavBytes({.channels = 2, .bits = 16}, pcm), true, nullptr},
        {"extended format", WavBytes({.fmtSize = 18, .extraSize = 22}, pcm), false, kUnsupported},
        {"not PCM", WavBytes({.formatTag = 3, .bits = 32}, pcm), false, kUnsupported},
        {"fmt below 14 bytes", WavBytes({.fmtSize = 12}, pcm), false, kUnsupported},
        {"24 bits", WavBytes({.bits = 24}, Level(9, 0)), false, kUnsupported},
        {"no RIFF", "RIFX" + WavBytes({}, pcm).substr(4), false, kInvalid},
        {"data past the end", longData, false, kInvalid},
        {"file cut short", shortRiff, false, kInvalid},
        {"no data chunk", WavBytes({}, "").substr(0, 36), false, kNotRead},
        {"empty data", WavBytes({}, ""), false, kNotRead},
        {"five bytes", "RIFF\x01", false, kInvalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("e.wav", c.bytes);
        cSoundEffect effect;
        // Only report text added by this case is compared, since the report keeps growing over the
        // loop.
        const std::size_t before = env.Report().size();
        EXPECT_EQ(effect.Load("e.wav", 1, 0), c.loads);
        EXPECT_EQ(effect.Buffer(0) != nullptr, c.loads);
        const std::string added = env.Report().substr(before);
        // A refused file adds its own reason and also the general read-failure line for e.wav.
        if (c.reportLine) {
            EXPECT_NE(added.find(c.reportLine), std::string::npos) << added;
            EXPECT_NE(added.find(kNotRead), std::string::npos) << added;
        } else {
            EXPECT_EQ(added, "");
        }
    }
}

TEST_F(SoundEffectsTest, PlayingTheSameEffectAgainRestartsItFromTheBeginning) {
    Write("ramp.wav", WavBytes({}, Ramp(100)));
    LoadEffects({"ramp.wav"}, 0);
    SoundEffects[0].Play(0);
    auto first = RenderFrames(30);
    // Frame 29's left sample sits at index 58 and equals the ramp's 29/128.
    EXPECT_FLOAT_EQ(first[29 * 2], 29 / 128.0f);
    SoundEffects[0].Play(0);
    auto again = RenderFrames(3);
    // One voice from its start, not two summed.
    EXPECT_FLOAT_EQ(again[0], 0.0f);
    // Two summed voices would give 30/128 at the start. The restarted single voice gives 0, then
    // 2/128 two frames later.
    EXPECT_FLOAT_EQ(again[2 * 2], 2 / 128.0f);
    // It ends after its 100 frames.
    RenderFrames(97);
    // 3 + 97 frames since the restart use up all 100 ramp frames, so the next 10 are silent.
    EXPECT_EQ(PeakOf(RenderFrames(10)), 0.0f);
}

TEST_F(SoundEffectsTest, TwoEffectsOverlapAndAdd) {
    Write("a.wav", WavBytes({}, Level(50, 32)));
    Write("b.wav", WavBytes({.channels = 2}, Level(200, 16)));  // 100 stereo frames
    LoadEffects({"a.wav", "b.wav"}, 0);
    SoundEffects[0].Play(0);
    SoundEffects[1].Play(0);
    auto mix = RenderFrames(60);
    // Frame 0 mixes 32 from a.wav and 16 from b.wav into both channels, 48/128. By frame 55,
    // a.wav's 50 frames are over and only 16 remains.
    EXPECT_FLOAT_EQ(mix[0], 48 / 128.0f);
    EXPECT_FLOAT_EQ(mix[1], 48 / 128.0f);
    EXPECT_FLOAT_EQ(mix[55 * 2], 16 / 128.0f);
}

TEST_F(SoundEffectsTest, VolumeLevelsOfTheOptions) {
    Write("a.wav", WavBytes({}, Level(20, 64)));
    struct {
        int level;
        long volume;
        float sample;
    } const cases[] = {{0, -10000, 0.0f}, {2, -2000, 0.05f}, {10, 0, 0.5f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        LoadEffects({"a.wav"}, VolumeTable[c.level]);
        SoundEffects[0].Play(0);
        EXPECT_EQ(SoundEffects[0].Buffer(0)->Volume(), c.volume);
        EXPECT_NEAR(RenderFrames(1)[0], c.sample, 1e-6);
    }
}

// Every effect is read when the effects are loaded: what cannot be played
// is in the report when the load returns, before the conversions are done
// or any effect is used, and playing later reads nothing.
TEST_F(SoundEffectsTest, EffectsLoadAtOnceAndEveryFailureIsReportedThen) {
    Write("a.wav", WavBytes({}, Level(20, 64)));
    Write("b.wav", WavBytes({}, Level(20, 32)));
    const std::string whole = WavBytes({}, Level(20, 16));
    Write("half.wav", whole.substr(0, 30));
    Write("c.wav", WavBytes({}, Level(20, 16)));
    const std::size_t before = env.Report().size();
    // The missing file and the empty name are tried like the rest. half.wav holds only 30 bytes,
    // too few for the headers.
    LoadEffects({"a.wav", "b.wav", "gone.wav", "half.wav", "", "c.wav"}, -300);
    const std::string atLoad = env.Report().substr(before);
    for (const char* name : {"gone.wav", "half.wav"}) {
        const std::string line = std::string(name) + " の読み込みに失敗しました！";
        EXPECT_NE(atLoad.find(line), std::string::npos) << atLoad;
        EXPECT_EQ(atLoad.find(line), atLoad.rfind(line)) << "reported once: " << name;
    }
    for (int i : {0, 1, 5}) {
        ASSERT_NE(SoundEffects[i].Buffer(0), nullptr) << SoundEffects[i].Name();
        EXPECT_EQ(SoundEffects[i].Buffer(0)->Volume(), -300);
    }
    for (int i : {2, 3, 4}) EXPECT_EQ(SoundEffects[i].Buffer(0), nullptr) << i;
    for (const cSoundEffect& e : SoundEffects) EXPECT_TRUE(e.HasBufferArray()) << e.Name();

    // A second load leaves every effect as it is: tried ones are not read
    // again, and none is reported again.
    const std::size_t loaded = env.Report().size();
    LoadSoundEffects(SoundEffects, SoundFiles, -300);
    for (int i = 0; i < 6; ++i) SoundEffects[i].Play(0);
    EXPECT_EQ(env.Report().substr(loaded), "");
    // Only the three loaded effects sound: 112/128 = 0.875 times 10^(-300/2000) ≈ 0.708, about
    // 0.619.
    EXPECT_NEAR(RenderFrames(1)[0], (64 + 32 + 16) / 128.0f * std::pow(10.0f, -300 / 2000.0f), 1e-6);
    // The last argument 1 makes the change relative: -300 + -100 = -400.
    EXPECT_EQ(SoundEffects[1].SetVolume(0, -100, 1), -400);
}

TEST_F(SoundEffectsTest, SetVolumeClampsAndReportsTheResult) {
    Write("a.wav", WavBytes({}, Level(20, 64)));
    LoadEffects({"a.wav"}, 0);
    cSoundEffect& e = SoundEffects[0];
    // Relative requests add to the start value, and every result stays within -10000..0. So -8000
    // - 5000 gives -10000, -300 + 1000 gives 0, and an absolute 50 gives 0.
    struct {
        int start, volume, relative, result;
    } const cases[] = {
        {-8000, -5000, 1, -10000}, {-300, 1000, 1, 0}, {-300, -200, 1, -500}, {-300, -200, 0, -200}, {0, 50, 0, 0},
    };
    for (const auto& c : cases) {
        e.SetVolume(0, c.start, 0);
        EXPECT_EQ(e.SetVolume(0, c.volume, c.relative), c.result);
        EXPECT_EQ(e.Buffer(0)->Volume(), c.result);
    }
    EXPECT_EQ(e.SetVolume(1, -100, 0), 0) << "no such voice";
}

TEST_F(SoundEffectsTest, DuplicatesShareTheSamplesAndAreTakenInTurn) {
    Write("ramp.wav", WavBytes({}, Ramp(100)));
    cSoundEffect e;
    // Two voices at -2000, so each sounds at a factor of 0.1.
    ASSERT_TRUE(e.Load("ramp.wav", 2, -2000));
    ASSERT_NE(e.Buffer(1), nullptr);
    EXPECT_EQ(e.Buffer(1)->Volume(), -2000);
    e.Play(0);
    RenderFrames(10);
    e.Play(0);  // the duplicate starts; the first one goes on
    auto mix = RenderFrames(1);
    // The first voice is at ramp frame 10 and the duplicate at frame 0: (10 + 0)/128 × 0.1.
    EXPECT_NEAR(mix[0], (10 + 0) / 128.0f * 0.1f, 1e-6);
}

TEST_F(SoundEffectsTest, WithoutASoundDeviceNothingLoadsOrPlays) {
    ReleaseDirectSound();
    platform::InstallAudioDeviceBackend(platform::MakeHeadlessAudioBackend(false));
    EXPECT_FALSE(InitDirectSound(nullptr, 22050, 8, 1));
    Write("a.wav", WavBytes({}, Level(20, 64)));
    const int voices = platform::MixerVoiceCount();
    LoadEffects({"a.wav"}, 0);
    // Loading still reports success without a device. Play and SetVolume do nothing, and SetVolume
    // returns 0.
    EXPECT_TRUE(SoundEffects[0].Load("a.wav", 1, 0));
    SoundEffects[0].Play(0);
    EXPECT_EQ(SoundEffects[0].SetVolume(0, -100, 0), 0);
    EXPECT_EQ(platform::MixerVoiceCount(), voices);
    EXPECT_EQ(PeakOf(RenderFrames(10)), 0.0f);
}

TEST_F(SoundEffectsTest, OtherRatesAreResampledToTheMix) {
    // 200 zero bytes of 16-bit mono are 100 frames at 24000 Hz.
    Write("slow.wav", WavBytes({.rate = 24000, .bits = 16}, std::string(200, '\0')));
    cSoundEffect e;
    ASSERT_TRUE(e.Load("slow.wav", 1, 0));
    e.Play(0);
    RenderFrames(199);
    EXPECT_FALSE(e.Buffer(0)->Playing()) << "100 frames at 24 kHz last 199 or 200 at 48 kHz";
}

}  // namespace
