/*
 * Implements the scoped lock and the per-format pixel rules. Begin first drops any earlier lock.
 * In the Direct3D path it follows the share link and the back-buffer redirect to the record whose
 * CPU texture holds the pixels; in the DirectDraw path it locks through DDLock. Either way bits
 * ends up on the record's DDPIXELS with the pitch counted in pixels. The helpers derive the
 * channel layout, transparency test, added colour and result packing from lpDTCon and the formats.
 */
#include "draw/surface_lock.h"

#include <algorithm>

#include "draw/blit.h"
#include "draw/device.h"
#include "foundation/report.h"

bool DDSurfaceLock::Begin(DDSURFACEDATA* sd) {
    // Dropping the earlier lock first lets one object lock again, and a failed Begin leaves it
    // unlocked.
    DDUnlockSD();
    if (!sd) return false;
    if (lpDTCon) {
        DDGetShareSD(&sd);
        DDRedirectBackBuffer(&sd);
        if (!sd->lpDT || !sd->Pixels()) {
            WriteLog("FAILED( lpSD->lpDT->lpSurface->LockRect(&(lock), NULL, 0) )");
            return false;
        }
        bits = sd->Pixels();
        // The caller writes through raw rows, not NoteWrite, so every opacity and clear note must
        // go.
        bits->ForgetNotes();  // the caller writes through the lock
    } else {
        void* raw = nullptr;
        DDSURFACEDESC2 desc;
        if (!sd->lpDD || !DDLock(sd, &desc, &raw, DDSetting.nBpp)) {
            WriteLog("DDLock Err");
            return false;
        }
        bits = sd->Pixels();
    }
    m_lpSD = sd;
    nBytesPerPixel = BytesPerPixel(bits->fmt);
    nBitsPerPixel = nBytesPerPixel * 8;
    // E.g. a 640-wide 32-bit buffer of 2560-byte rows gives 640.
    nPitch = bits->nPitch / nBytesPerPixel;
    return true;
}

void DDSurfaceLock::DDUnlockSD() {
    if (!m_lpSD) return;
    // Only the DirectDraw path holds a real lock; Direct3D pixels are plain memory.
    if (!lpDTCon) DDUnlock(m_lpSD);
    m_lpSD = nullptr;
    bits = nullptr;
}

// A texture may be wider than its picture: a 300-wide picture in a 512-wide texture gives 300.
int DDSurfaceLock::Width() const { return m_lpSD ? std::min(m_lpSD->nWidth, bits->nWidth) : 0; }
int DDSurfaceLock::Height() const { return m_lpSD ? std::min(m_lpSD->nHeight, bits->nHeight) : 0; }

// Each side's span runs from the largest of 0, -d and -s (capped at len) to the smallest of len,
// limit-d and limit-s (floored at 0), in long long so no sum overflows. E.g. w=10, x=-3, dstW=100,
// sx=5, srcW=12 gives i in [3, 7).
DDAREASPAN AreaInside(int x, int y, int w, int h, int dstW, int dstH, int sx, int sy, int srcW, int srcH) {
    auto span = [](long long len, long long d, long long dLimit, long long s, long long sLimit, int& lo, int& hi) {
        lo = static_cast<int>(std::min(std::max({0LL, -d, -s}), std::max(len, 0LL)));
        hi = static_cast<int>(std::max(0LL, std::min({len, dLimit - d, sLimit - s})));
    };
    DDAREASPAN a{};
    span(w, x, dstW, sx, srcW, a.i0, a.i1);
    span(h, y, dstH, sy, srcH, a.j0, a.j1);
    return a;
}

bool DDIsFullScreenBack(DDSURFACEDATA* sd) { return sd == &BackBuffer && DDSetting.nWindowMode == 0; }

const DDCHANNELS& ChannelsOf(DWORD fmt) {
    switch (fmt) {
        case D3DFMT_A1R5G5B5: return kChannels1555;
        case D3DFMT_R5G6B5: return kChannels565;
        default: return kChannels8888;
    }
}

DDKEYRULE KeyRuleOf(const DDPIXELS& src) { return DDKEYRULE{lpDTCon != nullptr, src.fmt, dwTransmit}; }

DDADDCOLOR AddColorOf(const DDBLTCOLOR* op, const DDCHANNELS& ch) {
    DDADDCOLOR add;
    if (!op || op->dwColorOp != D3DTOP_ADD) return add;
    const std::uint32_t bytes[3] = {(op->dwColor >> 16) & 255, (op->dwColor >> 8) & 255, op->dwColor & 255};
    for (int k = 0; k < 3; ++k) {
        // Truncating scale, e.g. red byte 128 into a channel of maximum 31: 128*31/255 = 15.
        add.c[k] = static_cast<int>(bytes[k] * static_cast<std::uint32_t>(ch.nMax[k]) / 255);
        add.bAny = add.bAny || add.c[k] != 0;
    }
    return add;
}

DDRESULTPACK ResultPackOf(const DDPIXELS& dst, const DDPIXELS& src) {
    const DDCHANNELS& ch = ChannelsOf(dst.fmt);
    DDRESULTPACK pack{&ch, 0, false};
    if (!lpDTCon) return pack;
    // An 8-bit alpha packs as 255 at its shift; any other maximum keeps only its low bit, so a
    // one-bit alpha gives that bit.
    pack.alpha = static_cast<std::uint32_t>(ch.nMax[3] & (ch.nMax[3] == 255 ? 255 : 1)) << ch.nShift[3];
    if (dst.fmt == D3DFMT_X8R8G8B8) pack.alpha = 0xFF000000u;
    pack.bGreenDoubled = dst.fmt == D3DFMT_R5G6B5 && src.fmt == D3DFMT_A1R5G5B5;
    return pack;
}
