// A crash while the display runs in a switched mode: the guard puts the
// display's own mode back first, then the process ends as the signal says;
// without a guard nothing is restored; a restore that hangs is cut short.
#include "platform/display/display_mode_guard.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/forked_child.h"

namespace {

constexpr char kRestoreMark[] = "restore ran\n";
constexpr char kGuardLine[] = "player: the display's own mode is back\n";

void MarkRestore() {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kRestoreMark, sizeof kRestoreMark - 1);
}

void HangingRestore() {
    for (;;) pause();
}

// The game thread crashes, the window thread goes on meanwhile.
template <class Crash>
void CrashOnAnotherThread(Crash crash) {
    std::thread(crash).join();
}

struct CrashCase {
    const char* name;
    int sig;
    void (*crash)();
};

const CrashCase kCrashes[] = {
    {"an uncaught exception", SIGABRT, [] { throw std::runtime_error("game thread"); }},
    {"abort", SIGABRT, [] { std::abort(); }},
    {"a bad memory access", SIGSEGV, [] { raise(SIGSEGV); }},
    {"a bus error", SIGBUS, [] { raise(SIGBUS); }},
    {"an arithmetic fault", SIGFPE, [] { raise(SIGFPE); }},
    {"an illegal instruction", SIGILL, [] { raise(SIGILL); }},
};

}  // namespace

TEST(DisplayModeGuard, ACrashOnAnyThreadPutsTheModeBackBeforeTheProcessEnds) {
    for (const CrashCase& c : kCrashes) {
        SCOPED_TRACE(c.name);
        const Ended ended = InChild([&] {
            platform::GuardDisplayMode(MarkRestore);
            CrashOnAnotherThread(c.crash);
        });
        // Ended by the signal, or by the handler before (a sanitizer's exits).
        const bool bySignal = WIFSIGNALED(ended.status) && WTERMSIG(ended.status) == c.sig;
        const bool byHandlerBefore = WIFEXITED(ended.status) && WEXITSTATUS(ended.status) != 0;
        EXPECT_TRUE(bySignal || byHandlerBefore) << "the crash still ends the process: status " << ended.status;
        EXPECT_NE(ended.stderrText.find(std::string(kRestoreMark) + kGuardLine), std::string::npos) << ended.stderrText;
    }
}

TEST(DisplayModeGuard, WithoutAGuardOrOnceTakenAwayACrashRestoresNothing) {
    for (const bool guardedFirst : {false, true}) {
        SCOPED_TRACE(guardedFirst ? "taken away" : "never guarded");
        const Ended ended = InChild([&] {
            if (guardedFirst) platform::GuardDisplayMode(MarkRestore);
            platform::UnguardDisplayMode();
            CrashOnAnotherThread([] { std::abort(); });
        });
        ASSERT_TRUE(WIFSIGNALED(ended.status));
        EXPECT_EQ(WTERMSIG(ended.status), SIGABRT) << "the handler before is back";
        EXPECT_EQ(ended.stderrText.find(kRestoreMark), std::string::npos) << ended.stderrText;
    }
}

TEST(DisplayModeGuard, ARestoreThatHangsIsCutShortInsteadOfHangingTheCrash) {
    const Ended ended = InChild([] {
        platform::GuardDisplayMode(HangingRestore);
        CrashOnAnotherThread([] { std::abort(); });
    });
    ASSERT_TRUE(WIFSIGNALED(ended.status));
    EXPECT_EQ(WTERMSIG(ended.status), SIGALRM);
}

TEST(DisplayModeGuard, AnEndWithoutTheCloseRestoresOnceAndLeavesNoGuard) {
    const Ended ended = InChild([] {
        platform::GuardDisplayMode(MarkRestore);
        platform::RestoreGuardedDisplayMode();
        platform::RestoreGuardedDisplayMode();
        CrashOnAnotherThread([] { std::abort(); });
    });
    ASSERT_TRUE(WIFSIGNALED(ended.status));
    EXPECT_EQ(WTERMSIG(ended.status), SIGABRT);
    EXPECT_EQ(ended.stderrText, std::string(kRestoreMark) + kGuardLine) << "once, not again at the crash";
}
