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

    // The first stage started as a free stage, the way a player's first
    // try of it starts, up to its first play frame.
    void StartFirstStage() {
        ChooseFreeStage(SystemIni, "data\\stg4\\w1-1.stg4", 0, 0);
        ASSERT_TRUE(StartDirectPlay());
        ASSERT_EQ(Game.CurrentScene, kSceneStage);
        PlayToNextPlayFrame();
    }

    // Runs the player's loop until the stage's next play frame. A miss
    // starts the stage again from its first play frame: that fails here,
    // and so does leaving the stage.
    void PlayToNextPlayFrame() {
        for (int frame = 0; frame < kMostFramesBetweenPlayFrames; ++frame) {
            Game.PollInput(KeyStates);
            Game.SwitchScene(Game.CurrentScene);
            auto* scene = dynamic_cast<cSceneStage*>(Game.Scene(Game.CurrentScene));
            ASSERT_NE(scene, nullptr) << "the stage was left after play frame " << m_playFrame;
            scene->Run();
            if (scene->m_nPlayFrame == m_playFrame) continue;
            ASSERT_EQ(scene->m_nPlayFrame, m_playFrame + 1)
                << "the stage started again after play frame " << m_playFrame;
            m_playFrame = scene->m_nPlayFrame;
            ASSERT_EQ(PlayerList.size(), 1u);
            return;
        }
        FAIL() << "play stopped after play frame " << m_playFrame;
    }

    static const cPlayer& Hero() { return PlayerList[0]; }

    // The fade and the start banner before play take a few seconds at most.
    static constexpr int kMostFramesBetweenPlayFrames = 600;
    TestEnv m_env;
    const std::string m_before = platform::GetCurrentDirectoryInternal();
    bool m_started = false;
    int m_playFrame = 0;
};

// Someone who has just started needs a while to find the keys and look
// around; until then the stage must neither hurt the hero nor have it face
// away from the way on.
TEST_F(SampleGameStarted, TheFirstStageLeavesAStillHeroFacingTheGoalAndUnhurtForSixSeconds) {
    ASSERT_NO_FATAL_FAILURE(StartFirstStage());
    const int startLife = Hero().m_nLife;
    const int startDirection = Hero().m_nDirection;

    const int lastFrame = 6 * kPlayFramesPerSecond;
    while (m_playFrame < lastFrame) ASSERT_NO_FATAL_FAILURE(PlayToNextPlayFrame());
    EXPECT_EQ(startDirection, 1) << "the hero does not face right, where the goal is";
    EXPECT_GT(startLife, 0);
    EXPECT_EQ(Hero().m_nLife, startLife) << "the hero was hurt standing still";
}

// Sooner or later the first slime reaches a hero who stands still: its touch
// knocks him back toward the stage's left end, and the slime walks on into
// him. A newcomer learns from that touch what an enemy costs: some life, not
// a life, so nothing deadly may lie where he is pushed.
TEST_F(SampleGameStarted, TheFirstSlimesTouchCostsAStillHeroLifePointsNotALife) {
    ASSERT_NO_FATAL_FAILURE(StartFirstStage());
    const int startLife = Hero().m_nLife;
    ASSERT_GT(startLife, 0);

    // The slime comes in some eight seconds; twice that is plenty.
    const int lastFrameToBeReached = 16 * kPlayFramesPerSecond;
    while (Hero().m_nLife == startLife && m_playFrame < lastFrameToBeReached) {
        ASSERT_NO_FATAL_FAILURE(PlayToNextPlayFrame());
    }
    ASSERT_LT(Hero().m_nLife, startLife) << "the slime never touched the hero";
    const int touchFrame = m_playFrame;

    // The knock-back ends within a few frames; two seconds also take in the
    // slime's next touches, and spikes where they push him would have
    // ended his life by then.
    const int settledFrame = touchFrame + 2 * kPlayFramesPerSecond;
    while (m_playFrame < settledFrame) ASSERT_NO_FATAL_FAILURE(PlayToNextPlayFrame());
    EXPECT_FALSE(Hero().m_bDead) << "the hero died after the touch at play frame " << touchFrame;
    EXPECT_GT(Hero().m_nLife, 0) << "the touch at play frame " << touchFrame << " left no life";
}

}  // namespace
