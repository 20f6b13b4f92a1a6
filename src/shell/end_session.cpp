#include "shell/end_session.h"

#include "foundation/game_end.h"
#include "foundation/report.h"
#include "foundation/strings.h"
#include "platform/dialogs/end_request.h"
#include "platform/windows/window.h"
#include "shell/app_state.h"
#include "shell/worker_threads.h"

void RequestEndSession(const char* how) {
    if (platform::RequestEnd()) LogGameEndLine(StrPrintf("End requested from outside (%s)", how));
    // Before the game's window exists the request waits as a state: every
    // box and dialog of the start reads it, and so does each step.
    if (HWND window = MainWindowHandle.load()) PostMessageA(window, WM_ENDSESSION, 1, 0);
}

bool EndSessionRequested() { return platform::EndRequested(); }

LRESULT OnEndSession(HWND window, LPARAM lParam) {
    if (platform::RequestEnd()) {
        LogGameEndLine(StrPrintf("End requested from outside (%s)",
                                 lParam == kEndSessionWindowGone ? "the window was destroyed" : "the host"));
    }
    // The start ends its open box or dialog itself, as it does every later
    // one, and the close follows once the game runs (WinMain posts again).
    if (GameStarted.load() == 0) return 0;
    // WM_CLOSE itself, so every close runs the one sequence; posted, so that
    // it runs once a dialog this came through has ended for the request: the
    // dialog may answer a send of the game thread's, which must return before
    // the close can end that thread.
    PostMessageA(window, WM_CLOSE, 0, 0);
    return 0;
}

void EndWithoutDisplay() {
    HWND window = MainWindowHandle.load();
    if (window) platform::BeginWindowClose(window);
    StopWorkers();
    LogPrintf("Ended without a display");
}

void ResetEndSession() {
    platform::ForgetEndRequest();
    ForgetGameEnd();
}
