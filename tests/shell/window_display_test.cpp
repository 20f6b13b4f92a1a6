// How the main window shows the frame for each screen mode of System.ini:
// a fixed window, a window the player resizes, or the whole display; and a
// full screen that the display refuses, played in a window instead; and the
// display's own mode back after each close of a full screen that switched it.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "draw/device.h"
#include "foundation/abort.h"
#include "platform/dialogs/message_box.h"
#include "platform/headless/display_mode_recorder.h"
#include "platform/input/cursor.h"
#include "platform/input/headless_input.h"
#include "platform/windows/window.h"
#include "shell/end_session.h"
#include "shell/startup/drawing_device.h"
#include "shell/startup/win_main.h"
#include "shell_fixture.h"
#include "support/test_env.h"

namespace {

// Saves SystemIni around each test and puts back the device, full screen availability, cursor
// count and ScreenWindowed, so one test's mode does not reach the next.
class WindowDisplayTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        m_saved = SystemIni;
        platform::ResetCursorCount();
        platform::ClearMessageBoxes();
    }
    void TearDown() override {
        ReleaseDrawingDevice();
        platform::headless::SetFullScreenAvailable(true);
        platform::ResetCursorCount();
        SystemIni = m_saved;
        ScreenWindowed = 1;
        MainWindowTest::TearDown();
    }
    // Settles the mode and starts the device as start-up does.
    bool Start(int direct3D, int windowMode, int bpp) {
        SystemIni.Direct3D = direct3D;
        SystemIni.WindowMode = windowMode;
        SystemIni.Bpp = bpp;
        // The && means the device starts only when SettleScreenMode succeeds.
        return SettleScreenMode() && StartDrawingDevice();
    }

    cSystemIni m_saved;
};

// display and pointerShown are what each mode must give: window mode 1 is fixed, 2 is resizable
// and 0 is full screen, with the pointer hidden only in full screen.
struct ModeCase {
    const char* name;
    int direct3D;
    int windowMode;
    int bpp;
    WindowDisplay display;
    bool pointerShown;
};

const ModeCase kModes[] = {
    {"device window", 1, 1, 32, WindowDisplay::Fixed, true},
    {"device resizable window", 1, 2, 32, WindowDisplay::Resizable, true},
    {"device full screen", 1, 0, 32, WindowDisplay::FullScreen, false},
    {"DirectDraw window", 0, 1, 32, WindowDisplay::Fixed, true},
    {"DirectDraw full screen at 8 bits", 0, 0, 8, WindowDisplay::FullScreen, false},
    {"DirectDraw full screen at 16 bits", 0, 0, 16, WindowDisplay::FullScreen, false},
};

}  // namespace

TEST_F(WindowDisplayTest, EachScreenModeShowsTheFrameItsWay) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Start(c.direct3D, c.windowMode, c.bpp));
        // lpDTCon is set only on the Direct3D path, where direct3D is 1.
        EXPECT_EQ(lpDTCon != nullptr, c.direct3D == 1);
        EXPECT_EQ(GetWindowDisplay(m_hwnd), c.display);
        EXPECT_EQ(platform::CursorShown(), c.pointerShown);
        // Both fixed and resizable windows are recorded as nWindowMode 1.
        EXPECT_EQ(DDSetting.nWindowMode, c.windowMode != 0 ? 1 : 0);
        ReleaseDrawingDevice();
        // Each case returns the window to Fixed and resets the cursor count so the next mode
        // starts from the same state.
        ASSERT_TRUE(SetWindowDisplay(m_hwnd, WindowDisplay::Fixed));
        platform::ResetCursorCount();
    }
}

