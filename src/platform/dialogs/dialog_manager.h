#pragma once
// What the host's dialog manager does for a running dialog: the keys,
// typed characters and clicks that work its focused item, and the
// notifications they send the dialog.
#include "platform/dialogs/dialog_items.h"
#include "platform/threads/threads.h"
#include "platform/win_types.h"

namespace platform::dialog_manager {

// The notification a dialog gets from one of its items.
struct Notice {
    HWND dialog = nullptr;
    HWND item = nullptr;
    int id = 0;
    int code = kNoNotification;
};

// Sends the notice to its dialog as WM_COMMAND; nothing for none.
void Send(const Notice& n);

// Under the mutex: focus to the next (step 1) or previous (-1) item with a
// tab stop, wrapping around.
void MoveFocus(HWND dialog, int step);

// The keys the host's dialog manager handles for the dialog and its
// focused item.
void DialogManagerKey(HWND dialog, const MSG& m);
// A typed character for the focused item; nothing while the key that typed
// it was taken by another window (a box over the dialog that it answered),
// and no letter or digit while Alt is held.
void DialogManagerChar(HWND dialog, WPARAM ch);
// A message of the left mouse button or the pointer, at a client point of
// the main window: a press focuses the item under it, places an edit box's
// caret or picks a list row, and holds a button, check box or radio button
// down, which its release over that item presses.
void DialogManagerMouse(HWND dialog, const MSG& m);

}  // namespace platform::dialog_manager
