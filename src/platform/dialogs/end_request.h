#pragma once
// The program being ended from outside (a signal, its window destroyed): a
// state every wait for the user reads, so that no question waits for an
// answer nobody is there to give, whenever the request came.

namespace platform {

// Contract: from now on the program is being ended. Every modal dialog
// (DialogBoxParamA) that is open or opens later ends as its Escape would
// end it, or with 0 where Escape ends nothing; every message box
// (MessageBoxA) answers as its Escape would, without being shown. The
// window thread is woken at once by a WM_NULL posted to the live main
// window (the game window or a box's own window), so an open dialog does
// not wait for its next look. Any thread. True for the first request only;
// a later one wakes the window thread again.
bool RequestEnd();

// Contract: true once RequestEnd was called (until ForgetEndRequest).
bool EndRequested();

// Contract: forgets the request (tests).
void ForgetEndRequest();

}  // namespace platform
