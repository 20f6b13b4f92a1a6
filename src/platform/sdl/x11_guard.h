#pragma once
// The X connection under the SDL window. Xlib's own handlers end the
// process from inside the window thread when the server reports an error or
// the connection drops, while the game's threads still run; these take their
// place.
#include <SDL.h>

#include <string>
#include <vector>

namespace platform::sdl {

// Contract: when window is an X window: X errors no longer end the process
// (they are written to the host log, and one about this window marks it as
// gone), its destruction by another client marks it as gone, and a lost
// connection ends the program through EndAfterDisplayLost (never returning
// into Xlib). Nothing for other video drivers.
void GuardX11Window(SDL_Window* window);

// Contract: true once the guarded window was destroyed from outside (or the
// server reported it unknown); checked by the event pump.
bool X11WindowGone();

// Contract: looks at one event of the pump for the guarded window's
// destruction; true when the event was that.
bool NoteX11WindowEvent(const SDL_Event& e);

// Contract: looks at one event of the pump for the keyboard coming to the
// guarded window: the X focus set on it, or the pointer entering it while
// the focus is on an ancestor (the root, once a focused window of another
// program went: keys then go to the window under the pointer). True for the
// server's report of the keys down at that moment, which follows either,
// with those keys in down. The events come in the server's order, before
// the key events that follow; SDL tells of the same focus a moment later,
// and never of the pointer's. Window thread.
bool X11KeyboardArrived(const SDL_Event& e, std::vector<SDL_Keycode>& down);

// Contract: false when window is an X window on a server that offers no
// direct rendering (none of the DRI3, DRI2 or NVIDIA GLX extensions): GL
// there is drawn by a software emulation. true for other video drivers.
bool X11OffersDirectRendering(SDL_Window* window);

// Contract: the SDL key codes of the keys the X server has down now, as
// far as they are keys SDL names by a character or a named key of a PC
// keyboard; empty for other video drivers. One round trip to the server.
std::vector<SDL_Keycode> X11KeysDownNow(SDL_Window* window);

// Contract: after the window was destroyed: waits for the server's answers
// to what closed it (its errors reach the handler above), then forgets the
// window. The error handlers stay until SDL ends.
void UnguardX11Window();

// Contract: after SDL chose another video driver than X11: why, as far as
// the X display named by DISPLAY tells: not named, cannot be opened (Xlib
// gives no reason), or opens now (it was not ready when SDL tried). Opens
// and closes one connection of its own.
std::string DescribeUnusedX11Display();

}  // namespace platform::sdl
