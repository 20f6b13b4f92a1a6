/*
 * Keeps the state of the single main window in one global record guarded by a mutex, and copies
 * what a call needs (procedure, owning thread record, backend) under that lock so procedures and
 * backends run with it released. Opening a window installs a hook on the owning thread: before
 * each peek it runs messages sent from other threads, then pumps the backend's host events into
 * that thread's queue. A send from the window thread calls the procedure directly; a send from any
 * other thread is queued on the owner, and the sender waits on its own record. Closing and
 * destroying answer waiting sends with 0 so no sender stays blocked. Calls that also accept dialog
 * handles try the dialog first.
 */
#include "platform/windows/window.h"

#include <algorithm>
#include <mutex>

#include "platform/text/text.h"
#include "platform/threads/threads_internal.h"
#include "platform/windows/dialog_internal.h"

using namespace platform::detail;

namespace {

// alive is cleared only by DestroyWindow; closing is set by BeginWindowClose or DestroyWindow and
// cleared when a window opens, so a closing window still takes posts and GetLive calls.
struct WindowState {
    std::mutex mutex;
    HWND hwnd = nullptr;
    bool alive = false;
    bool closing = false;
    WindowProc proc;
    std::shared_ptr<ThreadRecord> owner;
    // Shared so that a Live copy keeps the backend usable after DestroyWindow resets this pointer.
    std::shared_ptr<platform::WindowBackend> backend;
    std::unique_ptr<platform::WindowBackend> next;  // installed for the next window
    // Makes the host window of a box asked before the main window exists.
    std::function<std::unique_ptr<platform::WindowBackend>()> boxMaker;
    // Raised once per opened window so that each window gets a different handle.
    std::uintptr_t serial = 0;
    std::vector<WindowMenuEntry> menu;
    WindowDisplay display = WindowDisplay::Fixed;
} g_win;

// The shared pointers in a copy keep the owner record and backend alive for as long as the copy is
// in use.
struct Live {
    WindowProc proc;
    std::shared_ptr<ThreadRecord> owner;
    std::shared_ptr<platform::WindowBackend> backend;
};

// A copy of what a call needs, or nothing when hwnd is not the live window.
bool GetLive(HWND hwnd, Live& out) {
    std::lock_guard<std::mutex> lock(g_win.mutex);
    if (!hwnd || hwnd != g_win.hwnd || !g_win.alive) return false;
    out = Live{g_win.proc, g_win.owner, g_win.backend};
    return true;
}

// Answers every waiting send with 0; the window mutex is held.
void FailWaitingSends() {
    if (!g_win.owner) return;
    std::deque<std::shared_ptr<SendRequest>> waiting;
    {
        std::lock_guard<std::mutex> lock(g_win.owner->mutex);
        waiting.swap(g_win.owner->sent);
    }
    for (auto& r : waiting) CompleteSend(r, 0);
}

// Pops one request at a time and runs it with no lock held, so the procedure may itself post or
// send; a request whose window is gone still completes with 0 so its sender wakes.
void RunSentMessages(ThreadRecord& owner) {
    for (;;) {
        std::shared_ptr<SendRequest> req;
        {
            std::lock_guard<std::mutex> lock(owner.mutex);
            if (owner.sent.empty()) return;
            req = owner.sent.front();
            owner.sent.pop_front();
        }
        Live live;
        LRESULT result = 0;
        HWND hwnd;
        {
            std::lock_guard<std::mutex> lock(g_win.mutex);
            hwnd = g_win.hwnd;
        }
        // A request carrying call comes from CallOnWindowThread and runs that function instead of
        // the procedure.
        if (GetLive(hwnd, live)) result = req->call ? req->call() : live.proc(hwnd, req->msg, req->wParam, req->lParam);
        CompleteSend(req, result);
    }
}

// Installed as the owner's beforePeek hook. Each host event becomes a posted message addressed to
// the handle read here.
void BeforePeek() {
    Live live;
    HWND hwnd;
    {
        std::lock_guard<std::mutex> lock(g_win.mutex);
        hwnd = g_win.hwnd;
    }
    if (!GetLive(hwnd, live)) return;
    RunSentMessages(*live.owner);
    live.backend->Pump([&](UINT msg, WPARAM wp, LPARAM lp) { PushMessage(*live.owner, MSG{hwnd, msg, wp, lp}); });
}

}  // namespace

