#pragma once
// Draws the open dialogs inside the game window: the frame that was shown
// when the first of them opened, dimmed, and over it each dialog with its
// frame, caption and items, presented as the window's frame.
#include "draw/surface.h"
#include "platform/dialogs/dialog_window.h"

// The frame drawn around a dialog's client area, and the caption above it
// (for a dialog with one); a dialog's window is its client area alone.
constexpr int kDialogFrame = 3;
constexpr int kDialogCaptionHeight = 18;

// Installs the painter into the dialog windows.
void InstallDialogPainter();

// Composes the screen of the open dialogs into a 640 x 480 X8R8G8B8 buffer.
void ComposeDialogScreen(DDPIXELS& px, const platform::Frame& backdrop,
                         const std::vector<platform::DialogView>& dialogs);
