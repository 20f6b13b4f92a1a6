// The SDL window itself: opening and closing it, its place and size, its
// display modes; and the backend's installation.
#include <SDL.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/device.h"
#include "platform/dialogs/message_box.h"
#include "platform/display/display_mode.h"
#include "platform/display/display_mode_guard.h"
#include "platform/display/present.h"
#include "platform/frame_size.h"
#include "platform/host_log.h"
#include "platform/process/system_info.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/sdl_joysticks.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/x11_desktop_mode.h"
#include "platform/sdl/x11_event_wait.h"
#include "platform/sdl/x11_guard.h"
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

}  // namespace

namespace platform::sdl {

bool SdlWindow::Open(const std::string& title, int x, int y, int w, int h) {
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

void SdlWindow::Close() {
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

void SdlWindow::SetTitle(const std::string& title) {
    if (m_window) SDL_SetWindowTitle(m_window, title.c_str());
}

void SdlWindow::Move(int x, int y, int w, int h) {
    if (!m_window) return;
    SDL_SetWindowSize(m_window, w, h);
    SDL_SetWindowPosition(m_window, x, y);
    Render(true);
}

// Full screen is a window without a frame on top of everything: with the
// display switched to 640 x 480 where it offers that mode, else over
// the whole display in its own mode. No window manager is needed.
bool SdlWindow::SetDisplay(WindowDisplay display) {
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
        const bool offered = platform::ChooseFullScreen(OfferedModes(index)) == platform::FullScreenShow::ModeSwitch;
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

RECT SdlWindow::Geometry() {
    int x = 0, y = 0, w = 0, h = 0;
    if (m_window) {
        SDL_GetWindowPosition(m_window, &x, &y);
        SDL_GetWindowSize(m_window, &w, &h);
    }
    return RECT{x, y, x + w, y + h};
}

RECT SdlWindow::WorkArea() {
    SDL_Rect r{0, 0, 1920, 1080};
    int display = m_window ? SDL_GetWindowDisplayIndex(m_window) : 0;
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &r) != 0) r = SDL_Rect{0, 0, 1920, 1080};
    return RECT{r.x, r.y, r.x + r.w, r.y + r.h};
}

void SdlWindow::Maximise() {
    // A full-screen window already covers the display.
    if (m_window && !m_fullScreen) SDL_MaximizeWindow(m_window);
}

void SdlWindow::Minimise() {
    if (m_window) SDL_MinimizeWindow(m_window);
}

void SdlWindow::ShowNormal() {
    // Contract: a minimised or maximised window takes its own size and
    // place again (a full-screen one covers the display again); asked
    // of a window that is neither, it would only disturb a fresh one.
    if (m_window && (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)))
        SDL_RestoreWindow(m_window);
}

int SdlWindow::DisplayIndex() {
    // Contract: the display the window stands on; negative on failure.
    const int index = SDL_GetWindowDisplayIndex(m_window);
    return index < 0 ? 0 : index;
}

// The display takes its 640 x 480 mode with the window over it; false,
// with the display as it was, where it cannot.
bool SdlWindow::SwitchMode(int index) {
    const SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, platform::kFrameWidth, platform::kFrameHeight, 0, nullptr};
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
void SdlWindow::LeaveModeSwitch() {
    if (!m_modeSwitched) return;
    m_modeSwitched = false;
    platform::UnguardDisplayMode();
    platform::sdl::ForgetX11DesktopMode();
    g_modeSwitchedWindow.store(nullptr);
    // Contract: the window leaves real full screen; SDL sets the display
    // back to the desktop mode it found at SDL_Init.
    SDL_SetWindowFullscreen(m_window, 0);
}

bool SdlWindow::Fail(const char* what) {
    platform::HostLog(std::string(what) + ": " + SDL_GetError());
    Close();
    return false;
}

}  // namespace platform::sdl

namespace {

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
    sdl::g_joysticksStarted = false;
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
    InstallWindowBackend(std::make_unique<sdl::SdlWindow>());
    SetMessageBoxHandler(ShowHostMessageBox);
    SetBoxWindowMaker([] { return std::make_unique<sdl::SdlWindow>(); });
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