namespace {

// Opens backend as the main window; 0 when one exists or the host refuses.
HWND OpenMainWindow(const std::shared_ptr<platform::WindowBackend>& backend, const std::string& title, int x, int y,
                    int clientWidth, int clientHeight, WindowProc proc) {
    auto owner = CurrentRecord();
    HWND hwnd;
    // The backend opens before the mutex is taken, so a window that became alive in the meantime
    // makes this backend close again and the call return 0.
    if (!backend->Open(platform::Cp932ToUtf8(title), x, y, clientWidth, clientHeight)) return nullptr;
    {
        std::lock_guard<std::mutex> lock(g_win.mutex);
        if (g_win.alive) {
            backend->Close();
            return nullptr;
        }
        // For example, serial 1 gives 0x10010 and serial 2 gives 0x10020, so a destroyed window's
        // handle does not match the next window.
        hwnd = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10000 + 0x10 * ++g_win.serial));
        g_win.hwnd = hwnd;
        g_win.alive = true;
        g_win.closing = false;
        g_win.proc = std::move(proc);
        g_win.owner = owner;
        g_win.backend = backend;
        g_win.menu.clear();
        g_win.display = WindowDisplay::Fixed;
    }
    {
        std::lock_guard<std::mutex> lock(owner->mutex);
        owner->hasQueue = true;
        owner->beforePeek = BeforePeek;
        // The window thread sleeps on the backend's event wait; with null it falls back to polling
        // the backend.
        owner->hostWait = backend->EventWait();
    }
    Live live;
    // WM_CREATE is delivered after the mutex is released, and only if the window is still live.
    if (GetLive(hwnd, live)) live.proc(hwnd, WM_CREATE, 0, 0);
    return hwnd;
}

}  // namespace

HWND CreateMainWindow(const std::string& title, int x, int y, int clientWidth, int clientHeight, WindowProc proc) {
    std::shared_ptr<platform::WindowBackend> backend;
    {
        std::lock_guard<std::mutex> lock(g_win.mutex);
        if (g_win.alive) return nullptr;
        // Moving next out means a later window is headless unless another backend is installed.
        backend = g_win.next ? std::shared_ptr<platform::WindowBackend>(std::move(g_win.next))
                             : std::shared_ptr<platform::WindowBackend>(platform::MakeHeadlessWindowBackend());
    }
    return OpenMainWindow(backend, title, x, y, clientWidth, clientHeight, std::move(proc));
}

BOOL DestroyWindow(HWND window) {
    if (DestroyDialog(window)) return TRUE;
    Live live;
    if (!GetLive(window, live)) return FALSE;
    // WM_DESTROY arrives while the window is still live, so the procedure can still use it.
    live.proc(window, WM_DESTROY, 0, 0);
    {
        std::lock_guard<std::mutex> lock(g_win.mutex);
        g_win.alive = false;
        g_win.closing = true;
        FailWaitingSends();
        g_win.proc = nullptr;
        g_win.backend.reset();
    }
    {
        std::lock_guard<std::mutex> lock(live.owner->mutex);
        live.owner->beforePeek = nullptr;
        live.owner->hostWait = nullptr;
    }
    // Closed through the copy, outside both locks, after the owner's hooks stop pumping it.
    live.backend->Close();
    ForgetWindow(window);
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    Live live;
    if (!GetLive(window, live)) return FALSE;
    live.backend->ShowNewestFrame();
    return TRUE;
}

BOOL IsWindow(HWND window) {
    Live live;
    return GetLive(window, live) || IsDialogWindow(window) ? TRUE : FALSE;
}

BOOL PostMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (PostToDialog(window, msg, wParam, lParam)) return TRUE;
    Live live;
    if (!GetLive(window, live)) return FALSE;
    PushMessage(*live.owner, MSG{window, msg, wParam, lParam});
    return TRUE;
}

namespace {

// Runs the request on the window thread, directly when that is the caller,
// and waits for it; 0 without running while the window is gone or closing.
LRESULT SendToWindowThread(HWND window, const std::shared_ptr<SendRequest>& req) {
    auto self = CurrentRecord();
    std::unique_lock<std::mutex> selfLock(self->mutex);
    GateEnter(*self, selfLock);
    selfLock.unlock();

    req->sender = self;
    Live live;
    bool direct = false;
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(g_win.mutex);
        // Unlike GetLive, this also refuses a closing window, so sends return 0 while posts still
        // arrive.
        if (window && window == g_win.hwnd && g_win.alive && !g_win.closing) {
            live = Live{g_win.proc, g_win.owner, g_win.backend};
            if (g_win.owner == self) {
                direct = true;
            } else {
                // Same lock order as FailWaitingSends: the window mutex first, then the owner's
                // mutex.
                std::lock_guard<std::mutex> ownerLock(g_win.owner->mutex);
                g_win.owner->sent.push_back(req);
                WakeRecord(*g_win.owner);
                queued = true;
            }
        }
    }
    LRESULT result = 0;
    if (direct) result = req->call ? req->call() : live.proc(window, req->msg, req->wParam, req->lParam);
    selfLock.lock();
    if (queued) {
        self->awaitingReply = true;
        // A sender whose thread is terminated stops waiting and gets 0, even if the request later
        // runs.
        self->cv.wait(selfLock, [&] { return req->done || self->terminated; });
        self->awaitingReply = false;
        result = req->done ? req->result : 0;
    }
    GateLeave(*self, selfLock);
    return result;
}

}  // namespace

