/*
 * Checks single surfaces across the device and DirectDraw modes. It covers texture sizing against
 * the device caps, fills and palette-index writes, clears on raw pixel buffers, presenting, the
 * virtual back buffer, surface list bookkeeping, and loading BMP pictures and palettes. Most tests
 * start a mode through the fixture, change a cap or palette entry, make or load a surface, and
 * compare pixels or fields with values worked out by hand. Pictures go into the fixture's host
 * directory through the Bmp8 and Bmp24 helpers, the local Bmp4, or ByteBuilder for a hand-made
 * header.
 */
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "draw/blit.h"
#include "draw/draw_fixture.h"
#include "draw/surface_table.h"
#include "foundation/report.h"
#include "platform/display/present.h"

namespace {

class SurfaceTest : public DrawTest {};

TEST_F(SurfaceTest, TextureSizesFollowTheDeviceCaps) {
    // Each case sets bPow2 and bSquareOnly before creating the surface. Powers of two round
    // 300x200 up to 512x256. Adding the square rule gives 512 on both sides. Square alone turns
    // 30x200 into 200x200. Sizes that are already powers stay as they are.
    const struct {
        const char* name;
        int pow2, square, w, h, texW, texH;
    } cases[] = {
        {"no rule", 0, 0, 300, 200, 300, 200},
        {"powers of two", 1, 0, 300, 200, 512, 256},
        {"powers of two and square", 1, 1, 300, 200, 512, 512},
        {"square only", 0, 1, 30, 200, 200, 200},
        {"exact powers stay", 1, 0, 256, 1, 256, 1},
    };
    Start(kD3D32);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lpDTCon->bPow2 = c.pow2;
        lpDTCon->bSquareOnly = c.square;
        DDSURFACEDATA sd;
        ASSERT_TRUE(DDCreateSurface(&sd, c.w, c.h, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
        EXPECT_EQ((std::vector<int>{sd.nWidth, sd.nHeight, sd.nTexWidth, sd.nTexHeight}),
                  (std::vector<int>{c.w, c.h, c.texW, c.texH}));
        // The pixel buffer is allocated at the texture width, not at the requested width.
        EXPECT_EQ(sd.Pixels()->nWidth, c.texW);
        DDReleaseSurface(&sd);
    }
    // Width 0 stays 0 under the power-of-two rule, and height 5 rounds up to 8.
    int w = 0, h = 5;
    lpDTCon->bPow2 = 1;
    lpDTCon->bSquareOnly = 0;
    DDAdjustTextureSize(&w, &h);
    EXPECT_EQ(w, 0) << "0 counts as a power of two";
    EXPECT_EQ(h, 8);
}

TEST_F(SurfaceTest, OversizedTextureIsReported) {
    // The report is opened first so the size warnings written by the check can be read back.
    ASSERT_EQ(CreateReport("Report_Game.txt"), 1);
    Start(kD3D32);
    lpDTCon->nMaxTextureWidth = 2048;
    lpDTCon->nMaxTextureHeight = 2048;
    // 4096 wide fails, while 2048x2048 sits exactly at both limits and passes.
    EXPECT_EQ(DDCheckTextureSize(4096, 100), 0);
    EXPECT_EQ(DDCheckTextureSize(2048, 2048), 1);
    const std::string report = dir.ReadHostFile("Report_Game.txt");
    EXPECT_NE(report.find("このビデオカードでは横幅2048を超える画像はサポートされていません！"), std::string::npos);
    EXPECT_EQ(report.find("縦幅"), std::string::npos);
}

TEST_F(SurfaceTest, PalNumToRgbOnRenderTargets) {
    Palette[5] = PALETTEENTRY{0x10, 0x20, 0x30, 0};
    const struct {
        const char* name;
        int key;
        bool cleared;
    } cases[] = {
        {"keyed: colour 0 clears to the transparent texel", 1, true},
        {"unkeyed: colour 0 is a transparent quad and leaves the pixels", 0, false},
    };
    for (const DrawMode* m : {&kD3D32, &kD3D16Window}) {
        Start(*m);
        const std::uint32_t five = m->bpp == 32 ? 0xFF102030u : 0xFF102131u;  // 16 bits: 5 bits a channel, widened
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(m->name) + ": " + c.name);
            DDSURFACEDATA sd;
            ASSERT_TRUE(DDCreateSurface(&sd, 4, 4, c.key, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
            EXPECT_TRUE(DDFillSurface(&sd, 5));
            EXPECT_EQ(PixelAt(sd, 0, 0), five);
            // This writes colour 0 over the 2x2 at (1,1). A keyed surface clears it to the
            // transparent texel 0, an unkeyed one leaves it as it was, and the corners outside
            // keep colour 5 either way.
            PalNumToRGB(&sd, 1, 1, 2, 2, 0);
            EXPECT_EQ(PixelAt(sd, 1, 1), c.cleared ? 0u : five);
            EXPECT_EQ(PixelAt(sd, 0, 0), five);
            EXPECT_EQ(PixelAt(sd, 3, 3), five);
            DDReleaseSurface(&sd);
        }
        DDRelease();
    }
}

// A draw target starts out in the key colour it was made with, also when
// the key changes before anything looks at it; other textures start empty.
TEST_F(SurfaceTest, NewDrawTargetsHoldTheKeyOfTheirMaking) {
    Start(kD3D32);
    DDSetTransmit(0x10, 0x20, 0x30);
    DDSURFACEDATA early, system;
    ASSERT_TRUE(DDCreateSurface(&early, 4, 3, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    ASSERT_TRUE(DDCreateSurface(&system, 4, 3, 1, 0, DTMEMORYTYPE_SYSTEM, 0, 0));
    DDSetTransmit(0x40, 0x50, 0x60);
    DDSURFACEDATA late;
    ASSERT_TRUE(DDCreateSurface(&late, 4, 3, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    // The system-memory surface starts at 0 even though it was made with the key flag, while each
    // draw target holds the key that was set when it was made.
    const struct {
        const char* name;
        DDSURFACEDATA* sd;
        std::uint32_t pixel;
    } cases[] = {
        {"made under the first key", &early, 0xFF102030u},
        {"made under the second key", &late, 0xFF405060u},
        {"system memory", &system, 0u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{3, 0}, std::pair{0, 2}, std::pair{3, 2}}) {
            EXPECT_EQ(PixelAt(*c.sd, x, y), c.pixel) << x << "," << y;
        }
        DDReleaseSurface(c.sd);
    }
}

TEST_F(SurfaceTest, PalNumToRgbValuesPerMode) {
    Palette[7] = PALETTEENTRY{0x12, 0x34, 0x56, 0};
    // Index 7 is stored as ARGB with full alpha on the device, as RGB without alpha in 32-bit
    // DirectDraw, and as the index itself in 8 bits. In 16 bits it is 18 << 11 | 52 << 5 | 22 =
    // 0x9696.
    const struct {
        const DrawMode* mode;
        std::uint32_t stored;
    } cases[] = {
        {&kD3D32, 0xFF123456u},
        {&kDD32, 0x123456u},
        {&kDD8, 7u},
        // 16-bit DirectDraw palettes hold display channel values: masked in place.
        {&kDD16, (0x12u & 31) << 11 | (0x34u & 63) << 5 | (0x56u & 31)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode->name);
        Start(*c.mode);
        EXPECT_TRUE(PalNumToRGB(&BackBuffer, 2, 2, 1, 1, 7));
        EXPECT_EQ(BackBuffer.Pixels()->Get(2, 2), c.stored);
        DDRelease();
    }
}

TEST_F(SurfaceTest, FillIsClippedToTheScreen) {
    for (const DrawMode* m : {&kDD32, &kDD8, &kD3D32}) {
        SCOPED_TRACE(m->name);
        Start(*m);
        // Entries 1 and 2 differ, so the clipped write can be told apart from the first fill.
        Palette[1] = PALETTEENTRY{1, 1, 1, 0};
        Palette[2] = PALETTEENTRY{2, 2, 2, 0};
        DDFillSurface(&BackBuffer, 1);
        // The rectangle starts at x -10 and is 700 wide, crossing both side edges, so it must be
        // clipped to the full 640x480. Every seventh row is scanned for any pixel that does not
        // hold colour 2.
        EXPECT_TRUE(PalNumToRGB(&BackBuffer, -10, 0, 700, 480, 2));
        const std::uint32_t two = PixelAt(BackBuffer, 0, 0);
        int wrong = 0;
        for (int y = 0; y < 480; y += 7)
            for (int x = 0; x < 640; ++x) wrong += PixelAt(BackBuffer, x, y) != two;
        EXPECT_EQ(wrong, 0);
        EXPECT_NE(two, 0u);
        EXPECT_FALSE(PalNumToRGB(&BackBuffer, 640, 0, 10, 10, 2)) << "wholly outside";
        DDRelease();
    }
}

TEST_F(SurfaceTest, ClearCoversExactlyTheRectangleInEveryDepth) {
    struct Case {
        DWORD fmt;
        std::uint32_t value;
    };
    // One value per depth, 8, 16 and 32 bits. Each buffer is first filled with x+1 so that a stray
    // write shows up.
    const Case cases[] = {{D3DFMT_P8, 0xA5u}, {D3DFMT_A1R5G5B5, 0x8421u}, {D3DFMT_A8R8G8B8, 0xFF102030u}};
    struct Rect {
        const char* what;
        int left, top, width, height;
    };
    const Rect rects[] = {
        // The rows below the first are the ones taken from it.
        {"cut on the left and at the bottom", -2, 1, 6, 9},
        // Whole rows lie back to back: the band is filled as one block, and
        // the rows above and below it stay.
        {"a band of whole rows", -3, 1, 20, 5},
    };
    constexpr int kWidth = 8, kHeight = 7;
    for (const Case& c : cases) {
        for (const Rect& r : rects) {
            SCOPED_TRACE(testing::Message() << c.fmt << ", " << r.what);
            DDPIXELS px;
            ASSERT_TRUE(px.Allocate(c.fmt, kWidth, kHeight));
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) px.Put(x, y, static_cast<std::uint32_t>(x + 1));
            ClearPixels(px, r.left, r.top, r.width, r.height, c.value);
            for (int y = 0; y < kHeight; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    // No x >= left test is needed because both lefts are negative. From row 1, a
                    // height of 9 runs past the 7 rows, and a height of 5 stops at row 5, leaving
                    // row 6 alone.
                    const bool inside = x < r.left + r.width && y >= r.top && y < r.top + r.height;
                    EXPECT_EQ(px.Get(x, y), inside ? c.value : static_cast<std::uint32_t>(x + 1)) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(SurfaceTest, PresentConvertsTheBackBuffer) {
    const struct {
        const DrawMode* mode;
        std::uint32_t expected;
    } cases[] = {
        {&kD3D32, 0x123456u},
        {&kDD32, 0x123456u},
        {&kDD8, 0x123456u},
        {&kD3D16Window, 0x103152u},  // 5 bits a channel, widened
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode->name);
        Start(*c.mode);
        // Entry 4 is set in both palette tables before the whole screen is written with it.
        Palette[4] = PALETTEENTRY{0x12, 0x34, 0x56, 0};
        DDPaletteColors[4] = Palette[4];
        PalNumToRGB(&BackBuffer, 0, 0, 640, 480, 4);
        // The device path presents through DDFlip and DirectDraw through DDPresent. Pixel 1000 of
        // the 640-wide frame is row 1, column 360.
        if (c.mode->bD3D) EXPECT_EQ(DDFlip(60, 0, 0), 1);
        else DDPresent();
        const platform::Frame f = platform::LastPresentedFrame();
        ASSERT_EQ(f.width, 640);
        ASSERT_EQ(f.height, 480);
        EXPECT_EQ(f.pixels[1000], c.expected);
        DDRelease();
    }
}

TEST_F(SurfaceTest, VirtualBackBufferTakesDrawsAndFlushesBack) {
    Start(kD3D32);
    DDSetVirBackBuffer(0);  // off while off: copies nothing
    EXPECT_EQ(PixelAt(BackBuffer, 0, 0), 0xFF000000u);
    DDSetVirBackBuffer(1);
    // While the virtual back buffer is on, draws aimed at BackBuffer land in VirBackBuffer, and
    // turning it off copies them back.
    DDFillRectColor(&BackBuffer, 0, 0, 2, 2, 0xFF00FF00u);
    EXPECT_EQ(PixelAt(BackBuffer, 0, 0), 0xFF000000u);
    EXPECT_EQ(PixelAt(VirBackBuffer, 0, 0), 0xFF00FF00u);
    DDSetVirBackBuffer(0);
    EXPECT_EQ(PixelAt(BackBuffer, 0, 0), 0xFF00FF00u);
}

TEST_F(SurfaceTest, EraseFromListFindsRecordsByAddress) {
    Start(kD3D32);
    cList<DDSURFACEDATA> surfaces;
    cList<SURFACETABLEENTRY> entries;
    ASSERT_TRUE(DDPushSurfaceList(surfaces, entries, 8, 8, 1, 0, 0, 0));
    // The negative position still inserts the record, here at the front, as the 4-wide front
    // shows.
    ASSERT_TRUE(DDPushSurfaceListAt(surfaces, entries, -3, 4, 4, 0, 0, 0, 0));
    EXPECT_EQ(surfaces.front().nWidth, 4);
    DDSURFACEDATA stranger;
    // Records are matched by address, so a record that is not in the list erases nothing and
    // returns 0.
    EXPECT_EQ(DDEraseSurfaceList(surfaces, entries, &stranger), 0);
    EXPECT_EQ(surfaces.size(), 2u);
    const std::size_t listed = SurfaceList.size();
    // Erasing the back record also removes its table entry and its texture from SurfaceList. The
    // remaining entry is the one pushed at the front, with nColorKey 0.
    EXPECT_EQ(DDEraseSurfaceList(surfaces, entries, &surfaces.back()), 1);
    EXPECT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.front().nColorKey, 0);
    EXPECT_EQ(SurfaceList.size(), listed - 1);
    DDReleaseSurfaceList(surfaces);
}

TEST_F(SurfaceTest, DroppedRecordLeavesTheTextureList) {
    Start(kD3D32);
    const std::size_t before = SurfaceList.size();
    {
        DDSURFACEDATA sd;
        ASSERT_TRUE(DDCreateSurface(&sd, 4, 4, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
        EXPECT_EQ(SurfaceList.size(), before + 1);
        ASSERT_TRUE(DDCreateSurface(&sd, 8, 8, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));  // again, unreleased
        EXPECT_EQ(SurfaceList.size(), before + 1);
    }
    // Leaving the scope destroys the record, which takes its texture out of SurfaceList without a
    // release call.
    EXPECT_EQ(SurfaceList.size(), before);
}

TEST_F(SurfaceTest, ColourIndexMapsNameThePaletteEntries) {
    std::vector<std::uint32_t> table(256, 0);
    // Table entry i is red i and green 8, so pixel indices 5, 200 and 9 name reds 5, 200 and 9.
    for (int i = 0; i < 256; ++i) table[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(i) << 16 | 0x0800u;
    dir.WriteHostFile("pic.bmp", Bmp8(3, 1, table, {5, 200, 9}));
    // The game palette matches the table entry for entry, except that entry 7 also holds (9,8,0)
    // and entry 9 is black. Pixel index 9 therefore maps to 7, the first entry with that colour.
    for (int i = 0; i < 256; ++i) Palette[i] = PALETTEENTRY{BYTE(i), 8, 0, 0};
    Palette[7] = PALETTEENTRY{9, 8, 0, 0};  // an earlier entry of the same colour wins
    Palette[9] = PALETTEENTRY{0, 0, 0, 0};
    for (const DrawMode* m : {&kD3D32, &kDD32}) {
        SCOPED_TRACE(m->name);
        Start(*m);
        DDSURFACEDATA sd;
        ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "pic.bmp", 0, 32, 0, 0, 0, 1, 0, 0, 0), 0);
        // The map sits on whichever record the mode made: the device record or the DirectDraw
        // record.
        const std::vector<std::uint8_t>& map = sd.lpDT ? sd.lpDT->lpColorIndex : sd.lpDD->lpColorIndex;
        ASSERT_GE(map.size(), 3u);
        EXPECT_EQ(map[0], 5);
        EXPECT_EQ(map[1], 200);
        EXPECT_EQ(map[2], 7);
        DDReleaseSurface(&sd);
        DDRelease();
    }
}

TEST_F(SurfaceTest, EightBitCopyRefusesAPictureOfAnotherSize) {
    Start(kDD8);
    dir.WriteHostFile("pic.bmp", Bmp8(4, 1, {}, {1, 2, 3, 4}));
    DDSURFACEDATA sd;
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "pic.bmp", 0, 8, 0, 0, 0, 0, 0, 0, 0), 0);
    dir.WriteHostFile("pic.bmp", Bmp8(8, 1, {}, {9, 9, 9, 9, 9, 9, 9, 9}));
    // The 4-wide 8-bit surface is reloaded from an 8-wide file. The call returns true but copies
    // nothing, so texel 0 keeps index 1.
    EXPECT_TRUE(DDReloadBitmap(&sd, 8));
    EXPECT_EQ(sd.Pixels()->Get(0, 0), 1u) << "nothing copied";
    int large = -1;
    // A readable file returns 1 and sets the flag when the picture is larger than the given size.
    // 8x1 is wider than 4x4 but equal to 8x1. A missing file returns 0.
    EXPECT_EQ(DDBitmapTooLarge(&large, "pic.bmp", 4, 4), 1);
    EXPECT_EQ(large, 1);
    EXPECT_EQ(DDBitmapTooLarge(&large, "pic.bmp", 8, 1), 1);
    EXPECT_EQ(large, 0);
    EXPECT_EQ(DDBitmapTooLarge(&large, "missing.bmp", 8, 1), 0);
    DDReleaseSurface(&sd);
}

TEST_F(SurfaceTest, PngContentWithBmpNameFailsInBothPaths) {
    // The bytes begin the way a PNG file does. Both paths refuse it with code 8, and
    // DDSurfaceErrorMessage(8) returns false.
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    dir.WriteHostFile("pic.bmp", std::string(reinterpret_cast<const char*>(png), sizeof png));
    for (const DrawMode* m : {&kD3D32, &kDD32}) {
        SCOPED_TRACE(m->name);
        Start(*m);
        DDSURFACEDATA sd;
        EXPECT_EQ(DDCreateSurfaceFromFile(&sd, "pic.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 8);
        EXPECT_FALSE(DDSurfaceErrorMessage(8));
        DDReleaseSurface(&sd);
        DDRelease();
    }
}

TEST_F(SurfaceTest, TransparentColourFromThePalettePicture) {
    std::vector<std::uint32_t> table(256, 0);
    // Index 3 is green and index 0 is blue, and the first pixel uses index 3. It becomes the key
    // in each mode's form: index 3 in 8 bits, 0x00FF00 in 32 bits, and in 16 bits 63 << 5 =
    // 0x07E0.
    table[3] = 0x00FF00;
    table[0] = 0x0000FF;
    dir.WriteHostFile("pal.bmp", Bmp8(2, 1, table, {3, 0}));
    const struct {
        const DrawMode* mode;
        DWORD transmit;
    } cases[] = {{&kDD8, 3}, {&kDD32, 0x00FF00}, {&kDD16, 0x07E0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode->name);
        Start(*c.mode);
        EXPECT_EQ(SetTrans("pal.bmp"), 1);
        EXPECT_EQ(dwTransmit, c.transmit);
        DDRelease();
    }
    Start(kD3D32);
    EXPECT_EQ(SetTrans("pal.bmp"), 1);
    // The device path keeps the key as ARGB with full alpha.
    EXPECT_EQ(lpDTCon->argbTransmit, 0xFF00FF00u);
    EXPECT_EQ(SetTrans("missing.bmp"), 0);
    PALETTEENTRY pal[256] = {};
    // Loading a palette from the same file copies its colour table, so entry 3 is green and entry
    // 0 is blue.
    EXPECT_TRUE(DDLoadPaletteFromFile(pal, "pal.bmp", 0));
    EXPECT_EQ(pal[3].peGreen, 255);
    EXPECT_EQ(pal[0].peBlue, 255);
}

TEST_F(SurfaceTest, SmallPalettePicturesFillWhatTheyHave) {
    // A colour table of two entries and a picture of four pixels: the rest
    // of the palette is left as it was, nothing is read beyond the file.
    ByteBuilder b;
    // The header describes a 2x1 8-bit picture with a 4-byte image and 2 colours used, with pixel
    // data starting right after the two table entries.
    b.U8('B').U8('M').U32(54 + 8 + 4).U32(0).U32(54 + 8);
    b.U32(40).I32(2).I32(1).I16(1).I16(8).U32(0).U32(4).I32(0).I32(0).U32(2).U32(0);
    // The second table entry is stored as bytes 06 05 04, giving red 4. The single row is index 1
    // followed by padding.
    b.U32(0x00010203).U32(0x00040506).U8(1).U8(0).U8(0).U8(0);
    dir.WriteHostFile("short.bmp", b.Str());
    dir.WriteHostFile("rgb.bmp", Bmp24(2, 2, {0x111111, 0x222222, 0x333333, 0x444444}));
    Start(kD3D32);
    PALETTEENTRY pal[256];
    for (auto& e : pal) e = PALETTEENTRY{9, 9, 9, 9};
    EXPECT_TRUE(DDLoadPaletteFromFile(pal, "short.bmp", 0));
    EXPECT_EQ(pal[1].peRed, 4);
    EXPECT_EQ(pal[2].peRed, 0) << "entries the table lacks are black";
    for (auto& e : pal) e = PALETTEENTRY{9, 9, 9, 9};
    EXPECT_TRUE(DDLoadPaletteFromFile(pal, "rgb.bmp", 0));
    EXPECT_EQ(pal[3].peRed, 9) << "a picture that does not reach the swatch rows gives no colour";
}

TEST_F(SurfaceTest, SixteenBitDirectDrawPicturesKeepKeyAndDodgeIt) {
    Start(kDD16);
    lpDDCon->rgbTransmit_16[0] = 250;  // key colour (250, 0, 250)
    lpDDCon->rgbTransmit_16[2] = 250;
    dwTransmit = 0xF81F;
    // The key colour becomes the key value; full magenta converts onto the
    // key value too and must move off it.
    dir.WriteHostFile("p.bmp", Bmp24(3, 1, {0xFA00FA, 0xFF00FF, 0x00FF00}));
    DDSURFACEDATA sd;
    ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "p.bmp", 1, 16, 0, 0, 0, 0, 0, 0, 0), 0);
    // (250,0,250) reduces to 31,0,31 = 0xF81F, the key. Full magenta reduces to the same value and
    // is moved one step to 0xF81E. Green becomes 0x07E0.
    EXPECT_EQ(sd.Pixels()->Get(0, 0), 0xF81Fu);
    EXPECT_EQ(sd.Pixels()->Get(1, 0), 0xF81Eu);
    EXPECT_EQ(sd.Pixels()->Get(2, 0), 0x07E0u);
    DDReleaseSurface(&sd);
}

// A 4-bit BMP with a 16-entry colour table and the given indices.
std::string Bmp4(int w, int h, const std::vector<std::uint32_t>& table, const std::vector<std::uint8_t>& idx) {
    // 4-bit rows pack two pixels to a byte and pad to four bytes, so width 5 needs 3 bytes, padded
    // to 4.
    const int stride = ((w + 1) / 2 + 3) / 4 * 4;
    ByteBuilder b;
    // The size and offset count the 54 header bytes plus 64 bytes of table, which is 16 entries of
    // 4 bytes each.
    b.U8('B').U8('M').U32(54 + 64 + stride * h).U32(0).U32(54 + 64);
    b.U32(40).I32(w).I32(h).I16(1).I16(4).U32(0).U32(stride * h).I32(0).I32(0).U32(16).U32(0);
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t p = i < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(i)] : 0;
        // Each table entry is written as blue, green, red, then zero.
        b.U8(p & 255).U8((p >> 8) & 255).U8((p >> 16) & 255).U8(0);
    }
    // Rows go out bottom-up. The high nibble holds the left pixel, and columns past the width are
    // written as 0.
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < stride * 2; x += 2) {
            auto at = [&](int c) { return c < w ? idx[static_cast<std::size_t>(y) * w + c] : 0; };
            b.U8(static_cast<std::uint8_t>(at(x) << 4 | at(x + 1)));
        }
    }
    return b.Str();
}

// A picture with a palette loads into the same texels as the same picture
// in colour, its key colour as a hole, and its opacity is noted as a look
// over the whole texture notes it: with and without key pixels, as 8 and 4
// bits, in 32- and 16-bit textures, and in a texture wider and taller than
// the picture.
TEST_F(SurfaceTest, PicturesWithAPaletteLoadAsTheSamePictureInColour) {
    // The key colour in one entry, and in many (as unused entries often are).
    const std::vector<std::uint32_t> oneKey = {0xFF00FF, 0x102030, 0xFFFFFF, 0x000000, 0x8090A0};
    std::vector<std::uint32_t> manyKeys = oneKey;
    // Entries 5 to 11 are all the key colour, so index 9 is a key entry.
    manyKeys.resize(12, 0xFF00FF);
    const struct {
        const char* name;
        const std::vector<std::uint32_t>& table;
        std::vector<std::uint8_t> idx;
        bool opaque;
    } pictures[] = {
        {"with key pixels", oneKey, {1, 0, 2, 3, 4, 0, 2, 1, 3, 3, 4, 1, 0, 0, 2}, false},
        {"without", oneKey, {1, 4, 2, 3, 4, 1, 2, 1, 3, 3, 4, 1, 2, 2, 2}, true},
        {"many key entries, one used", manyKeys, {1, 9, 2, 3, 4, 1, 2, 1, 3, 3, 4, 1, 2, 2, 2}, false},
        {"many key entries, none used", manyKeys, {1, 4, 2, 3, 4, 1, 2, 1, 3, 3, 4, 1, 2, 2, 2}, true},
    };
    constexpr int kW = 5, kH = 3;
    const struct {
        const DrawMode* mode;
        int pow2;
    } modes[] = {{&kD3D32, 0}, {&kD3D32, 1}, {&kD3D16Window, 0}};
    for (const auto& m : modes) {
        Start(*m.mode);
        lpDTCon->bPow2 = m.pow2;
        // The key is magenta for both the 32-bit and the 16-bit conversions.
        DDSetTransmit(255, 0, 255);
        lpDTCon->rgbTransmit_16[0] = 255;
        lpDTCon->rgbTransmit_16[2] = 255;
        for (const auto& p : pictures) {
            SCOPED_TRACE(std::string(m.mode->name) + (m.pow2 ? " powers of two, " : ", ") + p.name);
            std::vector<std::uint32_t> rgb;
            // The colour picture spells out the same indices through the table, so both pictures
            // must load into the same texels.
            for (std::uint8_t i : p.idx) rgb.push_back(p.table[i]);
            dir.WriteHostFile("colour.bmp", Bmp24(kW, kH, rgb));
            dir.WriteHostFile("p8.bmp", Bmp8(kW, kH, p.table, p.idx));
            dir.WriteHostFile("p4.bmp", Bmp4(kW, kH, p.table, p.idx));
            DDSURFACEDATA colour;
            ASSERT_EQ(DDCreateSurfaceFromFile(&colour, "colour.bmp", 1, m.mode->bpp, 0, 0, 0, 0, 0, 0, 0), 0);
            for (const char* file : {"p8.bmp", "p4.bmp"}) {
                SCOPED_TRACE(file);
                DDSURFACEDATA pic;
                ASSERT_EQ(DDCreateSurfaceFromFile(&pic, file, 1, m.mode->bpp, 0, 0, 0, 0, 0, 0, 0), 0);
                DDPIXELS& px = *pic.Pixels();
                ASSERT_EQ(px.nWidth, colour.Pixels()->nWidth);
                ASSERT_EQ(px.nHeight, colour.Pixels()->nHeight);
                // The whole texel buffers are compared, including the padding of textures larger
                // than the picture.
                EXPECT_EQ(px.bits, colour.Pixels()->bits);
                if (!p.opaque) EXPECT_EQ(px.Get(1, 0), 0u) << "the key colour is a hole";
                else EXPECT_NE(px.Get(1, 0), 0u);
                const bool opaque = px.bOpaque, alphaCut = px.bAlphaCut;
                EXPECT_EQ(opaque, colour.Pixels()->bOpaque);
                EXPECT_EQ(alphaCut, colour.Pixels()->bAlphaCut);
                const bool whole = px.nWidth == kW && px.nHeight == kH;
                const bool noted = m.mode->bpp == 32;
                // Opacity is only noted in 32-bit textures. Only a texture exactly 5x3 with no key
                // pixels counts as opaque, so under powers of two the 8x4 texture's padding keeps
                // it from being opaque.
                EXPECT_EQ(opaque, noted && whole && p.opaque);
                EXPECT_EQ(alphaCut, noted);
                // A fresh look over every texel must agree with the flags that the loader set.
                px.NoteOpacity();
                EXPECT_EQ(px.bOpaque, opaque) << "the same as a look over every texel";
                EXPECT_EQ(px.bAlphaCut, alphaCut);
                DDReleaseSurface(&pic);
            }
            DDReleaseSurface(&colour);
        }
        DDRelease();
    }
}

}  // namespace
