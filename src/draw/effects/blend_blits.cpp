/*
 * Mixes source pixels into a destination instead of copying them: it tints toward a palette
 * colour, blends at half or a set transparency, recolours a whole surface, fades toward a colour
 * and loads the 8-bit blend table. With lpDTCon set, a blit whose surfaces pass DDUsesDevicePath
 * draws a textured quad through a stage state. Otherwise it locks both surfaces in a LOCKEDPAIR
 * and runs per-pixel loops templated on pixel width. Without lpDTCon, the DD processor functions
 * switch on bytes per pixel and use a 256×256 palette-index table at 8 bits. Surfaces of different
 * pixel widths are left untouched, but the call still reports success.
 */
#include "draw/effects/blend_blits.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "draw/blit.h"
#include "draw/effects/blend_rows.h"
#include "draw/pixel_ops.h"
#include "draw/surface_lock.h"
#include "foundation/file_reading.h"
#include "foundation/report.h"

// One entry per ordered pair of palette indices (256 × 256). It stays all zero until a table is
// copied in.
BYTE BlendTable[65536] = {};

namespace {

// The two locked surfaces of a processor path and the part of the area that
// lies inside both.
struct LOCKEDPAIR {
    DDSurfaceLock dst, src;
    DDAREASPAN area{};
    bool Begin(DDSURFACEDATA* d, DDSURFACEDATA* s, int x, int y, int w, int h, int sx, int sy) {
        // The destination is locked first; if that fails, the source lock is not attempted. After
        // a failure the area keeps its empty initial value.
        if (!dst.Begin(d) || !src.Begin(s)) return false;
        // The span is relative to (x, y) and (sx, sy) and covers only pixels that lie inside both
        // surfaces. This is what lets ForEachPixelPair and Rows32 index rows without further
        // bounds checks.
        area = AreaInside(x, y, w, h, dst.Width(), dst.Height(), sx, sy, src.Width(), src.Height());
        return true;
    }
};

// Calls f(destination pixel, source pixel) for every pixel of the area.
template <class T, class F>
void ForEachPixelPair(LOCKEDPAIR& p, int x, int y, int sx, int sy, F f) {
    const DDAREASPAN& a = p.area;
    if (a.Empty()) return;
    for (int j = a.j0; j < a.j1; ++j) {
        T* d = p.dst.bits->Row<T>(y + j) + x;
        const T* s = static_cast<const DDPIXELS*>(p.src.bits)->Row<T>(sy + j) + sx;
        for (int i = a.i0; i < a.i1; ++i) f(d[i], s[i]);
    }
}

// Points at the first in-area pixel of each surface. The caller must check that the area is not
// empty first, as every caller here does, or the pointers could land outside the surfaces.
DDROWS32 Rows32(LOCKEDPAIR& p, int x, int y, int sx, int sy, std::uint32_t sOr, std::uint32_t dOr) {
    const DDAREASPAN& a = p.area;
    DDROWS32 r;
    r.d = p.dst.bits->Row<std::uint32_t>(y + a.j0) + x + a.i0;
    r.dPitch = p.dst.nPitch;
    r.s = static_cast<const DDPIXELS*>(p.src.bits)->Row<std::uint32_t>(sy + a.j0) + sx + a.i0;
    r.sPitch = p.src.nPitch;
    r.n = a.i1 - a.i0;
    r.rows = a.j1 - a.j0;
    r.sOr = sOr;
    r.dOr = dOr;
    return r;
}

// Channel tables turning channel values of a 16-bit display format to the
// 0..255 scale and back.
struct SCALE16 {
    const DDCHANNELS& ch;
    // Truncating integer scaling: with nMax 31, a channel value of 16 becomes 16 * 255 / 31 = 131.
    int To255(std::uint32_t p, int k) const { return ChannelOf(p, ch, k) * 255 / ch.nMax[k]; }
    std::uint32_t Pack255(const int v[3]) const {
        std::uint32_t out = 0;
        for (int k = 0; k < 3; ++k) out |= static_cast<std::uint32_t>(v[k] * ch.nMax[k] / 255) << ch.nShift[k];
        return out;
    }
};

// The device-path surfaces of one textured quad, or false when nothing may
// be drawn (no pixels, no scene, no render target).
bool PrepareDeviceQuad(DDSURFACEDATA*& dst, DDSURFACEDATA*& src) {
    // The shared-surface and back-buffer redirects rewrite the caller's pointers. They must run
    // before the Pixels check, because the check and the drawing apply to the redirected surfaces.
    DDGetShareSD(&dst);
    DDGetShareSD(&src);
    DDRedirectBackBuffer(&dst);
    DDRedirectBackBuffer(&src);
    if (!dst->Pixels() || !src->Pixels()) return false;
    return DDBeginScene() && DDSetRenderTarget(0, dst);
}

bool Is32(DWORD fmt) { return fmt == D3DFMT_A8R8G8B8 || fmt == D3DFMT_X8R8G8B8; }

// A quad drawn texel for texel from inside the source onto 32-bit pixels
// runs through the row loops; anything else through the general rasteriser.
template <class Rows>
void DrawDeviceQuad(DDSURFACEDATA* dst, DDSURFACEDATA* src, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                    const DDSTAGESTATE& st, Rows rows) {
    DDPIXELS& d = *dst->Pixels();
    DDPIXELS& s = *src->Pixels();
    // The fast path needs an unscaled source rectangle lying wholly inside the source, so only the
    // destination needs clipping.
    const bool direct = sw == w && sh == h && sx >= 0 && sy >= 0 && sx + w <= s.nWidth && sy + h <= s.nHeight;
    if (!direct || !Is32(d.fmt) || !Is32(s.fmt)) {
        DrawQuadPixels(d, s, x, y, w, h, sx, sy, sw, sh, st);
        return;
    }
    // Clips against the destination only: x = -3, w = 10 and a destination 5 wide give i0 = 3 and
    // i1 = min(10, 8) = 5, so 2 columns are drawn starting at source column sx + 3.
    const int i0 = std::max(0, -x), j0 = std::max(0, -y);
    const int i1 = std::min(w, d.nWidth - x), j1 = std::min(h, d.nHeight - y);
    if (i0 >= i1 || j0 >= j1) return;
    d.ForgetNotes();
    DDROWS32 r;
    r.d = d.Row<std::uint32_t>(y + j0) + x + i0;
    r.dPitch = d.nPitch / 4;
    r.s = static_cast<const DDPIXELS&>(s).Row<std::uint32_t>(sy + j0) + sx + i0;
    r.sPitch = s.nPitch / 4;
    r.n = i1 - i0;
    r.rows = j1 - j0;
    // An X8R8G8B8 pixel has no alpha in its top byte, so ORing in 0xFF000000 makes every texel
    // read as opaque; A8R8G8B8 keeps its own alpha.
    r.sOr = s.fmt == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0;
    r.dOr = d.fmt == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0;
    rows(r);
}

// Indexed by level. TintDevice is only reached with level above 0, and levels above 4 use a factor
// of 0 instead.
constexpr std::uint32_t kTintFactor[5] = {0, 128, 80, 48, 16};

void TintDevice(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw, int sh,
                const PALETTEENTRY& e, int level) {
    if (!PrepareDeviceQuad(dst, src)) return;
    const std::uint32_t a = level <= 4 ? kTintFactor[level] : 0;
    const std::uint32_t tint = std::uint32_t(e.peRed) << 16 | std::uint32_t(e.peGreen) << 8 | e.peBlue;
    DDSTAGESTATE st;
    st.dwVertexColor = 0xFF000000u | tint;  // the blend's second argument
    st.dwColorOp = D3DTOP_BLENDFACTORALPHA;
    st.dwAlphaOp = D3DTOP_SELECTARG1;
    st.dwTextureFactor = a << 24 | tint;
    // The tint's share, weighted by 255 - a, is computed once, so the row loops only add it to the
    // source scaled by a.
    const std::uint32_t tintPart = Mul8Lanes(tint & 0x00FF00FFu, 255 - a) | Mul8Lanes((tint >> 8) & 0xFFu, 255 - a)
                                                                                << 8;
    DrawDeviceQuad(dst, src, x, y, w, h, sx, sy, sw, sh, st, [&](const DDROWS32& r) { TintRows32(r, a, tintPart); });
}

template <class T>
void TintProcessorD3D(LOCKEDPAIR& p, int x, int y, int sx, int sy, bool keyed, const PALETTEENTRY& e, int level,
                      const DDBLTCOLOR* op) {
    const DDCHANNELS& sch = ChannelsOf(p.src.bits->fmt);
    const DDRESULTPACK pack = ResultPackOf(*p.dst.bits, *p.src.bits);
    const DDKEYRULE rule = KeyRuleOf(*p.src.bits);
    const DDADDCOLOR add = AddColorOf(op, sch);
    const BYTE bytes[3] = {e.peRed, e.peGreen, e.peBlue};
    int t[3];
    for (int k = 0; k < 3; ++k) t[k] = bytes[k] * TexChannels.nMax[k] / 255;
    // Level 1 takes the exact integer average below. Deeper levels weight the source by f, for
    // example level 2 with a channel of 200: 200 * 64 / 255 gives about 50 before the tint share
    // is added.
    const int factor = level <= 4 ? 256 >> level : 0;  // 128, 64, 32, 16
    const float f = static_cast<float>(factor) * (1.0f / 255.0f);
    ForEachPixelPair<T>(p, x, y, sx, sy, [&](T& d, T s) {
        if (keyed && rule.Transparent(s)) return;
        // The op's added colour is applied to the source, with saturation, before the mix.
        const std::uint32_t c = AddSaturated(s, add, sch);
        int v[3];
        for (int k = 0; k < 3; ++k) {
            const int ck = ChannelOf(c, sch, k);
            v[k] = level == 1 ? (ck + t[k]) >> 1 : static_cast<int>(ck * f + t[k] * (1.0f - f));
        }
        // When the packer marks green as doubled, green is rebuilt at twice the mixed value. Level
        // 1 adds the source and tint without halving.
        if (pack.bGreenDoubled) v[1] = level == 1 ? ChannelOf(c, sch, 1) + t[1] : v[1] * 2;
        d = static_cast<T>(pack.Pack(v[0], v[1], v[2]));
    });
}

void TintProcessorDD(LOCKEDPAIR& p, int x, int y, int sx, int sy, bool keyed, const PALETTEENTRY* palette,
                     const BYTE* table, int n, int level) {
    const std::uint32_t key = dwTransmit;
    const PALETTEENTRY& e = palette[n];
    switch (p.dst.nBytesPerPixel) {
        case 1:
            ForEachPixelPair<BYTE>(p, x, y, sx, sy, [&](BYTE& d, BYTE s) {
                if (keyed && s == key) return;
                // Each pass mixes with palette index n through the table, so level 2 reads
                // table[table[s * 256 + n] * 256 + n].
                for (int k = 0; k < level; ++k) s = table[s * 256 + n];
                d = s;
            });
            break;
        case 2: {
            const SCALE16 sc{ChannelsOf(p.dst.bits->fmt)};
            const BYTE bytes[3] = {e.peRed, e.peGreen, e.peBlue};
            int t[3];
            for (int k = 0; k < 3; ++k) t[k] = bytes[k] * 255 / sc.ch.nMax[k];
            ForEachPixelPair<WORD>(p, x, y, sx, sy, [&](WORD& d, WORD s) {
                if (keyed && s == key) return;
                int v[3];
                for (int k = 0; k < 3; ++k) {
                    v[k] = sc.To255(s, k);
                    // Each level halves the distance to the tint: a value of 200 at level 2 with t
                    // = 0 gives 100, then 50.
                    for (int l = 0; l < level; ++l) v[k] = (v[k] + t[k]) >> 1;
                }
                d = static_cast<WORD>(sc.Pack255(v));
            });
            break;
        }
        default: {
            const std::uint32_t tint = std::uint32_t(e.peRed) << 16 | std::uint32_t(e.peGreen) << 8 | e.peBlue;
            // Averages with the tint level times and keeps the destination's top byte.
            if (!p.area.Empty()) TintRowsDD32(Rows32(p, x, y, sx, sy, 0, 0), tint, level, keyed, key);
            break;
        }
    }
}

void AlphaDevice(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw, int sh,
                 int transparency) {
    if (!PrepareDeviceQuad(dst, src)) return;
    // The vertex alpha byte wraps for values outside 0..255.
    const std::uint32_t vertexAlpha = static_cast<std::uint32_t>(-(transparency + 1)) & 255u;
    DDSTAGESTATE st;
    // A white vertex colour leaves the colour unchanged under MODULATE, so only alpha is scaled.
    // For transparency 128 the vertex alpha is -129 & 255 = 127, and 0 gives 255.
    st.dwVertexColor = vertexAlpha << 24 | 0xFFFFFFu;
    st.dwColorOp = D3DTOP_MODULATE;
    st.dwAlphaOp = D3DTOP_MODULATE;
    DrawDeviceQuad(dst, src, x, y, w, h, sx, sy, sw, sh, st, [&](const DDROWS32& r) { AlphaRows32(r, vertexAlpha); });
}

template <class T>
void HalfProcessorD3D(LOCKEDPAIR& p, int x, int y, int sx, int sy, bool keyed) {
    const DDCHANNELS& sch = ChannelsOf(p.src.bits->fmt);
    const DDCHANNELS& dch = ChannelsOf(p.dst.bits->fmt);
    const DDRESULTPACK pack = ResultPackOf(*p.dst.bits, *p.src.bits);
    const DDKEYRULE rule = KeyRuleOf(*p.src.bits);
    ForEachPixelPair<T>(p, x, y, sx, sy, [&](T& d, T s) {
        if (keyed && rule.Transparent(s)) return;
        int v[3];
        // Each channel is read in its own surface's layout before averaging, so source and
        // destination formats may differ.
        for (int k = 0; k < 3; ++k) v[k] = (ChannelOf(s, sch, k) + ChannelOf(d, dch, k)) >> 1;
        if (pack.bGreenDoubled) v[1] = (ChannelOf(d, dch, 1) + 2 * ChannelOf(s, sch, 1)) >> 1;
        d = static_cast<T>(pack.Pack(v[0], v[1], v[2]));
    });
}

void HalfProcessorDD(LOCKEDPAIR& p, int x, int y, int sx, int sy, bool keyed, const BYTE* table) {
    const std::uint32_t key = dwTransmit;
    switch (p.dst.nBytesPerPixel) {
        case 1:
            // The key index is transparent here as in every other 8-bit path.
            ForEachPixelPair<BYTE>(p, x, y, sx, sy, [&](BYTE& d, BYTE s) {
                if (keyed && s == key) return;
                // A destination pixel equal to the key takes the source outright instead of a
                // table mix.
                d = d == key ? s : table[d * 256 + s];
            });
            break;
        case 2: {
            const SCALE16 sc{ChannelsOf(p.dst.bits->fmt)};
            ForEachPixelPair<WORD>(p, x, y, sx, sy, [&](WORD& d, WORD s) {
                if (keyed && s == key) return;
                if (d == key) {
                    d = s;
                    return;
                }
                int v[3];
                for (int k = 0; k < 3; ++k) v[k] = (sc.To255(s, k) + sc.To255(d, k)) >> 1;
                d = static_cast<WORD>(sc.Pack255(v));
            });
            break;
        }
        default:
            if (!p.area.Empty()) HalfRowsDD32(Rows32(p, x, y, sx, sy, 0, 0), keyed, key);
            break;
    }
}

}  // namespace

