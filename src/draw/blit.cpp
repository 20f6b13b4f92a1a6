#include "draw/blit.h"

#include <algorithm>
#include <cstdlib>

#include "draw/device.h"
#include "draw/pixel_ops.h"
#include "draw/sprite_batch.h"
#include "foundation/abort.h"
#include "foundation/report.h"

namespace {

// Positions and sizes far beyond any surface: the clipping sums of such
// values would overflow, so the blit is refused instead.
constexpr int kMaxBlitCoordinate = 1 << 24;

// Values within [-kMaxBlitCoordinate, kMaxBlitCoordinate]: one unsigned
// comparison each, all made without a branch between them.
template <class... Ints>
bool WithinBlitRange(Ints... values) {
    return ((static_cast<unsigned>(values) + kMaxBlitCoordinate <= 2u * kMaxBlitCoordinate) & ...);
}

// A same-size blit's rectangles as its clipping works on them: values the
// compiler keeps in registers, where the callers' pointers could alias.
struct SameSizeRects {
    int x, y, sx, sy, sw, sh;
};

bool ClipSameSize(const DDSURFACEDATA* dst, const DDSURFACEDATA* src, SameSizeRects& r) {
    // A negative source origin cuts the source but leaves the destination
    // where it was asked: the picture lands shifted by the cut. Callers that
    // want the cut part to stay off-screen pass a negative destination.
    if (r.sx < 0) {
        r.sw += r.sx;
        r.sx = 0;
    }
    if (r.sy < 0) {
        r.sh += r.sy;
        r.sy = 0;
    }
    if (r.sx + r.sw > src->nWidth) r.sw = src->nWidth - r.sx;
    if (r.sy + r.sh > src->nHeight) r.sh = src->nHeight - r.sy;
    if (r.x < 0) {
        r.sx -= r.x;
        r.sw += r.x;
        r.x = 0;
    }
    if (r.y < 0) {
        r.sy -= r.y;
        r.sh += r.y;
        r.y = 0;
    }
    if (r.x + r.sw > dst->nWidth) r.sw = dst->nWidth - r.x;
    if (r.y + r.sh > dst->nHeight) r.sh = dst->nHeight - r.y;
    return r.sw > 0 && r.sh > 0;
}

void ReportClipRange(int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
    LogPrintfBoth("DDClipBlt Err (%d,%d,%d,%d) <- (%d,%d,%d,%d)", x, y, w, h, sx, sy, sw, sh);
}

// DDClipBlt of a blit whose sizes are positive and the same on both sides.
inline bool ClipSameSizeBlit(const DDSURFACEDATA* dst, const DDSURFACEDATA* src, SameSizeRects& r) {
    if (!WithinBlitRange(r.x, r.y, r.sw, r.sh, r.sx, r.sy)) {
        ReportClipRange(r.x, r.y, r.sw, r.sh, r.sx, r.sy, r.sw, r.sh);
        return false;
    }
    return ClipSameSize(dst, src, r);
}

// Limits one axis of a scaled source rectangle to [0, size). In the device
// path a negative length is a mirrored span, limited as the span it covers.
void LimitSourceAxis(int* s, int* len, int size, bool spanSigned) {
    if (spanSigned && *len < 0) {
        int lo = *s + *len, hi = *s;
        lo = std::max(lo, 0);
        hi = std::min(hi, size);
        *s = hi;
        *len = -(hi - lo);
        return;
    }
    if (*s < 0) {
        *len += *s;
        *s = 0;
    }
    if (*s + *len > size) *len = size - *s;
}

// DirectDraw: a destination cut moves the source edge in proportion.
void ClipScaledDestAxis(int* d, int* dlen, int* s, int* slen, int limit) {
    if (*d < 0) {
        const int cut = -*d;
        const int scut = static_cast<int>(static_cast<long long>(cut) * *slen / *dlen);
        *s += scut;
        *slen -= scut;
        *dlen -= cut;
        *d = 0;
    }
    if (*dlen > 0 && *d + *dlen > limit) {
        const int cut = *d + *dlen - limit;
        *slen -= static_cast<int>(static_cast<long long>(cut) * *slen / *dlen);
        *dlen -= cut;
    }
}

bool ClipScaled(DDSURFACEDATA* dst, int* x, int* y, int* w, int* h, DDSURFACEDATA* src, int* sx, int* sy, int* sw,
                int* sh) {
    const bool d3d = lpDTCon != nullptr;
    const int askedW = *sw, askedH = *sh;
    LimitSourceAxis(sx, sw, src->nWidth, d3d);
    LimitSourceAxis(sy, sh, src->nHeight, d3d);
    const int divW = d3d ? std::abs(askedW) : askedW;
    const int divH = d3d ? std::abs(askedH) : askedH;
    *w = static_cast<int>(static_cast<long long>(*w) * (d3d ? std::abs(*sw) : *sw) / divW);
    *h = static_cast<int>(static_cast<long long>(*h) * (d3d ? std::abs(*sh) : *sh) / divH);
    if (!d3d) {
        if (*w <= 0 || *h <= 0) return false;
        if (*x >= dst->nWidth || *y >= dst->nHeight || *x + *w <= 0 || *y + *h <= 0) return false;
        ClipScaledDestAxis(x, w, sx, sw, dst->nWidth);
        ClipScaledDestAxis(y, h, sy, sh, dst->nHeight);
    }
    const bool signsKept = (*sw < 0) == (askedW < 0) && (*sh < 0) == (askedH < 0);
    return *w > 0 && *h > 0 && *sw != 0 && *sh != 0 && signsKept;
}

DDSTAGESTATE CurrentStage() {
    DDSTAGESTATE st;
    st.dwVertexColor = lpDTCon->dwVertexColor;
    st.dwColorOp = lpDTCon->dwColorOp;
    st.dwAlphaOp = lpDTCon->dwAlphaOp;
    st.dwTextureFactor = lpDTCon->dwTextureFactor;
    return st;
}

int BltStretchDirectDraw(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw,
                         int sh, int flags) {
    if (!DDClipBlt(dst, &x, &y, &w, &h, src, &sx, &sy, &sw, &sh)) return 0;
    DDPIXELS* d = dst->Pixels();
    DDPIXELS* s = src->Pixels();
    if (!d || !s) return 0;
    const bool keyed = flags == 1 && src->Keyed();
    const DWORD key = src->lpDD ? src->lpDD->dwColorKey : 0;
    if (sw == w && sh == h) FastBltPixels(*d, *s, x, y, w, h, sx, sy, keyed, key);
    else StretchBltPixels(*d, *s, x, y, w, h, sx, sy, sw, sh, keyed, key);
    return 1;
}

int BltStretchDevice(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw, int sh,
                     int flags) {
    if (!dst || !src) return 0;
    DDGetShareSD(&dst);
    DDGetShareSD(&src);
    if (lpDTCon->bFlushing) {
        dst = &BackBuffer;
        src = &VirBackBuffer;
    } else {
        DDRedirectBackBuffer(&dst);
        DDRedirectBackBuffer(&src);
    }
    if (!dst->lpDT || !src->lpDT) return 0;
    DDPIXELS* d = dst->Pixels();
    DDPIXELS* s = src->Pixels();
    if (!d || !s) return 0;
    if (dst->lpDT->bRenderTarget && src->lpDT->nMemoryType != DTMEMORYTYPE_SYSTEM) {
        if (!DDClipBlt(dst, &x, &y, &w, &h, src, &sx, &sy, &sw, &sh)) return 0;
        if (DDCollectingSpriteBatch()) {
            DDSPRITEREQUEST r;
            r.lpDst = dst;
            r.lpSrc = src;
            r.x = x, r.y = y, r.w = w, r.h = h, r.sx = sx, r.sy = sy, r.sw = sw, r.sh = sh;
            r.nFlags = flags;
            r.dwVertexColor = lpDTCon->dwVertexColor;
            r.dwColorOp = lpDTCon->dwColorOp;
            r.dwAlphaOp = lpDTCon->dwAlphaOp;
            DDSpriteBatchCollect(r);
            return 1;
        }
        if (!DDBeginScene()) return 0;
        if (flags == 0 && src->Keyed()) DDClearForUnkeyedDraw(dst, x, y, w, h);
        DDDrawQuad(dst, src, x, y, w, h, sx, sy, sw, sh, CurrentStage());
        return 1;
    }
    ProcessorCopyPixels(*d, *s, src->nWidth, src->nHeight, x, y, w, h, sx, sy, sw, sh, flags == 1);
    return 1;
}

// What BltSameSizeDevice returns where the general path must decide.
constexpr int kGeneralPath = -1;

// [x, x + w) x [y, y + h), of positive sides, inside [0, right) x [0, bottom).
bool WithinSides(int x, int y, int w, int h, int right, int bottom) {
    return x >= 0 && y >= 0 && x <= right - w && y <= bottom - h;
}

// The sides a blit reaches on a record without clipping: its own and its
// pixels', the smaller of each.
int UsableWidth(const DDSURFACEDATA* sd, const DDPIXELS& px) { return std::min(sd->nWidth, px.nWidth); }
int UsableHeight(const DDSURFACEDATA* sd, const DDPIXELS& px) { return std::min(sd->nHeight, px.nHeight); }

// A record's own pixels as the source of same-size blits; `record` is the
// one asked for, `from` where its pixels are read (the stand-in of a back
// buffer).
SameSizeSource StraightSource(const DDSURFACEDATA* record, const DDSURFACEDATA* from, const DDPIXELS& s) {
    return {record, from, &s, 0, UsableWidth(from, s), UsableHeight(from, s)};
}

// The end of a same-size blit that lies wholly inside its target and its
// source, which no clipping would change.
int DrawWhole(DDSURFACEDATA* target, DDPIXELS& d, const DDSURFACEDATA* from, const DDPIXELS& s, int x, int y, int w,
              int h, int sx, int sy, int flags, const DDSTAGESTATE& stage) {
    if (!DDBeginScene()) return 0;
    if (flags == 0 && from->Keyed()) DDClearForUnkeyedDraw(target, x, y, w, h);
    if (const InsideCellsDraw cells = InsideCellsDrawFor(d, s, w, stage)) {
        cells(d, s, x, y, h, sx, sy);
    } else {
        DrawInsideQuadPixels(d, s, x, y, w, h, sx, sy, stage);
    }
    return 1;
}

// The turned copy of the sheet a mirrored record shares, when a same-size
// read of it at (sx, sy, w, h) stays inside one whole cell: it puts every
// texel where the general path's mirrored read of the sheet does. False
// where the general path must mirror: a read across cells or past the last
// whole one, mirrored rows, a sheet the processor reads. The copy is made
// only once such a read asks for it.
bool LookUpTurned(DDSURFACEDATA* mirror, int sx, int sy, int w, int h, SameSizeSource& out) {
    const int cell = mirror->nMirrorWidth;
    if (cell <= 0 || mirror->nMirrorHeight != 0) return false;
    DDSURFACEDATA* sheet = mirror->lpShareSD;
    DDRedirectBackBuffer(&sheet);
    if (!sheet->lpDT || sheet->lpDT->nMemoryType == DTMEMORYTYPE_SYSTEM) return false;
    DDPIXELS* s = sheet->Pixels();
    if (!s) return false;
    SameSizeSource found{mirror, sheet, nullptr, cell, UsableWidth(sheet, *s), UsableHeight(sheet, *s)};
    if (!found.Reads(sx, sy, w, h)) return false;
    found.lpPixels = s->TurnedCells(cell);
    if (!found.lpPixels) return false;
    out = found;
    return true;
}

// A same-size blit from a mirrored sheet that reads inside one whole cell
// and lands wholly inside its render target (every right-facing sprite on
// screen): the cell turned round, drawn from the sheet's turned copy as a
// straight cell is. Anything else takes the general path. The source it
// drew from is written to `drawnFrom`.
int BltTurnedCell(DDSURFACEDATA* target, DDPIXELS& d, int x, int y, int w, int h, DDSURFACEDATA* mirror, int sx, int sy,
                  int flags, const DDSTAGESTATE& stage, SameSizeSource& drawnFrom) {
    if (w <= 0 || h <= 0 || !WithinSides(x, y, w, h, UsableWidth(target, d), UsableHeight(target, d))) {
        return kGeneralPath;
    }
    if (!LookUpTurned(mirror, sx, sy, w, h, drawnFrom)) return kGeneralPath;
    return DrawWhole(target, d, drawnFrom.lpSheet, *drawnFrom.lpPixels, x, y, w, h, sx, sy, flags, stage);
}

// A same-size blit in the device path of a texture onto a render target,
// outside the flush and the sprite batch: every shot and most cells. The
// general path's steps in its order, without the scaled clipping; a
// mirrored record draws from its sheet's turned copy (BltTurnedCell).
int BltSameSizeDevice(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags) {
    if (!dst || !src || dst->lpShareSD || lpDTCon->bFlushing || DDCollectingSpriteBatch()) return kGeneralPath;
    if (AbortFlag) return 0;
    DDRedirectBackBuffer(&dst);
    if (src->lpShareSD) {
        DDPIXELS* d = dst->lpDT && dst->lpDT->bRenderTarget ? dst->Pixels() : nullptr;
        SameSizeSource drawnFrom;
        return d ? BltTurnedCell(dst, *d, x, y, w, h, src, sx, sy, flags, CurrentStage(), drawnFrom) : kGeneralPath;
    }
    DDRedirectBackBuffer(&src);
    if (!dst->lpDT || !src->lpDT) return 0;
    DDPIXELS* d = dst->Pixels();
    DDPIXELS* s = src->Pixels();
    if (!d || !s) return 0;
    if (!dst->lpDT->bRenderTarget || src->lpDT->nMemoryType == DTMEMORYTYPE_SYSTEM) return kGeneralPath;
    if (w <= 0 || h <= 0) return 0;
    if (WithinSides(x, y, w, h, UsableWidth(dst, *d), UsableHeight(dst, *d)) &&
        StraightSource(src, src, *s).Reads(sx, sy, w, h)) {
        return DrawWhole(dst, *d, src, *s, x, y, w, h, sx, sy, flags, CurrentStage());
    }
    int sw = w, sh = h;
    if (!DDClipBlt(dst, &x, &y, &w, &h, src, &sx, &sy, &sw, &sh)) return 0;
    if (!DDBeginScene()) return 0;
    if (flags == 0 && src->Keyed()) DDClearForUnkeyedDraw(dst, x, y, w, h);
    DrawQuadPixels(*d, *s, x, y, w, h, sx, sy, w, h, CurrentStage());
    return 1;
}

}  // namespace

