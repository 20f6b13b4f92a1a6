#pragma once
// Blits between surfaces, their clipping and mirrored sheets.
#include "draw/pixel_ops.h"
#include "draw/surface.h"
#include "foundation/abort.h"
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
// Where a run of same-size blits reads a source record from: the record
// asked for, the one whose pixels and key are read (the shared sheet of a
// mirrored record), those pixels (or the sheet's turned copy) and the part
// a read stays inside without clipping: inside one whole cell of nCell
// texels for a turned copy.
struct SameSizeSource {
    const DDSURFACEDATA* lpRecord = nullptr;
    const DDSURFACEDATA* lpSheet = nullptr;
    const DDPIXELS* lpPixels = nullptr;
    int nCell = 0;
    int nRight = 0, nBottom = 0;

    // Whether a read of w x h (both positive) at (sx, sy) stays inside.
    bool Reads(int sx, int sy, int w, int h) const {
        if (sx < 0 || sy < 0 || sy > nBottom - h) return false;
        if (nCell == 0) return sx <= nRight - w;
        const int cellStart = (nCell & (nCell - 1)) == 0 ? sx & -nCell : sx / nCell * nCell;
        return w <= nCell - (sx - cellStart) && cellStart <= nRight - nCell;
    }
};

// Many blits of the same size (DDBlt with the given flags) onto one
// destination in a row, with nothing else drawn in between: what depends
// only on the destination and the device state is looked up once, and each
// blit that the device path draws straight onto a render target skips
// the general path's steps. Pictures are those of DDBlt call by call.
class DDSameSizeBlits {
public:
    DDSameSizeBlits(DDSURFACEDATA* dst, int flags);
    // Inline: a layer's shots come here one after the other, nearly all
    // from the two sheets found last, wholly inside the target.
    int Blt(int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy) {
        if (src && w > 0 && h > 0 && x >= 0 && y >= 0 && x <= m_nRight - w && y <= m_nBottom - h) {
            for (const KnownSource& known : m_Known) {
                if (src != known.source.lpRecord || !known.source.Reads(sx, sy, w, h)) continue;
                // A cell of the width its loop was picked for, once the run
                // has its scene: straight to the loop.
                if (w == known.nCellWidth && m_bInScene && !AbortFlag) {
                    known.lpDrawCells(*m_lpPixels, *known.source.lpPixels, x, y, h, sx, sy);
                    return 1;
                }
                return DrawKnown(known, x, y, w, h, sx, sy);
            }
        }
        return BltLookingUp(x, y, w, h, src, sx, sy);
    }

private:
    // A source kept for the run, with the loop that draws its cells of the
    // width the blit that kept it drew (null when that width has none of
    // its own).
    struct KnownSource {
        SameSizeSource source;
        InsideCellsDraw lpDrawCells = nullptr;
        int nCellWidth = 0;
    };

    int BltLookingUp(int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy);
    int DrawKnown(const KnownSource& known, int x, int y, int w, int h, int sx, int sy);
    // A source a blit of width `w` has just been found to draw from.
    KnownSource Known(const SameSizeSource& source, int w) const;
    void Keep(const KnownSource& known);

    DDSURFACEDATA* m_lpDst;
    int m_nFlags;
    // The destination redirected and its pixels, when the straight path may
    // draw on it; else null, and every blit takes DDBlt's path.
    DDSURFACEDATA* m_lpTarget = nullptr;
    DDPIXELS* m_lpPixels = nullptr;
    // The part of the target a blit reaches without clipping.
    int m_nRight = 0, m_nBottom = 0;
    DDSTAGESTATE m_Stage;
    // The sources the last whole blits read (the straight and the mirrored
    // sheet of a layer's shots), the one to be replaced next. Nothing but
    // these blits draws while they run, never onto a kept sheet, so what
    // they point to stays as it was.
    KnownSource m_Known[2];
    KnownSource* m_lpNextKnown = m_Known;
    // The device's scene has begun for one of these blits; nothing ends it
    // while they run.
    bool m_bInScene = false;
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
