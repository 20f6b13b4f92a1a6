#include "platform/dialogs/dialog_window.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>

#include "platform/dialogs/dialog_manager.h"
#include "platform/dialogs/end_request.h"
#include "platform/dialogs/window_table.h"
#include "platform/host_log.h"
#include "platform/input/headless_input.h"
#include "platform/text/text.h"
#include "platform/threads/clock.h"
#include "platform/threads/threads_internal.h"
#include "platform/windows/dialog_internal.h"
#include "platform/windows/window.h"

using namespace platform::detail;
using namespace platform::dialog_manager;
using namespace platform::window_table;

namespace {

bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEMOVE && msg <= WM_RBUTTONDBLCLK; }

RECT CentredOn(const RECT& area, int width, int height) {
    int x = area.left + (area.right - area.left) / 2 - width / 2;
    int y = area.top + (area.bottom - area.top) / 2 - height / 2;
    return RECT{x, y, x + width, y + height};
}

HWND CreateDialogEntry(const platform::DialogTemplate& t, HWND owner, DLGPROC proc) {
    RECT area = GetWorkArea();
    if (owner) GetWindowRect(owner, &area);
    std::lock_guard<std::mutex> lock(g.mutex);
    HWND dialog = NewHandle();
    Entry e;
    e.parent = owner;
    e.proc = proc;
    e.text = t.title;
    e.rect = CentredOn(area, t.width, t.height);
    e.thread = CurrentRecord();
    g.windows[dialog] = e;
    g.extras[dialog].style = t.style;
    for (const auto& item : t.items) {
        Entry i;
        i.kind = Kind::Item;
        i.parent = dialog;
        i.id = item.id;
        i.item.kind = item.kind;
        i.item.text = item.text;
        i.rect = item.rect;
        i.tabStop = item.tabStop;
        g.windows[NewHandle()] = i;
    }
    bool first = std::none_of(g.active.begin(), g.active.end(), [](HWND w) {
        Entry* open = Find(w);
        return open && open->kind == Kind::Dialog;
    });
    if (first && platform::PresentedFrameSerial() != g.paintedSerial) g.backdrop = platform::LastPresentedFrame();
    g.active.push_back(dialog);
    g.dirty = true;
    return dialog;
}

void MarkDialogsChanged() {
    std::lock_guard<std::mutex> lock(g.mutex);
    g.dirty = true;
}

bool Ended(HWND dialog, LRESULT& result) {
    std::lock_guard<std::mutex> lock(g.mutex);
    Entry* e = Find(dialog);
    if (!e) return true;
    result = e->result;
    return e->ended;
}

// Whether the frames a dialog shows are how time passes for its input: a
// headless script counts its time in presented frames (at every idle turn
// under the virtual clock, every frame's time under the real one).
bool FramesPassWhileWaiting() { return platform::VirtualClockOn() || platform::headless::ScriptedInputPending(); }

// Under no lock: draws the dialogs when something changed (a key, a click,
// an item's text or state, a dialog opened or moved); a dialog that waits
// for input draws nothing and costs next to nothing, but while frames are
// how time passes for its input, one is drawn at every idle turn under the
// virtual clock, so that the frames a dialog shows do not depend on the
// speed of the machine, and every 16 ms under the real one.
void PaintIfDue(std::chrono::steady_clock::time_point& last) {
    std::function<void()> painter;
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        const auto now = std::chrono::steady_clock::now();
        const bool frameDue =
            FramesPassWhileWaiting() && (platform::VirtualClockOn() || now - last >= std::chrono::milliseconds(16));
        if (!g.painter || (!g.dirty && !frameDue)) return;
        g.dirty = false;
        last = now;
        painter = g.painter;
    }
    const long long before = platform::PresentedFrameSerial();
    painter();
    const long long after = platform::PresentedFrameSerial();
    if (after == before) return;
    std::lock_guard<std::mutex> lock(g.mutex);
    g.paintedSerial = after;
}

// Under no lock: the loop waits for its next message. A host window's
// thread sleeps until one comes: a post (an end request among them), a
// send, or a host event (the dialog's input, a window uncovered, which the
// backend shows again by itself); nothing else a dialog waits for comes
// from elsewhere. Without a host window the wait looks again after
// kIdleLook, as a script given meanwhile makes frames pass.
void WaitForInput() {
    constexpr DWORD kIdleLook = 50;
    if (FramesPassWhileWaiting()) {
        Sleep(1);
        return;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, SleepsOnHostEvents() ? INFINITE : kIdleLook, QS_ALLINPUT);
}

// An unattended run whose script has nothing more to say: the dialog gets
// its default button, so the run goes on instead of waiting for ever. A
// dialog that stays open after that is ended with 0.
bool AnswerUnattended(HWND dialog, int& answers) {
    int id = IDOK;
    std::string title;
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        Entry* d = Find(dialog);
        if (!g.unattended || !d || platform::headless::ScriptedInputPending()) return false;
        id = DefaultCommand(dialog);
        title = platform::Cp932ToUtf8(d->text);
    }
    if (answers++ > 0) {
        platform::HostWarn("dialog not answered: [" + title + "] stays open after its default button; ended with 0");
        EndDialog(dialog, 0);
        return true;
    }
    platform::HostWarn("dialog not answered: [" + title + "] takes its default button " + std::to_string(id));
    Send(Notice{dialog, nullptr, id, BN_CLICKED});
    return true;
}

// The program is being ended: the dialog answers as its Escape would, and
// one whose Escape ends nothing (the start-up dialog's) ends with 0.
void EndForTheEnd(HWND dialog) {
    Send(Notice{dialog, nullptr, IDCANCEL, BN_CLICKED});
    LRESULT ignored = 0;
    if (!Ended(dialog, ignored)) EndDialog(dialog, 0);
}

