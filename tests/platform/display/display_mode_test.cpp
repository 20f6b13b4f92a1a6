// Full screen meets the display: switched to 640 x 480 where the display
// offers exactly that, else covering it in its own mode; and the display's
// own mode back on every way out of a switched full screen, asserted
// through the headless display's record.
#include "platform/display/display_mode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/display/display_mode_guard.h"
#include "platform/headless/display_mode_recorder.h"
#include "platform/host_log.h"
#include "platform/windows/window.h"

namespace {

using platform::DisplayModeSize;
using Request = platform::headless::DisplayModeRequest;
using Requests = std::vector<Request>;

const std::vector<DisplayModeSize> kWith640x480 = {{1920, 1080}, {800, 600}, {640, 480}, {320, 240}};
const std::vector<DisplayModeSize> kDesktopOnly = {{1920, 1080}};
constexpr const char* kSwitchLine = "Display : 640x480 (desktop 1920x1080 back at the end)";
constexpr const char* kCoverLine = "Display : desktop 1920x1080 (no 640x480 mode)";

class DisplayModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetHostLogSink([this](const std::string& line) { m_lines.push_back(line); });
        Open();
    }
    void Open() {
        m_hwnd = CreateMainWindow("test", 0, 0, 640, 480, [](HWND, UINT, WPARAM, LPARAM) { return LRESULT{0}; });
        ASSERT_NE(m_hwnd, nullptr);
        platform::headless::TakeDisplayModeRequests();
    }
    void TearDown() override {
        if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
        platform::headless::SetOfferedDisplayModes(kDesktopOnly);
        platform::headless::TakeDisplayModeRequests();
        platform::SetHostLogSink(nullptr);
    }

    HWND m_hwnd = nullptr;
    std::vector<std::string> m_lines;
};

struct OfferCase {
    const char* name;
    std::vector<DisplayModeSize> offered;
    Request asked;
    const char* line;
};

const OfferCase kOffers[] = {
    {"640 x 480 among others", kWith640x480, Request::SwitchTo640x480, kSwitchLine},
    {"640 x 480 alone", {{640, 480}}, Request::SwitchTo640x480, kSwitchLine},
    {"the desktop's mode alone", kDesktopOnly, Request::CoverDesktop, kCoverLine},
    {"only near sizes", {{640, 400}, {720, 480}, {648, 486}, {800, 600}}, Request::CoverDesktop, kCoverLine},
    {"640 x 480 on its side", {{480, 640}}, Request::CoverDesktop, kCoverLine},
    {"no mode listed", {}, Request::CoverDesktop, kCoverLine},
};

}  // namespace

TEST_F(DisplayModeTest, FullScreenSwitchesTheModeOnlyWhereTheDisplayOffersExactly640x480) {
    for (const OfferCase& c : kOffers) {
        SCOPED_TRACE(c.name);
        platform::headless::SetOfferedDisplayModes(c.offered);
        m_lines.clear();
        ASSERT_TRUE(SetWindowDisplay(m_hwnd, WindowDisplay::FullScreen));
        EXPECT_EQ(platform::headless::TakeDisplayModeRequests(), Requests{c.asked});
        EXPECT_EQ(m_lines, std::vector<std::string>{c.line}) << "one run-report line says which";
        ASSERT_TRUE(SetWindowDisplay(m_hwnd, WindowDisplay::Fixed));
        platform::headless::TakeDisplayModeRequests();
    }
}

namespace {

struct WayOut {
    const char* name;
    std::function<void(HWND)> leave;
};

const WayOut kWaysOut[] = {
    {"back to a window", [](HWND h) { SetWindowDisplay(h, WindowDisplay::Fixed); }},
    {"to the resizable window", [](HWND h) { SetWindowDisplay(h, WindowDisplay::Resizable); }},
    // Quitting, an end signal and a fatal error of the game all close the
    // window.
    {"the window closed", [](HWND h) { DestroyWindow(h); }},
    // A second end signal ends the process without the close; a crash runs
    // the same restore from its handler (display_mode_guard_test).
    {"an end without the close", [](HWND) { platform::RestoreGuardedDisplayMode(); }},
};

}  // namespace

TEST_F(DisplayModeTest, EveryWayOutOfASwitchedFullScreenPutsTheDisplaysModeBackOnce) {
    for (const WayOut& way : kWaysOut) {
        for (const bool offers640x480 : {true, false}) {
            SCOPED_TRACE(std::string(way.name) + (offers640x480 ? ", mode switched" : ", desktop covered"));
            if (!IsWindow(m_hwnd)) { ASSERT_NO_FATAL_FAILURE(Open()); }
            platform::headless::SetOfferedDisplayModes(offers640x480 ? kWith640x480 : kDesktopOnly);
            ASSERT_TRUE(SetWindowDisplay(m_hwnd, WindowDisplay::FullScreen));
            platform::headless::TakeDisplayModeRequests();
            way.leave(m_hwnd);
            // A display that kept its mode has nothing to get back.
            EXPECT_EQ(platform::headless::TakeDisplayModeRequests(),
                      offers640x480 ? Requests{Request::RestoreOwnMode} : Requests{});
            // Once back, a crash finds nothing left to restore.
            platform::RestoreGuardedDisplayMode();
            EXPECT_EQ(platform::headless::TakeDisplayModeRequests(), Requests{});
            if (IsWindow(m_hwnd)) SetWindowDisplay(m_hwnd, WindowDisplay::Fixed);
            platform::headless::TakeDisplayModeRequests();
        }
    }
}

TEST_F(DisplayModeTest, FullScreenAskedAgainLeavesTheSwitchedModeBeforeSwitchingAnew) {
    platform::headless::SetOfferedDisplayModes(kWith640x480);
    ASSERT_TRUE(SetWindowDisplay(m_hwnd, WindowDisplay::FullScreen));
    ASSERT_TRUE(SetWindowDisplay(m_hwnd, WindowDisplay::FullScreen));
    EXPECT_EQ(platform::headless::TakeDisplayModeRequests(),
              (Requests{Request::SwitchTo640x480, Request::RestoreOwnMode, Request::SwitchTo640x480}));
}
