#pragma once
// Message boxes drawn in the game window as its other dialogs: the text in
// lines, the buttons of the box's type centred below it, the first one the
// default. Return presses the focused button, Tab moves between them, and
// "はい(Y)" / "いいえ(N)" ("Yes" / "No" in an English game) answer to Y and
// N. No host font is needed.
#include <string>

#include "platform/dialogs/dialog_window.h"
#include "platform/dialogs/message_box.h"
#include "shell/dialogs/line_breaks.h"

constexpr int kResourceMessageBox = 105;

// The box's dialog: title the caption; one static item per line of text
// (broken at line breaks, and between words where a line is wider than the
// box can be), then the buttons.
platform::DialogTemplate MessageBoxTemplate(const platform::MessageBoxRecord& box, const TextWidth& width);

// The game's box for the window backend (platform::SetInWindowMessageBox):
// runs it modally over owner, the main window or the box's own window; 0
// without an owner. A box closed without a button (its window gone, the
// program being ended) answers as its Escape would.
int ShowMessageBoxOver(HWND owner, const platform::MessageBoxRecord& box);

// The same over the main window.
int ShowMessageBoxInWindow(const platform::MessageBoxRecord& box);
