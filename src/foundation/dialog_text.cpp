/*
 * Moves a dialog item's text to and from a std::string, with reads going through a buffer capped
 * at kTextBuffer bytes.
 */
#include "foundation/dialog_text.h"

#include <algorithm>
#include <vector>

#include "platform/dialogs/dialog_window.h"

void GetDlgItemString(HWND dialog, int id, std::string& out, int maxCount) {
    out.clear();
    int count = std::min(maxCount, kTextBuffer);
    if (count < 1) return;
    std::vector<char> buffer(static_cast<size_t>(count), '\0');
    int n = GetDlgItemTextA(dialog, id, buffer.data(), count);
    // n is the byte count copied without the terminator; a negative n is treated as none.
    out.assign(buffer.data(), static_cast<size_t>(std::max(n, 0)));
}

void SetDlgItemString(HWND dialog, int id, const std::string& text) { SetDlgItemTextA(dialog, id, text); }
