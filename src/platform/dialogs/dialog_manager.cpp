#include "platform/dialogs/dialog_manager.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/dialogs/dialog_window.h"
#include "platform/dialogs/window_table.h"
#include "platform/input/keyboard.h"
#include "platform/windows/dialog_internal.h"
#include "platform/windows/window.h"

using namespace platform::detail;
using namespace platform::dialog_manager;
using namespace platform::window_table;
using platform::kBoxMargin;
using platform::kListRowHeight;
using platform::kNoNotification;

namespace {

bool IsLetterOrDigit(WPARAM ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
}

bool IsRadio(platform::DialogItemKind k) { return k == platform::DialogItemKind::Radio; }

// Under the mutex: the run the item stands in: it and its neighbours in
// template order whose kind passes same, in that order.
std::vector<HWND> RunOf(HWND dialog, HWND item, bool (*same)(platform::DialogItemKind)) {
    auto items = ItemsOf(dialog);
    auto at = std::find(items.begin(), items.end(), item);
    if (at == items.end()) return {};
    auto inRun = [&](HWND h) { return same(Find(h)->item.kind); };
    auto first = at;
    while (first != items.begin() && inRun(*(first - 1))) --first;
    auto last = at;
    while (last != items.end() && inRun(*last)) ++last;
    return {first, last};
}

// Under the mutex: checks one radio button and unchecks the others of its
// run (the radio buttons next to it in template order).
void CheckRadioInRun(HWND dialog, HWND radio) {
    for (HWND h : RunOf(dialog, radio, IsRadio)) Find(h)->item.check = h == radio ? 1 : 0;
}

// Under the mutex: the item step places away in the focused item's run of
// its kind: radio buttons end at either end of their run, push buttons go
// round, as in the host's message boxes; 0 past an end.
HWND Neighbour(HWND dialog, HWND focused, int step) {
    const bool radio = IsRadio(Find(focused)->item.kind);
    const std::vector<HWND> run = RunOf(dialog, focused, radio ? IsRadio : IsButton);
    const auto n = static_cast<long>(run.size());
    const long index = (std::find(run.begin(), run.end(), focused) - run.begin()) + step;
    if (!radio) return run[static_cast<std::size_t>((index % n + n) % n)];
    return index < 0 || index >= n ? nullptr : run[static_cast<std::size_t>(index)];
}

// The focus step of an arrow key: down and right to the next item, up and
// left to the one before; 0 for any other key.
int ArrowStep(int vk) {
    if (vk == VK_DOWN || vk == VK_RIGHT) return 1;
    return vk == VK_UP || vk == VK_LEFT ? -1 : 0;
}

// What Space presses: buttons, check boxes and radio buttons.
bool Pressable(platform::DialogItemKind k) { return IsButton(k) || k == platform::DialogItemKind::Check || IsRadio(k); }

// Under the mutex: what pressing (Space, a click) an item does to it.
Notice Press(HWND dialog, HWND item) {
    Entry* e = Find(item);
    Notice n{dialog, item, e->id, kNoNotification};
    switch (e->item.kind) {
        case platform::DialogItemKind::Button:
        case platform::DialogItemKind::DefaultButton: n.code = BN_CLICKED; break;
        case platform::DialogItemKind::Check:
            e->item.check = e->item.check ? 0 : 1;
            n.code = BN_CLICKED;
            break;
        case platform::DialogItemKind::Radio:
            CheckRadioInRun(dialog, item);
            n.code = BN_CLICKED;
            break;
        default: break;
    }
    return n;
}

// Under the mutex: a control held down by Space or the mouse button is
// pressed once, by whichever lets go of it first.
Notice PressHeld(HWND dialog, Entry& d, HWND held) {
    LetGoOfSpace(d);
    LetGoOfMouse(d);
    return Press(dialog, held);
}

// Under the mutex: the id Return stands for.
int ReturnCommand(HWND dialog) {
    Entry* d = Find(dialog);
    Entry* f = Find(d->focus);
    if (f && IsButton(f->item.kind)) return f->id;
    return DefaultCommand(dialog);
}

// Under the mutex: the button whose text names the letter as its access
// key, in parentheses ("(Y)") or after an ampersand ("&Yes"); 0 for none,
// or for a bare letter while an edit or list box has the focus (the letter
// is typed there; with Alt it types nothing).
int AccessKeyCommand(HWND dialog, int vk, bool withAlt) {
    if (vk < 'A' || vk > 'Z') return 0;
    Entry* d = Find(dialog);
    Entry* f = d ? Find(d->focus) : nullptr;
    if (!d || (!withAlt && f && !IsButton(f->item.kind))) return 0;
    const char letter = static_cast<char>(vk);
    const std::string marks[] = {std::string("(") + letter + ")", std::string("&") + letter};
    for (HWND h : ItemsOf(dialog)) {
        const Entry* e = Find(h);
        if (!IsButton(e->item.kind)) continue;
        for (const std::string& mark : marks) {
            if (e->item.text.find(mark) != std::string::npos) return e->id;
        }
    }
    return 0;
}

// A mouse message's point (a client point of the main window, which may be
// scaled) in the dialog's client area, in pixels of the game's frame; false
// while there is no window to place it in. Called without the mutex held.
bool DialogPoint(HWND dialog, LPARAM lParam, POINT& at) {
    HWND main = LiveMainWindow();
    RECT client;
    RECT dialogRect;
    if (!main || !GetClientRect(main, &client) || client.right <= 0 || client.bottom <= 0) return false;
    if (!DialogRect(dialog, dialogRect)) return false;
    const POINT origin = FrameOrigin(dialogRect);
    at.x = static_cast<int>(static_cast<std::int16_t>(lParam & 0xFFFF)) * 640 / client.right - origin.x;
    at.y = static_cast<int>(static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)) * 480 / client.bottom - origin.y;
    return true;
}

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Under the mutex: the item a click at the point lands on (texts, pictures
// and group frames take none), 0 for none.
HWND ItemAt(HWND dialog, POINT p) {
    for (HWND h : ItemsOf(dialog)) {
        const Entry* e = Find(h);
        const auto kind = e->item.kind;
        if (kind == platform::DialogItemKind::Static || kind == platform::DialogItemKind::Picture ||
            kind == platform::DialogItemKind::GroupBox)
            continue;
        if (Inside(e->rect, p)) return h;
    }
    return nullptr;
}

// Under the mutex: the left button went down at the point (twice: the
// second press of a double click). A control it holds down acts only when
// the button comes up over it, so a press can still be taken back.
std::vector<Notice> ButtonDown(HWND dialog, Entry& d, POINT p, bool twice) {
    std::vector<Notice> notices;
    const HWND h = ItemAt(dialog, p);
    if (!h) return notices;
    Entry* e = Find(h);
    FocusOn(d, h);
    const auto kind = e->item.kind;
    if (kind == platform::DialogItemKind::Edit) {
        e->item.selStart = e->item.selEnd = static_cast<int>(e->item.text.size());
    } else if (kind == platform::DialogItemKind::List) {
        const int row = e->item.top + (p.y - e->rect.top - kBoxMargin) / kListRowHeight;
        if (row < 0 || row >= static_cast<int>(e->item.rows.size())) return notices;
        if (row != e->item.current) notices.push_back({dialog, h, e->id, LBN_SELCHANGE});
        e->item.current = row;
        if (twice) notices.push_back({dialog, h, e->id, LBN_DBLCLK});
    } else if (Pressable(kind) && !twice) {
        d.mouseHeld = h;
        d.mouseOver = true;
        g.dirty = true;
    }
    return notices;
}

// Under the mutex: the pointer moved; a control the button holds shows
// pressed while the pointer is over it.
void PointerMoved(Entry& d, POINT p) {
    const Entry* held = d.mouseHeld ? Find(d.mouseHeld) : nullptr;
    if (!held) return;
    const bool over = Inside(held->rect, p);
    if (over != d.mouseOver) g.dirty = true;
    d.mouseOver = over;
}

// Under the mutex: the left button came up, at the point when it could be
// placed: the control it held is pressed when that point is over it.
Notice ButtonUp(HWND dialog, Entry& d, const POINT* p) {
    const HWND held = d.mouseHeld;
    const Entry* e = held ? Find(held) : nullptr;
    if (!e || !p || !Inside(e->rect, *p)) {
        LetGoOfMouse(d);
        return {};
    }
    return PressHeld(dialog, d, held);
}

}  // namespace

