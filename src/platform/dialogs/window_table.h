#pragma once
// The table of the windows the platform keeps itself: dialogs, their items
// and message boxes, beside the style, visibility and properties of any
// window, the keyboard hooks, the pointer's position and the system metric
// overrides. The dialog files share it; each reads and writes it under its
// one mutex.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dialogs/dialog_window.h"
#include "platform/threads/threads_internal.h"
#include "platform/win_types.h"

namespace platform::window_table {

enum class Kind { Dialog, Item, Box };

struct Entry {
    Kind kind = Kind::Dialog;
    HWND parent = nullptr;  // owner of a dialog, dialog of an item
    DLGPROC proc = nullptr;
    int id = 0;
    std::string text;  // a dialog's title
    RECT rect;         // a dialog: desktop coordinates; an item: in its dialog
    std::shared_ptr<detail::ThreadRecord> thread;
    bool ended = false;
    LRESULT result = 0;
    HWND focus = nullptr;  // a dialog's focused item
    // A dialog's item held down by Space: pressed when Space is released
    // over it, as the host's buttons are.
    HWND spaceHeld = nullptr;
    // A dialog's item held down by the left mouse button, and whether the
    // pointer stands over it: pressed when the button is released over it.
    HWND mouseHeld = nullptr;
    bool mouseOver = false;
    platform::DialogItemState item;
    bool tabStop = false;
};

struct Extras {
    DWORD style = 0;
    bool hidden = false;
    std::map<std::string, void*> props;
};

struct Hook {
    DWORD thread = 0;
    HOOKPROC proc = nullptr;
};

struct Tables {
    std::mutex mutex;
    std::map<HWND, Entry> windows;
    std::map<HWND, Extras> extras;
    std::map<int, platform::DialogTemplate> templates;
    std::vector<HWND> active;
    std::map<HHOOK, Hook> hooks;
    std::map<int, int> metricOverrides;
    std::uintptr_t serial = 0;
    POINT cursor;
    bool dirty = false;
    std::function<void()> painter;
    platform::Frame backdrop;
    // The last frame the painter presented: a dialog opened while it is
    // still shown stands on the backdrop of the dialogs before, never on
    // their remains.
    long long paintedSerial = -1;
    bool unattended = false;
    // The window that took the key down of the key held now; 0 once it is
    // released. The characters a key types follow its key down.
    HWND pressTaker = nullptr;
    // The window that had the keyboard focus when each held key went down,
    // by the code the messages carry; a key's entry goes with its release,
    // and every entry with the keyboard focus.
    std::map<WPARAM, HWND> keyTakers;
    // Whether Alt is held, as the key messages tell: a system key's press
    // says so, a plain key's press or Alt's release says not.
    bool altHeld = false;
};

extern Tables g;

// A handle no window has had.
HWND NewHandle();
// Under the mutex: the window's entry, or the item of a dialog; null for
// none.
Entry* Find(HWND window);
Entry* FindItem(HWND dialog, int id);
// A window of the table or the main window.
bool Known(HWND window);
// Under the mutex: the items of a dialog in template order (handles grow).
std::vector<HWND> ItemsOf(HWND dialog);
bool IsButton(DialogItemKind k);
bool IsKeyMessage(UINT msg);
// Whether a key down message's data tells of a key that was down before
// (bit 30: a repeat of the host's).
bool IsRepeat(LPARAM keyData);
// Under the mutex: whether a typed character belongs to the key held now,
// whose key down a window other than dialog took.
bool TypedForAnother(HWND dialog);
// Under the mutex: lets go of the item Space holds down in the dialog; that
// item, or 0.
HWND LetGoOfSpace(Entry& dialog);
// Under the mutex: the same for the item the mouse button holds down.
HWND LetGoOfMouse(Entry& dialog);
// Under the mutex: the dialog's focus goes to item. A control that Space or
// the mouse button holds down is let go when the focus leaves it, as a host
// button is: its release presses nothing then, and the focus coming back
// holds it no more.
void FocusOn(Entry& dialog, HWND item);
// The rows a list box item shows at once.
int PageRows(const Entry& e);
// Under the mutex: the default push button's id, IDOK without one.
int DefaultCommand(HWND dialog);
// Where a dialog's client corner stands in the game's frame (the main
// window's client area may be scaled); called without the mutex held.
POINT FrameOrigin(const RECT& dialogRect);

}  // namespace platform::window_table
