/*
 * Tests how Game switches, deletes and runs its scenes on each tick. Every scene kind gets a
 * factory that makes a RecordingScene, which writes "new", "run" and "delete" lines tagged with
 * its mode number into the shared g_log. Each test then compares that log against the order it
 * expects. The fixture starts the drawing device with no frame pacing, and TearDown puts the
 * game's own scene factories back. GameLoopEnd also runs GameLoopProc on thGame, then stops it and
 * undoes the game's end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/abort.h"
#include "foundation/game_end.h"
#include "platform/display/present.h"
#include "platform/threads/clock.h"
#include "scenes/scene_registry.h"
#include "shell/app_state.h"
#include "shell/loop/game.h"
#include "shell/loop/game_loop.h"
#include "shell/startup/drawing_device.h"
#include "shell/worker_threads.h"
#include "support/eventually.h"

namespace {

// Shared by every RecordingScene. SetUp clears it after Game.DeleteScenes, so the delete lines of
// scenes left from an earlier test never show up.
std::vector<std::string> g_log;

class RecordingScene : public cScene {
public:
    explicit RecordingScene(int mode) : m_mode(mode) { g_log.push_back("new " + std::to_string(mode)); }
    // Logging from the destructor makes the order in which Game frees its scenes visible to the
    // tests.
    ~RecordingScene() override { g_log.push_back("delete " + std::to_string(m_mode)); }
    void Run() override { g_log.push_back("run " + std::to_string(m_mode)); }

private:
    int m_mode;
};

class SceneSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int m = 0; m < kSceneCount; ++m) {
            // m is captured by value, so each factory builds a scene of its own index, and the
            // numbers in the log are scene indices.
            RegisterSceneFactory(m, [m] { return std::make_unique<RecordingScene>(m); });
        }
        Game.DeleteScenes();
        g_log.clear();
        Game.CurrentScene = 0;
        Game.FrameRate = 0;  // no pacing: these tests count frames, not time
        ASSERT_TRUE(StartDrawingDevice());
    }
    void TearDown() override {
        ReleaseDrawingDevice();
        Game.DeleteScenes();
        Game.CurrentScene = 0;
        // Replaces the recording factories, and any a test swapped in, with the game's real ones.
        RegisterScenes();
    }
    // Creates every scene at once, as if a broken switch had left them.
    void CreateAll() {
        // With KeepScenes set, a switch leaves the other scenes alive, so the loop ends with all
        // six created. The log is then cleared so that only the test's own effects are compared.
        Game.KeepScenes = 1;
        for (int m = 0; m < kSceneCount; ++m) Game.SwitchScene(m);
        Game.KeepScenes = 0;
        g_log.clear();
    }
};

}  // namespace

TEST_F(SceneSwitchTest, ASwitchDeletesTheOtherScenesInTheFixedOrderThenCreatesTheNewOne) {
    CreateAll();
    Game.SwitchScene(kSceneOption);
    // The one index missing from each list is the target. Switching to kSceneOption deletes all
    // but 5, and switching to kSceneTitle deletes all but 0. Neither list has a "new" line, so a
    // target that already exists is kept, not rebuilt.
    EXPECT_EQ(g_log, (std::vector<std::string>{"delete 0", "delete 2", "delete 1", "delete 3", "delete 4"}));
    CreateAll();
    Game.SwitchScene(kSceneTitle);
    EXPECT_EQ(g_log, (std::vector<std::string>{"delete 2", "delete 1", "delete 3", "delete 4", "delete 5"}));
}

TEST_F(SceneSwitchTest, DeleteModesRunsInMemberOrderWithOptionsBeforeStagePlay) {
    CreateAll();
    // The order here, 0 1 2 3 5 4, differs from the switch order above, so the two deletion paths
    // must not be merged carelessly.
    Game.DeleteScenes();
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"delete 0", "delete 1", "delete 2", "delete 3", "delete 5", "delete 4"}));
}

TEST_F(SceneSwitchTest, TheNewSceneRunsInTheSameTickAndTheOldOneIsGone) {
    // The first tick creates the title scene (CurrentScene 0), so the next tick has an old scene
    // to delete.
    ASSERT_EQ(Game.Tick(), 1);
    Game.CurrentScene = kSceneWorldMap;
    long long presented = platform::PresentedFrameSerial();
    g_log.clear();
    ASSERT_EQ(Game.Tick(), 1);
    // One tick deletes the old scene, creates the new one and runs it, in that order, and still
    // presents once.
    EXPECT_EQ(g_log, (std::vector<std::string>{"delete 0", "new 1", "run 1"}));
    EXPECT_EQ(platform::PresentedFrameSerial(), presented + 1);
    EXPECT_EQ(Game.Scene(kSceneTitle), nullptr);
}

TEST_F(SceneSwitchTest, ASceneOutsideTheRangeDeletesEverySceneRunsNoneAndStillPresents) {
    CreateAll();
    // 9 lies past the six scene indices.
    Game.CurrentScene = 9;
    long long presented = platform::PresentedFrameSerial();
    ASSERT_EQ(Game.Tick(), 1);
    EXPECT_EQ(g_log.size(), 6u);
    for (const auto& line : g_log) EXPECT_EQ(line.rfind("delete", 0), 0u) << line;
    for (int m = 0; m < kSceneCount; ++m) EXPECT_EQ(Game.Scene(m), nullptr);
    EXPECT_EQ(platform::PresentedFrameSerial(), presented + 1);
}

TEST_F(SceneSwitchTest, TheStageScenePointerIsClearedWhenTheStageSceneIsDeleted) {
    Game.CurrentScene = kSceneStage;
    Game.Tick();
    ASSERT_NE(CurStageScene, nullptr);
    EXPECT_EQ(CurStageScene, Game.Scene(kSceneStage));
    Game.CurrentScene = kSceneTitle;
    Game.Tick();
    EXPECT_EQ(CurStageScene, nullptr) << "nothing may read the deleted stage scene";
}

TEST_F(SceneSwitchTest, AnExceptionThrownAsTextWhileSwitchingIsAFatalCloseAndTheTickGoesOn) {
    // The factory throws a string literal rather than an exception object.
    RegisterSceneFactory(kSceneMenu2, []() -> std::unique_ptr<cScene> { throw "broken scene"; });
    Game.CurrentScene = kSceneMenu2;
    EXPECT_EQ(Game.Tick(), 1);
    EXPECT_EQ(AbortFlag.load(), 1);
    // Resetting the flag keeps the abort from leaking into later tests.
    AbortFlag.store(0);
}

namespace {
// Takes 5 ms of the test clock per frame.
class FiveMsScene : public cScene {
public:
    explicit FiveMsScene(platform::TestClock* clock) : m_clock(clock) {}
    // Every frame therefore lasts exactly 5 ms on the test clock.
    void Run() override { m_clock->Advance(5); }

private:
    platform::TestClock* m_clock;
};
}  // namespace

TEST_F(SceneSwitchTest, TheFrameRateDisplayAveragesSixteenFrameDurations) {
    platform::TestClock clock(1000);
    RegisterSceneFactory(kSceneTitle, [&clock] { return std::make_unique<FiveMsScene>(&clock); });
    SystemIni.ShowFps = 1;
    // Starts the ring from empty, since earlier tests in this fixture may have filled it.
    Game.FpsAverage = 0;
    Game.FpsRingIndex = 0;
    for (int i = 0; i < 15; ++i) {
        Game.Tick();
        EXPECT_EQ(Game.FpsAverage, 0) << "frame " << i + 1;
    }
    Game.Tick();
    // Sixteen 5 ms durations sum to 80, and averaging them gives 5.
    EXPECT_EQ(Game.FpsAverage, 5) << "the 16th frame closes the ring";
    // The fixture's TearDown does not reset ShowFps, so the test does it itself.
    SystemIni.ShowFps = 0;
}

namespace {
// The switch fixture with the game loop on a thread of its own.
class GameLoopEnd : public SceneSwitchTest {
protected:
    void TearDown() override {
        // The loop thread is stopped before the end state is forgotten and the device is released
        // by the base TearDown.
        thGame.Exit();
        ForgetGameEnd();
        AppActive.store(0);
        SceneSwitchTest::TearDown();
    }
};
}  // namespace

// Once the game's end is under way a frame changes to no scene and runs
// none, and the game loop ends by itself at its next look, without the
// quit the close would post.
TEST_F(GameLoopEnd, OnceTheEndIsUnderWayNoSceneStartsAndTheLoopEndsByItself) {
    ASSERT_EQ(Game.Tick(), 1);
    Game.CurrentScene = kSceneWorldMap;
    g_log.clear();
    BeginGameEnd(std::string());
    // The world-map request made above is not acted on once the end has begun.
    ASSERT_EQ(Game.Tick(), 1);
    // With the end under way, neither the title scene's deletion nor the world map's creation is
    // logged.
    EXPECT_TRUE(g_log.empty()) << g_log.front();
    EXPECT_NE(Game.Scene(kSceneTitle), nullptr) << "the scene it had stays";

    AppActive.store(1);
    // Read before the thread starts, so any frame the loop ran would raise this count.
    const long long ticks = Game.TickCount.load();
    ASSERT_EQ(thGame.Start(GameLoopProc, nullptr), 1);
    const HANDLE loop = thGame.Handle();
    // Eventually keeps polling until the thread handle is signalled, that is, until the loop has
    // returned on its own.
    EXPECT_TRUE(Eventually([loop] { return WaitForSingleObject(loop, 0) != WAIT_TIMEOUT; }));
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(loop, &code));
    EXPECT_EQ(code, 1u);
    EXPECT_EQ(Game.TickCount.load(), ticks) << "no frame ran";
}
