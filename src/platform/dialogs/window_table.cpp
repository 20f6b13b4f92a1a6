#include "platform/dialogs/window_table.h"

#include <algorithm>

#include "platform/input/keyboard.h"
#include "platform/windows/dialog_internal.h"
#include "platform/windows/window.h"

using namespace platform::detail;
using platform::kBoxMargin;
using platform::kListRowHeight;

namespace platform::window_table {

Tables g;

HWND NewHandle() { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x40000000 + 0x10 * ++g.serial)); }

Entry* Find(HWND window) {
    auto it = g.windows.find(window);
    return it == g.windows.end() ? nullptr : &it->second;
}

Entry* FindItem(HWND dialog, int id) {
    for (auto& [handle, e] : g.windows) {
        if (e.kind == Kind::Item && e.parent == dialog && e.id == id) return &e;
    }
    return nullptr;
}

bool Known(HWND window) { return Find(window) || (window && IsWindow(window)); }

bool IsKeyMessage(UINT msg) {
    return msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
}

bool IsRepeat(LPARAM keyData) { return (static_cast<std::uint32_t>(keyData) & 0x40000000u) != 0; }

bool TypedForAnother(HWND dialog) { return g.pressTaker && g.pressTaker != dialog; }

namespace {

// Under the mutex: what held holds is let go of, and drawn so.
HWND LetGo(HWND& held) {
    const HWND was = held;
    held = nullptr;
    if (was) g.dirty = true;
    return was;
}

}  // namespace

HWND LetGoOfSpace(Entry& dialog) { return LetGo(dialog.spaceHeld); }

HWND LetGoOfMouse(Entry& dialog) {
    dialog.mouseOver = false;
    return LetGo(dialog.mouseHeld);
}

void FocusOn(Entry& dialog, HWND item) {
    if (dialog.spaceHeld && dialog.spaceHeld != item) LetGoOfSpace(dialog);
    if (dialog.mouseHeld && dialog.mouseHeld != item) LetGoOfMouse(dialog);
    dialog.focus = item;
    g.dirty = true;
}

std::vector<HWND> ItemsOf(HWND dialog) {
    std::vector<HWND> items;
    for (const auto& [handle, e] : g.windows) {
        if (e.kind == Kind::Item && e.parent == dialog) items.push_back(handle);
    }
    return items;
}

bool IsButton(platform::DialogItemKind k) {
    return k == platform::DialogItemKind::Button || k == platform::DialogItemKind::DefaultButton;
}

int PageRows(const Entry& e) { return std::max(1, (e.rect.bottom - e.rect.top - 2 * kBoxMargin) / kListRowHeight); }

int DefaultCommand(HWND dialog) {
    for (HWND h : ItemsOf(dialog)) {
        if (Find(h)->item.kind == platform::DialogItemKind::DefaultButton) return Find(h)->id;
    }
    return IDOK;
}

POINT FrameOrigin(const RECT& dialogRect) {
    HWND main = LiveMainWindow();
    RECT window;
    RECT client;
    if (!main || !GetWindowRect(main, &window) || !GetClientRect(main, &client) || client.right <= 0 ||
        client.bottom <= 0)
        return POINT{dialogRect.left, dialogRect.top};
    return POINT{(dialogRect.left - window.left) * 640 / client.right,
                 (dialogRect.top - window.top) * 480 / client.bottom};
}

}  // namespace platform::window_table

using namespace platform::window_table;

namespace {

void EraseDialog(HWND dialog) {
    std::lock_guard<std::mutex> lock(g.mutex);
    // A key the dialog took and answered with is still held: the game that
    // goes on under it must not read it as pressed.
    for (const auto& [vk, taker] : g.keyTakers) {
        if (taker == dialog) platform::IgnoreUntilReleased(static_cast<int>(vk));
    }
    for (auto it = g.windows.begin(); it != g.windows.end();) {
        if (it->first == dialog || (it->second.kind == Kind::Item && it->second.parent == dialog)) {
            g.extras.erase(it->first);
            it = g.windows.erase(it);
        } else {
            ++it;
        }
    }
    g.active.erase(std::remove(g.active.begin(), g.active.end(), dialog), g.active.end());
    g.dirty = true;
}

}  // namespace

namespace platform::detail {

bool IsDialogWindow(HWND window) {
    std::lock_guard<std::mutex> lock(g.mutex);
    Entry* e = Find(window);
    return e && e->kind == Kind::Dialog;
}

bool PostToDialog(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<ThreadRecord> thread;
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        Entry* e = Find(window);
        if (!e || e->kind != Kind::Dialog) return false;
        thread = e->thread;
    }
    PushMessage(*thread, MSG{window, msg, wParam, lParam});
    return true;
}

