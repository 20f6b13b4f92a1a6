#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/device.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/dialogs/message_box.h"
#include "platform/display/display_mode.h"
#include "platform/display/display_mode_guard.h"
#include "platform/display/letterbox.h"
#include "platform/display/present.h"
#include "platform/frame_size.h"
#include "platform/host_log.h"
#include "platform/input/cursor.h"
#include "platform/input/keyboard.h"
#include "platform/process/system_info.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_joysticks.h"
#include "platform/sdl/x11_desktop_mode.h"
#include "platform/sdl/x11_event_wait.h"
#include "platform/sdl/x11_guard.h"
#include "platform/text/text.h"
#include "platform/windows/session_bus.h"
#include "platform/windows/window.h"

namespace {

// The window whose full screen switched the display's mode, for the crash
// guard, which cannot reach the window object.
std::atomic<SDL_Window*> g_modeSwitchedWindow{nullptr};

void RestoreDesktopModeAfterCrash() {
    SDL_Window* window = g_modeSwitchedWindow.exchange(nullptr);
    // Contract: the window leaves real full screen and SDL sets the display
    // back to the desktop mode it found at SDL_Init. Any thread here: the
    // X connection is locked per request (SDL starts Xlib threaded).
    if (window) SDL_SetWindowFullscreen(window, 0);
}

// The sizes of every mode the display offers, best first.
std::vector<platform::DisplayModeSize> OfferedModes(int displayIndex) {
    std::vector<platform::DisplayModeSize> sizes;
    // Contract: how many modes the display offers; negative on failure.
    const int count = SDL_GetNumDisplayModes(displayIndex);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        // Contract: the i-th mode, sorted by size, depth and rate, largest
        // first; non-zero on failure.
        if (SDL_GetDisplayMode(displayIndex, i, &mode) == 0) sizes.push_back({mode.w, mode.h});
    }
    return sizes;
}

// Whether the joystick subsystem was started since SDL's video started.
bool g_joysticksStarted = false;

class SdlWindow : public platform::WindowBackend {
public:
    ~SdlWindow() override { Close(); }

