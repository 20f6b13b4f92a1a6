/*
 * Tests the stage select scene: the challenge list scrolls without wrapping, an unreadable stage
 * is refused, the chosen stage starts, and the list opens on that stage again later. It also
 * checks held-arrow repeat. SetUp puts the game in kind 1 with cursor and page 0 and the select
 * scene requested. TearDown clears the cursor and resets the progress so later tests start fresh.
 */
#include "scenes/stage_select/stage_select_scene.h"

#include "../menu/held_arrow.h"
#include "../menu/scene_fixture.h"
#include "foundation/strings.h"
#include "support/saved_globals.h"

namespace {

using namespace KeyBit;

class StageSelectTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Game.GameKind = 1;
        Game.SelectCursor = Game.SelectPage = 0;
        Game.CurrentScene = Game.RequestedScene = kSceneStageSelect;
    }
    void TearDown() override {
        Game.SelectCursor = Game.SelectPage = 0;
        StoryData.Reset(0);
        SceneTest::TearDown();
    }
    // The scene runs until it reaches the list state. The opening sounds are then dropped so later
    // TakeSounds calls see only the test's own input.
    void Open(cSceneStageSelect& scene) {
        ASSERT_TRUE(RunTo(scene, cSceneStageSelect::kStateList));
        TakeSounds();
    }
};

TEST_F(StageSelectTest, TheListScrollsWithoutWrapping) {
    SavedGlobals kept(SystemData, StoryData);
    struct Case {
        const char* what;
        int all;     // the project's fixed count on
        int count;   // the project's count
        int opened;  // the progress's opened stages
        int downs;
        int row, top, rows;
    };
    // Ten rows show at most. Worked cases: 25 stages and 24 downs put the cursor on row 24 with
    // the top at 24 − 10 + 1 = 15. Three stages stop at row 2 however many downs follow. With the
    // fixed count off, only opened stages are listed: one row for a fresh progress, or 12 rows
    // with the cursor on row 11 and the top at 2.
    const Case cases[] = {
        {"25 stages, cursor on the last", 1, 25, 1, 24, 24, 15, 10},
        {"3 stages: down from the third stays", 1, 3, 1, 5, 2, 0, 3},
        {"a fresh progress shows one row", 0, 25, 1, 2, 0, 0, 1},
        {"opened stages only", 0, 25, 12, 11, 11, 2, 10},
    };
    for (const Case& c : cases) {
        SystemData.m_bAllChallenges = c.all;
        SystemData.m_nChallengeCount = c.count;
        StoryData.Reset(c.count);
        StoryData.m_nChallengeOpened = c.opened;
        // Each case starts with an empty cursor stack so the new scene doesn't reopen on the
        // previous case's row.
        CursorStack.Reset();
        cSceneStageSelect scene;
        Open(scene);
        for (int i = 0; i < c.downs; ++i) Frame(scene, Down);
        scene.UpdateCounts();
        EXPECT_EQ(CursorStack.Top().row, c.row) << c.what;
        EXPECT_EQ(scene.ListTop(), c.top) << c.what;
        EXPECT_EQ(scene.VisibleRows(), c.rows) << c.what;
        // The current stage follows the cursor row: row 11 names data\stg4\c12.
        EXPECT_EQ(StoryData.m_strStage, StrPrintf("data\\stg4\\c%02d.", c.row + 1)) << c.what;
    }
}

TEST_F(StageSelectTest, AStageThatCannotBeReadSoundsARefusalAndStays) {
    // Forty stages are counted but no stage file exists, so the first entry's file cannot be read.
    // The message names the missing c01-1.stg4, and the scene stays on the list without setting
    // the abort flag.
    StoryData.Reset(40);
    cSceneStageSelect scene;
    Open(scene);
    Frame(scene, 0, kButton1);
    EXPECT_EQ(TakeSounds(), std::vector<int>{3});
    ASSERT_EQ(platform::RecordedMessageBoxes().size(), 1u);
    EXPECT_NE(platform::RecordedMessageBoxes()[0].text.find("c01-1.stg4"), std::string::npos);
    EXPECT_EQ(scene.State(), cSceneStageSelect::kStateList);
    EXPECT_EQ(Game.RequestedScene, kSceneStageSelect);
    EXPECT_EQ(AbortFlag.load(), 0);
}

TEST_F(StageSelectTest, TheChosenStageStartsAndTheListOpensOnItAgain) {
    SavedGlobals kept(SystemData);
    // Writing the project data creates the second challenge's first numbered stage file, which the
    // start needs.
    GameFolder folder(m_env.Dir().HostPath());
    WriteProjectData(folder);
    ASSERT_TRUE(folder.Ok()) << folder.Error();
    ASSERT_TRUE(m_env.Dir().HostFileExists("data/stg4/c02-1.stg4_001"));
    SystemData.m_bAllChallenges = 1;
    SystemData.m_nChallengeCount = 2;
    // Kind 1 takes its start lives from this entry. After the start the progress shows 5 start
    // lives and 4 left.
    SystemData.StartLives[1] = 5;
    StoryData.Reset(2);
    {
        cSceneStageSelect scene;
        Open(scene);
        Frame(scene, Down);
        Frame(scene, 0, kButton1);
        EXPECT_EQ(TakeSounds(), std::vector<int>{1});
        EXPECT_EQ(scene.State(), cSceneStageSelect::kStateFadeOut);
        EXPECT_EQ(Game.RequestedScene, kSceneStage);
        EXPECT_EQ(StoryData.m_nStageNo, 2);
        EXPECT_EQ(StoryData.m_nPart, 1);
        EXPECT_EQ(StoryData.m_nStartLives, 5);
        EXPECT_EQ(StoryData.m_nLives, 4);
        EXPECT_EQ(Game.SelectCursor, 1);
    }
    // The second scene gets no saved cursor, so its row can only come from the select cursor the
    // start stored.
    CursorStack.Reset();
    Game.RequestedScene = kSceneStageSelect;
    cSceneStageSelect again;
    Open(again);
    EXPECT_EQ(CursorStack.Top().row, 1) << "back on the stage just played";
    // Cancelling goes back to the title without changing the stored cursor.
    Frame(again, 0, kButton2);
    EXPECT_EQ(Game.RequestedScene, kSceneTitle);
    EXPECT_EQ(Game.SelectCursor, 1) << "leaving keeps the last started stage";
}

// The list moves a row at once for a held arrow and again only after the
// repeat's delay.
TEST_F(StageSelectTest, AHeldArrowMovesARowAtOnceThenEverySixFrames) {
    SavedGlobals kept(SystemData);
    SystemData.m_bAllChallenges = 1;
    SystemData.m_nChallengeCount = 25;
    StoryData.Reset(25);
    std::unique_ptr<cSceneStageSelect> scene;
    ExpectRowsOfHeldArrows([&] {
        CursorStack.Reset();
        Game.SelectCursor = Game.SelectPage = 0;
        scene = std::make_unique<cSceneStageSelect>();
        Open(*scene);
        return SceneFrame(*scene);
    });
}

}  // namespace
