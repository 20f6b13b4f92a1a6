#pragma once
// The window thread's sleep on the X connection under the SDL window.
#include <SDL.h>

#include <memory>

#include "platform/threads/host_event_wait.h"

namespace platform::sdl {

// Contract: a wait on window's X connection: it ends when the server sends
// an event, and at once while SDL or Xlib holds events read already; it
// sends Xlib's buffered requests before each sleep. nullptr for other video
// drivers, or when no wait can be made (the window thread then looks at the
// host every few milliseconds).
std::shared_ptr<HostEventWait> MakeX11EventWait(SDL_Window* window);

}  // namespace platform::sdl