    bool Open(const std::string& title, int x, int y, int w, int h) override {
        // Nearest-neighbour scaling keeps every zoom step pixel-exact.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        m_window = SDL_CreateWindow(title.c_str(), x, y, w, h, SDL_WINDOW_SHOWN);
        if (!m_window) return Fail("SDL_CreateWindow");
        m_renderer = SDL_CreateRenderer(m_window, -1, RendererFlags());
        if (!m_renderer) return Fail("SDL_CreateRenderer");
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      platform::kFrameWidth, platform::kFrameHeight);
        if (!m_texture) return Fail("SDL_CreateTexture");
        m_activatePending = true;
        m_gonePosted = false;
        // A window shows what is presented after it opened: a frame of a box
        // shown in a window of its own before is no picture of this one.
        m_shownSerial = platform::PresentedFrameSerial();
        platform::sdl::GuardX11Window(m_window);
        m_eventWait = platform::sdl::MakeX11EventWait(m_window);
        Render(true);
        return true;
    }

    void Close() override {
        m_eventWait.reset();
        LeaveModeSwitch();
        if (m_texture) SDL_DestroyTexture(m_texture);
        if (m_renderer) SDL_DestroyRenderer(m_renderer);
        if (m_window) SDL_DestroyWindow(m_window);
        if (m_window) platform::sdl::UnguardX11Window();
        m_texture = nullptr;
        m_renderer = nullptr;
        m_window = nullptr;
    }

    void SetTitle(const std::string& title) override {
        if (m_window) SDL_SetWindowTitle(m_window, title.c_str());
    }

    void Move(int x, int y, int w, int h) override {
        if (!m_window) return;
        SDL_SetWindowSize(m_window, w, h);
        SDL_SetWindowPosition(m_window, x, y);
        Render(true);
    }

    // Full screen is a window without a frame on top of everything: with the
    // display switched to 640 x 480 where it offers that mode, else over
    // the whole display in its own mode. No window manager is needed.
    bool SetDisplay(WindowDisplay display) override {
        if (!m_window) return false;
        LeaveModeSwitch();
        const bool fullScreen = display == WindowDisplay::FullScreen;
        const int index = DisplayIndex();
        SDL_Rect bounds{};
        // Contract: the display's rectangle in desktop coordinates at its
        // current mode; non-zero without a display.
        if (fullScreen && SDL_GetDisplayBounds(index, &bounds) != 0) {
            platform::HostLog(std::string("SDL_GetDisplayBounds: ") + SDL_GetError());
            return false;
        }
        m_fullScreen = fullScreen;
        SDL_SetWindowBordered(m_window, fullScreen ? SDL_FALSE : SDL_TRUE);
        SDL_SetWindowAlwaysOnTop(m_window, fullScreen ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowResizable(m_window, display == WindowDisplay::Resizable ? SDL_TRUE : SDL_FALSE);
        if (fullScreen) {
            SDL_SetWindowPosition(m_window, bounds.x, bounds.y);
            const bool offered =
                platform::ChooseFullScreen(OfferedModes(index)) == platform::FullScreenShow::ModeSwitch;
            const bool switched = offered && SwitchMode(index);
            if (!switched) SDL_SetWindowSize(m_window, bounds.w, bounds.h);
            platform::HostLog(platform::FullScreenReportLine(
                switched ? platform::FullScreenShow::ModeSwitch : platform::FullScreenShow::DesktopWindow, bounds.w,
                bounds.h));
        }
        m_letterbox = display != WindowDisplay::Fixed;
        Render(true);
        return true;
    }

    RECT Geometry() override {
        int x = 0, y = 0, w = 0, h = 0;
        if (m_window) {
            SDL_GetWindowPosition(m_window, &x, &y);
            SDL_GetWindowSize(m_window, &w, &h);
        }
        return RECT{x, y, x + w, y + h};
    }

    RECT WorkArea() override {
        SDL_Rect r{0, 0, 1920, 1080};
        int display = m_window ? SDL_GetWindowDisplayIndex(m_window) : 0;
        if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &r) != 0) r = SDL_Rect{0, 0, 1920, 1080};
        return RECT{r.x, r.y, r.x + r.w, r.y + r.h};
    }

    bool Minimised() override { return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED); }
    bool Maximised() override { return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED); }
    void Maximise() override {
        // A full-screen window already covers the display.
        if (m_window && !m_fullScreen) SDL_MaximizeWindow(m_window);
    }
    void Minimise() override {
        if (m_window) SDL_MinimizeWindow(m_window);
    }
    void ShowNormal() override {
        // Contract: a minimised or maximised window takes its own size and
        // place again (a full-screen one covers the display again); asked
        // of a window that is neither, it would only disturb a fresh one.
        if (m_window && (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
            SDL_RestoreWindow(m_window);
    }

    void Pump(const std::function<void(UINT, WPARAM, LPARAM)>& post) override {
        if (m_activatePending) {
            // Opening the window activates the application, also where no
            // window manager hands out the focus.
            m_activatePending = false;
            post(WM_ACTIVATEAPP, 1, 0);
        }
        SDL_Event e;
        bool exposed = false;
        while (SDL_PollEvent(&e)) {
            if (platform::sdl::HandleJoystickEvent(e) || platform::sdl::NoteX11WindowEvent(e)) continue;
            // A close of the window comes as its close event; SDL's quit
            // event, which follows when the last window closes, is the same
            // close and would put the question a second time.
            if (e.type == SDL_WINDOWEVENT) exposed |= OnWindowEvent(e.window, post);
            if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) OnKey(e.key, post);
            if (e.type == SDL_MOUSEMOTION) OnMouseMotion(e.motion);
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

    void ShowNewestFrame() override { Render(false); }

    std::shared_ptr<platform::HostEventWait> EventWait() override { return m_eventWait; }

private:
    // A display without direct rendering would start GL through a software
    // emulation, which is slow to show the first picture and draws no
    // faster than SDL's own software renderer; that one shows the
    // window's frames straight away. The environment's SDL_RENDER_DRIVER
    // still decides over both.
    Uint32 RendererFlags() {
        if (platform::sdl::X11OffersDirectRendering(m_window)) return 0;
        // Contract: window surfaces made from now on (the software
        // renderer's) are the X window's own image, not a GL texture
        // standing in for it; the environment's setting still comes first.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_RENDERER_SOFTWARE;
    }

    int DisplayIndex() {
        // Contract: the display the window stands on; negative on failure.
        const int index = SDL_GetWindowDisplayIndex(m_window);
        return index < 0 ? 0 : index;
    }

    // The display takes its 640 x 480 mode with the window over it; false,
    // with the display as it was, where it cannot.
    bool SwitchMode(int index) {
        const SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, platform::kFrameWidth, platform::kFrameHeight, 0,
                                     nullptr};
        SDL_DisplayMode mode{};
        // Contract: the offered mode nearest to wanted, at the desktop's
        // format and rate where free; nullptr when none is as large.
        if (!SDL_GetClosestDisplayMode(index, &wanted, &mode) || mode.w != platform::kFrameWidth ||
            mode.h != platform::kFrameHeight) {
            return false;
        }
        // Contract: the window's client size; without a window manager
        // nobody else fits it to the switched display.
        SDL_SetWindowSize(m_window, platform::kFrameWidth, platform::kFrameHeight);
        // Contract: the mode the display takes while this window is real
        // full screen; non-zero when it is not a mode of the display.
        // Contract (SDL_SetWindowFullscreen, SDL_WINDOW_FULLSCREEN): the
        // display changes to that mode; SDL sets its desktop mode back when
        // the window leaves full screen, is minimised (on losing the focus
        // too, see InstallSdlBackend) or destroyed, and at SDL_Quit.
        const bool kept = platform::sdl::KeepX11DesktopMode();
        // The guard stands before the display changes: the switch shows
        // while SDL still waits for the window to follow, and a crash in
        // that moment must put the desktop's mode back too. On X the keeper
        // puts it back on its own connection; SDL is the way only where
        // there is none.
        g_modeSwitchedWindow.store(m_window);
        platform::GuardDisplayMode(kept ? platform::sdl::RestoreX11DesktopMode : RestoreDesktopModeAfterCrash);
        if (SDL_SetWindowDisplayMode(m_window, &mode) != 0 ||
            SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN) != 0) {
            platform::HostLog(std::string("SDL_SetWindowFullscreen: ") + SDL_GetError());
            platform::UnguardDisplayMode();
            g_modeSwitchedWindow.store(nullptr);
            // Contract: as in LeaveModeSwitch; nothing where it never left
            // the window.
            SDL_SetWindowFullscreen(m_window, 0);
            platform::sdl::ForgetX11DesktopMode();
            return false;
        }
        m_modeSwitched = true;
        return true;
    }

    // Back to the desktop's own mode, the window as it was before.
    void LeaveModeSwitch() {
        if (!m_modeSwitched) return;
        m_modeSwitched = false;
        platform::UnguardDisplayMode();
        platform::sdl::ForgetX11DesktopMode();
        g_modeSwitchedWindow.store(nullptr);
        // Contract: the window leaves real full screen; SDL sets the display
        // back to the desktop mode it found at SDL_Init.
        SDL_SetWindowFullscreen(m_window, 0);
    }

    bool Fail(const char* what) {
        platform::HostLog(std::string(what) + ": " + SDL_GetError());
        Close();
        return false;
    }

    // Where the frame stands in the window: all of it, or letterboxed.
    SDL_Rect FrameRect() {
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        if (!m_letterbox) return SDL_Rect{0, 0, w, h};
        const RECT r = platform::LetterboxRect(w, h);
        return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    }

    bool OnWindowEvent(const SDL_WindowEvent& w, const std::function<void(UINT, WPARAM, LPARAM)>& post) {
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

    // The mouse is only a snapshot: the cursor's desktop position and the
    // two buttons as keys, read by whoever polls it.
    void OnMouseMotion(const SDL_MouseMotionEvent& m) {
        int x = 0;
        int y = 0;
        SDL_GetWindowPosition(m_window, &x, &y);
        platform::SetCursorPosition(x + m.x, y + m.y);
    }

    // Besides the snapshot, the left button reaches the window as messages
    // at client points, so dialogs can be clicked.
    void OnMouseButton(const SDL_MouseButtonEvent& b, const std::function<void(UINT, WPARAM, LPARAM)>& post) {
        bool down = b.type == SDL_MOUSEBUTTONDOWN;
        if (b.button == SDL_BUTTON_LEFT) platform::SetKeyDown(VK_LBUTTON, down);
        if (b.button == SDL_BUTTON_RIGHT) platform::SetKeyDown(VK_RBUTTON, down);
        if (b.button != SDL_BUTTON_LEFT) return;
        const SDL_Point at = ClientPoint(b.x, b.y);
        auto point = static_cast<LPARAM>((at.x & 0xFFFF) | ((at.y & 0xFFFF) << 16));
        if (!down) {
            post(WM_LBUTTONUP, 0, point);
            return;
        }
        post(b.clicks >= 2 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, 0, point);
    }

    void MovePointer(int x, int y) override {
        if (!m_window) return;
        m_pointerMove = SDL_Point{x, y};
        m_pointerMovePending = true;
        // A window that has just opened gets the keyboard a moment later, or
        // when the user gives it: the pointer waits for that.
        if (SDL_GetKeyboardFocus() == m_window) MovePointerNow();
    }

    void CancelPointerMove() override { m_pointerMovePending = false; }

    void MovePointerNow() {
        if (!m_pointerMovePending) return;
        m_pointerMovePending = false;
        const SDL_Point at = WindowPoint(m_pointerMove.x, m_pointerMove.y);
        SDL_WarpMouseInWindow(m_window, at.x, at.y);
    }

    // The keyboard came to the window. A key already down then was pressed
    // elsewhere: until it is released, its key downs are repeats (the host
    // reports the first of them as a press), which act nowhere here.
    void TakeKeyboard() {
        m_keyboardFocus = true;
        m_heldFromElsewhere.fill(false);
        for (SDL_Keycode key : platform::sdl::X11KeysDownNow(m_window)) {
            const int vk = platform::GenericKey(platform::VirtualKeyFromSdl(key, SDL_SCANCODE_UNKNOWN));
            if (vk > 0 && vk < static_cast<int>(m_heldFromElsewhere.size())) m_heldFromElsewhere[vk] = true;
        }
        MovePointerNow();
    }

    // The keyboard went to another window: the game's windows hear of it
    // before the releases the host sends as it goes, so those press nothing.
    void LoseKeyboard(const std::function<void(UINT, WPARAM, LPARAM)>& post) {
        if (!m_keyboardFocus) return;
        m_keyboardFocus = false;
        post(WM_KILLFOCUS, 0, 0);
    }

    // The window's size and the frame's place in it while the frame is
    // letterboxed; false where window and client points are the same.
    bool Letterbox(SDL_Point& size, SDL_Rect& frame) {
        if (!m_letterbox || !m_renderer) return false;
        SDL_GetWindowSize(m_window, &size.x, &size.y);
        frame = FrameRect();
        return size.x > 0 && size.y > 0 && frame.w > 0 && frame.h > 0;
    }

    // A letterboxed frame takes its clicks as if it filled the client area,
    // which is how the game reads client points.
    SDL_Point ClientPoint(int x, int y) {
        SDL_Point size{0, 0};
        SDL_Rect f{0, 0, 0, 0};
        if (!Letterbox(size, f)) return SDL_Point{x, y};
        return SDL_Point{(x - f.x) * size.x / f.w, (y - f.y) * size.y / f.h};
    }

    // The window's pixel where a client point is shown: ClientPoint's
    // other way.
    SDL_Point WindowPoint(int x, int y) {
        SDL_Point size{0, 0};
        SDL_Rect f{0, 0, 0, 0};
        if (!Letterbox(size, f)) return SDL_Point{x, y};
        return SDL_Point{f.x + x * f.w / size.x, f.y + y * f.h / size.y};
    }

    // Typed text, a Shift-JIS character a message.
    static void OnText(const SDL_TextInputEvent& t, const std::function<void(UINT, WPARAM, LPARAM)>& post) {
        for (WPARAM ch : platform::TypedCharacters(platform::Utf8ToCp932(t.text))) post(WM_CHAR, ch, 0);
    }

    void OnKey(const SDL_KeyboardEvent& k, const std::function<void(UINT, WPARAM, LPARAM)>& post) {
        int vk = platform::VirtualKeyFromSdl(k.keysym.sym, k.keysym.scancode);
        if (vk == 0) return;
        bool down = k.type == SDL_KEYDOWN;
        // The host lets go of every held key as the keyboard leaves, before
        // it tells of the focus.
        if (!down && SDL_GetKeyboardFocus() != m_window) LoseKeyboard(post);
        platform::SetKeyDown(vk, down);
        // Messages name Shift, Control and Alt without their side, as the
        // host's do; the snapshot holds both.
        vk = platform::GenericKey(vk);
        const auto held = static_cast<std::size_t>(vk);
        const bool repeat = k.repeat != 0 || (down && held < m_heldFromElsewhere.size() && m_heldFromElsewhere[held]);
        if (!down && held < m_heldFromElsewhere.size()) m_heldFromElsewhere[held] = false;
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
    void ApplyCursor() {
        const bool shown = platform::CursorShown();
        if (shown == m_cursorShown) return;
        SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
        m_cursorShown = shown;
    }

    void Render(bool force) {
        if (!m_renderer || platform::sdl::X11WindowGone()) return;
        long long serial = platform::PresentedFrameSerial();
        if (serial != m_shownSerial) {
            platform::ShowLastPresentedFrame([this](const platform::Frame& f) {
                if (f.width == platform::kFrameWidth && f.height == platform::kFrameHeight) {
                    SDL_UpdateTexture(m_texture, nullptr, f.pixels.data(), platform::kFrameWidth * 4);
                }
            });
            m_shownSerial = serial;
            force = true;
        }
        if (!force) return;
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        if (m_shownSerial > 0) {
            const SDL_Rect frame = FrameRect();
            SDL_RenderCopy(m_renderer, m_texture, nullptr, m_letterbox ? &frame : nullptr);
        }
        SDL_RenderPresent(m_renderer);
        if (m_shownSerial > 0) {
            NoteFirstFrameShown();
            StartJoysticks();
        }
    }

    // Joysticks start once the first picture shows: their devices take a
    // while to open, and the game reads them only from the frames that
    // follow (their devices come in as events of the next pumps). A machine
    // without joysticks (or without their subsystem) plays with the
    // keyboard alone.
    static void StartJoysticks() {
        if (g_joysticksStarted) return;
        g_joysticksStarted = true;
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
            platform::HostLog(std::string("no joysticks: ") + SDL_GetError());
        }
    }

    // The start-up benchmark times the first picture the window shows: asked
    // for by the environment, one line on stderr says it is there.
    static void NoteFirstFrameShown() {
        static const bool asked = std::getenv("PLAYER_MARK_FIRST_FRAME") != nullptr;
        static bool noted = false;
        if (!asked || noted) return;
        noted = true;
        std::fputs("player: first frame shown\n", stderr);
        std::fflush(stderr);
    }

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    std::shared_ptr<platform::HostEventWait> m_eventWait;
    long long m_shownSerial = 0;
    bool m_activatePending = false;
    bool m_gonePosted = false;
    bool m_cursorShown = true;
    // Whether the window has the keyboard, as the backend last told the
    // game's windows.
    bool m_keyboardFocus = false;
    // By message key code: down since before the keyboard came.
    std::array<bool, 256> m_heldFromElsewhere{};
    // A pointer move asked for before the window had the keyboard.
    bool m_pointerMovePending = false;
    SDL_Point m_pointerMove{0, 0};
    // Resizable and full screen: the frame keeps its shape inside the window.
    bool m_letterbox = false;
    bool m_fullScreen = false;
    // Full screen switched the display to 640 x 480.
    bool m_modeSwitched = false;
};

// Boxes show in the game's own windows, drawn as its other dialogs: the
// game window when it exists, else a window of their own; never through a
// desktop helper program, which a plain X display may lack.
int ShowHostMessageBox(const platform::MessageBoxRecord& box) {
    // The window was destroyed from outside and the game is ending: a box
    // of its own would wait for an answer nobody is there to give.
    if (platform::sdl::X11WindowGone()) {
        return platform::ReportUnshownMessageBox(box, platform::DefaultMessageBoxAnswer(box.type),
                                                 "the game window is gone");
    }
    const int answer = platform::ShowInWindowMessageBox(box);
    if (answer != 0) return answer;
    return platform::ReportUnshownMessageBox(box, platform::DefaultMessageBoxAnswer(box.type),
                                             "no window of the game could hold it");
}

// SDL's own lines belong in the run report, not on the terminal.
void LogSdlLine(void*, int, SDL_LogPriority, const char* message) {
    platform::HostLog(std::string("SDL: ") + (message ? message : ""));
}

platform::DisplayInfo QuerySdlDisplay() {
    platform::DisplayInfo info;
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return info;
    info.width = mode.w;
    info.height = mode.h;
    info.refreshRate = mode.refresh_rate;
    int bits = static_cast<int>(SDL_BITSPERPIXEL(mode.format));
    // An X server says 24 for what programs draw into as 32-bit pixels.
    info.bitsPerPixel = bits == 24 ? 32 : bits;
    return info;
}

}  // namespace