LRESULT SendMessageA(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT toDialog = 0;
    // A dialog is tried first, then a dialog item, and only then the main window.
    if (CallDialog(window, msg, wParam, lParam, toDialog)) return toDialog;
    if (CallItem(window, msg, wParam, lParam, toDialog)) return toDialog;
    auto req = std::make_shared<SendRequest>();
    req->msg = msg;
    req->wParam = wParam;
    req->lParam = lParam;
    return SendToWindowThread(window, req);
}

LRESULT DispatchMessageA(const MSG* msg) {
    LRESULT toDialog = 0;
    if (msg && CallDialog(msg->hwnd, msg->message, msg->wParam, msg->lParam, toDialog)) return toDialog;
    Live live;
    if (!msg || !GetLive(msg->hwnd, live)) return 0;
    if (!KeyBelongsTo(msg->hwnd, *msg)) return 0;
    return live.proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DefWindowProcA(HWND window, UINT msg, WPARAM, LPARAM) {
    // Any other message is ignored and returns 0.
    if (msg == WM_CLOSE) DestroyWindow(window);
    return 0;
}

BOOL SetWindowTextA(HWND window, const std::string& title) {
    if (SetDialogText(window, title)) return TRUE;
    Live live;
    if (!GetLive(window, live)) return FALSE;
    live.backend->SetTitle(platform::Cp932ToUtf8(title));
    return TRUE;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    Live live;
    RECT g;
    if (!rect) return FALSE;
    if (DialogRect(window, g)) {
        *rect = RECT{0, 0, g.right - g.left, g.bottom - g.top};
        return TRUE;
    }
    if (!GetLive(window, live)) return FALSE;
    g = live.backend->Geometry();
    *rect = RECT{0, 0, g.right - g.left, g.bottom - g.top};
    return TRUE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    Live live;
    if (rect && DialogRect(window, *rect)) return TRUE;
    if (!rect || !GetLive(window, live)) return FALSE;
    *rect = live.backend->Geometry();
    return TRUE;
}

BOOL MoveWindowClient(HWND window, int x, int y, int width, int height) {
    if (width > 0 && height > 0 && MoveDialog(window, x, y, width, height)) return TRUE;
    Live live;
    if (!GetLive(window, live) || width <= 0 || height <= 0) return FALSE;
    live.backend->Move(x, y, width, height);
    return TRUE;
}

RECT GetWorkArea() {
    std::shared_ptr<platform::WindowBackend> backend;
    {
        std::lock_guard<std::mutex> lock(g_win.mutex);
        backend = g_win.backend;
    }
    // With no live window the backend pointer is empty, and a fixed 1920 x 1080 area is returned.
    return backend ? backend->WorkArea() : RECT{0, 0, 1920, 1080};
}

BOOL IsIconic(HWND window) {
    Live live;
    return GetLive(window, live) && live.backend->Minimised() ? TRUE : FALSE;
}

BOOL IsZoomed(HWND window) {
    Live live;
    return GetLive(window, live) && live.backend->Maximised() ? TRUE : FALSE;
}

BOOL InsertWindowMenuEntry(HWND window, int position, const WindowMenuEntry& entry) {
    std::lock_guard<std::mutex> lock(g_win.mutex);
    if (!window || window != g_win.hwnd || !g_win.alive) return FALSE;
    // A negative position inserts at the top, and a position past the end appends: position 7 with
    // three entries inserts at index 3.
    const auto at = position < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(position), g_win.menu.size());
    g_win.menu.insert(g_win.menu.begin() + static_cast<std::ptrdiff_t>(at), entry);
    return TRUE;
}

std::vector<WindowMenuEntry> WindowMenuEntries(HWND window) {
    std::lock_guard<std::mutex> lock(g_win.mutex);
    if (!window || window != g_win.hwnd || !g_win.alive) return {};
    return g_win.menu;
}

