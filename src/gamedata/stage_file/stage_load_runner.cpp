#include "gamedata/stage_file/stage_load_runner.h"

#include <atomic>

#include "foundation/game_end.h"
#include "foundation/report.h"
#include "foundation/thread.h"
#include "gamedata/stage_file/stage_loader.h"
#include "platform/threads/threads.h"

cThread thLoader;

namespace {

std::atomic<bool> g_stopped{false};
// Set by the loader thread once its load has come back, stopped or not: a
// loader that ended without it was stopped by force.
std::atomic<bool> g_finished{false};
std::atomic<void (*)()> g_gateHook{nullptr};
thread_local bool t_onLoaderThread = false;

// The close ends the loader as it ends every worker, by a quit posted to
// it. The quit is left in the queue, so every later look sees it as well.
// The look is a gate itself.
bool QuitPostedToThisThread() {
    MSG m;
    return PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
}

unsigned LoaderThreadProc(void*) {
    t_onLoaderThread = true;
    const int result = LoadStageProc();
    g_finished = true;
    return static_cast<unsigned>(result);
}

}  // namespace

void StageLoaderGate() {
    // The loader parks here while the window thread holds a dialog, and a
    // loader stopped by force unwinds here.
    platform::ThreadGate();
}

bool StageLoadStopRequested() {
    if (!t_onLoaderThread) {
        StageLoaderGate();
    } else {
        if (void (*hook)() = g_gateHook.load()) hook();
        if (QuitPostedToThisThread()) g_stopped = true;
    }
    // The end under way stops a load as it ends every wait for the user,
    // without waiting for the close to reach the loader.
    if (GameEndUnderWay()) g_stopped = true;
    return g_stopped.load();
}

bool StageLoadStopped() { return g_stopped.load(); }

void ForgetStageLoadStop() { g_stopped = false; }

bool StageLoadRefusedForEnd() {
    if (!GameEndUnderWay()) return false;
    g_stopped = true;
    return true;
}

void SetStageLoaderGateHook(void (*hook)()) { g_gateHook = hook; }

bool RunStageLoader() {
    ForgetStageLoadStop();
    g_finished = false;
    if (!StartUnlessGameEnds(LoadedStage.m_strPath + " : the load starts")) {
        g_stopped = true;
        return false;
    }
    if (!thLoader.Start(LoaderThreadProc, nullptr)) {
        // Without a thread the caller waits for the load itself.
        LoadStageProc();
        return true;
    }
    if (!WaitPumpingMessages(thLoader, [] { g_stopped = true; })) WriteLog("msg.message == WM_QUIT");
    // Only the close stops the loader from outside, so a loader that did
    // not come back was stopped for the end as well.
    if (!g_finished.load()) g_stopped = true;
    return !g_stopped.load();
}
