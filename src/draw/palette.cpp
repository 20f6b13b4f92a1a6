/*
 * Keeps the 256-entry palette, reads palettes from BMP files and sets the transparent colour, each
 * function branching on lpDTCon (the texture path) or lpDDCon with the depth in DDSetting.nBpp.
 * Palettes come from a picture's colour table or from its pixel swatch, 16 entries a row from row
 * 8. SetTrans takes the transparent colour from a picture's top-left pixel and hands it to
 * DDSetTransmit, which keeps it in dwTransmit and device fields.
 */
#include "draw/palette.h"

#include <algorithm>

#include "draw/pictures/bmp_decoder.h"
#include "draw/pixel_ops.h"
#include "draw/sprite_batch.h"
#include "draw/surface_lock.h"
#include "draw/surfaces.h"
#include "foundation/report.h"

PALETTEENTRY Palette[256] = {};
PALETTEENTRY PaletteWork[256] = {};

namespace {
// A channel of a pixel of the texture (or display) format.
int Channel(std::uint32_t p, int k) { return static_cast<int>((p >> TexChannels.nShift[k]) & TexChannels.nMax[k]); }

PALETTEENTRY TableEntry(std::uint32_t rgb, BYTE flags) {
    return PALETTEENTRY{static_cast<BYTE>(rgb >> 16), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb), flags};
}

// The system keeps the first and last ten entries of a hardware palette.
BYTE DirectDrawFlags(int i) { return i >= 10 && i <= 245 ? PC_RESERVED : PC_EXPLICIT; }

// Entry i from column i mod 16 of row 8 + i / 16; entries the picture does
// not reach stay.
void SwatchFromPixels(PALETTEENTRY* palette, const BMPIMAGE& bmp) {
    for (int i = 0; i < 256; ++i) {
        // Entry 37, for example, reads column 5 of row 10; rows 8 to 23 cover all 256 entries.
        const int col = i % 16, row = 8 + i / 16;
        if (col >= bmp.nWidth || row >= bmp.nHeight) continue;
        palette[i] = TableEntry(bmp.Pixel(static_cast<std::size_t>(row) * bmp.nWidth + col), DirectDrawFlags(i));
    }
}

}  // namespace

// Returns 1 when the colour was set and 0 when the picture could not be made, had no pixels or
// could not be read again as a BMP; the temporary surface is released on each path.
int SetTrans(const char* file) {
    DDSURFACEDATA temp;
    if (DDCreateSurfaceFromFile(&temp, file, 0, DDSetting.nBpp, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0) != 0) {
        WriteLogF("%s 作成失敗！", file ? file : "");
        DDReleaseSurface(&temp);
        return 0;
    }
    DDPIXELS* px = temp.Pixels();
    if (!px) {
        DDReleaseSurface(&temp);
        return 0;
    }
    const std::uint32_t p = px->Get(0, 0);
    int ok = 1;
    // An ARGB picture on the texture path passes its 8-bit channels straight on.
    if (lpDTCon && px->fmt == D3DFMT_A8R8G8B8) {
        DDSetTransmit(static_cast<BYTE>(p >> 16), static_cast<BYTE>(p >> 8), static_cast<BYTE>(p));
    } else if (lpDTCon) {
        dwTransmit = p;
        BMPIMAGE bmp;
        if (!LoadBmpFile(file, bmp)) {
            ok = 0;
        } else {
            if (bmp.nBitCount == 8) {
                const std::uint32_t e = bmp.colorTable[0];
                lpDTCon->rgbTransmit_16[0] = static_cast<BYTE>(e);
                lpDTCon->rgbTransmit_16[1] = static_cast<BYTE>(e >> 8);
                lpDTCon->rgbTransmit_16[2] = static_cast<BYTE>(e >> 16);
            }
            DDSetTransmit(static_cast<BYTE>(Channel(p, 0)), static_cast<BYTE>(Channel(p, 1)),
                          static_cast<BYTE>(Channel(p, 2)));
        }
    } else {
        // The DirectDraw path only stores the pixel; at 32 bits its bytes also go to rgbTransmit,
        // lowest first.
        dwTransmit = p;
        if (DDSetting.nBpp == 32) {
            lpDDCon->rgbTransmit[0] = static_cast<BYTE>(p);
            lpDDCon->rgbTransmit[1] = static_cast<BYTE>(p >> 8);
            lpDDCon->rgbTransmit[2] = static_cast<BYTE>(p >> 16);
        }
    }
    DDReleaseSurface(&temp);
    return ok;
}

void DDSetTransmit(BYTE red, BYTE green, BYTE blue) {
    if (lpDTCon) {
        DDDEVICE& dev = *lpDTCon;
        dev.rgbTransmit[0] = blue;
        dev.rgbTransmit[1] = green;
        dev.rgbTransmit[2] = red;
        dev.argbTransmit = 0xFF000000u | DWORD(red) << 16 | DWORD(green) << 8 | blue;
        dev.dwTransparent = 0;
        // An ARGB texture needs no 16-bit key and clears dwTransmit; other formats mask each
        // channel by nMax, not scale it, and set the alpha bit, so red 200 in a 5-bit field keeps
        // 200 & 31 = 8.
        if (dev.fmtTexture == D3DFMT_A8R8G8B8) {
            dev.wTransmit_16 = 0;
            dwTransmit = 0;
        } else {
            const DDCHANNELS& c = TexChannels;
            dev.wTransmit_16 =
                static_cast<WORD>((blue & c.nMax[2]) << c.nShift[2] | (green & c.nMax[1]) << c.nShift[1] |
                                  (red & c.nMax[0]) << c.nShift[0] | 1 << c.nShift[3]);
        }
        return;
    }
    // Without either device nothing is stored; at 16 bits each channel is scaled, 128 to 15 in a
    // 5-bit field, and a log line is written; other depths change nothing.
    if (!lpDDCon) return;
    if (DDSetting.nBpp == 32) {
        dwTransmit = DWORD(red) << 16 | DWORD(green) << 8 | blue;
        lpDDCon->rgbTransmit[0] = blue;
        lpDDCon->rgbTransmit[1] = green;
        lpDDCon->rgbTransmit[2] = red;
    } else if (DDSetting.nBpp == 16) {
        const DDCHANNELS& c = TexChannels;
        dwTransmit = (DWORD(red) * c.nMax[0] / 255) << c.nShift[0] | (DWORD(green) * c.nMax[1] / 255) << c.nShift[1] |
                     (DWORD(blue) * c.nMax[2] / 255) << c.nShift[2];
        WriteLog("※16bit色で　DDSetTransmit(BYTE cbRed,BYTE cbGreen,BYTE cbBlue)　は未対応！");
    }
}

