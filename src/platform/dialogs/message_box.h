#pragma once
// Message boxes. The window backend shows them for real; headless runs (and
// every test) answer them from a script and record what was asked.
#include <functional>
#include <string>
#include <vector>

#include "platform/win_types.h"

// Contract: shows a modal box with Shift-JIS text and caption and the MB_*
// type; returns the ID* of the button pressed. Without a backend handler the
// headless sink answers: the next scripted answer, or else the default
// button of the type (DefaultMessageBoxAnswer); the box and its answer go to
// the host log only (a headless run has nobody to show it to, and its
// report says what was asked). While it is shown the box is the active
// window (GetActiveWindow). Once the program is being ended (end_request.h)
// no box is shown: it answers as its Escape would (EscapeMessageBoxAnswer),
// an answer like any other; a box with OK alone, which tells of something
// nobody then sees, goes to the host log and stderr (HostWarn).
int MessageBoxA(HWND owner, const std::string& text, const std::string& caption, UINT type);

namespace platform {

struct MessageBoxRecord {
    std::string text;     // Shift-JIS, as given
    std::string caption;  // Shift-JIS, as given
    UINT type = 0;
};

using MessageBoxHandler = std::function<int(const MessageBoxRecord&)>;

// Contract: for a box the host could not show: writes its caption, text and
// the answer taken (and why, when given) to the host log and to stderr
// (HostWarn), so that no question or error passes unseen; returns answer.
// The calling thread's box counts as unanswered (LastMessageBoxUnanswered).
int ReportUnshownMessageBox(const MessageBoxRecord& box, int answer, const std::string& why = {});

// Contract: true when nobody answered the calling thread's last box: it
// could not be shown (ReportUnshownMessageBox), or it was a headless box
// without a scripted answer, and took its default button.
bool LastMessageBoxUnanswered();

// Contract: installs the window backend's box (or clears it with nullptr).
void SetMessageBoxHandler(MessageBoxHandler handler);

// Contract: the button a box takes when nobody can answer it: its default
// button (the second with MB_DEFBUTTON2, else IDYES for the yes/no types,
// else IDOK).
int DefaultMessageBoxAnswer(UINT type);

// Contract: the button Escape answers a box with: Cancel where it has one,
// No in a yes/no box, else OK.
int EscapeMessageBoxAnswer(UINT type);

// The game's own box, drawn over owner (a window of the game) as its other
// dialogs: the button pressed, or 0 when it could not show the box.
using InWindowMessageBox = std::function<int(HWND owner, const MessageBoxRecord&)>;

// Contract: installs the game's own box (nullptr clears it).
void SetInWindowMessageBox(InWindowMessageBox box);

// Contract: for a window backend: shows the box with the game's own box when
// one is installed: over the main window on its thread, the asking thread
// waiting (from any thread; the window thread takes it at its next look at
// its queue); before the main window exists, in a window of its own
// (SetBoxWindowMaker, window.h). The button pressed; 0 when it was not shown
// (no game box, the window closing or gone, no own window could open).
int ShowInWindowMessageBox(const MessageBoxRecord& box);

// Headless sink: answers queued by tests or the input script, and the record
// of every box shown through the sink.
void QueueMessageBoxAnswer(int answer);
std::vector<MessageBoxRecord> RecordedMessageBoxes();
void ClearMessageBoxes();

}  // namespace platform
