// Only this file sees Xlib: its macros (True, None, Bool...) stay out of the
// rest of the backend.
#include "platform/sdl/x11_guard.h"

#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/host_log.h"
#include "platform/process/end_signals.h"

namespace {

std::atomic<unsigned long> g_window{0};
std::atomic<Display*> g_display{nullptr};
std::atomic<bool> g_gone{false};
std::atomic<bool> g_handlersSet{false};
// The server reports a flood of errors once a window is gone; the host log
// gets the first few.
constexpr int kErrorsLogged = 8;
std::atomic<int> g_errors{0};
// The window thread's view of the guarded window's keyboard: whether the X
// focus is the window itself, and whether keys may have come to it since
// the server last said which keys are down.
bool g_focused = false;
bool g_arrived = false;

// Called by Xlib on the thread whose request failed, the window thread.
int OnXError(Display* display, XErrorEvent* e) {
    const unsigned long window = g_window.load();
    if (window != 0 && e->resourceid == window) g_gone.store(true);
    // Once another program has destroyed the window, every request still
    // on its way about it fails: expected, and the end of the game that
    // follows says in words what happened.
    if (g_gone.load()) return 0;
    if (g_errors.fetch_add(1) < kErrorsLogged) {
        char text[128] = {};
        XGetErrorText(display, e->error_code, text, sizeof text - 1);
        platform::HostLog("X error: " + std::string(text) + " (request " + std::to_string(e->request_code) +
                          ", resource " + std::to_string(e->resourceid) + ")");
    }
    return 0;
}

// Xlib's own handler prints its own lines; the end below writes one.
int OnXIOError(Display*) { return 0; }

void OnXIOExit(Display*, void*) { platform::EndAfterDisplayLost("the X server connection closed"); }

// The keys whose X key symbol and SDL key code differ, of those a box, a
// dialog or the game window acts on.
constexpr std::pair<KeySym, SDL_Keycode> kNamedKeySyms[] = {
    {XK_Return, SDLK_RETURN},       {XK_KP_Enter, SDLK_KP_ENTER}, {XK_Escape, SDLK_ESCAPE}, {XK_Tab, SDLK_TAB},
    {XK_BackSpace, SDLK_BACKSPACE}, {XK_Left, SDLK_LEFT},         {XK_Right, SDLK_RIGHT},   {XK_Up, SDLK_UP},
    {XK_Down, SDLK_DOWN},           {XK_Delete, SDLK_DELETE},
};

SDL_Keycode KeycodeOfSym(KeySym sym) {
    // Printable Latin-1 characters are their own key code in SDL.
    if (sym >= 0x20 && sym < 0x7F) return static_cast<SDL_Keycode>(sym);
    if (sym >= XK_F1 && sym <= XK_F12) return SDLK_F1 + static_cast<SDL_Keycode>(sym - XK_F1);
    for (const auto& [named, code] : kNamedKeySyms) {
        if (named == sym) return code;
    }
    return SDLK_UNKNOWN;
}

// The keys of a key vector (one bit per X key code, set while that key is
// down) that SDL names.
std::vector<SDL_Keycode> KeysIn(Display* display, const char (&keys)[32]) {
    std::vector<SDL_Keycode> down;
    for (int code = 8; code < 256; ++code) {
        if ((keys[code / 8] & (1 << (code % 8))) == 0) continue;
        // Contract: the key's symbol in the first group at its first level
        // (a letter's small form); NoSymbol for a key without one.
        const SDL_Keycode key = KeycodeOfSym(XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, 0));
        if (key != SDLK_UNKNOWN) down.push_back(key);
    }
    return down;
}

// Notes the X focus and the pointer's crossings of the guarded window: true
// when keys may come to it from now on where they did not.
bool KeyboardMayArrive(const XEvent& x) {
    const unsigned long window = g_window.load();
    if (window == 0 || x.xany.window != window) return false;
    switch (x.type) {
        // From a window inside it, the keyboard was its own already.
        case FocusIn:
            if (x.xfocus.detail == NotifyInferior) return false;
            g_focused = x.xfocus.detail != NotifyPointer;
            return true;
        case FocusOut:
            if (x.xfocus.detail != NotifyInferior) g_focused = false;
            return false;
        case EnterNotify: return x.xcrossing.focus && !g_focused;
        default: return false;
    }
}

}  // namespace

namespace platform::sdl {

std::vector<SDL_Keycode> X11KeysDownNow(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    char keys[32] = {};
    // Contract: one bit per X key code, set while that key is down.
    XQueryKeymap(info.info.x11.display, keys);
    return KeysIn(info.info.x11.display, keys);
}

bool X11KeyboardArrived(const SDL_Event& e, std::vector<SDL_Keycode>& down) {
    if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    if (KeyboardMayArrive(x)) g_arrived = true;
    // The server follows every focus and crossing with the keys down then
    // (the window asks for it); it names no window.
    if (x.type != KeymapNotify || !g_arrived) return false;
    g_arrived = false;
    down = KeysIn(x.xkeymap.display, x.xkeymap.key_vector);
    return true;
}

void GuardX11Window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    g_window.store(static_cast<unsigned long>(info.info.x11.window));
    g_display.store(info.info.x11.display);
    g_gone.store(false);
    g_focused = false;
    g_arrived = false;
    // The pump hears of the window's destruction as an X event.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    if (!g_handlersSet.exchange(true)) {
        XSetErrorHandler(OnXError);
        XSetIOErrorHandler(OnXIOError);
    }
    XSetIOErrorExitHandler(info.info.x11.display, OnXIOExit, nullptr);
}

bool X11WindowGone() { return g_gone.load(); }

bool X11OffersDirectRendering(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        // Contract: true when the server offers the named extension.
        if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return true;
    }
    return false;
}

bool NoteX11WindowEvent(const SDL_Event& e) {
    if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    if (x.type != DestroyNotify || x.xdestroywindow.window != g_window.load()) return false;
    g_gone.store(true);
    return true;
}

void UnguardX11Window() {
    // Errors of the requests that closed the window arrive here, not after
    // SDL has given Xlib its own handler back.
    if (Display* display = g_display.load()) XSync(display, False);
    g_window.store(0);
}

std::string DescribeUnusedX11Display() {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) return "DISPLAY is not set";
    const std::string display = std::string("the X display ") + name;
    Display* connection = XOpenDisplay(nullptr);
    if (!connection) return display + " cannot be opened";
    XCloseDisplay(connection);
    return display + " opens now, but did not when the video started";
}

}  // namespace platform::sdl
