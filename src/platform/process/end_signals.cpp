#include "platform/process/end_signals.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/display/display_mode_guard.h"
#include "platform/host_log.h"
#include "platform/process/process_internal.h"

namespace platform {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The watcher thread runs detached: a process that ends through exit()
// while it runs (a library may call exit) must not find a joinable thread
// among its globals. Stopping waits for it to say it is done.
struct Watcher {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = true;
    std::atomic<bool> stop{false};
    std::atomic<bool> running{false};
    // Written by the stop to wake the watcher (see WatchFiles), and closed
    // by the stop once the watcher has finished: a descriptor the watcher
    // closed could be reopened by another thread before the stop's write.
    int wake = -1;
} g_watcher;

sigset_t EndSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : kEndSignals) sigaddset(&set, sig);
    return set;
}

const char* SignalName(int sig) {
    switch (sig) {
        case SIGTERM: return "SIGTERM";
        case SIGINT: return "SIGINT";
        default: return "SIGHUP";
    }
}

// A request that comes while the first one is still being carried out ends
// the process at once, the way the signal would have without the watcher;
// a display switched to another mode gets its own back first, as no close
// sequence runs.
[[noreturn]] void EndAsTheSignalSays(int sig) {
    RestoreGuardedDisplayMode();
    signal(sig, SIG_DFL);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, sig);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    raise(sig);
    _exit(128 + sig);
}

// Contract (signalfd, eventfd): descriptors that become readable when an
// end signal is pending (the signals stay blocked in every thread) and when
// the stop below asks the watcher to finish, so neither waits for a
// time-out. The watcher closes the signal descriptor; the stop closes the
// wake descriptor after the watcher has finished.
struct WatchFiles {
    int signals = -1;
    int wake = -1;
};

// One pending end signal: its number, and the sender's process id in pid.
int TakeSignal(int signals, pid_t& pid) {
    signalfd_siginfo info{};
    if (read(signals, &info, sizeof info) != static_cast<ssize_t>(sizeof info)) return 0;
    pid = static_cast<pid_t>(info.ssi_pid);
    return static_cast<int>(info.ssi_signo);
}

// The watcher sleeps until a signal or the stop comes: the stop sets its
// flag before it writes, so a wake always finds the flag set.
void Watch(std::function<void(const char*)> onEnd, WatchFiles files) {
    bool ending = false;
    pollfd waits[2] = {{files.signals, POLLIN, 0}, {files.wake, POLLIN, 0}};
    while (!g_watcher.stop.load()) {
        if (poll(waits, 2, -1) <= 0 || (waits[0].revents & POLLIN) == 0) continue;
        pid_t sender = 0;
        const int sig = TakeSignal(files.signals, sender);
        if (sig <= 0) continue;
        if (ending) EndAsTheSignalSays(sig);
        ending = true;
        if (sig == SIGTERM) detail::WriteEndNote(sender);
        onEnd(SignalName(sig));
    }
    close(files.signals);
    std::lock_guard<std::mutex> lock(g_watcher.mutex);
    g_watcher.finished = true;
    g_watcher.done.notify_all();
}

}  // namespace

bool WatchEndSignals(std::function<void(const char* signalName)> onEnd) {
    std::lock_guard<std::mutex> lock(g_watcher.mutex);
    if (g_watcher.running.load()) return true;
    const sigset_t set = EndSignalSet();
    sigset_t old;
    if (pthread_sigmask(SIG_BLOCK, &set, &old) != 0) return false;
    WatchFiles files{signalfd(-1, &set, SFD_CLOEXEC), eventfd(0, EFD_CLOEXEC)};
    auto refuse = [&] {
        if (files.signals >= 0) close(files.signals);
        if (files.wake >= 0) close(files.wake);
        pthread_sigmask(SIG_SETMASK, &old, nullptr);
        return false;
    };
    if (files.signals < 0 || files.wake < 0) return refuse();
    g_watcher.stop.store(false);
    g_watcher.wake = files.wake;
    try {
        std::thread(Watch, std::move(onEnd), files).detach();
    } catch (const std::system_error&) { return refuse(); }
    g_watcher.finished = false;
    g_watcher.running.store(true);
    return true;
}

void StopWatchingEndSignals() {
    std::unique_lock<std::mutex> lock(g_watcher.mutex);
    if (!g_watcher.running.load()) return;
    g_watcher.stop.store(true);
    const std::uint64_t one = 1;
    // Contract (eventfd write): adds one to the counter; it fails only
    // where the counter would overflow, which one write a watcher never
    // reaches.
    [[maybe_unused]] const ssize_t written = write(g_watcher.wake, &one, sizeof one);
    g_watcher.done.wait(lock, [] { return g_watcher.finished; });
    close(g_watcher.wake);
    g_watcher.wake = -1;
    g_watcher.running.store(false);
}

bool WatchingEndSignals() { return g_watcher.running.load(); }

namespace {
std::mutex g_lostMutex;
std::function<void()> g_lostHandler;
std::atomic<bool> g_ending{false};
thread_local bool t_ending = false;
}  // namespace

void SetDisplayLostHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(g_lostMutex);
    g_lostHandler = std::move(handler);
}

void EndAfterDisplayLost(const std::string& why) {
    // The handler itself met the lost display again: it cannot finish.
    if (t_ending) _exit(1);
    if (g_ending.exchange(true)) {
        for (;;) pause();
    }
    t_ending = true;
    HostWarn("player: the display is gone (" + why + "); the game ended");
    std::function<void()> handler;
    {
        std::lock_guard<std::mutex> lock(g_lostMutex);
        handler = g_lostHandler;
    }
    if (handler) handler();
    _exit(1);
}

}  // namespace platform
