// The events of the SDL window: what the pump makes of them for the game's
// windows.
#include <SDL.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/dialogs/dialog_window.h"
#include "platform/input/cursor.h"
#include "platform/input/keyboard.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_joysticks.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/x11_guard.h"
#include "platform/text/text.h"
#include "platform/windows/window.h"

namespace platform::sdl {

namespace {

// The code a key message carries for an SDL key code.
int GenericVirtualKey(SDL_Keycode key) {
    return platform::GenericKey(platform::VirtualKeyFromSdl(key, SDL_SCANCODE_UNKNOWN));
}

}  // namespace

void SdlWindow::Pump(const std::function<void(UINT, WPARAM, LPARAM)>& post) {
    if (m_activatePending) {
        // Opening the window activates the application, also where no
        // window manager hands out the focus.
        m_activatePending = false;
        post(WM_ACTIVATEAPP, 1, 0);
    }
    SDL_Event e;
    bool exposed = false;
    std::vector<SDL_Keycode> down;
    while (SDL_PollEvent(&e)) {
        if (platform::sdl::HandleJoystickEvent(e) || platform::sdl::NoteX11WindowEvent(e)) continue;
        if (platform::sdl::X11KeyboardArrived(e, down)) {
            NoteKeysHeldFromElsewhere(down);
            continue;
        }
        // A close of the window comes as its close event; SDL's quit
        // event, which follows when the last window closes, is the same
        // close and would put the question a second time.
        if (e.type == SDL_WINDOWEVENT) exposed |= OnWindowEvent(e.window, post);
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) OnKey(e.key, post);
        if (e.type == SDL_MOUSEMOTION) OnMouseMotion(e.motion, post);
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) OnMouseButton(e.button, post);
        if (e.type == SDL_TEXTINPUT) OnText(e.text, post);
    }
    // Destroyed by another program: nothing is left to show or to ask
    // in, so the game ends as when the host ends it.
    if (platform::sdl::X11WindowGone()) {
        if (!m_gonePosted) post(WM_ENDSESSION, 1, kEndSessionWindowGone);
        m_gonePosted = true;
        return;
    }
    ApplyCursor();
    Render(exposed);
}

bool SdlWindow::OnWindowEvent(const SDL_WindowEvent& w, const std::function<void(UINT, WPARAM, LPARAM)>& post) {
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE: post(WM_CLOSE, 0, 0); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            TakeKeyboard();
            post(WM_ACTIVATEAPP, 1, 0);
            break;
        case SDL_WINDOWEVENT_RESTORED: post(WM_ACTIVATEAPP, 1, 0); break;
        // Another program became active: the game stands still.
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            LoseKeyboard(post);
            platform::ReleaseAllKeys();
            post(WM_ACTIVATEAPP, 0, 0);
            break;
        case SDL_WINDOWEVENT_MOVED: post(WM_MOVE, 0, 0); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: post(WM_SIZE, 0, 0); return true;
        case SDL_WINDOWEVENT_EXPOSED: return true;
        default: break;
    }
    return false;
}

// The mouse is a snapshot: the cursor's desktop position and the two
// buttons as keys, read by whoever polls it. While the left button is held
// its moves reach the window too (outside it as well, where the button went
// down in it), so a dialog's control pressed with it follows the pointer
// off and back on.
void SdlWindow::OnMouseMotion(const SDL_MouseMotionEvent& m, const std::function<void(UINT, WPARAM, LPARAM)>& post) {
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(m_window, &x, &y);
    platform::SetCursorPosition(x + m.x, y + m.y);
    if (m.state & SDL_BUTTON_LMASK) post(WM_MOUSEMOVE, MK_LBUTTON, ClientLParam(m.x, m.y));
}

// Besides the snapshot, the left button reaches the window as messages
// at client points, so dialogs can be clicked.
void SdlWindow::OnMouseButton(const SDL_MouseButtonEvent& b, const std::function<void(UINT, WPARAM, LPARAM)>& post) {
    bool down = b.type == SDL_MOUSEBUTTONDOWN;
    if (b.button == SDL_BUTTON_LEFT) platform::SetKeyDown(VK_LBUTTON, down);
    if (b.button == SDL_BUTTON_RIGHT) platform::SetKeyDown(VK_RBUTTON, down);
    if (b.button != SDL_BUTTON_LEFT) return;
    const LPARAM point = ClientLParam(b.x, b.y);
    if (!down) {
        post(WM_LBUTTONUP, 0, point);
        return;
    }
    post(b.clicks >= 2 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, 0, point);
}

void SdlWindow::MovePointer(int x, int y) {
    if (!m_window) return;
    m_pointerMove = SDL_Point{x, y};
    m_pointerMovePending = true;
    // A window that has just opened gets the keyboard a moment later, or
    // when the user gives it: the pointer waits for that.
    if (SDL_GetKeyboardFocus() == m_window) MovePointerNow();
}

void SdlWindow::MovePointerNow() {
    if (!m_pointerMovePending) return;
    m_pointerMovePending = false;
    const SDL_Point at = WindowPoint(m_pointerMove.x, m_pointerMove.y);
    SDL_WarpMouseInWindow(m_window, at.x, at.y);
}

void SdlWindow::TakeKeyboard() {
    m_keyboardFocus = true;
    MovePointerNow();
}

