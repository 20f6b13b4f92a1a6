// What the SDL window shows: the newest presented frame, scaled into it.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/display/letterbox.h"
#include "platform/display/present.h"
#include "platform/frame_size.h"
#include "platform/host_log.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/x11_guard.h"

namespace platform::sdl {

// Whether the joystick subsystem was started since SDL's video started.
bool g_joysticksStarted = false;

// A display without direct rendering would start GL through a software
// emulation, which is slow to show the first picture and draws no
// faster than SDL's own software renderer; that one shows the
// window's frames straight away. The environment's SDL_RENDER_DRIVER
// still decides over both.
Uint32 SdlWindow::RendererFlags() {
    if (platform::sdl::X11OffersDirectRendering(m_window)) return 0;
    // Contract: window surfaces made from now on (the software
    // renderer's) are the X window's own image, not a GL texture
    // standing in for it; the environment's setting still comes first.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_RENDERER_SOFTWARE;
}

// Where the frame stands in the window: all of it, or letterboxed.
SDL_Rect SdlWindow::FrameRect() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    if (!m_letterbox) return SDL_Rect{0, 0, w, h};
    const RECT r = platform::LetterboxRect(w, h);
    return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void SdlWindow::Render(bool force) {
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
void SdlWindow::StartJoysticks() {
    if (g_joysticksStarted) return;
    g_joysticksStarted = true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        platform::HostLog(std::string("no joysticks: ") + SDL_GetError());
    }
}

// The start-up benchmark times the first picture the window shows: asked
// for by the environment, one line on stderr says it is there.
void SdlWindow::NoteFirstFrameShown() {
    static const bool asked = std::getenv("PLAYER_MARK_FIRST_FRAME") != nullptr;
    static bool noted = false;
    if (!asked || noted) return;
    noted = true;
    std::fputs("player: first frame shown\n", stderr);
    std::fflush(stderr);
}

}  // namespace platform::sdl