void DDDrawQuad(DDSURFACEDATA* dst, DDSURFACEDATA* src, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                const DDSTAGESTATE& state) {
    DDPIXELS* d = dst->Pixels();
    DDPIXELS* s = src->Pixels();
    if (d && s) DrawQuadPixels(*d, *s, x, y, w, h, sx, sy, sw, sh, state);
}

void DDClearForUnkeyedDraw(DDSURFACEDATA* dst, int x, int y, int w, int h) {
    DDPIXELS* d = dst->Pixels();
    if (!d) return;
    const DWORD argb = dst == &BackBuffer ? lpDTCon->argbTransmit : lpDTCon->dwTransparent;
    ClearPixels(*d, x, y, w, h, FromArgb(d->fmt, argb));
}

int DDBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags) {
    if (lpDTCon) return DDBltStretch(dst, x, y, w, h, src, sx, sy, w, h, flags);
    if (!dst || !src) return 0;
    int sw = w, sh = h;
    if (!DDClipBlt(dst, &x, &y, &w, &h, src, &sx, &sy, &sw, &sh)) return 0;
    DDPIXELS* d = dst->Pixels();
    DDPIXELS* s = src->Pixels();
    if (!d || !s) return 0;
    FastBltPixels(*d, *s, x, y, w, h, sx, sy, flags == 1 && src->Keyed(), src->lpDD ? src->lpDD->dwColorKey : 0);
    return 1;
}