// Resolves shared surfaces on local copies of the pointers, so the caller's pointers stay as they
// were.
bool DDUsesDevicePath(DDSURFACEDATA* dst, DDSURFACEDATA* src) {
    if (!lpDTCon || !dst || !src) return false;
    DDGetShareSD(&dst);
    DDGetShareSD(&src);
    return dst->lpDT && dst->lpDT->bRenderTarget && src->lpDT && src->lpDT->nMemoryType != DTMEMORYTYPE_SYSTEM;
}

bool DDBltTint(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int colorKey,
               const PALETTEENTRY* palette, const BYTE* table, int colorNumber, int level, const DDBLTCOLOR* op) {
    if (!dst || !src || !palette) return false;
    // Only the low byte selects the palette entry: 300 selects entry 44.
    const int n = colorNumber & 255;
    if (lpDTCon) {
        if (level <= 0) return true;
        int sw = w, sh = h;
        // sw and sh start at the destination size; DDWrapMirror may rewrite the source origin and
        // size before either path uses them.
        DDWrapMirror(src, &sx, &sy, &sw, &sh);
        if (DDUsesDevicePath(dst, src)) {
            TintDevice(dst, x, y, w, h, src, sx, sy, sw, sh, palette[n], level);
            return true;
        }
        LOCKEDPAIR p;
        if (!p.Begin(dst, src, x, y, w, h, sx, sy)) return false;
        if (p.dst.nBytesPerPixel != p.src.nBytesPerPixel) return true;
        if (p.dst.nBytesPerPixel == 2) TintProcessorD3D<WORD>(p, x, y, sx, sy, colorKey == 1, palette[n], level, op);
        else TintProcessorD3D<DWORD>(p, x, y, sx, sy, colorKey == 1, palette[n], level, op);
        return true;
    }
    // This path returns early only when level is exactly 0.
    if (level == 0) return true;
    // An 8-bit display cannot tint without a table, so it fails here before anything is locked.
    if (DDSetting.nBpp == 8 && !table) return false;
    LOCKEDPAIR p;
    if (!p.Begin(dst, src, x, y, w, h, sx, sy)) return false;
    if (p.dst.nBytesPerPixel != p.src.nBytesPerPixel) return true;
    TintProcessorDD(p, x, y, sx, sy, colorKey == 1, palette, table, n, level);
    return true;
}

