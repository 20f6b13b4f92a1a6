#pragma once
// Ends that come from outside the game: a signal, the window destroyed by
// another program, the display gone. Each runs the close the player agrees
// to, without asking, so saves in progress finish and the run report gets
// its last lines.
#include "platform/win_types.h"

// Any thread: from now on the close asks nothing, every box and dialog
// answers as its Escape would (platform/dialogs/end_request.h), the start
// stops at its next step, and WM_ENDSESSION is posted to the main window
// once it exists. how names the request for the run report.
void RequestEndSession(const char* how);

// True once an end from outside was requested.
bool EndSessionRequested();

// Window thread, WM_ENDSESSION: the close sequence without its question once
// the game runs, from the message loop's next look (a dialog up then ends
// first). While it starts, the request is the state above, and the
// start ends through it.
LRESULT OnEndSession(HWND window, LPARAM lParam);

// The display went away under the window thread: stops the workers in the
// close sequence's order without touching the window (display-lost handler
// of the platform).
void EndWithoutDisplay();

// Forgets the request, and the end under way with it (tests).
void ResetEndSession();
