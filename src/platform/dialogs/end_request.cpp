#include "platform/dialogs/end_request.h"

#include <atomic>

#include "platform/windows/dialog_internal.h"
#include "platform/windows/window.h"

namespace {
std::atomic<bool> g_requested{false};
}  // namespace

namespace platform {

bool RequestEnd() {
    const bool first = !g_requested.exchange(true);
    // Set before the post: a window that opens after this look finds the
    // state set when its dialog first looks.
    if (HWND window = detail::LiveMainWindow()) PostMessageA(window, WM_NULL, 0, 0);
    return first;
}

bool EndRequested() { return g_requested.load(); }

void ForgetEndRequest() { g_requested.store(false); }

}  // namespace platform