int DDBltStretch(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw, int sh,
                 int flags) {
    if (lpDTCon && sw == w && sh == h) {
        const int drawn = BltSameSizeDevice(dst, x, y, w, h, src, sx, sy, flags);
        if (drawn != kGeneralPath) return drawn;
    }
    if (AbortFlag) return 0;
    if (!dst || !src) return 0;
    DDWrapMirror(src, &sx, &sy, &sw, &sh);
    if (lpDTCon) return BltStretchDevice(dst, x, y, w, h, src, sx, sy, sw, sh, flags);
    if (lpDDCon) return BltStretchDirectDraw(dst, x, y, w, h, src, sx, sy, sw, sh, flags);
    return 0;
}

DDSameSizeBlits::DDSameSizeBlits(DDSURFACEDATA* dst, int flags) : m_lpDst(dst), m_nFlags(flags) {
    if (!lpDTCon || !dst || dst->lpShareSD || lpDTCon->bFlushing || DDCollectingSpriteBatch()) return;
    DDSURFACEDATA* target = dst;
    DDRedirectBackBuffer(&target);
    if (!target->lpDT || !target->lpDT->bRenderTarget) return;
    m_lpPixels = target->Pixels();
    m_lpTarget = m_lpPixels ? target : nullptr;
    if (m_lpTarget) {
        m_nRight = UsableWidth(target, *m_lpPixels);
        m_nBottom = UsableHeight(target, *m_lpPixels);
    }
    m_Stage = CurrentStage();
}

