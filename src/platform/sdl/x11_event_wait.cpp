// Xlib stays in this file: its macros (True, None, Bool...) stay out of the
// rest of the backend.
#include "platform/sdl/x11_event_wait.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform::sdl {

std::shared_ptr<HostEventWait> MakeX11EventWait(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    Display* display = info.info.x11.display;
    // Contract: the descriptor of the connection to the server.
    return HostEventWait::Make(ConnectionNumber(display), [display] {
        // Contract: true while SDL's queue holds events no pump has taken
        // (some come from SDL's own calls, not from the server).
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE) return true;
        // Contract: sends the requests Xlib buffers, reads what the server
        // has sent so far without waiting, and counts the events queued.
        // SDL's calls read events while they wait for an answer (a present
        // syncs), which leaves the connection with nothing to read.
        return XEventsQueued(display, QueuedAfterFlush) > 0;
    });
}

}  // namespace platform::sdl