void DDSetPalette_UnPal(PALETTEENTRY* palette, DDSURFACEDATA* sd) {
    DDSurfaceLock lock;
    if (!palette || !lock.Begin(sd)) {
        if (lpDTCon) WriteLog("DDSetPalette_UnPal Lock Err");
        return;
    }
    const DDPIXELS& px = *lock.bits;
    const DDCHANNELS& ch = ChannelsOf(px.fmt);
    for (int i = 0; i < 256; ++i) {
        const int col = i % 16, row = 8 + i / 16;
        // A picture too small for the swatch leaves the entries it lacks.
        if (col >= lock.Width() || row >= lock.Height()) continue;
        const std::uint32_t p = px.Get(col, row);
        PALETTEENTRY& e = palette[i];
        switch (px.fmt) {
            case D3DFMT_A8R8G8B8:
            case D3DFMT_X8R8G8B8:
                // On the texture path a swatch pixel with alpha 0 leaves its entry; otherwise the
                // alpha byte goes into peFlags.
                if (lpDTCon && (p >> 24) == 0) break;
                e = PALETTEENTRY{BYTE(p >> 16), BYTE(p >> 8), BYTE(p), BYTE(p >> 24)};
                break;
            case D3DFMT_A1R5G5B5:
            case D3DFMT_R5G6B5:
                // The texture path skips pixels with the top bit clear and widens each field, 16
                // of 31 giving 16 * 255 / 31 = 131; the DirectDraw path stores raw field values.
                if (lpDTCon) {
                    if (!(p & 0x8000u)) break;
                    e.peRed = BYTE(ChannelOf(p, ch, 0) * 255 / ch.nMax[0]);
                    e.peGreen = BYTE(ChannelOf(p, ch, 1) * 255 / ch.nMax[1]);
                    e.peBlue = BYTE(ChannelOf(p, ch, 2) * 255 / ch.nMax[2]);
                } else {
                    e.peRed = BYTE(ChannelOf(p, ch, 0));
                    e.peGreen = BYTE(ChannelOf(p, ch, 1));
                    e.peBlue = BYTE(ChannelOf(p, ch, 2));
                }
                break;
            default: break;  // palette indices have no colour of their own
        }
    }
}

bool DDLoadPaletteFromFile(PALETTEENTRY* palette, const char* file, int /*unused*/) {
    BMPIMAGE bmp;
    if (!LoadBmpFile(file ? file : "", bmp)) return false;
    const bool indexed = bmp.nBitCount == 8;
    bool fromTable = false;
    // palette must hold 256 entries; the texture path takes an 8-bit table with flags 0xFF.
    if (lpDTCon && indexed) {
        for (int i = 0; i < 256; ++i) palette[i] = TableEntry(bmp.colorTable[static_cast<std::size_t>(i)], 0xFF);
    }
    if (lpDDCon && DDSetting.nBpp == 8) {
        if (indexed) {
            for (int i = 0; i < 256; ++i)
                palette[i] = TableEntry(bmp.colorTable[static_cast<std::size_t>(i)], DirectDrawFlags(i));
            fromTable = true;
        } else {
            // A palette picture without a colour table gives its colours
            // from the swatch, as in the modes without a hardware palette.
            SwatchFromPixels(palette, bmp);
        }
    }
    // At 8 bits the palette read so far is final, copied to DDPaletteColors on the DirectDraw
    // path.
    if (DDSetting.nBpp == 8) {
        if (lpDDCon) std::copy(palette, palette + 256, DDPaletteColors);
        return true;
    }
    // Other depths also read the swatch from a surface made from the file, which can overwrite
    // entries taken from the table; a failed surface leaves the palette as it is.
    if (!fromTable) {
        DDSURFACEDATA temp;
        if (DDCreateSurfaceFromFile(&temp, file, 0, DDSetting.nBpp, 1, DTMEMORYTYPE_SYSTEM, 0, 0, 0, 0, 0) == 0)
            DDSetPalette_UnPal(palette, &temp);
        DDReleaseSurface(&temp);
    }
    return true;
}

DWORD DDPalNumToPixel(DWORD n) {
    // Out-of-range numbers become 0; entry {255, 128, 0} gives 0x00FF8000 at 32 bits.
    if (n > 255) n = 0;
    const PALETTEENTRY& e = Palette[n];
    switch (DDSetting.nBpp) {
        case 8: return n;
        case 16: return DDPalToRGB16(&e);
        default: return DWORD(e.peRed) << 16 | DWORD(e.peGreen) << 8 | e.peBlue;
    }
}