bool DDBltAlpha(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int colorKey,
                const BYTE* table, int transparency) {
    if (!dst || !src) return false;
    if (lpDTCon) {
        int sw = w, sh = h;
        DDWrapMirror(src, &sx, &sy, &sw, &sh);
        if (DDUsesDevicePath(dst, src)) {
            AlphaDevice(dst, x, y, w, h, src, sx, sy, sw, sh, transparency);
            return true;
        }
        LOCKEDPAIR p;
        if (!p.Begin(dst, src, x, y, w, h, sx, sy)) return false;
        if (p.dst.nBytesPerPixel != p.src.nBytesPerPixel) return true;
        // The processor paths always average evenly; transparency is used only by the device path.
        if (p.dst.nBytesPerPixel == 2) HalfProcessorD3D<WORD>(p, x, y, sx, sy, colorKey == 1);
        else HalfProcessorD3D<DWORD>(p, x, y, sx, sy, colorKey == 1);
        return true;
    }
    if (DDSetting.nBpp == 8 && !table) return false;
    LOCKEDPAIR p;
    if (!p.Begin(dst, src, x, y, w, h, sx, sy)) return false;
    if (p.dst.nBytesPerPixel != p.src.nBytesPerPixel) return true;
    HalfProcessorDD(p, x, y, sx, sy, colorKey == 1, table);
    return true;
}

