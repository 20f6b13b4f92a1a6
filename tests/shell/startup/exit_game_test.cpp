#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <numeric>
#include <vector>

#include "platform/threads/clock.h"
#include "platform/threads/threads.h"
#include "shell/startup/startup.h"
#include "shell/worker_threads.h"
#include "support/eventually.h"

namespace {

constexpr int kValues = 4096;
constexpr long long kSum = static_cast<long long>(kValues) * (kValues - 1) / 2;

// What start-up made and shut-down frees: the data a frame reads.
std::unique_ptr<std::vector<int>> g_frameData;
std::atomic<bool> g_letGo{false};
std::atomic<long long> g_lastSum{0};
std::atomic<int> g_frames{0};

void ReadFrameData() {
    g_lastSum.store(std::accumulate(g_frameData->begin(), g_frameData->end(), 0LL));
    g_frames.fetch_add(1);
}

// A game thread in a long frame: it takes no WM_QUIT, so only a stop by
// force ends it, at the gate (the sleep) between frames. The frame reads
// on after the stop until the test lets it go.
unsigned LongFrames(void*) {
    for (;;) {
        Sleep(1);
        do ReadFrameData();
        while (!g_letGo.load());
    }
}

class ShutDown : public ::testing::Test {
protected:
    void SetUp() override {
        g_letGo = false;
        g_frames = 0;
        std::vector<StartupStep> steps = {{"frame data",
                                           [] {
                                               g_frameData = std::make_unique<std::vector<int>>(kValues);
                                               std::iota(g_frameData->begin(), g_frameData->end(), 0);
                                               return true;
                                           },
                                           [] { g_frameData.reset(); }}};
        ASSERT_TRUE(RunStartupSteps(steps));
        ASSERT_EQ(thGame.Start(LongFrames, nullptr), 1);
        ASSERT_TRUE(Eventually([] { return g_frames.load() > 0; }, 60000)) << "the frame loop runs";
    }
    void TearDown() override {
        g_letGo = true;
        EXPECT_TRUE(platform::WaitForStoppedThreads(60000));
        ExitGame();
    }
};

// The close stopped the game thread by force while it was in a frame; the
// frame goes on to its next gate and reads what start-up made: shut-down
// frees it only once the thread has unwound.
TEST_F(ShutDown, WaitsForAThreadStoppedByForceToUnwindBeforeFreeing) {
    thGame.Exit();
    ASSERT_FALSE(thGame.Running());
    g_letGo = true;
    ExitGame();
    EXPECT_TRUE(platform::WaitForStoppedThreads(0)) << "the stopped thread had unwound";
    EXPECT_EQ(g_frameData, nullptr) << "then everything was freed";
    EXPECT_EQ(g_lastSum.load(), kSum) << "every frame read whole data";
}

// A thread stopped by force that reaches no gate is never raced: shut-down
// frees nothing it may use, and the process ends without it.
TEST_F(ShutDown, FreesNothingWhileAThreadStoppedByForceStillRuns) {
    thGame.Exit();
    ExitGame();
    EXPECT_FALSE(platform::WaitForStoppedThreads(0)) << "the thread still runs";
    ASSERT_NE(g_frameData, nullptr) << "what it reads is still there";
    const int framesBefore = g_frames.load();
    EXPECT_TRUE(Eventually([&] { return g_frames.load() > framesBefore + 2; }, 60000)) << "and it goes on reading";

    // Once it has unwound, a later shut-down frees all.
    g_letGo = true;
    EXPECT_TRUE(platform::WaitForStoppedThreads(60000));
    ExitGame();
    EXPECT_EQ(g_frameData, nullptr);
    EXPECT_EQ(g_lastSum.load(), kSum);
}

}  // namespace