LRESULT RunModal(HWND dialog, HWND owner) {
    LRESULT result = 0;
    auto lastPaint = std::chrono::steady_clock::time_point{};
    int unattendedAnswers = 0;
    while (!Ended(dialog, result)) {
        if (owner && !IsWindow(owner)) break;
        if (platform::EndRequested()) {
            EndForTheEnd(dialog);
            continue;
        }
        MSG m;
        if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (AnswerUnattended(dialog, unattendedAnswers)) continue;
            PaintIfDue(lastPaint);
            WaitForInput();
            continue;
        }
        if (m.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(m.wParam));
            result = 0;
            break;
        }
        // Host input arrives addressed to the main window; what is posted to
        // a dialog has passed the hooks already, and what was left for a
        // window that is gone is no press of a key any more (a key the hook
        // forwarded to a dialog that it ended).
        const bool hostInput = m.hwnd && m.hwnd == LiveMainWindow();
        if (IsKeyMessage(m.message) && hostInput) {
            if (KeyBelongsTo(dialog, m) && !platform::FilterKeyMessage(m)) DialogManagerKey(dialog, m);
            continue;
        }
        if (m.message == WM_CHAR && hostInput) {
            DialogManagerChar(dialog, m.wParam);
            continue;
        }
        if (IsMouseMessage(m.message) && hostInput) {
            DialogManagerMouse(dialog, m);
            continue;
        }
        DispatchMessageA(&m);
        // What the game's window does with a message while the dialog is up
        // (a move, a new size) may move the dialog in the frame.
        MarkDialogsChanged();
    }
    return result;
}

}  // namespace

namespace platform {

void RegisterDialogTemplate(int resourceId, const DialogTemplate& dialog) {
    std::lock_guard<std::mutex> lock(g.mutex);
    g.templates[resourceId] = dialog;
}

void ClearDialogTemplates() {
    std::lock_guard<std::mutex> lock(g.mutex);
    g.templates.clear();
}

int DialogWindowCount() {
    std::lock_guard<std::mutex> lock(g.mutex);
    return static_cast<int>(
        std::count_if(g.windows.begin(), g.windows.end(), [](const auto& w) { return w.second.kind == Kind::Dialog; }));
}

std::vector<DialogView> OpenDialogViews() {
    std::vector<HWND> dialogs;
    std::vector<RECT> rects;
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        for (HWND h : g.active) {
            Entry* e = Find(h);
            if (e && e->kind == Kind::Dialog) {
                dialogs.push_back(h);
                rects.push_back(e->rect);
            }
        }
    }
    std::vector<POINT> origins;
    for (const RECT& r : rects) origins.push_back(FrameOrigin(r));
    std::vector<DialogView> views;
    std::lock_guard<std::mutex> lock(g.mutex);
    auto origin = origins.begin();
    for (HWND h : dialogs) {
        Entry* e = Find(h);
        POINT at = *origin++;
        if (!e) continue;
        DialogView v;
        v.origin = at;
        v.width = e->rect.right - e->rect.left;
        v.height = e->rect.bottom - e->rect.top;
        v.title = e->text;
        auto x = g.extras.find(h);
        v.style = x == g.extras.end() ? 0 : x->second.style;
        v.visible = x == g.extras.end() || !x->second.hidden;
        for (HWND i : ItemsOf(h)) {
            Entry* item = Find(i);
            const bool focused = e->focus == i;
            const bool pressed = (focused && e->spaceHeld == i) || (e->mouseHeld == i && e->mouseOver);
            v.items.push_back(DialogItemView{item->id, item->rect, focused, pressed, item->item});
        }
        views.push_back(std::move(v));
    }
    return views;
}

Frame DialogBackdrop() {
    std::lock_guard<std::mutex> lock(g.mutex);
    return g.backdrop;
}

void SetDialogPainter(std::function<void()> painter) {
    std::lock_guard<std::mutex> lock(g.mutex);
    g.painter = std::move(painter);
    g.dirty = true;
}

void SetUnattendedDialogs(bool on) {
    std::lock_guard<std::mutex> lock(g.mutex);
    g.unattended = on;
}

}  // namespace platform

LRESULT DialogBoxParamA(HINSTANCE, int resourceId, HWND owner, DLGPROC proc, LPARAM param) {
    platform::DialogTemplate t;
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        auto it = g.templates.find(resourceId);
        if (it == g.templates.end()) return -1;
        t = it->second;
    }
    HWND dialog = CreateDialogEntry(t, owner, proc);
    DWORD ownerStyle = GetWindowLongA(owner, GWL_STYLE);
    if (owner) SetWindowLongA(owner, GWL_STYLE, ownerStyle | WS_DISABLED);
    LRESULT ignored = 0;
    CallDialog(dialog, WM_INITDIALOG, 0, param, ignored);
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        Entry* d = Find(dialog);
        if (d && !d->focus) MoveFocus(dialog, 1);
    }
    LRESULT result = RunModal(dialog, owner);
    DestroyDialog(dialog);
    if (owner && IsWindow(owner)) SetWindowLongA(owner, GWL_STYLE, ownerStyle);
    return result;
}

BOOL EndDialog(HWND dialog, LRESULT result) {
    const std::shared_ptr<ThreadRecord> self = CurrentRecord();
    std::shared_ptr<ThreadRecord> loop;
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        Entry* e = Find(dialog);
        if (!e || e->kind != Kind::Dialog) return FALSE;
        e->ended = true;
        e->result = result;
        if (e->thread != self) loop = e->thread;
    }
    // From another thread the end comes to the dialog's loop as a message:
    // the loop may sleep until one comes.
    if (loop) PushMessage(*loop, MSG{dialog, WM_NULL, 0, 0});
    return TRUE;
}
