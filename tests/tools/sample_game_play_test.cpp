// The sample game as a new player meets it: its first stage played by the
// player's own start-up and stage scene, headless, with no key pressed.
#include <gtest/gtest.h>

#include <string>

#include "gamedata/global_data.h"
#include "platform/files/files.h"
#include "sample_game.h"
#include "scenes/scene_registry.h"
#include "scenes/stage_play/stage_play_scene.h"
#include "shell/app_state.h"
#include "shell/direct_play.h"
#include "shell/input/key_state.h"
#include "shell/loop/game.h"
#include "shell/startup/startup.h"
#include "stage/objects/player.h"
#include "support/test_env.h"

namespace {

constexpr int kPlayFramesPerSecond = 60;

// The sample game written into the test folder and started there as the
// player starts it; shut down and forgotten afterwards, however the test
// ends.
class SampleGameStarted : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        const std::string game = m_env.Dir().HostPath() + "/game";
        ASSERT_TRUE(WriteSampleGame(game, &error)) << error;
        ASSERT_TRUE(platform::SetCurrentDirectoryInternal(platform::InternalPath(game)));
        RegisterScenes();
        m_started = InitGame("", 0);
        ASSERT_TRUE(m_started);
        AppActive.store(1);
    }
    void TearDown() override {
        if (m_started) ExitGame();
        AppActive.store(0);
        Database.SetDefaults();
        SystemData.SetDefaults();
        platform::SetCurrentDirectoryInternal(m_before);
    }

    TestEnv m_env;
    const std::string m_before = platform::GetCurrentDirectoryInternal();
    bool m_started = false;
};

// Someone who has just started needs a while to find the keys and look
// around; until then the stage must neither hurt the hero nor have it face
// away from the way on.
TEST_F(SampleGameStarted, TheFirstStageLeavesAStillHeroFacingTheGoalAndUnhurtForSixSeconds) {
    ChooseFreeStage(SystemIni, "data\\stg4\\w1-1.stg4", 0, 0);
    ASSERT_TRUE(StartDirectPlay());
    ASSERT_EQ(Game.CurrentScene, kSceneStage);

    const int lastFrame = 6 * kPlayFramesPerSecond;
    int playFrame = 0;
    int startLife = 0;
    int startDirection = -1;
    int life = 0;
    // The fade and the start banner come before play, a few seconds at most.
    for (int frame = 0; frame < lastFrame + 600 && playFrame < lastFrame; ++frame) {
        Game.PollInput(KeyStates);
        Game.SwitchScene(Game.CurrentScene);
        auto* scene = dynamic_cast<cSceneStage*>(Game.Scene(Game.CurrentScene));
        ASSERT_NE(scene, nullptr) << "the stage was left at frame " << frame;
        scene->Run();
        if (scene->m_nPlayFrame == playFrame) continue;
        // A miss starts the stage again from its first play frame.
        ASSERT_EQ(scene->m_nPlayFrame, playFrame + 1) << "the stage started again after play frame " << playFrame;
        playFrame = scene->m_nPlayFrame;
        ASSERT_EQ(PlayerList.size(), 1u);
        life = PlayerList[0].m_nLife;
        if (playFrame == 1) {
            startLife = life;
            startDirection = PlayerList[0].m_nDirection;
        }
    }
    ASSERT_EQ(playFrame, lastFrame);
    EXPECT_EQ(startDirection, 1) << "the hero does not face right, where the goal is";
    EXPECT_GT(startLife, 0);
    EXPECT_EQ(life, startLife) << "the hero was hurt standing still";
}

}  // namespace
