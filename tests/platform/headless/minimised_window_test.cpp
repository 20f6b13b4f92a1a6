// The headless window minimised by the frame thread, as a lost full-screen
// display does: it deactivates the game as a desktop would, and the frames
// the game stands still in pass all the same.
#include <gtest/gtest.h>

#include <atomic>

#include "platform/dialogs/dialog_window.h"
#include "platform/display/present.h"
#include "platform/input/headless_input.h"
#include "platform/input/keyboard.h"
#include "platform/threads/threads.h"
#include "platform/windows/window.h"
#include "support/eventually.h"

namespace {

// The test thread is the window thread; the procedure keeps the last
// activation it was given.
class WindowThreadHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        platform::headless::ClearSchedule();
        m_hwnd = CreateMainWindow("test", 0, 0, 640, 480, [this](HWND, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
            if (msg == WM_ACTIVATEAPP) m_active = static_cast<int>(wp);
            return 0;
        });
        ASSERT_NE(m_hwnd, nullptr);
        Step();
        ASSERT_EQ(m_active.load(), 1) << "the window activates the game when it opens";
    }
    void TearDown() override {
        if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
        platform::headless::ClearSchedule();
        platform::ReleaseAllKeys();
    }
    // One look at the window: it pumps once and handles what it was given.
    void Step() {
        MSG m;
        if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    }

    HWND m_hwnd = nullptr;
    std::atomic<int> m_active{-1};
};

struct Minimiser {
    HWND hwnd;
    const std::atomic<int>* active;
    std::atomic<int> activeAtReturn{-1};
    std::atomic<bool> returned{false};
};

unsigned MinimiseOnce(void* p) {
    auto* m = static_cast<Minimiser*>(p);
    ShowWindow(m->hwnd, SW_SHOWMINNOACTIVE);
    m->activeAtReturn = m->active->load();
    m->returned = true;
    return 0;
}

}  // namespace

TEST_F(WindowThreadHeadless, AMinimisedGameIsDeactivatedAtOnceAndItsFramesPassUntilItComesBack) {
    platform::SetKeyDown(VK_SPACE, true);
    Minimiser minimiser{m_hwnd, &m_active};
    HANDLE h = BeginThread(MinimiseOnce, &minimiser, nullptr);
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(Eventually([&] {
        Step();
        return minimiser.returned.load();
    }));
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
    EXPECT_EQ(minimiser.activeAtReturn.load(), 0) << "the game was deactivated before the minimise returned";
    EXPECT_NE(IsIconic(m_hwnd), FALSE);
    EXPECT_EQ(GetAsyncKeyState(VK_SPACE), 0) << "a deactivated game holds no key";

    // Nothing is presented, yet each look at the window is a frame, and the
    // script's lines come by them.
    const long long at = platform::PresentedFrameSerial();
    platform::headless::ScheduleWindowMessage(at + 3, WM_ACTIVATEAPP, 1, 0);
    Step();
    Step();
    EXPECT_EQ(platform::PresentedFrameSerial(), at + 2);
    EXPECT_EQ(m_active.load(), 0);
    Step();
    EXPECT_EQ(m_active.load(), 1);
    EXPECT_EQ(IsIconic(m_hwnd), FALSE) << "activating the game shows its window again";
    // An active game's frames are its presents again.
    Step();
    EXPECT_EQ(platform::PresentedFrameSerial(), at + 3);
}
