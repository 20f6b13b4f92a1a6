#pragma once
// A display switched to another mode stays in it when the program that
// switched it dies; the guard puts the display's own mode back on the way
// out of a crash, where no close sequence runs.

namespace platform {

// Puts the display's own mode back. Called from a signal handler on any
// thread (while the window thread may still run), so it must not wait for
// another thread of the program that may hold what the crash left behind;
// a thread that does nothing else, as the X mode keeper, it may.
using DisplayModeRestore = void (*)();

// Contract: from now on a crash on any thread (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT: an uncaught exception ends in SIGABRT) first calls
// restore once and writes one line to stderr, then ends the process as the
// signal does with the handlers that were in place before (a sanitizer's
// report still comes). A restore that hangs is cut after two seconds by
// SIGALRM. A second guard replaces the first. Window thread.
void GuardDisplayMode(DisplayModeRestore restore);

// Contract: takes the guard away and puts the earlier handlers back; for
// when the display's own mode is back by the ordinary way. Nothing without a
// guard. Window thread.
void UnguardDisplayMode();

// Contract: what the guard does at a crash, done now by a thread ending the
// process without the close sequence: calls the guarded restore once (later
// calls and crashes find nothing to restore) and writes its stderr line.
// Nothing without a guard.
void RestoreGuardedDisplayMode();

}  // namespace platform