namespace platform::dialog_manager {

void Send(const Notice& n) {
    if (n.code == kNoNotification) return;
    LRESULT ignored = 0;
    WPARAM wParam = (static_cast<WPARAM>(n.code) << 16) | static_cast<WPARAM>(n.id & 0xFFFF);
    CallDialog(n.dialog, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(n.item), ignored);
}

void MoveFocus(HWND dialog, int step) {
    auto items = ItemsOf(dialog);
    items.erase(std::remove_if(items.begin(), items.end(), [](HWND h) { return !Find(h)->tabStop; }), items.end());
    if (items.empty()) return;
    Entry* d = Find(dialog);
    auto at = std::find(items.begin(), items.end(), d->focus);
    long n = static_cast<long>(items.size());
    long index = at == items.end() ? (step > 0 ? 0 : n - 1) : ((at - items.begin()) + step + n) % n;
    FocusOn(*d, items[static_cast<std::size_t>(index)]);
}

namespace {

// Space released: the item it held down is pressed, when the focus is still
// on it.
void SpaceReleased(HWND dialog) {
    Notice n;
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        Entry* d = Find(dialog);
        if (!d) return;
        const HWND held = LetGoOfSpace(*d);
        if (!held || held != d->focus || !Find(held)) return;
        n = PressHeld(dialog, *d, held);
    }
    Send(n);
}

}  // namespace

