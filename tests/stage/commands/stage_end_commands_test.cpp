/*
 * Checks the stage-clear, game-wait and get-item commands by running each command function
 * directly on a harness stage. Each test then reads back the end request the command returns and
 * stores, the story globals it writes, and the messages and sounds it leaves. SavedGlobals puts
 * back the globals a test names when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/definitions/common_palette.h"
#include "gamedata/flows/cmd_kinds.h"
#include "gamedata/global_data.h"
#include "shell/loop/game.h"
#include "stage/commands/stage_commands.h"
#include "support/saved_globals.h"
#include "support/stage/command_fixtures.h"
#include "support/stage/stage_harness.h"

namespace {

const std::vector<std::string> kField = {"..........", ".H....a...", "##########"};

// Parameters fill slots from 0 in order; any slot not given keeps what CommandOfKind left.
cFlowCmd StageClear(std::vector<int> params, std::string text = {}) {
    cFlowCmd cmd = CommandOfKind(FlowKind::StageClear);
    for (std::size_t i = 0; i < params.size(); ++i) cmd.m_vParam[static_cast<int>(i)] = params[i];
    cmd.m_strText = std::move(text);
    return cmd;
}

TEST(StageClearCommand, NextStageByEachChoice) {
    SavedGlobals kept(StoryData);
    StageHarness stage(kField);
    struct Case {
        std::vector<int> params;
        std::string text;
        int stageNo;
        std::string path;
    };
    // Choice 0 expects part 4 plus one (5) and choice 1 the 9 in p[1]. Choice 2 expects the
    // current part (4) with the text cut after its last dot ("stage3.stg4" gives "stage3."), or
    // the whole text plus a dot when that dot lies before a backslash. Choice 3 expects 0 and no
    // path.
    const std::vector<Case> cases = {
        {{0}, "", 5, ""},
        {{1, 9}, "", 9, ""},
        {{2}, "stage3.stg4", 4, "stage3."},
        {{2}, "dir.v2\\last", 4, "dir.v2\\last."},
        {{2}, "", 4, ""},
        {{3}, "", 0, ""},
    };
    for (const Case& c : cases) {
        // Reset each round so every case starts from part 4, stage 7 and a stale path the command
        // must replace.
        StoryData.m_nPart = 4;
        StoryData.m_nStageNo = 7;
        StoryData.m_strNextStage = "old.";
        stage.State().m_nEndRequest = 0;
        cFlowCmd cmd = StageClear(c.params, c.text);
        cCmdInst inst = InstanceOf(cmd);
        EXPECT_EQ(CmdStageClear(stage.Hero(), inst), EndRequest::StageClear);
        EXPECT_EQ(stage.State().m_nEndRequest, EndRequest::StageClear);
        EXPECT_EQ(StoryData.m_nNextPart, c.stageNo) << c.text << ": numbers count the series' files";
        EXPECT_EQ(StoryData.m_strNextStage, c.path) << c.text;
    }
}

TEST(StageClearCommand, StoryPlayRecordsTheMapPositionWithinTheMapAndTheNextStart) {
    SavedGlobals kept(SystemData, StoryData, WorldMap);
    StageHarness stage(kField);
    WorldMap.m_nWidth = 40;
    WorldMap.m_nHeight = 15;
    Game.PlayType = kPlayTypeStory;
    SystemData.m_bClearCmdSwitch = 0;
    stage.Hero().m_nDirection = 1;
    StoryData.m_NextStage.bWorldMap = 1;
    // p[3] = 500 is expected to land on 39, the last column of the 40-wide map, and p[4] = 3 fits
    // the 15 rows. The facing value 2 is expected to become the hero's direction (1).
    cFlowCmd cmd = StageClear({0, 0, 1, 500, 3, 1, 7, 8, 2, 1});
    cCmdInst inst = InstanceOf(cmd);
    CmdStageClear(stage.Hero(), inst);
    EXPECT_EQ(StoryData.m_nMapX, 39);
    EXPECT_EQ(StoryData.m_nMapY, 3);
    EXPECT_EQ(StoryData.m_NextStage.bWorldMap, 0);
    EXPECT_EQ(stage.State().m_bAutoSaveOnClear, 1);
    const cStorySave& next = StoryData;
    EXPECT_EQ((std::vector<int>{next.m_nStageValue1, next.m_nStageValue2, next.m_nStageValue3, next.m_nStageValue4}),
              (std::vector<int>{1, 7, 8, 1}))
        << "facing 2 takes the hero's";

    // Outside story play the map stays; without p[5] the start is invalid.
    Game.PlayType = kPlayTypeFree;
    StoryData.m_nMapX = 2;
    // The second run goes through the same instance and is expected to see this change.
    cmd.m_vParam[5] = 0;
    CmdStageClear(stage.Hero(), inst);
    EXPECT_EQ(StoryData.m_nMapX, 2);
    EXPECT_EQ(StoryData.m_nStageValue1, 0);
    Game.PlayType = kPlayTypeNewStory;
}

TEST(GameWaitCommand, HoldsTheGameThroughTheSceneLoopWithAHiddenTimer) {
    StageHarness stage(kField);
    std::vector<int> seen;
    std::size_t heldDuring = 0;
    // Runs inside the command's wait, the only point where the wait slots and the held timer can
    // be seen.
    SetNestedWaitLoop([&](cStageState& s) {
        seen.assign(s.m_Wait.begin(), s.m_Wait.end());
        heldDuring = stage.HeldMessages().size();
    });
    cFlowCmd cmd = CommandOfKind(FlowKind::GameWait);
    cmd.m_vParam[0] = 15;
    cCmdInst inst = InstanceOf(cmd);
    CmdGameWait(stage.Hero(), inst);
    SetNestedWaitLoop(nullptr);
    // A parameter of 15 shows up as 90 in the fourth wait slot and in the visible timer.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 90, 0}));
    EXPECT_EQ(heldDuring, 1u);
    EXPECT_TRUE(stage.HeldMessages().empty()) << "its own timer is taken back";
    ASSERT_EQ(stage.Messages().size(), 1u);
    EXPECT_EQ(stage.Messages()[0].nKind, MessageKind::Timer);
    EXPECT_EQ(stage.Messages()[0].nTimeKind, MessageTime::Frames);
    EXPECT_EQ(stage.Messages()[0].nRemain, 90);
}

// Stage palette item 0 plays a sound three times through a loop and item 1 clears; the common
// palette holds only the clear. Pick calls GetItem on 'a' with p[0] as the palette (0 common and 1
// stage, by the results below) and p[1] as the item.
class GetItemCommand : public ::testing::Test {
protected:
    GetItemCommand() : stage(kField) {
        cItemDef sounds;
        cFlowCmd sound = ItemCommandOf(FlowKind::PlaySound - kItemToFlowKind, {4});
        sound.m_bSoundInView = 0;
        sounds.m_vCmd = {ItemCommandOf(kItemCommandKindCount - 1, {3, 1}), sound};
        cItemDef clear;
        clear.m_vCmd = {ItemCommandOf(FlowKind::StageClear - kItemToFlowKind)};
        LoadedStage.m_vPaletteItems = {sounds, clear};
        CommonPalette.m_vPaletteItems = {clear};
    }
    // The palettes are in no SavedGlobals, so they are emptied here.
    ~GetItemCommand() override {
        LoadedStage.m_vPaletteItems.clear();
        CommonPalette.m_vPaletteItems.clear();
    }
    int Pick(int palette, int index) {
        cFlowCmd cmd = CommandOfKind(FlowKind::GetItem);
        cmd.m_vParam = {palette, index};
        cCmdInst inst = InstanceOf(cmd);
        CmdGetItem(stage.Chara('a'), inst);
        return stage.State().m_nEndRequest;
    }
    StageHarness stage;
};

TEST_F(GetItemCommand, RunsAPreparedCopyAndNeverTakesBackAnEndRequest) {
    EXPECT_EQ(Pick(1, 0), EndRequest::None);
    EXPECT_EQ(stage.Sounds(), (std::vector<int>{20, 20, 20}));
    const cVector<cFlowCmd>& kept = LoadedStage.m_vPaletteItems[0].m_vCmd;
    ASSERT_EQ(kept.Count(), 2) << "the palette's own list still has its loop";
    EXPECT_EQ(kept[0].m_cKind, kItemCommandKindCount - 1);

    EXPECT_EQ(Pick(0, 0), EndRequest::StageClear);
    EXPECT_EQ(Pick(1, 0), EndRequest::StageClear) << "a later pick-up with no result keeps the clear";
    stage.State().m_nEndRequest = EndRequest::Miss;
    EXPECT_EQ(Pick(7, 0), EndRequest::Miss) << "no such palette";
}

}  // namespace
