/*
 * Tests choosing and starting the free stage. ChooseFreeStage decides whether FreeStage comes from
 * the command line or keeps the ini value. StartDirectPlay picks the _002 copy of that stage over
 * _001, hands its path to the stage-file player and sets the game globals for a free play. Tests
 * run in a TestEnv directory and replace the player through SetStageFilePlayer. They put the
 * globals back in TearDown or through SavedGlobals, because StartDirectPlay writes those globals
 * directly.
 */
#include "shell/direct_play.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gamedata/global_data.h"
#include "shell/loop/game.h"
#include "support/saved_globals.h"
#include "support/test_env.h"

namespace {

// fromIni is FreeStage before the call; commandLine, testPlay and directStartSwitch are the
// inputs; freeStage is the expected result.
struct FreeStageCase {
    const char* name;
    const char* fromIni;
    const char* commandLine;
    int testPlay;
    int directStartSwitch;
    const char* freeStage;
};

void PrintTo(const FreeStageCase& c, std::ostream* os) { *os << c.name; }

class FreeStageChoice : public ::testing::TestWithParam<FreeStageCase> {};

TEST_P(FreeStageChoice, IsDecidedByTheTestPlayOnly) {
    const FreeStageCase& c = GetParam();
    cSystemIni s;
    std::strcpy(s.FreeStage, c.fromIni);
    ChooseFreeStage(s, c.commandLine, c.testPlay, c.directStartSwitch);
    EXPECT_STREQ(s.FreeStage, c.freeStage);
}

// A stage on the command line wins whenever one is given. Under test play with no stage, the
// direct-start switch empties FreeStage. Outside test play, the switch leaves the ini value alone.
INSTANTIATE_TEST_SUITE_P(Cases, FreeStageChoice,
                         ::testing::Values(FreeStageCase{"TestPlayStage", "ini.stg4", "cmd.stg4", 1, 0, "cmd.stg4"},
                                           FreeStageCase{"TestPlayWithoutStageDirectStart", "ini.stg4", "", 1, 1, ""},
                                           FreeStageCase{"TestPlayWithoutStage", "ini.stg4", "", 1, 0, "ini.stg4"},
                                           FreeStageCase{"OutsideTestPlayIniKept", "ini.stg4", "", 0, 1, "ini.stg4"},
                                           FreeStageCase{"StageArgument", "", "cmd.stg4", 0, 0, "cmd.stg4"}),
                         [](const auto& info) { return std::string(info.param.name); });

// loads is what the fake player returns and result what StartDirectPlay should return. The last
// four are the expected DirectStart, RankingsOn, ReturnToTitleAfterStage and current scene.
struct StartCase {
    const char* name;
    int testPlay;
    int directStartSwitch;
    int loads;
    bool result;
    int directStart, rankingsOn, returnToTitle, mode;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class DirectPlayStart : public ::testing::TestWithParam<StartCase> {
protected:
    // Every global the test or StartDirectPlay touches is reset and the player hook is removed, so
    // no case leaks into the next.
    void TearDown() override {
        SetStageFilePlayer(nullptr);
        TestPlay = 0;
        DirectStart = 0;
        ReturnToTitleAfterStage = 0;
        SystemData.m_bDirectStartToTitle = 0;
        Game.CurrentScene = Game.RankingsOn = Game.GameKind = 0;
        Game.PlayType = kPlayTypeNewStory;
        SystemIni.FreeStage[0] = '\0';
    }
};

TEST_P(DirectPlayStart, PlaysTheNewestNumberedFileAndSetsTheRules) {
    SavedGlobals kept(SystemData, StoryData);
    const StartCase& c = GetParam();
    TestEnv env;
    // Two numbered copies of the stage exist. The player must get the _002 path written with the
    // backslash FreeStage uses, even though the host files are written with a forward slash.
    env.Dir().WriteHostFile("stages/first stage.stg4_001", "1");
    env.Dir().WriteHostFile("stages/first stage.stg4_002", "2");
    std::string played;
    SetStageFilePlayer([&](const std::string& path, int direct) {
        played = path;
        EXPECT_EQ(direct, 1);
        return c.loads;
    });
    TestPlay = c.testPlay;
    SystemData.m_bDirectStartToTitle = c.directStartSwitch;
    // m_bMultiPart is set so that a successful start can be seen clearing it.
    StoryData.m_bMultiPart = 1;
    std::strcpy(SystemIni.FreeStage, "stages\\first stage.stg4");
    EXPECT_EQ(StartDirectPlay(), c.result);
    EXPECT_EQ(played, "stages\\first stage.stg4_002");
    EXPECT_EQ(DirectStart, c.directStart);
    EXPECT_EQ(Game.RankingsOn, c.rankingsOn);
    EXPECT_EQ(ReturnToTitleAfterStage, c.returnToTitle);
    // When the player returns 0, StartDirectPlay fails, and the scene and play settings are not
    // checked.
    if (!c.result) return;
    EXPECT_EQ(Game.CurrentScene, c.mode);
    EXPECT_EQ(Game.GameKind, 2);
    EXPECT_EQ(Game.PlayType, kPlayTypeFree);
    EXPECT_EQ(StoryData.m_bMultiPart, 0);
}

// Only the direct-start switch without test play sends the player back to the title after the
// stage and turns rankings off. Under test play the switch is ignored.
INSTANTIATE_TEST_SUITE_P(Cases, DirectPlayStart,
                         ::testing::Values(StartCase{"TestPlay", 1, 0, 1, true, 1, 1, 0, kSceneStage},
                                           StartCase{"TestPlayIgnoresDirectStartSwitch", 1, 1, 1, true, 1, 1, 0,
                                                     kSceneStage},
                                           StartCase{"DirectStartBackToTitle", 0, 1, 1, true, 1, 0, 1, kSceneStage},
                                           StartCase{"FreeStageOfSystemIni", 0, 0, 1, true, 1, 1, 0, kSceneStage},
                                           StartCase{"StageThatDoesNotLoadFails", 1, 0, 0, false, 1, 1, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DirectPlay, AMissingStageFileIsReportedAndTheTitleStarts) {
    TestEnv env;
    int calls = 0;
    // The player counts its calls; it must never be reached, because no file of this stage exists.
    SetStageFilePlayer([&](const std::string&, int) { return ++calls; });
    Game.CurrentScene = 0;
    std::strcpy(SystemIni.FreeStage, "stages\\gone.stg4");
    EXPECT_TRUE(StartDirectPlay());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(DirectStart, 0);
    EXPECT_EQ(Game.CurrentScene, 0);
    // A missing stage empties FreeStage and leaves the scene at 0, and the report line names the
    // path with forward slashes.
    EXPECT_STREQ(SystemIni.FreeStage, "");
    EXPECT_NE(env.Report().find("「stages/gone.stg4」の読み込みに失敗しました！"), std::string::npos);
    EXPECT_TRUE(StartDirectPlay()) << "no stage: nothing to do";
    SetStageFilePlayer(nullptr);
}

}  // namespace
