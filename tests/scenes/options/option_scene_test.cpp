/*
 * Tests the options scene, driven a frame at a time through SceneTest. The tests open the scene,
 * edit each item's value with the arrows, cancel, leave with a save of the option file, fail that
 * save, and run with only the back item enabled; two fixture-free tests check the effects the
 * volume and music items apply. The fixture runs in 8-bit colour and swaps in a palette loader
 * that records each palette number asked for, so a palette change shows up in m_palettes. Tests
 * that change OptionData or SystemData keep them with SavedGlobals, and OptionData is reset to
 * defaults on both sides of each test.
 */
#include "scenes/options/option_scene.h"

#include <filesystem>

#include "../menu/held_arrow.h"
#include "../menu/scene_fixture.h"
#include "platform/audio/device.h"
#include "shell/app_state.h"
#include "sound/bgm_player.h"
#include "support/saved_globals.h"
#include "support/sound_fixtures.h"

namespace {

using namespace KeyBit;

// In 8-bit colour, where the palette option takes effect at once.
class OptionSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        OptionData.SetDefaults();
        // Returning 1 reports the load as done, so the scene goes on as if a real palette had
        // loaded.
        SetPaletteLoader([this](int p) {
            m_palettes.push_back(p);
            return 1;
        });
    }
    void TearDown() override {
        // Cleared before the base TearDown so no later scene reaches a lambda that holds this
        // fixture.
        SetPaletteLoader(nullptr);
        OptionData.SetDefaults();
        SceneTest::TearDown();
    }
    int Depth() const override { return 8; }
    // Into the options, on the row of item `item` (all items enabled).
    void Open(int row = 0) {
        Game.CurrentScene = Game.RequestedScene = kSceneOption;
        // RunTo gives up after 20 empty frames, failing the test if the item list never appears.
        ASSERT_TRUE(RunTo(m_scene, cSceneOption::kStateOptions));
        Frame(m_scene);
        for (int i = 0; i < row; ++i) Frame(m_scene, Down);
        // Sounds of opening and moving are discarded, so a test sees only those of its own inputs.
        TakeSounds();
    }

    cSceneOption m_scene;
    std::vector<int> m_palettes;
};

TEST_F(OptionSceneTest, EditedValuesWrapBothWays) {
    struct Case {
        int item;
        int cOptionData::*value;
        int from;
        std::uint16_t key;
        int to;
    };
    // Up raises a value and Down lowers it, each wrapping at the item's ends: palette 0 to 23,
    // music 0 to 1, volume 0 to 10, ranking mode 0 to 3. Up and Down pressed together leave volume
    // 4 as it is.
    const Case cases[] = {
        {0, &cOptionData::m_nPalette, 23, Up, 0},      {0, &cOptionData::m_nPalette, 0, Down, 23},
        {1, &cOptionData::m_bMusic, 1, Up, 0},         {2, &cOptionData::m_nVolume, 10, Up, 0},
        {2, &cOptionData::m_nVolume, 0, Down, 10},     {3, &cOptionData::m_nRankingMode, 3, Up, 0},
        {3, &cOptionData::m_nRankingMode, 0, Down, 3}, {2, &cOptionData::m_nVolume, 4, Up | Down, 4},
    };
    for (const Case& c : cases) {
        // Each case builds its own scene on an emptied cursor stack, so the row count starts at 0.
        CursorStack.Reset();
        cSceneOption scene;
        OptionData.*c.value = c.from;
        ASSERT_TRUE(RunTo(scene, cSceneOption::kStateOptions));
        for (int i = 0; i < c.item; ++i) Frame(scene, Down);
        Frame(scene, 0, kButton1);
        // Sub-step 2 is value editing and 1 the item list, as the confirm below shows.
        EXPECT_EQ(scene.SubStep(), 2) << "editing item " << c.item;
        Frame(scene, c.key);
        EXPECT_EQ(OptionData.*c.value, c.to) << "item " << c.item << " from " << c.from;
        Frame(scene, 0, kButton1);
        EXPECT_EQ(scene.SubStep(), 1) << "confirmed";
        EXPECT_EQ(OptionData.*c.value, c.to) << "the value stays";
        EXPECT_EQ(CursorStack.Top().row, c.item) << "back on the item's row";
    }
}