bool CallDialog(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    DLGPROC proc = nullptr;
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        Entry* e = Find(window);
        if (!e || e->kind != Kind::Dialog) return false;
        if (e->thread != CurrentRecord()) {
            result = 0;
            return true;
        }
        proc = e->proc;
    }
    result = proc ? proc(window, msg, wParam, lParam) : 0;
    return true;
}

namespace {

// Under the mutex: the keyboard went to another program's window. What was
// pressed here is forgotten, so that its repeats and its release (which may
// come from the host as the focus leaves, or never) press nothing, and
// Space and the mouse button let go of every control they hold.
void ForgetPressesAsTheFocusLeaves() {
    g.keyTakers.clear();
    g.pressTaker = nullptr;
    g.altHeld = false;
    for (auto& [handle, e] : g.windows) {
        if (e.kind != Kind::Dialog) continue;
        LetGoOfSpace(e);
        LetGoOfMouse(e);
    }
}

}  // namespace

bool KeyBelongsTo(HWND window, const MSG& m) {
    if (m.message == WM_KILLFOCUS) {
        std::lock_guard<std::mutex> lock(g.mutex);
        ForgetPressesAsTheFocusLeaves();
        return true;
    }
    if (!IsKeyMessage(m.message)) return true;
    const HWND main = LiveMainWindow();
    std::lock_guard<std::mutex> lock(g.mutex);
    const bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
    if (down) g.altHeld = m.message == WM_SYSKEYDOWN;
    if (!down && m.wParam == static_cast<WPARAM>(VK_MENU)) g.altHeld = false;
    if (!down) {
        // A release tells of the key's state (a modifier's among them), and
        // presses nothing of its own.
        g.keyTakers.erase(m.wParam);
        g.pressTaker = nullptr;
        return true;
    }
    if (!IsRepeat(m.lParam)) {
        // A press belongs to the window that has the keyboard now: the
        // topmost box or dialog, else the game window.
        g.keyTakers[m.wParam] = window;
        g.pressTaker = window;
        return true;
    }
    // A repeat acts only in the box or dialog where its key went down: not
    // in one that appeared while the key was held, nor for a key held since
    // before the focus came, and never in the game window, whose key actions
    // are taken once per press.
    auto taken = g.keyTakers.find(m.wParam);
    const bool own = taken != g.keyTakers.end() && taken->second == window && window != main;
    if (own) g.pressTaker = window;
    return own;
}

bool DestroyDialog(HWND window) {
    LRESULT ignored = 0;
    if (!CallDialog(window, WM_DESTROY, 0, 0, ignored)) return false;
    EraseDialog(window);
    CancelPointerMoveOverMainWindow();
    return true;
}

bool DialogRect(HWND window, RECT& desktop) {
    std::lock_guard<std::mutex> lock(g.mutex);
    Entry* e = Find(window);
    if (!e) return false;
    desktop = e->rect;
    Entry* dialog = e->kind == Kind::Item ? Find(e->parent) : nullptr;
    if (dialog) {
        desktop.left += dialog->rect.left;
        desktop.right += dialog->rect.left;
        desktop.top += dialog->rect.top;
        desktop.bottom += dialog->rect.top;
    }
    return true;
}

bool MoveDialog(HWND window, int x, int y, int width, int height) {
    std::lock_guard<std::mutex> lock(g.mutex);
    Entry* e = Find(window);
    if (!e || (e->kind != Kind::Dialog && e->kind != Kind::Item)) return false;
    e->rect = RECT{x, y, x + width, y + height};
    g.dirty = true;
    return true;
}

bool SetDialogText(HWND window, const std::string& text) {
    std::lock_guard<std::mutex> lock(g.mutex);
    Entry* e = Find(window);
    if (!e) return false;
    if (e->kind == Kind::Item) {
        e->item.text = text;
    } else {
        e->text = text;
    }
    g.dirty = true;
    return true;
}

void ForgetWindow(HWND window) {
    std::lock_guard<std::mutex> lock(g.mutex);
    g.extras.erase(window);
}

HWND BeginMessageBoxWindow() {
    std::lock_guard<std::mutex> lock(g.mutex);
    HWND box = NewHandle();
    Entry e;
    e.kind = Kind::Box;
    g.windows[box] = e;
    g.active.push_back(box);
    return box;
}

void EndMessageBoxWindow(HWND box) {
    std::lock_guard<std::mutex> lock(g.mutex);
    g.windows.erase(box);
    g.extras.erase(box);
    g.active.erase(std::remove(g.active.begin(), g.active.end(), box), g.active.end());
}

}  // namespace platform::detail
