#pragma once
// The grid the scenes' menus and text windows stand on: rows and characters
// of 16 pixels, lines centred on the frame's middle column, the hints on the
// bottom line, the palette colour a menu screen is cleared to and the one
// of the line framing a menu.
#include "platform/frame_size.h"

constexpr int kRow = 16;
constexpr int kCentre = platform::kFrameWidth / 2;
constexpr int kHintY = 456;
constexpr int kBlack = 16;
constexpr int kFrameColour = 240;
