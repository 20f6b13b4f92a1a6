// The menus over a frozen stage: the pause menu and the retry prompt move
// their cursor as every menu does; quitting leaves the title its cursor;
// going back to the map raises the map's return flag and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../menu/held_arrow.h"
#include "gamedata/global_data.h"
#include "stage_scene_fixture.h"
#include "support/saved_globals.h"

namespace {

using S = cSceneStage;

const std::vector<std::string> kFloor = {"..........", "..H.......", "##########"};

class StageMenus : public StageSceneTest {
protected:
    void SetUp() override {
        StageSceneTest::SetUp();
        SetStageFilePlayer([](const std::string&, int) { return 1; });
    }
    void TearDown() override {
        SystemData.m_bPauseSwitch1 = SystemData.m_bPauseSwitch2 = 0;
        Game.SelectCursor = 0;
        StageSceneTest::TearDown();
    }
    // A stage of this play type and game kind, its first frame run.
    void Start(int playType, int gameKind) {
        Game.PlayType = static_cast<PlayTypeKind>(playType);
        Game.GameKind = gameKind;
        StageOptions options;
        options.hero.m_sCell = 1;
        StartScene(kFloor, options);
        RunFrame({});
        KeyStates[0] = cKeyState();
    }
    // A story stage, stage 2 of the map, with that entry of the map's clear
    // flags.
    void StartStoryStage(int mapFlag) {
        Start(0, 0);
        StoryData.m_nStageNo = 2;
        StoryData.m_vMapPoint[2] = mapFlag;
    }
    // The pause menu or the retry prompt opened over the play.
    MenuFrame Open(int state) {
        m_scene->m_nResumeState = S::kStatePlay;
        m_scene->m_nResumeSubStep = 0;
        m_scene->SetState(state, 0);
        KeyStates[0] = cKeyState();
        MenuFrame frame = SceneFrame(*m_scene);
        frame(0);
        return frame;
    }
    // One frame with these words afresh, as a short press gives them.
    void Press(std::uint16_t direction, std::uint16_t buttons = 0) {
        KeyStates[0].m_wDirection = direction;
        KeyStates[0].m_wButtons = buttons;
        m_scene->Run();
        KeyStates[0].m_wDirection = KeyStates[0].m_wButtons = 0;
        m_scene->Run();
    }
};

TEST_F(StageMenus, AHeldArrowMovesARowAtOnceThenEverySixFrames) {
    struct Case {
        const char* name;
        int playType, gameKind, state;
    };
    const Case cases[] = {
        {"the pause menu of a free play", 3, 2, S::kStatePauseMenu},
        {"the retry prompt of a story", 0, 0, S::kStateRetryPrompt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.playType, c.gameKind);
        ExpectRowsOfHeldArrows([&] { return Open(c.state); });
    }
}

// Quit opens the title on the play type; the stage list keeps its own
// cursor for the next visit.
TEST_F(StageMenus, QuitLeavesTheTitleItsCursorAndTheStageListItsOwn) {
    Start(3, 2);
    Game.SelectCursor = 7;
    Open(S::kStatePauseMenu);
    ASSERT_EQ(CursorStack.Top().row, 1) << "the menu opens on continue";
    Press(KeyBit::Up);
    Press(0, kButton1);
    EXPECT_EQ(Game.RequestedScene, kSceneTitle);
    EXPECT_EQ(m_scene->State(), S::kStateFadeOut);
    EXPECT_EQ(CursorStack.Top().row, 3) << "the play type";
    EXPECT_EQ(Game.SelectCursor, 7);
}

// Back to the map from the retry prompt and from the pause menu of a stage
// cleared before: the map's return flag is raised, the count of rounds is
// what it was.
TEST_F(StageMenus, BackToTheMapRaisesTheMapsReturnFlagOnly) {
    SavedGlobals kept(SystemData, StoryData);
    struct Case {
        const char* name;
        int state;
        int downs;
    };
    const Case cases[] = {
        {"the retry prompt", S::kStateRetryPrompt, 1},
        {"the pause menu", S::kStatePauseMenu, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartStoryStage(1);
        SystemData.m_bPauseSwitch1 = 0;  // no retry row: quit, continue, map
        SystemData.m_bPauseSwitch2 = 1;
        StoryData.m_nRounds = 5;
        StoryData.ReturnedToMap() = 0;
        Open(c.state);
        for (int i = 0; i < c.downs; ++i) Press(KeyBit::Down);
        Press(0, kButton1);
        EXPECT_EQ(Game.RequestedScene, kSceneWorldMap);
        EXPECT_EQ(StoryData.ReturnedToMap(), 1);
        EXPECT_EQ(StoryData.m_nRounds, 5);
    }
}

// A story stage counts as cleared before where the map counts it so: by its
// entry of the map's clear flags, which a restart of the round zeroes while
// the record of cleared stages stays.
TEST_F(StageMenus, RetryAndMapFollowTheMapsClearFlagOfTheStage) {
    SavedGlobals kept(SystemData, StoryData);
    for (const int mapFlag : {1, 0}) {
        for (const bool recorded : {true, false}) {
            SCOPED_TRACE(testing::Message() << "map flag " << mapFlag << (recorded ? ", recorded" : ", no record"));
            StartStoryStage(mapFlag);
            SystemData.m_bPauseSwitch1 = SystemData.m_bPauseSwitch2 = 1;
            StoryData.m_vCleared.clear();
            if (recorded) StoryData.AddClearedStage("", StoryData.m_strStageKey, 0, 0, 0, 100);
            Open(S::kStatePauseMenu);
            EXPECT_EQ(m_scene->m_vecPauseCmd[2].m_nEnabled, mapFlag) << "retry";
            EXPECT_EQ(m_scene->m_vecPauseCmd[3].m_nEnabled, mapFlag) << "back to the map";
        }
    }
}

}  // namespace