void DialogManagerKey(HWND dialog, const MSG& m) {
    const int vk = static_cast<int>(m.wParam);
    if (m.message == WM_KEYUP && vk == VK_SPACE) SpaceReleased(dialog);
    // With Alt held a key comes as a system key: it presses the control of
    // its access key, and nothing else.
    const bool withAlt = m.message == WM_SYSKEYDOWN;
    if (m.message != WM_KEYDOWN && !withAlt) return;
    int accessed = 0;
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        accessed = AccessKeyCommand(dialog, vk, withAlt);
    }
    if (accessed != 0) {
        Send(Notice{dialog, nullptr, accessed, BN_CLICKED});
        return;
    }
    if (withAlt) return;
    if (vk == VK_ESCAPE) {
        {
            // Escape lets go of what Space holds down: its release presses
            // nothing.
            std::lock_guard<std::mutex> lock(g.mutex);
            if (Entry* d = Find(dialog)) LetGoOfSpace(*d);
        }
        Send(Notice{dialog, nullptr, IDCANCEL, BN_CLICKED});
        return;
    }
    if (vk == VK_RETURN) {
        int id = IDOK;
        {
            std::lock_guard<std::mutex> lock(g.mutex);
            if (!Find(dialog)) return;
            id = ReturnCommand(dialog);
        }
        Send(Notice{dialog, nullptr, id, BN_CLICKED});
        return;
    }
    Notice n;
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        Entry* d = Find(dialog);
        if (!d) return;
        g.dirty = true;
        if (vk == VK_TAB) {
            MoveFocus(dialog, GetAsyncKeyState(VK_SHIFT) < 0 ? -1 : 1);
            return;
        }
        Entry* f = Find(d->focus);
        if (!f) return;
        n = Notice{dialog, d->focus, f->id, kNoNotification};
        if (vk == VK_SPACE) {
            // The press comes with the release; a repeat holds it down on.
            if (Pressable(f->item.kind) && !IsRepeat(m.lParam)) d->spaceHeld = d->focus;
        } else if (IsRadio(f->item.kind) || IsButton(f->item.kind)) {
            const int step = ArrowStep(vk);
            HWND next = step ? Neighbour(dialog, d->focus, step) : nullptr;
            if (next) FocusOn(*d, next);
            // A radio button is checked as the focus reaches it.
            if (next && IsRadio(f->item.kind)) n = Press(dialog, next);
        } else {
            n.code = platform::ItemKey(f->item, vk, PageRows(*f));
        }
    }
    Send(n);
}

void DialogManagerChar(HWND dialog, WPARAM ch) {
    Notice n;
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        Entry* d = Find(dialog);
        Entry* f = d ? Find(d->focus) : nullptr;
        // A key that answered a box over this dialog types nothing here.
        // With Alt held a letter or digit is an access key (or the window
        // menu's), never text.
        if (!f || TypedForAnother(dialog) || (g.altHeld && IsLetterOrDigit(ch))) return;
        n = Notice{dialog, d->focus, f->id, platform::ItemChar(f->item, ch)};
        g.dirty = true;
    }
    Send(n);
}

void DialogManagerMouse(HWND dialog, const MSG& m) {
    POINT at{};
    const bool placed = DialogPoint(dialog, m.lParam, at);
    std::vector<Notice> notices;
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        Entry* d = Find(dialog);
        if (!d) return;
        switch (m.message) {
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                if (placed) notices = ButtonDown(dialog, *d, at, m.message == WM_LBUTTONDBLCLK);
                break;
            case WM_MOUSEMOVE:
                if (placed) PointerMoved(*d, at);
                break;
            case WM_LBUTTONUP: notices.push_back(ButtonUp(dialog, *d, placed ? &at : nullptr)); break;
            default: break;
        }
    }
    for (const auto& n : notices) Send(n);
}

}  // namespace platform::dialog_manager

namespace platform {

bool FilterKeyMessage(const MSG& msg) {
    if (!IsKeyMessage(msg.message)) return false;
    HOOKPROC proc = nullptr;
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        DWORD self = GetCurrentThreadId();
        for (const auto& [handle, hook] : g.hooks) {
            if (hook.thread == self) proc = hook.proc;  // the newest handle wins
        }
    }
    if (!proc) return false;
    bool up = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    LPARAM keyData = up ? static_cast<LPARAM>(static_cast<std::uint32_t>(msg.lParam) | 0xC0000000u) : msg.lParam;
    return proc(HC_ACTION, msg.wParam, keyData) != 0;
}

}  // namespace platform

HHOOK SetWindowsHookExA(int kind, HOOKPROC proc, HINSTANCE, DWORD threadId) {
    if (kind != WH_KEYBOARD || !proc) return nullptr;
    std::lock_guard<std::mutex> lock(g.mutex);
    HHOOK hook = reinterpret_cast<HHOOK>(static_cast<std::uintptr_t>(0x50000000 + 0x10 * ++g.serial));
    g.hooks[hook] = Hook{threadId, proc};
    return hook;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    std::lock_guard<std::mutex> lock(g.mutex);
    return g.hooks.erase(hook) ? TRUE : FALSE;
}

LRESULT CallNextHookEx(HHOOK, int, WPARAM, LPARAM) { return 0; }
