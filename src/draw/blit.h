#pragma once
// Blits between surfaces, their clipping and mirrored sheets.
#include "draw/device/surface.h"
#include "draw/pixel_ops.h"
#include "platform/win_types.h"

// {vertex colour, colour operation} as DDBltOp takes it.
struct DDBLTCOLOR {
    DWORD dwColor;
    DWORD dwColorOp;
};

int DDBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags);
int DDBltStretch(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw, int sh,
                 int flags);
int DDBltOp(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags,
            const DDBLTCOLOR* op);
int DDBltStretchOp(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw, int sh,
                   int flags, const DDBLTCOLOR* op);
// Many blits of the same size (DDBlt with the given flags) onto one
// destination in a row, with nothing else drawn in between: what depends
// only on the destination and the device state is looked up once, and each
// blit that the device path draws straight onto a render target skips
// the general path's steps. Pictures are those of DDBlt call by call.
class DDSameSizeBlits {
public:
    DDSameSizeBlits(DDSURFACEDATA* dst, int flags);
    int Blt(int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy);

private:
    DDSURFACEDATA* m_lpDst;
    int m_nFlags;
    // The destination redirected and its pixels, when the straight path may
    // draw on it; else null, and every blit takes DDBlt's path.
    DDSURFACEDATA* m_lpTarget = nullptr;
    DDPIXELS* m_lpPixels = nullptr;
    // The part of the target a blit reaches without clipping.
    int m_nRight = 0, m_nBottom = 0;
    DDSTAGESTATE m_Stage;
};
int DDClipBlt(DDSURFACEDATA* dst, int* x, int* y, int* w, int* h, DDSURFACEDATA* src, int* sx, int* sy, int* sw,
              int* sh);
void DDWrapMirror(DDSURFACEDATA* src, int* sx, int* sy, int* sw, int* sh);

// The device path's draw of one clipped quad with the given stage state;
// the sprite batch replays its requests through it.
struct DDSTAGESTATE;
void DDDrawQuad(DDSURFACEDATA* dst, DDSURFACEDATA* src, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                const DDSTAGESTATE& state);
// Clears a rectangle to the value a keyed source's transparent texels show
// on this destination when drawn with flags 0.
void DDClearForUnkeyedDraw(DDSURFACEDATA* dst, int x, int y, int w, int h);