bool DDBltHalf(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int colorKey,
               const BYTE* table) {
    // On the device path 128 gives a vertex alpha of 127. The processor paths average evenly
    // whatever the value.
    return DDBltAlpha(dst, x, y, w, h, src, sx, sy, colorKey, table, 128);
}

// Position and size are not used: the whole surface is recoloured. Without lpDTCon the call logs a
// line and still returns true.
bool DDChangeColor(DDSURFACEDATA* lpDstSD, int /*x*/, int /*y*/, int /*nWidth*/, int /*nHeight*/, int nAlpha, BYTE bRed,
                   BYTE bGreen, BYTE bBlue) {
    if (!lpDTCon) {
        WriteLog(
            "DDrawでは DDChangeColor(DDSURFACEDATA *lpDstSD,int x,int y,int nWidth,int nHeight,int nAlpha,BYTE "
            "bRed,BYTE bGreen,BYTE bBlue) は未対応");
        return true;
    }
    if (!lpDstSD) return true;
    DDSURFACEDATA* dst = lpDstSD;
    DDSURFACEDATA* src = lpDstSD;
    // Source and destination are the same surface, so the quad is drawn over itself at full size.
    if (!PrepareDeviceQuad(dst, src)) return true;
    DDSTAGESTATE st;
    // The vertex alpha is 255 - nAlpha, and MODULATE multiplies each pixel by this colour.
    st.dwVertexColor =
        static_cast<std::uint32_t>(255 - nAlpha) << 24 | std::uint32_t(bRed) << 16 | std::uint32_t(bGreen) << 8 | bBlue;
    st.dwColorOp = D3DTOP_MODULATE;
    st.dwAlphaOp = D3DTOP_MODULATE;
    DDPIXELS& px = *dst->Pixels();
    DrawQuadPixels(px, px, 0, 0, dst->nWidth, dst->nHeight, 0, 0, dst->nWidth, dst->nHeight, st);
    return true;
}