TEST_F(WindowDisplayTest, AFullScreenTheDisplayRefusesPlaysInAWindowInEitherPath) {
    for (const int direct3D : {1, 0}) {
        SCOPED_TRACE(direct3D);
        TestEnv env;
        // With full screen refused, a window mode of 0 must fall back to a fixed window, at 32
        // bits on the Direct3D path and 8 on the other.
        platform::headless::SetFullScreenAvailable(false);
        ASSERT_TRUE(Start(direct3D, 0, direct3D ? 32 : 8));
        EXPECT_EQ(GetWindowDisplay(m_hwnd), WindowDisplay::Fixed);
        EXPECT_EQ(DDSetting.nWindowMode, 1);
        EXPECT_EQ(lpDTCon != nullptr, direct3D == 1) << "the path System.ini asked for";
        EXPECT_TRUE(platform::CursorShown()) << "the pointer is over the window";
        EXPECT_EQ(platform::RecordedMessageBoxes().size(), 1u) << "one box";
        const std::string report = env.Report();
        const std::string line = "Fullscreen Err : Window";
        ASSERT_NE(report.find(line), std::string::npos) << report;
        // Searching again past the first hit checks that the report holds the fallback line only
        // once.
        EXPECT_EQ(report.find(line, report.find(line) + 1), std::string::npos) << "one line";
        ReleaseDrawingDevice();
        platform::ClearMessageBoxes();
        SystemIni = m_saved;
    }
}

namespace {

// Each case is one way the window can be closed: a posted WM_CLOSE, an end-session request, or a
// fatal close raised from another thread.
struct CloseCase {
    const char* name;
    void (*close)(HWND window);
};

const CloseCase kCloses[] = {
    {"the player quits", [](HWND window) { PostMessageA(window, WM_CLOSE, 0, 0); }},
    {"SIGTERM", [](HWND) { RequestEndSession("SIGTERM"); }},
    {"a fatal error on the game thread", [](HWND) { std::thread([] { FatalClose("a test's fault"); }).join(); }},
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class SwitchedFullScreenClose : public WindowDisplayTest, public ::testing::WithParamInterface<CloseCase> {
protected:
    void SetUp() override {
        WindowDisplayTest::SetUp();
        // Offering 640x480 next to the desktop mode lets full screen switch the display, which is
        // what makes a restore due on close.
        platform::headless::SetOfferedDisplayModes({{1920, 1080}, {640, 480}});
        InstallMainWindowRouting(m_hwnd);
        GameStarted.store(1);
    }
    void TearDown() override {
        GameStarted.store(0);
        ResetEndSession();
        platform::SetMainWindowRouter(nullptr);
        platform::ClearMainWindowPosts();
        platform::headless::SetOfferedDisplayModes({{1920, 1080}});
        WindowDisplayTest::TearDown();
        // Drains requests made while tearing down so they are not counted by the next test.
        platform::headless::TakeDisplayModeRequests();
    }
};

}  // namespace

TEST_P(SwitchedFullScreenClose, GivesTheDisplayItsOwnModeBack) {
    using Request = platform::headless::DisplayModeRequest;
    // Leftover requests are taken first, so the next take holds only this start's.
    platform::headless::TakeDisplayModeRequests();
    ASSERT_TRUE(Start(1, 0, 32));
    // Starting full screen at 32 bits asks exactly once to switch to 640x480.
    ASSERT_EQ(platform::headless::TakeDisplayModeRequests(), std::vector<Request>{Request::SwitchTo640x480});
    GetParam().close(m_hwnd);
    // The close can come from another thread or a posted message, so messages are pumped until the
    // window is gone.
    ASSERT_TRUE(Eventually([&] {
        Pump();
        return !IsWindow(m_hwnd);
    })) << "the window closes";
    // Whatever the way out, the one request after the close is to restore the display's own mode.
    EXPECT_EQ(platform::headless::TakeDisplayModeRequests(), std::vector<Request>{Request::RestoreOwnMode});
}

INSTANTIATE_TEST_SUITE_P(WaysOut, SwitchedFullScreenClose, ::testing::ValuesIn(kCloses),
                         [](const ::testing::TestParamInfo<CloseCase>& info) {
                             std::string name;
                             // Keeps only letters and digits, as gtest parameter names must, so
                             // 'the player quits' becomes 'theplayerquits'.
                             for (const char* c = info.param.name; *c; ++c) {
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             }
                             return name;
                         });