namespace platform {

bool InstallSdlBackend(std::string* error) {
    SDL_LogSetOutputFunction(LogSdlLine, nullptr);
    // End requests (SIGINT, SIGTERM) are the player's to take
    // (end_signals.h), not turned into a close that asks first.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A full screen that switched the display's mode minimises when another
    // program takes the focus, which gives the desktop its mode back until
    // the game is restored (a full screen in the desktop's mode stays).
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "1");
    bool started = false;
    {
        // SDL looks for the session bus once, while its video starts.
        const HopelessBusLookupOff noHopelessLookup;
        started = SDL_Init(SDL_INIT_VIDEO) == 0;
    }
    if (!started) {
        if (error) *error = SDL_GetError();
        return false;
    }
    g_joysticksStarted = false;
    // Without a display SDL falls back to drivers that show nothing; a player
    // running there would play on unseen, for ever.
    const char* driver = SDL_GetCurrentVideoDriver();
    for (const char* invisible : {"offscreen", "dummy"}) {
        if (driver && std::strcmp(driver, invisible) == 0) {
            if (error) {
                *error = std::string("only the invisible video driver ") + driver + "; " +
                         platform::sdl::DescribeUnusedX11Display();
            }
            SDL_Quit();
            return false;
        }
    }
    InstallWindowBackend(std::make_unique<SdlWindow>());
    SetMessageBoxHandler(ShowHostMessageBox);
    SetBoxWindowMaker([] { return std::make_unique<SdlWindow>(); });
    SetDisplayQuery(QuerySdlDisplay);
    return true;
}

void ShutdownSdlBackend() {
    SetDisplayQuery(nullptr);
    platform::sdl::CloseJoysticks();
    SetMessageBoxHandler(nullptr);
    SetBoxWindowMaker(nullptr);
    InstallAudioDeviceBackend(nullptr);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_Quit();
}

}  // namespace platform