int DDSameSizeBlits::DrawKnown(const KnownSource& known, int x, int y, int w, int h, int sx, int sy) {
    if (AbortFlag) return 0;
    const SameSizeSource& source = known.source;
    const int drawn =
        DrawWhole(m_lpTarget, *m_lpPixels, source.lpSheet, *source.lpPixels, x, y, w, h, sx, sy, m_nFlags, m_Stage);
    // A blit drawn whole has begun the scene, which nothing ends while the
    // run lasts.
    if (drawn) m_bInScene = true;
    return drawn;
}

DDSameSizeBlits::KnownSource DDSameSizeBlits::Known(const SameSizeSource& source, int w) const {
    KnownSource known{source};
    // An unkeyed draw of a keyed sheet clears under each cell first.
    if (m_nFlags != 0 || !source.lpSheet->Keyed()) {
        known.lpDrawCells = InsideCellsDrawFor(*m_lpPixels, *source.lpPixels, w, m_Stage);
    }
    known.nCellWidth = known.lpDrawCells ? w : 0;
    return known;
}

void DDSameSizeBlits::Keep(const KnownSource& known) {
    // A sheet drawn onto itself changes under the run: it is looked up blit
    // by blit.
    if (known.source.lpSheet == m_lpTarget) return;
    *m_lpNextKnown = known;
    m_lpNextKnown = m_lpNextKnown == m_Known ? m_Known + 1 : m_Known;
}

