#include "shell/loop/game_loop.h"

#include <atomic>

#include "foundation/game_end.h"
#include "foundation/report.h"
#include "platform/display/present.h"
#include "platform/threads/clock.h"
#include "platform/windows/window.h"
#include "shell/app_state.h"
#include "shell/loop/game.h"

namespace {
std::atomic<long long> g_frameLimit{-1};
std::atomic<bool> g_closePosted{false};
}  // namespace

void SetGameFrameLimit(long long frames) {
    g_frameLimit.store(frames);
    g_closePosted.store(false);
}

bool FrameLimitPassed() {
    const long long limit = g_frameLimit.load();
    // The serial counts presents from 1, the script's frames from 0.
    return limit >= 0 && platform::PresentedFrameSerial() > limit;
}

bool FrameLimitReached() {
    if (!FrameLimitPassed()) return false;
    // Before the main window exists there is nothing to close yet: the next
    // frame loop's question posts it.
    const HWND window = MainWindowHandle.load();
    if (window && !g_closePosted.exchange(true)) PostMessageA(window, WM_CLOSE, 0, 0);
    return true;
}

unsigned GameLoopProc(void*) {
    for (;;) {
        MSG m;
        if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                WriteLogF("GameLoop WM_QUIT!");
                return 1;
            }
            continue;
        }
        // No frame starts once the game's end is under way: the thread ends
        // here by itself, before the close would have to stop it by force.
        if (GameEndUnderWay()) {
            WriteLogF("GameLoop: the game's end is under way");
            return 1;
        }
        // Idle until the window thread activates the game (it posts a wake)
        // or asks it to end, at most a millisecond at a time. The frame
        // limit is asked first: frames pass while the game stands still.
        if (FrameLimitReached() || AppActive.load() == 0) {
            SleepUntilMessage(1);
            continue;
        }
        if (!Game.Tick()) {
            PostMessageA(MainWindowHandle.load(), WM_CLOSE, 0, 0);
            return 1;
        }
    }
}
