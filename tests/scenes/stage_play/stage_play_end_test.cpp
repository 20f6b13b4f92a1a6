// Stage play once the game's end is under way: the frames the game thread
// may still run before it ends start nothing new, neither a load stopped by
// the end again, nor the stage's set-up, nor the load of its fade-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../menu/scene_fixture.h"
#include "foundation/game_end.h"
#include "gamedata/fixtures/stage_fixtures.h"
#include "gamedata/stage_file/stage_loader.h"
#include "shell/direct_play.h"
#include "stage_scene_fixture.h"
#include "support/stage_load_end.h"

namespace {

// The sample game's data and pictures; the scene's built-in picture of the
// blocks tells whether it was set up.
class StagePlayEnd : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        GameFolder folder(m_env.Dir().HostPath());
        WriteProjectData(folder);
        ASSERT_TRUE(folder.Ok()) << folder.Error();
    }
    void TearDown() override {
        StoryData = cStorySave();
        Game.PlayType = kPlayTypeNewStory;
        Game.GameKind = 0;
        SceneTest::TearDown();
    }
    static bool SetUp(const cSceneStage& scene) { return scene.State() != -1 || SurfaceArray[kBlockPicture].lpDD; }
    static constexpr int kBlockPicture = 2;
};

// A story continued from a save loads the part it was saved in on the
// stage's first frame; the close agreed during that load stops it, and the
// frames after it neither load the part again nor set the stage up.
TEST_F(StagePlayEnd, AContinuedStorysLoadStoppedByTheEndIsNotTriedAgain) {
    Game.PlayType = kPlayTypeStory;
    StoryData.Reset(0);
    StoryData.SetStageFile("data\\stg4\\w1-1.stg4", 0, 0, 0);
    StoryData.m_bMultiPart = 1;
    StoryData.m_nNextPart = 1;
    StoryData.m_nPart = 1;
    StoryData.m_nStartMode = 1;
    Game.CurrentScene = kSceneStage;
    Game.PreviousScene = kSceneWorldMap;
    const std::size_t reportBefore = m_env.Report().size();
    EndDuringStageLoad end(EndDuringStageLoad::How::Begun);
    cSceneStage scene;
    scene.Run();
    ASSERT_TRUE(end.Met()) << "the saved part was loaded";
    for (int i = 0; i < 5; ++i) scene.Run();
    const std::string lines = m_env.Report().substr(reportBefore);
    EXPECT_EQ(TimesSaid(lines, "w1-1.stg4_001 : the load starts"), 1) << lines;
    EXPECT_EQ(TimesSaid(lines, "the stage's set-up starts"), 0) << lines;
    EXPECT_FALSE(SetUp(scene));
    EXPECT_TRUE(NothingBlamesTheFile(lines));
}

// A stage the end finds before its first frame is not set up.
TEST_F(StagePlayEnd, AStageIsNotSetUpOnceTheEndIsUnderWay) {
    Game.PlayType = kPlayTypeFree;
    Game.GameKind = 2;
    ASSERT_EQ(LoadStageThreaded("data\\stg4\\w1-1.stg4", 1, &PlayStage, &HeroDef), 1);
    Game.CurrentScene = kSceneStage;
    Game.PreviousScene = kSceneTitle;
    const std::size_t reportBefore = m_env.Report().size();
    BeginGameEnd(std::string());
    cSceneStage scene;
    for (int i = 0; i < 3; ++i) scene.Run();
    EXPECT_FALSE(SetUp(scene));
    const std::string lines = m_env.Report().substr(reportBefore);
    EXPECT_EQ(TimesSaid(lines, "the stage's set-up starts"), 0) << lines;
    EXPECT_TRUE(NothingBlamesTheFile(lines));
}

const std::vector<std::string> kFloor = {"..........", "..H.......", "##########"};

// A free play's fade-out loads its stage file again for the next attempt;
// once the end is under way it loads nothing, and stage play stays where it
// is instead of changing the scene.
class StagePlayEndFadeOut : public StageSceneTest {
protected:
    void SetUp() override {
        StageSceneTest::SetUp();
        StageFixture again;
        again.title = "again";
        again.placedCharas = {HeroFixture()};
        again.placedBlocks = {DefFixture{}};
        m_env.Dir().WriteHostFile("again.stg4", StageFileBytes(kDataVersion, again).Str());
        SetStageFilePlayer([](const std::string& path, int) {
            return LoadStageThreaded(path, 0, &PlayStage, &HeroDef, StageLoadOrigin::FileDialog);
        });
    }
};

TEST_F(StagePlayEndFadeOut, TheFadeOutLoadsNothingOnceTheEndIsUnderWay) {
    StageOptions options;
    options.hero.m_sCell = 1;
    StartScene(kFloor, options);
    RunFrame({});
    LoadedStage.m_strPath = "again.stg4";
    Game.RequestedScene = kSceneStage;
    const std::size_t reportBefore = m_env.Report().size();
    m_scene->SetState(cSceneStage::kStateFadeOut, 0);
    BeginGameEnd(std::string());
    for (int i = 0; i < 10; ++i) RunFrame({});
    const std::string lines = m_env.Report().substr(reportBefore);
    EXPECT_EQ(TimesSaid(lines, " : the load starts"), 0) << lines;
    EXPECT_EQ(m_scene->State(), cSceneStage::kStateFadeOut);
    EXPECT_NE(LoadedStage.m_strTitle, "again");
    EXPECT_TRUE(NothingBlamesTheFile(lines));
}

}  // namespace