bool DDFade_UnPal(DDSURFACEDATA* dst, int level, BYTE red, BYTE green, BYTE blue, DDSURFACEDATA* src) {
    if (lpDTCon) {
        WriteLog("D3DではDDFade_UnPalは未対応");
        return true;
    }
    LOCKEDPAIR p;
    if (!dst || !src || !p.Begin(dst, src, 0, 0, dst->nWidth, dst->nHeight, 0, 0)) return false;
    if (p.dst.nBytesPerPixel != p.src.nBytesPerPixel) return true;
    // Level 256 keeps the source and 0 gives the plain colour. At level 128 a channel of 200
    // fading toward 0 gives 200 * 128 >> 8 = 100. Surfaces of 8 bits match neither branch and are
    // left unchanged.
    const int lv = std::clamp(level, 0, 256);
    if (p.dst.nBytesPerPixel == 2) {
        const SCALE16 sc{ChannelsOf(p.dst.bits->fmt)};
        const int colour[3] = {red, green, blue};
        ForEachPixelPair<WORD>(p, 0, 0, 0, 0, [&](WORD& d, WORD s) {
            int v[3];
            for (int k = 0; k < 3; ++k) v[k] = (sc.To255(s, k) * lv + colour[k] * (256 - lv)) >> 8;
            d = static_cast<WORD>(sc.Pack255(v));
        });
    } else if (p.dst.nBytesPerPixel == 4 && !p.area.Empty()) {
        const std::uint32_t colour = std::uint32_t(red) << 16 | std::uint32_t(green) << 8 | blue;
        FadeRowsDD32(Rows32(p, 0, 0, 0, 0, 0, 0), colour, static_cast<std::uint32_t>(lv));
    }
    return true;
}

// The Direct3D path needs no table and returns true without reading the file.
bool DDLoadBlendTable(BYTE* buffer, const char* file) {
    if (lpDTCon) return true;
    std::vector<std::uint8_t> bytes;
    if (!buffer || !file || !ReadGameFile(file, bytes, 1 << 20)) return false;
    if (bytes.size() < 65536) {
        LogPrintfBoth("%s : ブレンドテーブルが短すぎます (%zu / 65536 バイト)", file, bytes.size());
        return false;
    }
    // Only the first 65536 bytes are copied; a longer file is accepted.
    std::memcpy(buffer, bytes.data(), 65536);
    return true;
}