// BltSameSizeDevice's steps with the destination's part done; a source
// drawn from whole is kept.
int DDSameSizeBlits::BltLookingUp(int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy) {
    if (!m_lpTarget || !src) return DDBlt(m_lpDst, x, y, w, h, src, sx, sy, m_nFlags);
    if (AbortFlag) return 0;
    if (src->lpShareSD) {
        SameSizeSource drawnFrom;
        const int drawn = BltTurnedCell(m_lpTarget, *m_lpPixels, x, y, w, h, src, sx, sy, m_nFlags, m_Stage, drawnFrom);
        if (drawn == kGeneralPath) return DDBlt(m_lpDst, x, y, w, h, src, sx, sy, m_nFlags);
        Keep(Known(drawnFrom, w));
        return drawn;
    }
    DDSURFACEDATA* from = src;
    DDRedirectBackBuffer(&from);
    if (!from->lpDT) return 0;
    DDPIXELS* s = from->Pixels();
    if (!s) return 0;
    if (from->lpDT->nMemoryType == DTMEMORYTYPE_SYSTEM) return DDBlt(m_lpDst, x, y, w, h, src, sx, sy, m_nFlags);
    if (w <= 0 || h <= 0) return 0;
    const SameSizeSource straight = StraightSource(src, from, *s);
    if (WithinSides(x, y, w, h, m_nRight, m_nBottom) && straight.Reads(sx, sy, w, h)) {
        const KnownSource known = Known(straight, w);
        Keep(known);
        return DrawKnown(known, x, y, w, h, sx, sy);
    }
    SameSizeRects r{x, y, sx, sy, w, h};
    if (!ClipSameSizeBlit(m_lpTarget, from, r)) return 0;
    if (!DDBeginScene()) return 0;
    if (m_nFlags == 0 && from->Keyed()) DDClearForUnkeyedDraw(m_lpTarget, r.x, r.y, r.sw, r.sh);
    DrawQuadPixels(*m_lpPixels, *s, r.x, r.y, r.sw, r.sh, r.sx, r.sy, r.sw, r.sh, m_Stage);
    return 1;
}

