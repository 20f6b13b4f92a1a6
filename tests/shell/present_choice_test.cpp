// How a finished frame reaches the display, per drawing path, window or full
// screen, the start-up's present choice and the running stage's frame rate,
// read from the steps the platform's present records.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "draw/device.h"
#include "gamedata/global_data.h"
#include "platform/display/present.h"
#include "scenes/scene_registry.h"
#include "shell/app_state.h"
#include "shell/loop/game.h"
#include "shell/startup/drawing_device.h"
#include "shell/startup/screen_startup.h"

namespace {

using platform::PresentStep;

constexpr PresentStep kWait = PresentStep::WaitForBlank;
constexpr PresentStep kFlip = PresentStep::Flip;
constexpr PresentStep kBlit = PresentStep::Blit;

// One way of presenting: the device and window settings, whether a stage is playing and at what
// rate, and the present steps expected in order.
struct PresentCase {
    const char* name;
    int direct3D;
    int windowMode;
    int useBlitPresent;
    bool stagePlays;  // the stage-play scene exists
    int stageFps;     // the loaded stage's frame rate
    std::vector<PresentStep> steps;
};

// Direct3D always blits once. DirectDraw in a window waits for the blank and then blits, except
// while a stage plays at 120, when it only blits. Full screen with flipping flips, except for a
// playing stage at 120, which blits. Full screen with blitting always blits.
const PresentCase kCases[] = {
    {"Direct3D window", 1, 1, 1, true, 60, {kBlit}},
    {"Direct3D window, stage at 120", 1, 1, 1, true, 120, {kBlit}},
    {"Direct3D full screen", 1, 0, 1, true, 60, {kBlit}},
    {"DirectDraw window, title", 0, 1, 1, false, 60, {kWait, kBlit}},
    {"DirectDraw window, stage at 60", 0, 1, 1, true, 60, {kWait, kBlit}},
    {"DirectDraw window, stage at 120", 0, 1, 1, true, 120, {kBlit}},
    {"DirectDraw window, a stage at 120 loaded but not playing", 0, 1, 1, false, 120, {kWait, kBlit}},
    {"DirectDraw full screen flipping, stage at 60", 0, 0, 0, true, 60, {kFlip}},
    {"DirectDraw full screen flipping, stage at 120", 0, 0, 0, true, 120, {kBlit}},
    {"DirectDraw full screen flipping, title", 0, 0, 0, false, 120, {kFlip}},
    {"DirectDraw full screen blitting, stage at 60", 0, 0, 1, true, 60, {kBlit}},
    {"DirectDraw full screen blitting, stage at 120", 0, 0, 1, true, 120, {kBlit}},
};

class PresentChoiceTest : public ::testing::Test {
protected:
    // Saves SystemIni and registers a plain cScene for the stage, so switching to it needs no game
    // data.
    void SetUp() override {
        m_saved = SystemIni;
        RegisterSceneFactory(kSceneStage, [] { return std::make_unique<cScene>(); });
    }
    // Puts back every global the cases change, and the real scene factories.
    void TearDown() override {
        Game.DeleteScenes();
        ReleaseDrawingDevice();
        SystemIni = m_saved;
        UseBlitPresent = 1;
        ScreenWindowed = 1;
        LoadedStage.m_nFps = 60;
        Game.FrameRate = 60;
        RegisterScenes();
    }

    cSystemIni m_saved;
};

}  // namespace

TEST_F(PresentChoiceTest, EachPathWindowModePresentChoiceAndStageRateShowsTheFrameItsWay) {
    for (const PresentCase& c : kCases) {
        SCOPED_TRACE(c.name);
        SystemIni.Direct3D = c.direct3D;
        SystemIni.WindowMode = c.windowMode;
        SystemIni.Bpp = 32;
        ASSERT_TRUE(StartDrawingDevice());
        // The Direct3D context exists only when the Direct3D path was chosen.
        ASSERT_EQ(lpDTCon != nullptr, c.direct3D == 1);
        // Set after the device starts, so the case's present choice is the one in use.
        UseBlitPresent = c.useBlitPresent;
        LoadedStage.m_nFps = c.stageFps;
        Game.DeleteScenes();
        if (c.stagePlays) Game.SwitchScene(kSceneStage);
        Game.FrameRate = 0;
        // Discards earlier steps, so only this Present's steps are compared.
        platform::TakePresentSteps();
        const long long before = platform::PresentedFrameSerial();
        Game.Present();
        EXPECT_EQ(platform::TakePresentSteps(), c.steps);
        EXPECT_EQ(platform::PresentedFrameSerial(), before + 1) << "every way shows the frame once";
        Game.DeleteScenes();
        ReleaseDrawingDevice();
    }
}

// Only the first case flips: full screen, VSync on, and a 60 Hz display matching a FrameRate of
// 60. A window, VSync off, or a 50 Hz display each lead to blitting.
TEST_F(PresentChoiceTest, StartUpChoosesFlippingOnlyFullScreenWithVSyncOnADisplayAsFastAsTheGame) {
    struct Case {
        int windowMode;
        int vsync;
        int refresh;
        int useBlit;
    };
    for (const Case c : {Case{0, 1, 60, 0}, Case{1, 1, 60, 1}, Case{0, 0, 60, 1}, Case{0, 1, 50, 1}}) {
        SCOPED_TRACE(testing::Message() << c.windowMode << c.vsync << c.refresh);
        SystemIni.Direct3D = 0;
        SystemIni.WindowMode = c.windowMode;
        SystemIni.VSync = c.vsync;
        SystemIni.Bpp = 32;
        DDSoftwareCaps.nDisplayRefreshRate = c.refresh;
        Game.FrameRate = 60;
        ASSERT_TRUE(StartDrawingDevice());
        ASSERT_TRUE(ChoosePresent());
        EXPECT_EQ(UseBlitPresent, c.useBlit);
        ReleaseDrawingDevice();
    }
    // Clears the display caps so later tests do not see the last refresh rate.
    DDSoftwareCaps = DDSOFTWARECAPS();
}