TEST_F(OptionSceneTest, CancelPutsTheValueBackAndAppliesItAgain) {
    SavedGlobals kept(OptionData);
    OptionData.m_nPalette = 5;
    Open(0);
    Frame(m_scene, 0, kButton1);
    Frame(m_scene, Up);
    Frame(m_scene, Up);
    // Two Up presses from 5 give 7, and each step applies at once, so the loader saw 6 then 7.
    EXPECT_EQ(OptionData.m_nPalette, 7);
    Frame(m_scene, 0, kButton2);
    // The cancel restores the value from before editing and loads its palette again, which adds
    // the trailing 5.
    EXPECT_EQ(OptionData.m_nPalette, 5);
    EXPECT_EQ(m_palettes, (std::vector<int>{6, 7, 5})) << "each change and the cancel reload the palette";
    EXPECT_EQ(TakeSounds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(m_scene.SubStep(), 1);
    // After the cancel only the item list's level is left on the cursor stack.
    EXPECT_EQ(CursorStack.Depth(), 1);
}

TEST_F(OptionSceneTest, LeavingSavesTheOptionsAndReturnsToTheTitle) {
    SavedGlobals kept(OptionData);
    OptionData.m_nVolume = 3;
    OptionData.m_bMusic = 0;
    // Row 2 is the volume item; one Up while editing turns 3 into 4.
    Open(2);
    Frame(m_scene, 0, kButton1);
    Frame(m_scene, Up);
    Frame(m_scene, 0, kButton1);
    Frame(m_scene, 0, kButton2);
    // Button 2 asks for the title at once, while the scene itself changes only after the fade,
    // within 5 frames.
    EXPECT_EQ(Game.RequestedScene, kSceneTitle);
    for (int i = 0; i < 5 && Game.CurrentScene != kSceneTitle; ++i) Frame(m_scene);
    EXPECT_EQ(Game.CurrentScene, kSceneTitle);
    EXPECT_EQ(Game.PreviousScene, kSceneOption);
    cOptionData saved;
    ASSERT_EQ(saved.LoadFile(PathTable[kPathOption]), 1);
    // Read back from the option file, which shows that leaving wrote it, with the edited volume
    // and the music still off.
    EXPECT_EQ(saved.m_nVolume, 4);
    EXPECT_EQ(saved.m_bMusic, 0);
    EXPECT_TRUE(platform::RecordedMessageBoxes().empty());
}

TEST_F(OptionSceneTest, LeavingWhenTheOptionsCannotBeSavedSaysSoOnce) {
    // What stands where the file goes: nothing can be written over either.
    const char* const blocks[] = {"a folder", "no user_data folder"};
    for (const char* block : blocks) {
        platform::ClearMessageBoxes();
        const std::string userData = m_env.Dir().HostPath() + "/user_data";
        if (std::string(block) == "a folder") {
            // A folder under the file's name means the file cannot be created as a file.
            std::filesystem::create_directories(userData + "/Option.dat");
        } else {
            std::filesystem::remove_all(userData);
        }
        CursorStack.Reset();
        cSceneOption scene;
        Game.CurrentScene = Game.RequestedScene = kSceneOption;
        ASSERT_TRUE(RunTo(scene, cSceneOption::kStateOptions)) << block;
        Frame(scene, 0, kButton2);
        for (int i = 0; i < 5 && Game.CurrentScene != kSceneTitle; ++i) Frame(scene);
        EXPECT_EQ(Game.CurrentScene, kSceneTitle) << block << ": the title follows all the same";
        const auto boxes = platform::RecordedMessageBoxes();
        // Exactly one box for each failure, whichever way the path is blocked.
        ASSERT_EQ(boxes.size(), 1u) << block;
        EXPECT_EQ(boxes[0].text, "オプションを保存できませんでした！") << block;
        EXPECT_NE(m_env.Report().find("Option.dat : オプションを保存できませんでした"), std::string::npos)
            << block << "\n"
            << m_env.Report();
    }
}

TEST_F(OptionSceneTest, OnlyTheBackItemEnabledGivesOneRowThatLeaves) {
    SavedGlobals kept(SystemData);
    for (cCmd& c : SystemData.OptionMenu) c.m_nEnabled = 0;
    // Item 5 is the back item; it is the only one counted.
    SystemData.OptionMenu[5].m_nEnabled = 1;
    cSceneOption scene;
    ASSERT_TRUE(RunTo(scene, cSceneOption::kStateOptions));
    EXPECT_EQ(scene.EnabledCount(), 1);
    Frame(scene, Down);
    // With one row, Down leaves the cursor on row 0.
    EXPECT_EQ(CursorStack.Top().row, 0);
    Frame(scene, 0, kButton1);
    // Confirming that row starts the fade out towards the title, as leaving with button 2 does.
    EXPECT_EQ(scene.State(), cSceneOption::kStateFadeOut);
    EXPECT_EQ(Game.RequestedScene, kSceneTitle);
}

TEST(OptionEffects, VolumeLevelsSetEveryEffect) {
    SavedGlobals kept(OptionData);
    TestEnv env;
    // The headless backend lets InitDirectSound succeed without a sound device.
    platform::InstallAudioDeviceBackend(platform::MakeHeadlessAudioBackend(true));
    ASSERT_TRUE(InitDirectSound(nullptr, 22050, 8, 1));
    env.Dir().WriteHostFile("a.wav", WavBytes({}, std::string(100, '\x90')));
    // Three effects share one short file; each has two buffers, and both are checked.
    SoundFiles.assign(3, cSoundFile{"a.wav", 2, 0});
    SoundEffects.clear();
    SoundEffects.resize(3);
    LoadSoundEffects(SoundEffects, SoundFiles, 0);
    for (int level : {0, 4, 10}) {
        OptionData.m_nVolume = level;
        ApplyOptionEffect(cSceneOption::kItemVolume);
        for (const cSoundEffect& e : SoundEffects) {
            EXPECT_EQ(e.Buffer(0)->Volume(), VolumeTable[level]) << level;
            EXPECT_EQ(e.Buffer(1)->Volume(), VolumeTable[level]) << level;
        }
    }
    // Level 0 maps to -10000, DirectSound's lowest volume.
    EXPECT_EQ(VolumeTable[0], -10000);
    ReleaseDirectSound();
    SoundEffects.clear();
    SoundFiles.clear();
    OptionData.SetDefaults();
}

TEST(OptionEffects, MusicSettingStartsOrStopsThePlayerOnlyWhenItMust) {
    SavedGlobals kept(OptionData);
    struct Case {
        bool running;
        int music;
        bool runningAfter;
        bool restarted;
    };
    // Fields: running before, music setting, running after, and whether the player was started
    // afresh.
    const Case cases[] = {
        {true, 1, true, false}, {true, 0, false, false}, {false, 0, false, false}, {false, 1, true, true}};
    for (const Case& c : cases) {
        // Released first, so each case starts from its own running state and not the previous
        // case's.
        BgmPlayer.Release();
        if (c.running) { ASSERT_EQ(BgmPlayer.Init(1, BgmSlotFiles.Ogg, BgmSlotFiles.Midi, kBgmSlotCount, 0), 1); }
        // Set after any Init, so a value other than "marker" afterwards means the slot files were
        // set up again by a new start.
        BgmSlotFiles.Ogg[0].m_strFile = "marker";
        OptionData.m_bMusic = c.music;
        Game.LastBgmId = 3;
        Game.LastBgmKeep = 1;
        ApplyMusicSetting();
        EXPECT_EQ(BgmPlayer.Enabled() != 0, c.runningAfter) << c.running << " " << c.music;
        EXPECT_EQ(BgmSlotFiles.Ogg[0].m_strFile != "marker", c.restarted) << c.running << " " << c.music;
        // In every case, stopping, starting or neither, the last music id is cleared.
        EXPECT_EQ(Game.LastBgmId, 0) << "the next scene asks for its music again";
    }
    BgmPlayer.Release();
    BgmSlotFiles = DefaultBgmSlotFiles();
    OptionData.SetDefaults();
    Game.LastBgmKeep = 0;
}

// The item list moves a row at once for a held arrow and again only after
// the repeat's delay.
TEST_F(OptionSceneTest, AHeldArrowMovesARowAtOnceThenEverySixFrames) {
    // Held outside the lambda so each open replaces the previous scene, and the frame SceneFrame
    // captures stays valid until the next open.
    std::unique_ptr<cSceneOption> scene;
    ExpectRowsOfHeldArrows([&] {
        CursorStack.Reset();
        scene = std::make_unique<cSceneOption>();
        Game.CurrentScene = Game.RequestedScene = kSceneOption;
        EXPECT_TRUE(RunTo(*scene, cSceneOption::kStateOptions));
        return SceneFrame(*scene);
    });
}

}  // namespace
