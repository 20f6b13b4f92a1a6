#pragma once
// The host window of the SDL backend, in three parts: the window, its place
// and its display modes (window_sdl.cpp); its events (window_events_sdl.cpp);
// what it shows (window_present_sdl.cpp).
#include <SDL.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/threads/host_event_wait.h"
#include "platform/windows/window.h"

namespace platform::sdl {

// Whether the joystick subsystem was started since SDL's video started.
extern bool g_joysticksStarted;

class SdlWindow : public platform::WindowBackend {
public:
    ~SdlWindow() override { Close(); }
    bool Open(const std::string& title, int x, int y, int w, int h) override;
    void Close() override;
    void SetTitle(const std::string& title) override;
    void Move(int x, int y, int w, int h) override;
    bool SetDisplay(WindowDisplay display) override;
    RECT Geometry() override;
    RECT WorkArea() override;
    bool Minimised() override { return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED); }
    bool Maximised() override { return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED); }
    void Maximise() override;
    void Minimise() override;
    void ShowNormal() override;
    void Pump(const std::function<void(UINT, WPARAM, LPARAM)>& post) override;
    void ShowNewestFrame() override { Render(false); }
    std::shared_ptr<platform::HostEventWait> EventWait() override { return m_eventWait; }

private:
    // The window and its display modes.
    int DisplayIndex();
    bool SwitchMode(int index);
    void LeaveModeSwitch();
    bool Fail(const char* what);

    // Its events.
    bool OnWindowEvent(const SDL_WindowEvent& w, const std::function<void(UINT, WPARAM, LPARAM)>& post);
    void OnMouseMotion(const SDL_MouseMotionEvent& m, const std::function<void(UINT, WPARAM, LPARAM)>& post);
    void OnMouseButton(const SDL_MouseButtonEvent& b, const std::function<void(UINT, WPARAM, LPARAM)>& post);
    void MovePointer(int x, int y) override;
    void CancelPointerMove() override { m_pointerMovePending = false; }
    void MovePointerNow();
    void TakeKeyboard();
    void NoteKeysHeldFromElsewhere(const std::vector<SDL_Keycode>& down);
    bool ReallyUp(int vk);
    void LoseKeyboard(const std::function<void(UINT, WPARAM, LPARAM)>& post);
    bool Letterbox(SDL_Point& size, SDL_Rect& frame);
    SDL_Point ClientPoint(int x, int y);
    LPARAM ClientLParam(int x, int y);
    SDL_Point WindowPoint(int x, int y);
    static void OnText(const SDL_TextInputEvent& t, const std::function<void(UINT, WPARAM, LPARAM)>& post);
    void OnKey(const SDL_KeyboardEvent& k, const std::function<void(UINT, WPARAM, LPARAM)>& post);
    void ApplyCursor();

    // What it shows.
    Uint32 RendererFlags();
    SDL_Rect FrameRect();
    void Render(bool force);
    static void StartJoysticks();
    static void NoteFirstFrameShown();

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

}  // namespace platform::sdl