// The keyboard came to the window, maybe from another program's. A key
// already down then was pressed elsewhere: until it is released, its key
// downs are repeats (the host reports the first of them as a press, and SDL
// makes one up for it once it hears of the focus), which act nowhere here,
// and the game does not see it held.
void SdlWindow::NoteKeysHeldFromElsewhere(const std::vector<SDL_Keycode>& down) {
    m_heldFromElsewhere.fill(false);
    for (SDL_Keycode key : down) {
        const int vk = GenericVirtualKey(key);
        if (vk > 0 && vk < static_cast<int>(m_heldFromElsewhere.size())) m_heldFromElsewhere[vk] = true;
    }
}

// Whether the key of a release is up: SDL also lets go of every key it
// holds down as it hears the keyboard has gone, which may be after it came
// back with the key still held.
bool SdlWindow::ReallyUp(int vk) {
    const std::vector<SDL_Keycode> down = platform::sdl::X11KeysDownNow(m_window);
    return std::none_of(down.begin(), down.end(), [vk](SDL_Keycode key) { return GenericVirtualKey(key) == vk; });
}

// The keyboard went to another window: the game's windows hear of it
// before the releases the host sends as it goes, so those press nothing.
void SdlWindow::LoseKeyboard(const std::function<void(UINT, WPARAM, LPARAM)>& post) {
    if (!m_keyboardFocus) return;
    m_keyboardFocus = false;
    post(WM_KILLFOCUS, 0, 0);
}

// The window's size and the frame's place in it while the frame is
// letterboxed; false where window and client points are the same.
bool SdlWindow::Letterbox(SDL_Point& size, SDL_Rect& frame) {
    if (!m_letterbox || !m_renderer) return false;
    SDL_GetWindowSize(m_window, &size.x, &size.y);
    frame = FrameRect();
    return size.x > 0 && size.y > 0 && frame.w > 0 && frame.h > 0;
}

// A letterboxed frame takes its clicks as if it filled the client area,
// which is how the game reads client points.
SDL_Point SdlWindow::ClientPoint(int x, int y) {
    SDL_Point size{0, 0};
    SDL_Rect f{0, 0, 0, 0};
    if (!Letterbox(size, f)) return SDL_Point{x, y};
    return SDL_Point{(x - f.x) * size.x / f.w, (y - f.y) * size.y / f.h};
}

// A window point as a mouse message carries it: the client point, each
// coordinate in 16 bits (negative left of and above the window).
LPARAM SdlWindow::ClientLParam(int x, int y) {
    const SDL_Point at = ClientPoint(x, y);
    return static_cast<LPARAM>((at.x & 0xFFFF) | ((at.y & 0xFFFF) << 16));
}

// The window's pixel where a client point is shown: ClientPoint's
// other way.
SDL_Point SdlWindow::WindowPoint(int x, int y) {
    SDL_Point size{0, 0};
    SDL_Rect f{0, 0, 0, 0};
    if (!Letterbox(size, f)) return SDL_Point{x, y};
    return SDL_Point{f.x + x * f.w / size.x, f.y + y * f.h / size.y};
}

// Typed text, a Shift-JIS character a message.
void SdlWindow::OnText(const SDL_TextInputEvent& t, const std::function<void(UINT, WPARAM, LPARAM)>& post) {
    for (WPARAM ch : platform::TypedCharacters(platform::Utf8ToCp932(t.text))) post(WM_CHAR, ch, 0);
}

void SdlWindow::OnKey(const SDL_KeyboardEvent& k, const std::function<void(UINT, WPARAM, LPARAM)>& post) {
    int vk = platform::VirtualKeyFromSdl(k.keysym.sym, k.keysym.scancode);
    if (vk == 0) return;
    bool down = k.type == SDL_KEYDOWN;
    // The host lets go of every held key as the keyboard leaves, before
    // it tells of the focus.
    if (!down && SDL_GetKeyboardFocus() != m_window) LoseKeyboard(post);
    // Messages name Shift, Control and Alt without their side, as the
    // host's do; the snapshot holds both.
    const int generic = platform::GenericKey(vk);
    const auto held = static_cast<std::size_t>(generic);
    const bool fromElsewhere = held < m_heldFromElsewhere.size() && m_heldFromElsewhere[held];
    if (!down || !fromElsewhere) platform::SetKeyDown(vk, down);
    vk = generic;
    const bool repeat = k.repeat != 0 || (down && fromElsewhere);
    if (!down && fromElsewhere && ReallyUp(vk)) m_heldFromElsewhere[held] = false;
    bool alt = (k.keysym.mod & KMOD_ALT) != 0;
    // The window menu's zoom entries: Alt+1 to Alt+5, each only while the
    // game has put it in the menu.
    if (down && alt && vk >= '1' && vk <= '5') {
        const auto id = static_cast<UINT>(vk - '0');
        if (platform::MainWindowMenuOffers(id)) post(WM_SYSCOMMAND, id, 0);
        return;
    }
    UINT msg = alt ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    post(msg, static_cast<WPARAM>(vk), repeat ? 0x40000000 : 0);
}

// The game's pointer count decides whether the pointer shows over the
// window.
void SdlWindow::ApplyCursor() {
    const bool shown = platform::CursorShown();
    if (shown == m_cursorShown) return;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
    m_cursorShown = shown;
}

}  // namespace platform::sdl
