#include "platform/display/display_mode_guard.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace platform {

namespace {

constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Long enough for a display to change its mode, short enough that a crash
// never looks like a hang.
constexpr unsigned kRestoreSeconds = 2;

std::atomic<DisplayModeRestore> g_restore{nullptr};
// True once a crash has begun to put the mode back.
std::atomic<bool> g_crashing{false};
thread_local bool t_crashing = false;
bool g_guarded = false;
std::array<struct sigaction, kCrashSignals.size()> g_before{};

void WriteRestoredLine() {
    static constexpr char kLine[] = "player: the display's own mode is back\n";
    // Contract (write): async-signal-safe; a short or failed write to
    // stderr loses nothing the process needs.
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
}

bool RestoreOnce() {
    const DisplayModeRestore restore = g_restore.exchange(nullptr);
    if (!restore) return false;
    restore();
    WriteRestoredLine();
    return true;
}

void PutBackHandlers() {
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        // Contract (sigaction): async-signal-safe; installs the disposition
        // saved when the guard was set.
        sigaction(kCrashSignals[i], &g_before[i], nullptr);
    }
}

void OnCrash(int sig) {
    // A crash inside the restore itself goes straight on; one on another
    // thread while the first puts the mode back waits for that one to end
    // the process (the alarm cuts both short).
    if (!t_crashing && g_crashing.exchange(true)) {
        // Contract (pause): async-signal-safe; returns only when a handled
        // signal arrives.
        for (;;) pause();
    }
    if (!t_crashing) {
        t_crashing = true;
        // Contract (alarm): async-signal-safe; SIGALRM, left at its default,
        // ends the process after that many seconds.
        alarm(kRestoreSeconds);
        RestoreOnce();
        // The alarm is the restore's alone: the handler before (a
        // sanitizer's report, slow on a busy machine) takes its own time.
        alarm(0);
    }
    PutBackHandlers();
    // Contract (raise): async-signal-safe; the signal stays blocked until
    // this handler returns, then ends the process with the handler before
    // (a fault returns to the faulting instruction, which faults again).
    raise(sig);
}

}  // namespace

void GuardDisplayMode(DisplayModeRestore restore) {
    g_restore.store(restore);
    if (g_guarded) return;
    struct sigaction action {};
    action.sa_handler = OnCrash;
    // Contract (sigemptyset): no other signal is blocked while OnCrash runs.
    sigemptyset(&action.sa_mask);
    for (std::size_t i = 0; i < kCrashSignals.size(); ++i) {
        // Contract (sigaction): installs OnCrash for the signal in every
        // thread and saves the disposition before it.
        sigaction(kCrashSignals[i], &action, &g_before[i]);
    }
    g_guarded = true;
}

void UnguardDisplayMode() {
    g_restore.store(nullptr);
    if (!g_guarded) return;
    PutBackHandlers();
    g_guarded = false;
}

void RestoreGuardedDisplayMode() { RestoreOnce(); }

}  // namespace platform
