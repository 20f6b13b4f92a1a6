/*
 * Draws frames as four palette-number strips between a fill-batch reset and flush, so the strips
 * can be gathered together, and framed boxes that blit a picture before framing it.
 */
#include "draw/frames.h"

#include "draw/blit.h"
#include "draw/palette.h"
#include "draw/sprite_batch.h"

void DDFrame(DDSURFACEDATA* dst, int x, int y, int width, int height, int thickness, int color) {
    const DWORD n = static_cast<DWORD>(color);
    DDFillBatchReset();
    PalNumToRGB(dst, x, y, width, thickness, n);
    PalNumToRGB(dst, x, y + height - thickness, width, thickness, n);
    PalNumToRGB(dst, x, y, thickness, height, n);
    PalNumToRGB(dst, x + width - thickness, y, thickness, height, n);
    DDFillBatchFlush();
}

void DDFramedBox(DDSURFACEDATA* dst, int x, int y, int width, int height, DDSURFACEDATA* picture, int thickness,
                 int color) {
    if (picture) DDBlt(dst, x, y, width, height, picture, 0, 0, 1);
    // Widening by thickness on each side puts the frame's strips outside the picture.
    DDFrame(dst, x - thickness, y - thickness, width + 2 * thickness, height + 2 * thickness, thickness, color);
}