namespace platform {

namespace detail {

HWND LiveMainWindow() {
    std::lock_guard<std::mutex> lock(g_win.mutex);
    return g_win.alive ? g_win.hwnd : nullptr;
}

bool OnMainWindowThread() {
    auto self = CurrentRecord();
    std::lock_guard<std::mutex> lock(g_win.mutex);
    return g_win.alive && g_win.owner == self;
}

LRESULT CallOnWindowThread(HWND window, std::function<LRESULT()> call) {
    auto req = std::make_shared<SendRequest>();
    req->call = std::move(call);
    return SendToWindowThread(window, req);
}

int ShowInOwnBoxWindow(const std::string& title, WindowProc proc, const std::function<int(HWND)>& show) {
    std::shared_ptr<platform::WindowBackend> backend;
    {
        std::lock_guard<std::mutex> lock(g_win.mutex);
        // Only when no main window is alive; the maker runs under the window mutex.
        if (g_win.alive || !g_win.boxMaker) return 0;
        backend = g_win.boxMaker();
    }
    if (!backend) return 0;
    const RECT area = backend->WorkArea();
    // The centring offset is clamped at 0, so a box larger than the work area starts at its left
    // or top edge.
    const int x = area.left + std::max(0, (area.right - area.left - kBoxWindowWidth) / 2);
    const int y = area.top + std::max(0, (area.bottom - area.top - kBoxWindowHeight) / 2);
    HWND own = OpenMainWindow(backend, title, x, y, kBoxWindowWidth, kBoxWindowHeight, std::move(proc));
    if (!own) return 0;
    const int answer = show(own);
    // The box window is destroyed when show returns, so a main window can be created afterwards.
    DestroyWindow(own);
    return answer;
}

void MaximiseMainWindow(HWND window) {
    Live live;
    if (GetLive(window, live)) live.backend->Maximise();
}

void MinimiseMainWindow(HWND window) {
    Live live;
    if (GetLive(window, live)) live.backend->Minimise();
}

void ShowMainWindowNormal(HWND window) {
    Live live;
    if (GetLive(window, live)) live.backend->ShowNormal();
}

void MovePointerOverMainWindow(int x, int y) {
    Live live;
    if (!GetLive(LiveMainWindow(), live)) return;
    const RECT at = live.backend->Geometry();
    // Desktop coordinates become client coordinates by subtracting the window's position.
    live.backend->MovePointer(x - at.left, y - at.top);
}

void CancelPointerMoveOverMainWindow() {
    Live live;
    if (GetLive(LiveMainWindow(), live)) live.backend->CancelPointerMove();
}

}  // namespace detail

// Does not clear alive: GetLive calls and posts keep working, while sends stop and the backend is
// told to stop pumping.
void BeginWindowClose(HWND window) {
    std::lock_guard<std::mutex> lock(g_win.mutex);
    if (window != g_win.hwnd || !g_win.alive) return;
    g_win.closing = true;
    FailWaitingSends();
    if (g_win.backend) g_win.backend->Closing();
}

void InstallWindowBackend(std::unique_ptr<WindowBackend> backend) {
    std::lock_guard<std::mutex> lock(g_win.mutex);
    // Replaces any backend installed earlier that has not been used yet.
    g_win.next = std::move(backend);
}

bool MainWindowMenuOffers(UINT id) {
    std::lock_guard<std::mutex> lock(g_win.mutex);
    // Id 0 marks a separator, so it is never offered.
    if (!g_win.alive || id == 0) return false;
    return std::any_of(g_win.menu.begin(), g_win.menu.end(), [id](const WindowMenuEntry& e) { return e.id == id; });
}

void SetBoxWindowMaker(std::function<std::unique_ptr<WindowBackend>()> maker) {
    std::lock_guard<std::mutex> lock(g_win.mutex);
    g_win.boxMaker = std::move(maker);
}

bool WindowBackendInstalled() {
    std::lock_guard<std::mutex> lock(g_win.mutex);
    return g_win.next != nullptr;
}

}  // namespace platform

BOOL SetWindowDisplay(HWND window, WindowDisplay display) {
    Live live;
    // The backend is asked first, without the window mutex held, and the display is stored only
    // when it agrees.
    if (!GetLive(window, live) || !live.backend->SetDisplay(display)) return FALSE;
    std::lock_guard<std::mutex> lock(g_win.mutex);
    g_win.display = display;
    return TRUE;
}

WindowDisplay GetWindowDisplay(HWND window) {
    std::lock_guard<std::mutex> lock(g_win.mutex);
    // An unknown or destroyed window reports Fixed.
    return window && window == g_win.hwnd && g_win.alive ? g_win.display : WindowDisplay::Fixed;
}
