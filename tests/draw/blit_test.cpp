/*
 * Exercises the drawing layer through the DrawTest fixture. Each case starts a draw mode with
 * Start, makes surfaces directly or from bitmaps written into the test directory, draws, reads
 * pixels back, and ends with DDRelease. DDClipBlt is checked on the rectangles alone. DDBlt and
 * DDBltStretch run across the 32-, 16- and 8-bit DirectDraw and Direct3D modes for column
 * placement, colour keys, mirrored sheets that read another surface's pixels through lpShareSD,
 * alpha classes and texture-stage operations. DDSameSizeBlits is held to the exact results and
 * bytes DDBlt gives for the same calls; smaller cases cover fills, the fatal-close guard, circles
 * and debug text.
 */
#include <vector>

#include "draw/blit.h"
#include "draw/primitives.h"
#include "draw_fixture.h"

namespace {

// A picture whose pixel colour names its column (never black).
std::vector<std::uint32_t> ColumnCoded(int w, int h) {
    // Pixel (x, y) sits at y*w+x. The red 1 keeps every colour from being black, so column 5 is
    // 0x010005.
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            rgb[static_cast<std::size_t>(y) * w + x] = 0x010000u | static_cast<std::uint32_t>(x);
    }
    return rgb;
}

// x, y, w, h of a rectangle; a negative source width or height mirrors.
struct Box {
    int x, y, w, h;
};
struct BlitBoxes {
    Box dest, src;
};
struct ClipCase {
    const char* name;
    const DrawMode* mode;
    struct {
        int w, h;
    } picture;
    BlitBoxes asked;
    int result;
    // Compared only when result is 1; the cases that expect 0 leave it zero.
    BlitBoxes clipped = {};  // when result is 1
};

class ClipTest : public DrawTest {};

