#pragma once
// The real window: SDL video on the main thread. Only this folder includes
// SDL; this header does not.
#include <string>

namespace platform {

// Contract: initialises SDL video on the calling thread (which must become
// the window thread), installs the SDL window backend for the next main
// window and the host's message boxes (the game's own box in the game window
// where it can show, else SDL's box, else the default button, reported).
// SDL's log lines go to the host log; SDL leaves the end signals alone
// (end_signals.h). false with the reason in *error when no
// display can be opened, including when only a driver that shows nothing
// (offscreen, dummy) is left.
bool InstallSdlBackend(std::string* error);

// Contract: ends SDL after the main window is gone (nothing without SDL).
void ShutdownSdlBackend();

// Contract: the mix plays through SDL's audio callback from the next
// OpenAudioDevice on; a machine without a sound device makes that open fail.
void InstallSdlAudioBackend();

// Contract: the virtual-key code of a key SDL reports by its key code (what
// the layout puts on it) and scan code (its place): the standard code of
// every key of a PC keyboard that has one (the left and right Shift,
// Control and Alt apart; punctuation by its character, as on a US keyboard,
// else by its place there), 0 for other keys.
int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode);

}  // namespace platform
