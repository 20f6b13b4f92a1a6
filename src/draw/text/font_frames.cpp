// Formatted text and framed text windows of a font.
#include <cstdarg>
#include <cstdio>

#include "draw/frames.h"
#include "draw/text/font.h"

namespace {

// x or y 10000 centres the box on the window picture.
constexpr int kCentred = 10000;

// Only a coordinate equal to kCentred is replaced, so that the box's centre falls on the picture's
// centre: a box 100 wide on a picture 640 wide gets x = 320 - 50 = 270. Without a picture, both
// coordinates stay as they were passed, kCentred included.
void CentreOnPicture(const DDSURFACEDATA* picture, int& x, int& y, int width, int height) {
    if (!picture) return;
    if (x == kCentred) x = picture->nWidth / 2 - width / 2;
    if (y == kCentred) y = picture->nHeight / 2 - height / 2;
}

}  // namespace

int Font::DrawTextF(DDSURFACEDATA* dst, int x, int y, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts text longer than 255 bytes and still ends it with a zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return DrawText(dst, x, y, text, 0);
}

int Font::DrawWindow(DDSURFACEDATA* dst, int x, int y, int width, int height) {
    CentreOnPicture(m_lpWindow, x, y, width, height);
    DDFramedBox(dst, x, y, width, height, m_lpWindow, m_nFrame, m_nFrameColor);
    return 1;
}

int Font::DrawTextFrame(DDSURFACEDATA* dst, int x, int y, int width, int height, const char* text, int margin) {
    if (!text) return 0;
    // A zero width or height is taken from the measured text. The width adds the margin, so text
    // 120 wide with margin 8 gives a box 128 wide.
    if (!width || !height) {
        const auto [w, h] = Measure(text);
        if (!width) width = margin + w;
        if (!height) height = h;
    }
    CentreOnPicture(m_lpWindow, x, y, width, height);
    DDFramedBox(dst, x, y, width, height, m_lpWindow, m_nFrame, m_nFrameColor);
    // The text starts margin pixels inside the box's left edge and at its top, after any centring.
    return DrawText(dst, x + margin, y, text, 0);
}

int Font::DrawTextBoxF(DDSURFACEDATA* dst, int x, int y, int width, int height, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return DrawTextFrame(dst, x, y, width, height, text, 0);
}
