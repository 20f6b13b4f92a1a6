#pragma once
// The desktop's own display mode, kept by a thread with an X connection of
// its own, so that a crash or a forced end puts it back without going
// through SDL: the dying thread may stand inside SDL, or the window thread
// may be halfway through a call of its own there.

namespace platform::sdl {

// Contract: notes the X screen's size and every CRTC's mode, place,
// rotation and outputs as they are now, and starts the keeper thread.
// false, with nothing kept, where there is no X display or it offers no
// RandR. Window thread, before the display changes its mode.
bool KeepX11DesktopMode();

// Contract: async-signal-safe; has the keeper put the noted screen size and
// CRTC set-ups back and waits until it has (the display mode guard's alarm
// bounds the wait). Nothing without a keeper, or a second time.
void RestoreX11DesktopMode();

// Contract: ends the keeper without touching the display, for when the
// desktop's mode is back the ordinary way. Window thread.
void ForgetX11DesktopMode();

}  // namespace platform::sdl