// The cut widths show a 640 by 480 screen. In the first case the dest starts at -30, so 30 columns
// are lost: the source starts at 30 and 640 columns remain. In the edge case, 620+32 is cut to 20
// columns and 470+32 to 10 rows.
TEST_F(ClipTest, ClipsBothRectangles) {
    // A scaled dest of 64 over a 32-wide source is 2 to 1, so 10 lost dest columns are 5 source
    // columns: dest 54, source 5 and 27. A mirror reading leftwards from 32 over a 20-wide picture
    // keeps only columns below 20. The source becomes 20 and -20, and the dest shrinks from 64 to
    // 40 at the same ratio.
    const ClipCase cases[] = {
        {.name = "1000-wide picture at x=-30",
         .mode = &kDD32,
         .picture = {1000, 32},
         .asked = {.dest = {-30, 0, 1000, 32}, .src = {0, 0, 1000, 32}},
         .result = 1,
         .clipped = {.dest = {0, 0, 640, 32}, .src = {30, 0, 640, 32}}},
        {.name = "zero width",
         .mode = &kDD32,
         .picture = {32, 32},
         .asked = {.dest = {0, 0, 0, 32}, .src = {0, 0, 0, 32}},
         .result = 0},
        {.name = "negative source left leaves the destination",
         .mode = &kDD32,
         .picture = {32, 32},
         .asked = {.dest = {100, 50, 32, 32}, .src = {-10, 0, 32, 32}},
         .result = 1,
         .clipped = {.dest = {100, 50, 22, 32}, .src = {0, 0, 22, 32}}},
        {.name = "right and bottom edges",
         .mode = &kDD32,
         .picture = {64, 64},
         .asked = {.dest = {620, 470, 32, 32}, .src = {0, 0, 32, 32}},
         .result = 1,
         .clipped = {.dest = {620, 470, 20, 10}, .src = {0, 0, 20, 10}}},
        {.name = "wholly outside",
         .mode = &kDD32,
         .picture = {32, 32},
         .asked = {.dest = {700, 0, 32, 32}, .src = {0, 0, 32, 32}},
         .result = 0},
        {.name = "scaled, cut on the left in proportion",
         .mode = &kDD32,
         .picture = {32, 32},
         .asked = {.dest = {-10, 0, 64, 64}, .src = {0, 0, 32, 32}},
         .result = 1,
         .clipped = {.dest = {0, 0, 54, 64}, .src = {5, 0, 27, 32}}},
        {.name = "scaled mirror inside the source",
         .mode = &kD3D32,
         .picture = {32, 32},
         .asked = {.dest = {0, 0, 64, 32}, .src = {32, 0, -32, 32}},
         .result = 1,
         .clipped = {.dest = {0, 0, 64, 32}, .src = {32, 0, -32, 32}}},
        {.name = "scaled mirror beyond the source keeps its sign",
         .mode = &kD3D32,
         .picture = {20, 32},
         .asked = {.dest = {0, 0, 64, 32}, .src = {32, 0, -32, 32}},
         .result = 1,
         .clipped = {.dest = {0, 0, 40, 32}, .src = {20, 0, -20, 32}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(*c.mode);
        DDSURFACEDATA src;
        src.nWidth = c.picture.w;
        src.nHeight = c.picture.h;
        // DDClipBlt rewrites the eight values in place through the pointers, so copies are passed
        // and the asked case stays intact.
        Box d = c.asked.dest, s = c.asked.src;
        EXPECT_EQ(DDClipBlt(&BackBuffer, &d.x, &d.y, &d.w, &d.h, &src, &s.x, &s.y, &s.w, &s.h), c.result);
        if (c.result) {
            const Box& wd = c.clipped.dest;
            const Box& ws = c.clipped.src;
            EXPECT_EQ((std::vector<int>{d.x, d.y, d.w, d.h, s.x, s.y, s.w, s.h}),
                      (std::vector<int>{wd.x, wd.y, wd.w, wd.h, ws.x, ws.y, ws.w, ws.h}));
        }
        // Each case starts and releases its own mode.
        DDRelease();
    }
}

class BlitTest : public DrawTest {};

// Channel bits every mode keeps of a colour: 16-bit modes hold the top five
// bits of each channel, 8-bit mode holds the index.
std::uint32_t KeptBits(const DrawMode& m) { return m.bpp == 8 ? 0xFFu : m.bpp == 16 ? 0xF8F8F8u : 0xFFFFFFu; }

// The modes that the per-mode loops below walk through.
const DrawMode* const kAllModes[] = {&kD3D32, &kD3D16Window, &kD3D16Full, &kDD32, &kDD16, &kDD8};

TEST_F(BlitTest, WidePictureAtMinus30DrawsColumns30To669) {
    // The palette's red never drops to zero (i%31+1). The indices run from 1 to 251 and vary by
    // column; both rows are equal, since i%1000 repeats the first row.
    std::vector<std::uint32_t> table(256);
    for (int i = 0; i < 256; ++i)
        table[static_cast<std::size_t>(i)] = 0x080000u * (i % 31 + 1) + 0x0800u * (i % 29) + 0x08u * (i % 23);
    std::vector<std::uint8_t> idx(2000);
    for (int i = 0; i < 2000; ++i)
        idx[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(1 + (i % 1000) * 7 % 251);
    dir.WriteHostFile("wide.bmp", Bmp8(1000, 2, table, idx));
    for (const DrawMode* m : kAllModes) {
        SCOPED_TRACE(m->name);
        Start(*m);
        DDSURFACEDATA pic;
        ASSERT_EQ(DDCreateSurfaceFromFile(&pic, "wide.bmp", 0, m->bpp, 0, 0, 0, 0, 0, 0, 0), 0);
        // Rows 0 to 2 are filled with index 0, so row 2, below the two-row picture, can be checked
        // untouched.
        PalNumToRGB(&BackBuffer, 0, 0, 640, 3, 0);
        const std::uint32_t below = PixelAt(BackBuffer, 0, 2);
        // At dest x -30 with width 1000, screen column x shows picture column 30+x for x from 0 to
        // 639.
        EXPECT_EQ(DDBlt(&BackBuffer, -30, 0, 1000, 2, &pic, 0, 0, 0), 1);
        const std::uint32_t bits = KeptBits(*m);
        int wrong = 0;
        // Pixels are compared only in the bits the mode keeps, so 16-bit rounding is not counted
        // as a miss.
        for (int x = 0; x < 640; ++x) wrong += (PixelAt(BackBuffer, x, 1) & bits) != (PixelAt(pic, 30 + x, 1) & bits);
        EXPECT_EQ(wrong, 0);
        // Screen column 0 must differ from picture column 0, so a blit that ignored the cut would
        // fail here.
        EXPECT_NE(PixelAt(BackBuffer, 0, 1) & bits, PixelAt(pic, 0, 1) & bits);
        EXPECT_EQ(PixelAt(BackBuffer, 0, 2), below) << "nothing below the picture";
        DDReleaseSurface(&pic);
        DDRelease();
    }
}

TEST_F(BlitTest, DirectDrawKeyIsTheSourceKeyOfKeyedSurfaces) {
    const struct {
        const DrawMode* mode;
        int surfaceKey;
        int flags;
        bool keyShows;
    } cases[] = {
        {&kDD32, 1, 0, true}, {&kDD32, 1, 1, false}, {&kDD32, 0, 1, true},
        {&kDD8, 1, 0, true},  {&kDD8, 1, 1, false},  {&kDD16, 1, 1, false},
    };
    // Pixel 0 is colour 2, the key in force at creation; pixel 1 is colour 3, the key set
    // afterwards. With a keyed surface and flags 1 the key pixel is skipped and colour 1 stays.
    // Flags 0 or an unkeyed surface draw it. Pixel 1 is drawn in each case, which shows that the
    // later dwTransmit is not the surface's key.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode->name) + " key " + std::to_string(c.surfaceKey) + " flags " +
                     std::to_string(c.flags));
        Start(*c.mode);
        Palette[1] = PALETTEENTRY{1, 1, 1, 0};
        Palette[2] = PALETTEENTRY{2, 2, 2, 0};
        Palette[3] = PALETTEENTRY{3, 3, 3, 0};
        dwTransmit = DDPalNumToPixel(2);  // the key a surface takes at its creation
        DDSURFACEDATA pic;
        ASSERT_TRUE(DDCreateSurface(&pic, 2, 1, c.surfaceKey, 0, 0, 0, 0));
        dwTransmit = DDPalNumToPixel(3);  // later changes do not reach it
        PalNumToRGB(&pic, 0, 0, 1, 1, 2);
        PalNumToRGB(&pic, 1, 0, 1, 1, 3);
        PalNumToRGB(&BackBuffer, 0, 0, 2, 1, 1);
        EXPECT_EQ(DDBlt(&BackBuffer, 0, 0, 2, 1, &pic, 0, 0, c.flags), 1);
        EXPECT_EQ(BackBuffer.Pixels()->Get(0, 0), DDPalNumToPixel(c.keyShows ? 2 : 1));
        EXPECT_EQ(BackBuffer.Pixels()->Get(1, 0), DDPalNumToPixel(3));
        DDReleaseSurface(&pic);
        DDRelease();
    }
}

TEST_F(BlitTest, EightBitPictureCopiesIndices) {
    Start(kDD8);
    std::vector<std::uint8_t> idx(300);
    for (int x = 0; x < 300; ++x) idx[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(x % 251);
    dir.WriteHostFile("p8.bmp", Bmp8(300, 1, {}, idx));
    // Index 5 is the key; the blit below passes flags 1, so it is skipped.
    dwTransmit = 5;
    DDSURFACEDATA pic;
    ASSERT_EQ(DDCreateSurfaceFromFile(&pic, "p8.bmp", 1, 8, 0, 0, 0, 0, 0, 0, 0), 0);
    PalNumToRGB(&BackBuffer, 0, 0, 640, 1, 9);
    // Drawn at -10, screen x shows index (x+10)%251. x 0 gives 10; x 246 gives 256%251 = 5, the
    // key, which leaves the fill 9; x 247 gives 6. The 300-wide picture ends at screen 290.
    EXPECT_EQ(DDBlt(&BackBuffer, -10, 0, 300, 1, &pic, 0, 0, 1), 1);
    EXPECT_EQ(PixelAt(BackBuffer, 0, 0), 10u);
    EXPECT_EQ(PixelAt(BackBuffer, 246, 0), 9u) << "index 5 is the key and leaves the fill";
    EXPECT_EQ(PixelAt(BackBuffer, 247, 0), 6u);
    EXPECT_EQ(PixelAt(BackBuffer, 290, 0), 9u) << "nothing beyond the picture";
}

TEST_F(BlitTest, ZeroWidthDrawsNothing) {
    for (const DrawMode* m : {&kD3D32, &kDD32, &kDD8}) {
        SCOPED_TRACE(m->name);
        Start(*m);
        DDSURFACEDATA pic;
        ASSERT_TRUE(DDCreateSurface(&pic, 8, 8, 0, 0, 0, 0, 0));
        // A zero-width blit returns 0 in each mode tried.
        EXPECT_EQ(DDBlt(&BackBuffer, 0, 0, 0, 8, &pic, 0, 0, 0), 0);
        DDReleaseSurface(&pic);
        DDRelease();
    }
}

TEST_F(BlitTest, MirroredCellDrawsTheSharedSheetReversed) {
    Start(kD3D32);
    dir.WriteHostFile("sheet.bmp", Bmp24(64, 2, ColumnCoded(64, 2)));
    DDSURFACEDATA sheet, mirrored;
    ASSERT_EQ(DDCreateSurfaceFromFile(&sheet, "sheet.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
    // mirrored is loaded from the same file with the extra arguments 1 and 32, then pointed at
    // sheet through lpShareSD so that its draws read sheet's pixels.
    ASSERT_EQ(DDCreateSurfaceFromFile(&mirrored, "sheet.bmp", 1, 32, 0, 0, 1, 0, 32, 0, 0), 0);
    mirrored.lpShareSD = &sheet;

    struct WrapCase {
        int sx, sw, osx, osw;
    } wraps[] = {{64, 32, 96, -32}, {70, 16, 90, -16}, {0, 64, 0, 64}};
    for (const auto& c : wraps) {
        int sx = c.sx, sy = 0, sw = c.sw, sh = 2;
        DDWrapMirror(&mirrored, &sx, &sy, &sw, &sh);
        EXPECT_EQ(sx, c.osx);
        EXPECT_EQ(sw, c.osw);
        EXPECT_EQ(sh, 2);
    }
    // Cell 1 (columns 32 to 63) is drawn reversed: screen x shows column 63-x, with full alpha
    // added.
    EXPECT_EQ(DDBlt(&BackBuffer, 0, 0, 32, 2, &mirrored, 32, 0, 1), 1);
    for (int x = 0; x < 32; ++x) EXPECT_EQ(PixelAt(BackBuffer, x, 0), 0xFF010000u | (63u - x)) << x;
    DDReleaseSurface(&mirrored);
    EXPECT_EQ(sheet.nWidth, 64);
    EXPECT_NE(sheet.Pixels(), nullptr) << "releasing the sharing record keeps the sheet";
    DDReleaseSurface(&sheet);
}

// Cells of a mirrored sheet land where the mirrored read of the shared
// sheet puts them, through every same-size entry, whether the blit reads
// inside one cell or not and whether it is cut or not; a texel written
// into the sheet shows in the next mirrored draw.
TEST_F(BlitTest, MirroredCellsLandWhereTheMirroredReadPutsThem) {
    struct Blit {
        const char* name;
        int x, y, w, h, sx, sy;
    };
    const Blit blits[] = {
        {"a whole cell", 100, 50, 32, 24, 32, 0},         {"part of a cell", 200, 60, 20, 10, 37, 9},
        {"across two cells", 300, 70, 30, 8, 40, 0},      {"wider than a cell", 20, 300, 64, 24, 0, 0},
        {"cut on the left", -5, 80, 32, 24, 0, 0},        {"cut at the bottom", 400, 470, 32, 24, 64, 0},
        {"the last whole cell", 500, 90, 32, 24, 64, 0},  {"the cut cell past it", 560, 100, 4, 24, 96, 0},
        {"rows past the sheet", 120, 200, 32, 20, 0, 10},
    };
    // Every seventh texel is magenta, the key that DDSetTransmit sets below; the others vary with
    // their index.
    constexpr int kSheetW = 100, kSheetH = 24;
    std::vector<std::uint32_t> rgb(kSheetW * kSheetH);
    for (int i = 0; i < kSheetW * kSheetH; ++i) {
        rgb[static_cast<std::size_t>(i)] =
            i % 7 == 0 ? 0xFF00FFu : 0x203040u + static_cast<std::uint32_t>(i) * 0x010307u % 0xFFFFFFu;
    }
    dir.WriteHostFile("sheet.bmp", Bmp24(kSheetW, kSheetH, rgb));
    for (const DrawMode* m : {&kD3D32, &kD3D16Window}) {
        for (const int flags : {0, 1}) {
            SCOPED_TRACE(std::string(m->name) + " flags " + std::to_string(flags));
            Start(*m);
            DDSetTransmit(255, 0, 255);
            DDSURFACEDATA sheet, mirrored;
            ASSERT_EQ(DDCreateSurfaceFromFile(&sheet, "sheet.bmp", 1, m->bpp, 0, 0, 0, 0, 0, 0, 0), 0);
            ASSERT_EQ(DDCreateSurfaceFromFile(&mirrored, "sheet.bmp", 1, m->bpp, 0, 0, 1, 0, 32, 0, 0), 0);
            mirrored.lpShareSD = &sheet;
            // Copies the back buffer's bytes so that two draws can be compared exactly.
            auto frame = [] {
                return std::vector<std::uint8_t>(BackBuffer.Pixels()->bits.begin(), BackBuffer.Pixels()->bits.end());
            };
            // Round 1 writes texel (33,0) into sheet only. Draws through mirrored must still match
            // the expected frame, so they read sheet's current pixels.
            for (const int round : {0, 1}) {
                if (round == 1) sheet.Pixels()->Put(33, 0, FromArgb(sheet.Pixels()->fmt, 0xFF123456u));
                for (const Blit& b : blits) {
                    SCOPED_TRACE(std::string(b.name) + (round ? ", after a write" : ""));
                    // The mirrored read itself: the wrapped source read leftwards from the sheet.
                    PalNumToRGB(&BackBuffer, 0, 0, 640, 480, 3);
                    int sx = b.sx, sy = b.sy, sw = b.w, sh = b.h;
                    DDWrapMirror(&mirrored, &sx, &sy, &sw, &sh);
                    // Both the expected result and the expected frame come from DDBltStretch on
                    // sheet with the wrapped rectangle.
                    const int expectedResult =
                        DDBltStretch(&BackBuffer, b.x, b.y, b.w, b.h, &sheet, sx, sy, sw, sh, flags);
                    const std::vector<std::uint8_t> expected = frame();
                    // DDBlt and a DDSameSizeBlits session on mirrored must each match that frame,
                    // starting from the same fill.
                    for (const bool session : {false, true}) {
                        PalNumToRGB(&BackBuffer, 0, 0, 640, 480, 3);
                        DDSameSizeBlits blitter(&BackBuffer, flags);
                        const int result = session
                                               ? blitter.Blt(b.x, b.y, b.w, b.h, &mirrored, b.sx, b.sy)
                                               : DDBlt(&BackBuffer, b.x, b.y, b.w, b.h, &mirrored, b.sx, b.sy, flags);
                        EXPECT_EQ(result, expectedResult) << (session ? "same-size blits" : "DDBlt");
                        EXPECT_TRUE(frame() == expected) << (session ? "same-size blits" : "DDBlt");
                    }
                }
            }
            // The texel written at column 33 is the second cell's second
            // column: its cell turned round shows it second from the right.
            PalNumToRGB(&BackBuffer, 0, 0, 640, 480, 3);
            EXPECT_EQ(DDBlt(&BackBuffer, 10, 10, 32, 24, &mirrored, 32, 0, 1), 1);
            EXPECT_EQ(PixelAt(BackBuffer, 10 + 30, 10) & KeptBits(*m), 0x123456u & KeptBits(*m));
            DDReleaseSurface(&mirrored);
            DDReleaseSurface(&sheet);
            DDRelease();
        }
    }
}

// Loading with 32 in that argument position reverses each 32-wide cell in the stored pixels.
TEST_F(BlitTest, LoadedMirrorSheetsAreReversedPerCell) {
    for (const DrawMode* m : {&kD3D32, &kDD32}) {
        SCOPED_TRACE(m->name);
        Start(*m);
        dir.WriteHostFile("sheet.bmp", Bmp24(64, 1, ColumnCoded(64, 1)));
        DDSURFACEDATA sheet;
        ASSERT_EQ(DDCreateSurfaceFromFile(&sheet, "sheet.bmp", 1, 32, 0, 0, 0, 0, 32, 0, 0), 0);
        for (int x : {0, 31, 32, 63}) {
            // Column x holds column (x/32+1)*32 - x%32 - 1: 0 holds 31, 31 holds 0, 32 holds 63,
            // 63 holds 32.
            const std::uint32_t want = 0x010000u | static_cast<std::uint32_t>((x / 32 + 1) * 32 - x % 32 - 1);
            EXPECT_EQ(PixelAt(sheet, x, 0) & 0xFFFFFF, want) << x;
        }
        DDReleaseSurface(&sheet);
        DDRelease();
    }
}

// A keyed picture drawn with flags 0 shows its transparent texels as the
// target's idea of transparent; with flags 1 they leave the target alone.
TEST_F(BlitTest, KeyedPictureWithFlags0OnRenderTargetAndBackBuffer) {
    struct Case {
        const char* name;
        bool onBackBuffer;
        int flags;
        std::uint32_t keyPixel;
    };
    // The key texel drawn with flags 0 becomes 0x00000000 on the render target but opaque magenta
    // on the back buffer. Flags 1 leaves the green fill on both. The red texel is drawn in every
    // case, and column 2, past the picture, stays green.
    const Case cases[] = {
        {"render target, flags 0", false, 0, 0x00000000u},
        {"back buffer, flags 0", true, 0, 0xFFFF00FFu},
        {"render target, flags 1", false, 1, 0xFF00FF00u},
        {"back buffer, flags 1", true, 1, 0xFF00FF00u},
    };
    Start(kD3D32);
    DDSetTransmit(255, 0, 255);
    // Texel 0 is magenta, the key set just above; texel 1 is red.
    dir.WriteHostFile("keyed.bmp", Bmp24(2, 1, {0xFF00FF, 0xFF0000}));
    DDSURFACEDATA pic, target;
    ASSERT_EQ(DDCreateSurfaceFromFile(&pic, "keyed.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
    ASSERT_TRUE(DDCreateSurface(&target, 4, 1, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DDSURFACEDATA* dst = c.onBackBuffer ? &BackBuffer : &target;
        DDFillRectColor(dst, 0, 0, 4, 1, 0xFF00FF00u);
        EXPECT_EQ(DDBlt(dst, 0, 0, 2, 1, &pic, 0, 0, c.flags), 1);
        EXPECT_EQ(PixelAt(*dst, 0, 0), c.keyPixel);
        EXPECT_EQ(PixelAt(*dst, 1, 0), 0xFFFF0000u);
        EXPECT_EQ(PixelAt(*dst, 2, 0), 0xFF00FF00u);
    }
    DDReleaseSurface(&pic);
    DDReleaseSurface(&target);
}

TEST_F(BlitTest, SixteenBitTexturesKeepTheirKeyBit) {
    Start(kD3D16Window);
    // The 16-bit key is set directly in the device context's channels.
    lpDTCon->rgbTransmit_16[0] = 255;  // blue
    lpDTCon->rgbTransmit_16[2] = 255;  // red
    dir.WriteHostFile("keyed.bmp", Bmp24(2, 1, {0xFF00FF, 0xFF0000}));
    DDSURFACEDATA pic, target;
    ASSERT_EQ(DDCreateSurfaceFromFile(&pic, "keyed.bmp", 1, 16, 0, 0, 0, 0, 0, 0, 0), 0);
    // The key texel is stored as 0 and the red one as 0xFC00. With flags 1, the 0 texel leaves the
    // target's green fill (read back as 0x83E0), and the red one is copied.
    EXPECT_EQ(pic.Pixels()->Get(0, 0), 0u);
    EXPECT_EQ(pic.Pixels()->Get(1, 0), 0xFC00u);
    ASSERT_TRUE(DDCreateSurface(&target, 2, 1, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    DDFillRectColor(&target, 0, 0, 2, 1, 0xFF00FF00u);
    EXPECT_EQ(DDBlt(&target, 0, 0, 2, 1, &pic, 0, 0, 1), 1);
    EXPECT_EQ(target.Pixels()->Get(0, 0), 0x83E0u);
    EXPECT_EQ(target.Pixels()->Get(1, 0), 0xFC00u);
    DDReleaseSurface(&pic);
    DDReleaseSurface(&target);
}

TEST_F(BlitTest, FullScreen16BitProcessorCopyWidensGreen) {
    Start(kD3D16Full);
    DDSURFACEDATA sys;
    ASSERT_TRUE(DDCreateSurface(&sys, 2, 1, 1, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
    sys.Pixels()->Put(0, 0, 0x83E0u);  // opaque green
    sys.Pixels()->Put(1, 0, 0x03E0u);  // green without the key bits: transparent
    PalNumToRGB(&BackBuffer, 0, 0, 2, 1, 0);
    BackBuffer.Pixels()->Put(1, 0, 0x1234u);
    EXPECT_EQ(DDBlt(&BackBuffer, 0, 0, 2, 1, &sys, 0, 0, 1), 1);
    EXPECT_EQ(BackBuffer.Pixels()->Get(0, 0), 0x07C0u);
    EXPECT_EQ(BackBuffer.Pixels()->Get(1, 0), 0x1234u);
    DDReleaseSurface(&sys);
}

TEST_F(BlitTest, ProcessorCopyNeverReadsOutsideTheSource) {
    Start(kD3D32);
    DDSURFACEDATA sys, target;
    ASSERT_TRUE(DDCreateSurface(&sys, 4, 4, 0, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
    ASSERT_TRUE(DDCreateSurface(&target, 8, 8, 0, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
    DDFillRectColor(&sys, 0, 0, 4, 4, 0xFF112233u);
    DDFillRectColor(&target, 0, 0, 8, 8, 0xFF000000u);
    // Negative source coordinates and a scaled rectangle far larger than
    // the source: only the part that lies inside the source is copied.
    EXPECT_EQ(DDBltStretch(&target, 0, 0, 8, 8, &sys, -2, -2, 16, 16, 0), 1);
    int copied = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) copied += PixelAt(target, x, y) == 0xFF112233u;
    EXPECT_EQ(copied, 4);  // of steps 2 from -2, only source columns and rows 0 and 2 exist
    DDReleaseSurface(&sys);
    DDReleaseSurface(&target);
}

TEST_F(BlitTest, TextureStageOperations) {
    Start(kD3D32);
    DDSURFACEDATA pic;
    ASSERT_TRUE(DDCreateSurface(&pic, 1, 1, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    pic.Pixels()->Put(0, 0, 0xFF808080u);
    // Each case combines the grey texel 0x80 with the diffuse colour. MODULATE with red gives 0x80
    // red. ADD clamps 0x90+0x80 to 0xFF. SUBTRACT gives texel minus diffuse, so 0x80-0x20 is 0x60.
    // MODULATE2X doubles 0x80 times 0x40 over 255, giving 0x40. BLENDDIFFUSEALPHA with diffuse
    // alpha 0xFF gives the texel.
    const struct {
        DWORD diffuse, colorOp, alphaOp;
        std::uint32_t want;  // over opaque black
    } cases[] = {
        {0xFFFF0000u, D3DTOP_MODULATE, D3DTOP_SELECTARG1, 0xFF800000u},
        {0xFF90FF00u, D3DTOP_ADD, D3DTOP_SELECTARG1, 0xFFFFFF80u},
        {0xFF204000u, D3DTOP_SUBTRACT, D3DTOP_SELECTARG1, 0xFF604080u},
        {0xFF102030u, D3DTOP_SELECTARG2, D3DTOP_SELECTARG1, 0xFF102030u},
        {0xFF404040u, D3DTOP_MODULATE2X, D3DTOP_SELECTARG1, 0xFF404040u},
        {0xFF000000u, D3DTOP_BLENDDIFFUSEALPHA, D3DTOP_SELECTARG1, 0xFF808080u},
        // Alpha from the diffuse colour: half the tinted texel over black.
        {0x80FFFFFFu, D3DTOP_MODULATE, D3DTOP_MODULATE, 0xFF404040u},
        {0x80FFFFFFu, D3DTOP_SELECTARG1, D3DTOP_DISABLE, 0xFF404040u},
        // Alpha from the texel: the diffuse alpha does not matter.
        {0x00FFFFFFu, D3DTOP_MODULATE, D3DTOP_SELECTARG1, 0xFF808080u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << std::hex << c.diffuse << " op " << std::dec << c.colorOp << "/" << c.alphaOp);
        DDFillRectColor(&BackBuffer, 0, 0, 1, 1, 0xFF000000u);
        // The alpha op applies only to this blit and is reset after it. The colour op and vertex
        // colour must also be back to MODULATE and white afterwards.
        DDSetAlphaOp(c.alphaOp);
        const DDBLTCOLOR op = {c.diffuse, c.colorOp};
        EXPECT_EQ(DDBltOp(&BackBuffer, 0, 0, 1, 1, &pic, 0, 0, 0, &op), 1);
        DDResetAlphaOp();
        EXPECT_EQ(PixelAt(BackBuffer, 0, 0), c.want);
        EXPECT_EQ(lpDTCon->dwColorOp, D3DTOP_MODULATE) << "the pair is reset after the blit";
        EXPECT_EQ(lpDTCon->dwVertexColor, 0xFFFFFFFFu);
    }
    DDReleaseSurface(&pic);
}

TEST_F(BlitTest, TexelsOfEveryAlphaClassInOneRow) {
    Start(kD3D32);
    DDSURFACEDATA pic;
    ASSERT_TRUE(DDCreateSurface(&pic, 3, 2, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    // Row 0 holds half-alpha red, opaque green and a fully transparent texel; row 1 holds opaque
    // blue, transparent white and opaque blue. Half red over black gives 0x80 red, and the
    // transparent texels leave the black.
    const std::uint32_t texels[2][3] = {{0x80FF0000u, 0xFF00FF00u, 0x00000000u},
                                        {0xFF0000FFu, 0x00FFFFFFu, 0xFF0000FFu}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) pic.Pixels()->Put(x, y, texels[y][x]);
    const std::uint32_t want[2][3] = {{0xFF800000u, 0xFF00FF00u, 0xFF000000u}, {0xFF0000FFu, 0xFF000000u, 0xFF0000FFu}};
    // The second pass notes opacity first. The partial alpha keeps the picture from being noted
    // opaque, and the draws must match in both passes.
    for (bool opaqueNoted : {false, true}) {
        if (opaqueNoted) pic.Pixels()->NoteOpacity();
        EXPECT_FALSE(pic.Pixels()->bOpaque);
        DDFillRectColor(&BackBuffer, 0, 0, 3, 2, 0xFF000000u);
        EXPECT_EQ(DDBlt(&BackBuffer, 0, 0, 3, 2, &pic, 0, 0, 1), 1);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(PixelAt(BackBuffer, x, y), want[y][x]) << x << "," << y;
    }
}

// A sheet of key holes and opaque texels is noted so when loaded and drawn
// by each texel's top bit; a texel written afterwards drops the note, so a
// partial alpha written then is blended, not taken whole.
TEST_F(BlitTest, SheetOfHolesAndOpaqueTexelsKeepsItsNoteOnlyUntilWritten) {
    Start(kD3D32);
    DDSURFACEDATA pic;
    ASSERT_TRUE(DDCreateSurface(&pic, 3, 1, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    const std::uint32_t texels[3] = {0xFF112233u, 0x00FFFFFFu, 0xFF0000FFu};
    for (int x = 0; x < 3; ++x) pic.Pixels()->Put(x, 0, texels[x]);
    // Each alpha here is 0 or 0xFF, so NoteOpacity sets bAlphaCut; the hole keeps bOpaque clear.
    pic.Pixels()->NoteOpacity();
    EXPECT_TRUE(pic.Pixels()->bAlphaCut);
    EXPECT_FALSE(pic.Pixels()->bOpaque);
    DDFillRectColor(&BackBuffer, 0, 0, 3, 1, 0xFF000000u);
    EXPECT_EQ(DDBlt(&BackBuffer, 0, 0, 3, 1, &pic, 0, 0, 1), 1);
    EXPECT_EQ(PixelAt(BackBuffer, 0, 0), 0xFF112233u);
    EXPECT_EQ(PixelAt(BackBuffer, 1, 0), 0xFF000000u) << "a hole leaves the destination";
    EXPECT_EQ(PixelAt(BackBuffer, 2, 0), 0xFF0000FFu);

    // Writing a texel clears bAlphaCut, so the half alpha written here is blended.
    pic.Pixels()->Put(0, 0, 0x80FF0000u);
    EXPECT_FALSE(pic.Pixels()->bAlphaCut);
    DDFillRectColor(&BackBuffer, 0, 0, 3, 1, 0xFF000000u);
    EXPECT_EQ(DDBlt(&BackBuffer, 0, 0, 3, 1, &pic, 0, 0, 1), 1);
    EXPECT_EQ(PixelAt(BackBuffer, 0, 0), 0xFF800000u) << "half red over black";
    DDReleaseSurface(&pic);
}

TEST_F(BlitTest, BackBufferReadAsTextureIsOpaque) {
    Start(kD3D32);
    DDSURFACEDATA work;
    ASSERT_TRUE(DDCreateSurface(&work, 4, 1, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    DDFillRectColor(&BackBuffer, 0, 0, 4, 1, 0xFF000000u);
    // The half-alpha fill blends the colour but leaves the stored alpha byte below 255.
    DDFillRectColor(&BackBuffer, 0, 0, 4, 1, 0x80FFFFFFu);  // leaves a fourth byte below 255
    ASSERT_LT(BackBuffer.Pixels()->Get(0, 0) >> 24, 255u);
    const std::uint32_t shown = PixelAt(BackBuffer, 0, 0);
    // Read as a source, the back buffer counts as opaque, so work receives the colour shown rather
    // than a blend with its green. A source width of 8 squeezes 8 columns into 4.
    for (int sw : {4, 8}) {  // same size and scaled
        SCOPED_TRACE(sw);
        DDFillRectColor(&work, 0, 0, 4, 1, 0xFF00FF00u);
        EXPECT_EQ(DDBltStretch(&work, 0, 0, 4, 1, &BackBuffer, 0, 0, sw, 1, 0), 1);
        EXPECT_EQ(PixelAt(work, 0, 0), shown);
    }
    DDReleaseSurface(&work);
}

TEST_F(BlitTest, HalfAlphaFillBlendsOverTheTarget) {
    Start(kD3D32);
    DDFillRectColor(&BackBuffer, 0, 0, 1, 1, 0xFF000000u);
    // 0x80 red over opaque black gives half red at full alpha.
    DDFillRectColor(&BackBuffer, 0, 0, 1, 1, 0x80FF0000u);
    EXPECT_EQ(PixelAt(BackBuffer, 0, 0), 0xFF800000u);
}

TEST_F(BlitTest, NothingDrawsDuringTheFatalClose) {
    Start(kD3D32);
    DDSURFACEDATA pic;
    ASSERT_TRUE(DDCreateSurface(&pic, 1, 1, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    DDFillRectColor(&pic, 0, 0, 1, 1, 0xFF123456u);
    // With AbortFlag set, DDBlt returns 0 and the pixel keeps its colour. The flag is cleared
    // before the checks and the release.
    AbortFlag = 1;
    EXPECT_EQ(DDBlt(&BackBuffer, 0, 0, 1, 1, &pic, 0, 0, 0), 0);
    AbortFlag = 0;
    EXPECT_NE(PixelAt(BackBuffer, 0, 0), 0xFF123456u);
    DDReleaseSurface(&pic);
}

TEST_F(BlitTest, CircleOfRadiusOneSetsFourPoints) {
    for (const DrawMode* m : {&kD3D32, &kDD8}) {
        SCOPED_TRACE(m->name);
        Start(*m);
        Palette[3] = PALETTEENTRY{1, 2, 3, 0};
        PalNumToRGB(&BackBuffer, 0, 0, 8, 8, 1);
        const std::uint32_t bg = PixelAt(BackBuffer, 0, 0);
        // Radius 1 sets exactly four pixels around the centre; two of them are checked by
        // position.
        DDCircle(&BackBuffer, 4, 4, 1, 3);
        int set = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) set += PixelAt(BackBuffer, x, y) != bg;
        EXPECT_EQ(set, 4);
        EXPECT_NE(PixelAt(BackBuffer, 4, 3), bg);
        EXPECT_NE(PixelAt(BackBuffer, 3, 4), bg);
        DDRelease();
    }
}

TEST_F(BlitTest, DebugTextLineFeedStartsBelowAtTheSameX) {
    Start(kD3D32);
    // 16 columns x 8 rows of 2 x 2 cells; each cell coloured by its byte.
    std::vector<std::uint32_t> rgb(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) rgb[static_cast<std::size_t>(y) * 32 + x] = 0x100u + (y / 2) * 16 + x / 2;
    dir.WriteHostFile("font.bmp", Bmp24(32, 16, rgb));
    DDSURFACEDATA font;
    ASSERT_EQ(DDCreateSurfaceFromFile(&font, "font.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
    // Cells are 2 by 2, so the line feed moves the next glyph to y 22 at the same x 10.
    DDDrawDebugText(&BackBuffer, 10, 20, 2, 2, &font, "A\nB");
    EXPECT_EQ(PixelAt(BackBuffer, 10, 20) & 0xFFFF, 0x100u + 'A');
    EXPECT_EQ(PixelAt(BackBuffer, 10, 22) & 0xFFFF, 0x100u + 'B');
    // No sprite batch is left open after the text is drawn.
    EXPECT_EQ(DDSpriteBatchDepth(), 0);
    DDReleaseSurface(&font);
}

TEST_F(BlitTest, FormattedDebugTextDrawsTheFormattedBytesAndStopsAt255) {
    Start(kD3D32);
    std::vector<std::uint32_t> rgb(32 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x) rgb[static_cast<std::size_t>(y) * 32 + x] = 0x100u + (y / 2) * 16 + x / 2;
    dir.WriteHostFile("font.bmp", Bmp24(32, 16, rgb));
    DDSURFACEDATA font;
    ASSERT_EQ(DDCreateSurfaceFromFile(&font, "font.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
    DDDrawDebugTextF(&BackBuffer, 10, 20, 2, 2, &font, "X%dY%s", 42, "Z");
    const char expected[] = "X42YZ";
    // Each formatted byte takes one 2-pixel cell: X at 10, 4 at 12, and so on.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(PixelAt(BackBuffer, 10 + 2 * i, 20) & 0xFFFF, 0x100u + expected[i]) << i;
    // A longer text is cut at 255 bytes: 255 cells of 2 pixels end at 510.
    const std::string longText(400, 'Q');
    DDDrawDebugTextF(&BackBuffer, 0, 100, 2, 2, &font, "%s", longText.c_str());
    EXPECT_EQ(PixelAt(BackBuffer, 508, 100) & 0xFFFF, 0x100u + 'Q');
    EXPECT_NE(PixelAt(BackBuffer, 510, 100) & 0xFFFF, 0x100u + 'Q');
    DDReleaseSurface(&font);
}

}  // namespace

// The same-size blitter draws what DDBlt draws call by call: keyed and
// opaque pictures, shot-wide and other widths, cut at every edge, with a
// negative source origin, with both flags, onto the back buffer (and its
// stand-in) and a render target, in every device mode, and through DDBlt's
// own path when a sprite batch collects.
TEST_F(BlitTest, SameSizeBlitsDrawAsDDBltDoes) {
    // pic indexes pics; x, y, w, h is the dest rectangle; sx, sy is the source origin.
    struct Blit {
        int pic, x, y, w, h, sx, sy;
    };
    // Picture 2 is a mirrored record of the keyed sheet (cells of 16) in the
    // device path: a run reads three sources in turn, inside a cell, across
    // cells and cut.
    const Blit blits[] = {
        {0, 10, 10, 16, 16, 0, 0},    {1, 20, 14, 16, 16, 16, 0},    {0, -5, 3, 16, 16, 16, 16},
        {1, 630, 470, 16, 16, 0, 0},  {0, 100, -9, 20, 12, 3, 5},    {1, 50, 60, 16, 16, -4, 2},
        {0, 700, 10, 16, 16, 0, 0},   {1, 40, 40, 0, 16, 0, 0},      {0, 44, 41, 32, 32, 0, 0},
        {1, 300, 200, 48, 32, 0, 0},  {0, 302, 203, 16, 16, 40, 20}, {2, 60, 70, 16, 16, 16, 0},
        {0, 62, 72, 16, 16, 16, 0},   {2, 80, 90, 10, 12, 20, 3},    {1, 84, 92, 16, 16, 0, 16},
        {2, 120, 90, 16, 16, 32, 16}, {2, 140, 90, 20, 16, 8, 0},    {0, 150, 95, 16, 16, 32, 0},
        {2, -3, 50, 16, 16, 0, 0},    {2, 630, 100, 16, 16, 16, 0},  {1, 160, 100, 16, 16, 32, 16},
        {2, 170, 104, 16, 16, 0, 16},
    };
    const DrawMode* const modes[] = {&kD3D32, &kD3D16Window, &kDD32};
    std::vector<std::uint32_t> opaque(48 * 32), keyed(48 * 32);
    for (int i = 0; i < 48 * 32; ++i) {
        opaque[static_cast<std::size_t>(i)] = 0x102030u + static_cast<std::uint32_t>(i) * 0x010203u % 0xFFFFFFu;
        // keyed makes every fifth texel magenta and flips bits in the rest, so the two sheets
        // differ texel by texel.
        keyed[static_cast<std::size_t>(i)] = i % 5 == 0 ? 0xFF00FFu : opaque[static_cast<std::size_t>(i)] ^ 0x0F0F0Fu;
    }
    dir.WriteHostFile("opaque.bmp", Bmp24(48, 32, opaque));
    dir.WriteHostFile("keyed.bmp", Bmp24(48, 32, keyed));
    for (const DrawMode* m : modes) {
        for (const bool target : {false, true}) {
            for (const bool vir : {false, true}) {
                for (const bool batch : {false, true}) {
                    for (const int flags : {0, 1}) {
                        SCOPED_TRACE(std::string(m->name) + (target ? " target" : " back buffer") +
                                     (vir ? " stand-in" : "") + (batch ? " batch" : "") + " flags " +
                                     std::to_string(flags));
                        Start(*m);
                        DDSetTransmit(255, 0, 255);
                        DDSURFACEDATA pics[3], canvas;
                        ASSERT_EQ(DDCreateSurfaceFromFile(&pics[0], "keyed.bmp", 1, m->bpp, 0, 0, 0, 0, 0, 0, 0), 0);
                        ASSERT_EQ(DDCreateSurfaceFromFile(&pics[1], "opaque.bmp", 0, m->bpp, 0, 0, 0, 0, 0, 0, 0), 0);
                        // pics[2] receives the mirror argument only when the mode is Direct3D, and
                        // only then is pointed at pics[0]'s pixels.
                        ASSERT_EQ(DDCreateSurfaceFromFile(&pics[2], "keyed.bmp", 1, m->bpp, 0, 0, m->bD3D, 0, 16, 0, 0),
                                  0);
                        if (m->bD3D) pics[2].lpShareSD = &pics[0];
                        ASSERT_TRUE(DDCreateSurface(&canvas, 640, 480, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
                        DDSetVirBackBuffer(vir ? 1 : 0);
                        DDSURFACEDATA* dst = target ? &canvas : &BackBuffer;
                        // Where the pixels land: the stand-in, while it is on, takes the back buffer's.
                        DDSURFACEDATA* landing = dst;
                        DDRedirectBackBuffer(&landing);
                        DDSURFACEDATA& shown = *landing;
                        ASSERT_NE(shown.Pixels(), nullptr);
                        std::vector<std::uint8_t> drawn[2];
                        std::vector<int> results[2];
                        // Session false draws with DDBlt one call at a time; session true uses one
                        // DDSameSizeBlits. Both start from the same fill and are compared by their
                        // results and by the final bytes of the surface that shows.
                        for (const bool session : {false, true}) {
                            PalNumToRGB(dst, 0, 0, 640, 480, 3);
                            // With batch on, the draws are collected between open and flush, and
                            // the bytes are read only after the flush.
                            if (batch) DDSpriteBatchOpen(0);
                            DDSameSizeBlits blitter(dst, flags);
                            for (const Blit& b : blits) {
                                results[session].push_back(
                                    session ? blitter.Blt(b.x, b.y, b.w, b.h, &pics[b.pic], b.sx, b.sy)
                                            : DDBlt(dst, b.x, b.y, b.w, b.h, &pics[b.pic], b.sx, b.sy, flags));
                            }
                            if (batch) DDSpriteBatchFlush();
                            // Blit 6, at x 700, lies off screen and blit 7 has width 0, so both
                            // return 0; the other nine of the first eleven draw.
                            EXPECT_EQ(std::vector<int>(results[session].begin(), results[session].begin() + 11),
                                      (std::vector<int>{1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1}));
                            const PixelBytes& bits = shown.Pixels()->bits;
                            drawn[session].assign(bits.begin(), bits.end());
                            if (!session) {
                                // Ensures the blits really drew, so two runs that drew nothing
                                // cannot compare equal.
                                EXPECT_NE(PixelAt(shown, 11, 10), PixelAt(shown, 0, 0)) << "the blits drew";
                            }
                        }
                        EXPECT_EQ(results[0], results[1]);
                        EXPECT_TRUE(drawn[0] == drawn[1]);
                        DDSetVirBackBuffer(0);
                        for (DDSURFACEDATA& p : pics) DDReleaseSurface(&p);
                        DDReleaseSurface(&canvas);
                        DDRelease();
                    }
                }
            }
        }
    }
}

// Sheets of holes and opaque texels, and wholly opaque sheets, drawn at the
// widths with rows of their own (shot and character cells) and at another:
// rows all opaque, all holes and mixed each show the texel where it is
// opaque and the background where it is a hole.
TEST_F(BlitTest, RowsOfEveryClassAtEveryCellWidth) {
    constexpr int kW = 40, kH = 3;
    constexpr std::uint32_t kBackground = 0xFF203040u;
    Start(kD3D32);
    for (const bool holes : {true, false}) {
        DDSURFACEDATA pic;
        ASSERT_TRUE(DDCreateSurface(&pic, kW, kH, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // Row 0 is opaque, row 1 is all holes, and row 2 has a hole every third column.
                // Opaque texels carry y*4096+x+1 under full alpha, so none is zero and no two
                // match.
                const bool hole = holes && (y == 1 || (y == 2 && x % 3 == 0));
                pic.Pixels()->Put(x, y,
                                  hole ? 0x00FFFFFFu : 0xFF000000u | static_cast<std::uint32_t>(y * 4096 + x + 1));
            }
        }
        pic.Pixels()->NoteOpacity();
        // NoteOpacity marks bOpaque only when there are no holes. It sets bAlphaCut in both cases,
        // since every alpha is 0 or 0xFF.
        ASSERT_EQ(pic.Pixels()->bOpaque, !holes);
        ASSERT_TRUE(pic.Pixels()->bAlphaCut);
        for (const int w : {16, 32, 37}) {
            SCOPED_TRACE(std::to_string(w) + (holes ? " with holes" : " opaque"));
            DDFillRectColor(&BackBuffer, 0, 0, 64, 8, kBackground);
            // Drawn at (5,2) from source (1,0), dest x reads source x-4 and dest y reads y-2. A
            // width of 37 still stays within the 40 columns.
            EXPECT_EQ(DDBlt(&BackBuffer, 5, 2, w, kH, &pic, 1, 0, 1), 1);
            int wrong = 0;
            for (int y = 0; y < 8; ++y) {
                for (int x = 0; x < 64; ++x) {
                    const bool inside = x >= 5 && x < 5 + w && y >= 2 && y < 2 + kH;
                    const std::uint32_t texel = inside ? pic.Pixels()->Get(x - 4, y - 2) : 0u;
                    // Outside the blit a zero texel selects the background; inside, the texel's
                    // top alpha bit chooses between the texel and the background.
                    const std::uint32_t want = texel >> 31 ? texel : kBackground;
                    wrong += PixelAt(BackBuffer, x, y) != want;
                }
            }
            EXPECT_EQ(wrong, 0);
        }
        DDReleaseSurface(&pic);
    }
}
