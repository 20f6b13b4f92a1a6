/*
 * Tests that sound and music requests play the right effect or music entry through the window, and
 * that an index past the end runs the fatal close. SoundRequestTest starts a headless audio device
 * and loads 20 effects from one small WAV; Playing then reports which effect buffers are sounding.
 * MusicRequestTest builds a three-entry music database and a scene music table, installs a music
 * recorder, and compares the backend calls each kWmPlayMusic records, line by line. Both fixtures
 * put back the globals they change.
 */
#include <gtest/gtest.h>

#include <functional>

#include "gamedata/database/database.h"
#include "gamedata/global_data.h"
#include "gamedata/project/system_data.h"
#include "platform/audio/device.h"
#include "platform/audio/music_libraries.h"
#include "platform/headless/music_recorder.h"
#include "shell/requests/sound_requests.h"
#include "shell/shell_fixture.h"
#include "sound/bgm_player.h"
#include "sound/sound_effects.h"
#include "support/saved_globals.h"
#include "support/smf_bytes.h"
#include "support/sound_fixtures.h"

namespace {

class SoundRequestTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        platform::InstallAudioDeviceBackend(platform::MakeHeadlessAudioBackend(true));
        ASSERT_TRUE(InitDirectSound(m_hwnd, 22050, 8, 1));
        // One short WAV serves as the file for all 20 sound file entries.
        m_dir.WriteHostFile("a.wav", WavBytes({}, std::string(100, '\x90')));
        SoundFiles.clear();
        SoundFiles.resize(20, cSoundFile{"a.wav", 1, 0});
        SoundEffects.clear();
        SoundEffects.resize(20);
        LoadSoundEffects(SoundEffects, SoundFiles, 0);
    }
    void TearDown() override {
        ReleaseDirectSound();
        SoundEffects.clear();
        SoundFiles.clear();
        MainWindowTest::TearDown();
    }
    // The effects that sound, by index.
    std::vector<int> Playing() const {
        std::vector<int> on;
        int i = 0;
        for (const cSoundEffect& e : SoundEffects) {
            if (e.Buffer(0) && e.Buffer(0)->Playing()) on.push_back(i);
            ++i;
        }
        return on;
    }
};

// Database sound 3 plays effect 19, database sound 0 plays nothing, and system sound 16 plays
// effect 16. System sound 20, one past the 20 effects, plays effect 0 and raises AbortFlag.
TEST_F(SoundRequestTest, RequestsPlayTheirEffectOnTheWindowThread) {
    struct {
        const char* what;
        std::function<void()> request;
        std::vector<int> playing;
        int abort;
    } const cases[] = {
        {"database sound 3", [] { PlayDatabaseSound(3); }, {19}, 0},
        {"database sound 0", [] { PlayDatabaseSound(0); }, {}, 0},
        {"system sound 16", [] { PlaySystemSound(16); }, {16}, 0},
        {"past the end: effect 0 and the fatal close", [] { PlaySystemSound(20); }, {0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Releasing and reloading every effect stops whatever the previous case started playing.
        for (cSoundEffect& e : SoundEffects) e.Release();
        LoadSoundEffects(SoundEffects, SoundFiles, 0);
        AbortFlag.store(0);
        c.request();
        EXPECT_EQ(Playing(), c.playing);
        EXPECT_EQ(AbortFlag.load(), c.abort);
    }
    // Keeps the last case's fatal close from reaching later tests.
    AbortFlag.store(0);
}

class MusicRequestTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // Saved here and restored in TearDown, since the test rewrites the shared database and
        // scene tables.
        m_bgm = Database.Bgm;
        m_sceneIds = SystemData.SceneBgmIds;
        m_sceneKeep = SystemData.SceneBgmKeep;
        // Entry 0 stays empty, entry 1 is an Ogg file at volume 50, and entry 2 is a MIDI file
        // whose name has an upper-case extension while the file on disk is written in lower case.
        Database.Bgm.resize(3);
        Database.Bgm[1].m_strFile = "bgm\\a.ogg";
        Database.Bgm[1].m_nVolume = 50;
        Database.Bgm[2].m_strFile = "bgm\\b.MID";
        Database.Bgm[2].m_nVolume = 100;
        // Four scene slots: scene 0 uses music 1, the others have no music, and every slot has its
        // keep flag set to 1.
        SystemData.SceneBgmIds.assign(4, 0);
        SystemData.SceneBgmIds[0] = 1;
        SystemData.SceneBgmKeep.assign(4, 1);
        // A byte of content is enough, because the recorder logs calls instead of decoding the
        // file.
        m_dir.WriteHostFile("bgm/a.ogg", "x");
        m_dir.WriteHostFile("bgm/b.mid", SmfBytes(0, 96, {SmfTrack().NoteOn(0, 0, 60).End(96)}));
        platform::headless::InstallMusicRecorder({});
        BgmPlayer.Init(1, BgmSlotFiles.Ogg, BgmSlotFiles.Midi, kBgmSlotCount, 0);
    }
    void TearDown() override {
        BgmPlayer.Release();
        BgmSlotFiles = DefaultBgmSlotFiles();
        platform::ResetMusicLibraries();
        Database.Bgm = m_bgm;
        SystemData.SceneBgmIds = m_sceneIds;
        SystemData.SceneBgmKeep = m_sceneKeep;
        MainWindowTest::TearDown();
    }
    // Clears the record, sends the request synchronously from the window's thread, and returns the
    // backend calls it caused.
    std::vector<std::string> Request(WPARAM slot, LPARAM index) {
        platform::headless::ClearMusicRecord();
        SendMessageA(m_hwnd, kWmPlayMusic, slot, index);
        return platform::headless::MusicRecord();
    }

    cVector<cBgm> m_bgm;
    cVector<int> m_sceneIds;
    cVector<std::int8_t> m_sceneKeep;
};

TEST_F(MusicRequestTest, SceneAndStageRequestsPlayTheirMusicEntry) {
    SavedGlobals kept(StoryData);
    using Lines = std::vector<std::string>;
    // Slot 0 is scene 0, which uses entry 1: the record shows its volume of 50 as 0.50 and stops
    // the MIDI player.
    EXPECT_EQ(Request(0, 0), (Lines{"ogg reset", "ogg load bgm\\a.ogg", "ogg volume 0.50", "ogg loop 2147483647",
                                    "ogg play", "midi stop"}));
    // A scene without music stops everything.
    EXPECT_EQ(Request(1, 0), (Lines{"midi stop", "ogg stop"}));
    StoryData.m_bBgmLoop = 0;
    // Slot 4 with index 2 plays entry 2 through the MIDI player under the lower-case name, with
    // looping turned off by m_bBgmLoop 0.
    EXPECT_EQ(Request(4, 2), (Lines{"midi pause", "midi add bgm\\b.mid 0", "midi volume 0", "midi play 0 0"}));
    EXPECT_EQ(StoryData.m_nBgm, 2);
    EXPECT_EQ(BgmPlayer.CurrentSlot(), 4);
    EXPECT_EQ(Request(4, 0), (Lines{"midi stop"}));
    // Slot 7 records no call at all.
    EXPECT_EQ(Request(7, 0), Lines{});
    EXPECT_EQ(AbortFlag.load(), 0);
    // A music index past the database: the fatal close.
    Request(4, 3);
    EXPECT_EQ(AbortFlag.load(), 1);
    AbortFlag.store(0);
}

}  // namespace