int DDBltOp(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int flags,
            const DDBLTCOLOR* op) {
    if (lpDTCon) return DDBltStretchOp(dst, x, y, w, h, src, sx, sy, w, h, flags, op);
    return DDBlt(dst, x, y, w, h, src, sx, sy, flags);
}

int DDBltStretchOp(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw, int sh,
                   int flags, const DDBLTCOLOR* op) {
    if (!lpDTCon || !op) return DDBltStretch(dst, x, y, w, h, src, sx, sy, sw, sh, flags);
    DDSetVertexColor(op->dwColor);
    DDSetColorOp(op->dwColorOp);
    const int r = DDBltStretch(dst, x, y, w, h, src, sx, sy, sw, sh, flags);
    DDResetVertexColor();
    DDResetColorOp();
    return r;
}

int DDClipBlt(DDSURFACEDATA* dst, int* x, int* y, int* w, int* h, DDSURFACEDATA* src, int* sx, int* sy, int* sw,
              int* sh) {
    if (!dst || !src || *w <= 0 || *h <= 0 || *sw == 0 || *sh == 0) return 0;
    if (*sw == *w && *sh == *h) {
        SameSizeRects r{*x, *y, *sx, *sy, *sw, *sh};
        const bool left = ClipSameSizeBlit(dst, src, r);
        *x = r.x;
        *y = r.y;
        *sx = r.sx;
        *sy = r.sy;
        *w = *sw = r.sw;
        *h = *sh = r.sh;
        return left ? 1 : 0;
    }
    if (!WithinBlitRange(*x, *y, *w, *h, *sx, *sy, *sw, *sh)) {
        ReportClipRange(*x, *y, *w, *h, *sx, *sy, *sw, *sh);
        return 0;
    }
    return ClipScaled(dst, x, y, w, h, src, sx, sy, sw, sh) ? 1 : 0;
}

namespace {
void WrapMirrorAxis(int* s, int* len, int cell) {
    if (!cell) return;
    if (*len == cell) {
        *s += *len;
        *len = -*len;
    } else if (*len < cell) {
        *s = *s + cell - 2 * (*s % cell);
        *len = -*len;
    }
}
}  // namespace

void DDWrapMirror(DDSURFACEDATA* src, int* sx, int* sy, int* sw, int* sh) {
    if (!lpDTCon || !src || !src->lpShareSD) return;
    WrapMirrorAxis(sx, sw, src->nMirrorWidth);
    WrapMirrorAxis(sy, sh, src->nMirrorHeight);
}
