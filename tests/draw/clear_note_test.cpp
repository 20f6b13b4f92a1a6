// A whole clear to the value of the clear before refills only the tiles
// written since: the pixels must be those of a clear of every texel,
// whatever was drawn in between and however.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <random>
#include <string_view>
#include <vector>

#include "draw/device.h"
#include "draw/pixel_ops.h"
#include "draw/surface.h"

namespace {

// Checks that a refilled whole clear leaves the same pixels as a full one. The first test runs a
// seeded random mix of clears, quads, fills, blits and raw puts on two buffers that draw the same
// random numbers, and compares all pixel bits after every step. The second test reads the tile
// marks directly on a 640 by 480 frame. It also checks that a rectangle outside the bands, or a
// write made without one, drops the note.
constexpr std::uint32_t kFirstValue = 0xFF102030u;
constexpr std::uint32_t kSecondValue = 0xFF405060u;

// Allocation failure is recorded as a test failure but the buffer is still returned, so later
// checks report against it.
DDPIXELS Buffer(DWORD fmt, int w, int h) {
    DDPIXELS px;
    EXPECT_TRUE(px.Allocate(fmt, w, h));
    return px;
}

// A 32-bit picture of the given alpha pattern, its opacity noted as a load
// notes it.
DDPIXELS Picture(int w, int h, int kind) {
    DDPIXELS px = Buffer(D3DFMT_A8R8G8B8, w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Only the low 24 bits are kept so the alpha byte can be set on its own.
            const std::uint32_t rgb = static_cast<std::uint32_t>(x * 7 + y * 13) & 0xFFFFFFu;
            // Kind 0 is opaque, kind 1 is transparent wherever x + y is a multiple of 3, and kind
            // 2 ramps across; for example x = 7 gives 280 % 256 = 24.
            const std::uint32_t alpha = kind == 0 ? 255u : kind == 1 ? ((x + y) % 3 ? 255u : 0u) : (x * 40u) % 256u;
            px.Put(x, y, alpha << 24 | rgb);
        }
    }
    px.NoteOpacity();
    return px;
}

// One drawing step, done alike on the buffer under test and on the
// reference, whose note is dropped after every step so that each of its
// whole clears fills every texel.
struct Step {
    const char* name;
    // The generator is passed by reference, so every draw a step makes advances it.
    void (*run)(DDPIXELS& px, std::mt19937& rng, const std::vector<DDPIXELS>& pictures);
};

// Both bounds are inclusive.
int Pick(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

const Step kSteps[] = {
    {"whole clear",
     [](DDPIXELS& px, std::mt19937& rng, const std::vector<DDPIXELS>&) {
         // Three draws in four clear to kFirstValue, so the noted value sometimes changes and a
         // later refill must not apply.
         ClearPixels(px, 0, 0, px.nWidth, px.nHeight, Pick(rng, 0, 3) ? kFirstValue : kSecondValue);
     }},
    {"whole clear asked larger than the buffer",
     [](DDPIXELS& px, std::mt19937&, const std::vector<DDPIXELS>&) {
         // The asked rectangle overshoots by 5 on every side, so the clear is clipped to the whole
         // buffer.
         ClearPixels(px, -5, -5, px.nWidth + 10, px.nHeight + 10, kFirstValue);
     }},
    {"part cleared",
     [](DDPIXELS& px, std::mt19937& rng, const std::vector<DDPIXELS>&) {
         // The origin may lie 20 texels before the buffer or at its far edge, so rectangles fall
         // partly or wholly outside it.
         ClearPixels(px, Pick(rng, -20, px.nWidth), Pick(rng, -20, px.nHeight), Pick(rng, 1, 60), Pick(rng, 1, 40),
                     0xFF00FF00u);
     }},
    {"same-size quad",
     [](DDPIXELS& px, std::mt19937& rng, const std::vector<DDPIXELS>& pictures) {
         const DDPIXELS& src = pictures[static_cast<std::size_t>(Pick(rng, 0, 2))];
         const int w = Pick(rng, 1, 32), h = Pick(rng, 1, 32);
         // Bounding the source origin by 32 - w keeps the source rectangle inside the 32 by 32
         // pictures.
         DrawQuadPixels(px, src, Pick(rng, -40, px.nWidth), Pick(rng, -40, px.nHeight), w, h, Pick(rng, 0, 32 - w),
                        Pick(rng, 0, 32 - h), w, h, DDSTAGESTATE{});
     }},
    {"mirrored and scaled quad",
     [](DDPIXELS& px, std::mt19937& rng, const std::vector<DDPIXELS>& pictures) {
         const DDPIXELS& src = pictures[static_cast<std::size_t>(Pick(rng, 0, 2))];
         // The source starts at column 31 with a negative width, and the destination size is drawn
         // apart from the source size.
         DrawQuadPixels(px, src, Pick(rng, -40, px.nWidth), Pick(rng, -40, px.nHeight), Pick(rng, 1, 50),
                        Pick(rng, 1, 50), 31, 0, -Pick(rng, 1, 31), Pick(rng, 1, 31), DDSTAGESTATE{});
     }},
    {"tinted quad",
     [](DDPIXELS& px, std::mt19937& rng, const std::vector<DDPIXELS>& pictures) {
         DDSTAGESTATE st;
         st.dwVertexColor = 0x80FF8040u;
         DrawQuadPixels(px, pictures[0], Pick(rng, -20, px.nWidth), Pick(rng, -20, px.nHeight), 16, 16, 0, 0, 16, 16,
                        st);
     }},
    {"blended fill",
     [](DDPIXELS& px, std::mt19937& rng, const std::vector<DDPIXELS>&) {
         BlendFillPixels(px, Pick(rng, -20, px.nWidth), Pick(rng, -20, px.nHeight), Pick(rng, 1, 70), Pick(rng, 1, 30),
                         0x80FFFFFFu);
     }},
    {"keyed blit",
     [](DDPIXELS& px, std::mt19937& rng, const std::vector<DDPIXELS>&) {
         DDPIXELS src = Buffer(px.fmt, 20, 20);
         for (int y = 0; y < 20; ++y) {
             for (int x = 0; x < 20; ++x) src.Put(x, y, (x + y) % 4 ? 0xFFFFFFFFu : 0u);
         }
         const int w = Pick(rng, 1, 20), h = Pick(rng, 1, 20);
         // std::uniform_int_distribution needs lo <= hi, so a blit wider or taller than the buffer
         // is skipped; both buffers skip alike.
         if (w > px.nWidth || h > px.nHeight) return;
         FastBltPixels(px, src, Pick(rng, 0, px.nWidth - w), Pick(rng, 0, px.nHeight - h), w, h, 0, 0, true, 0u);
     }},
    {"pixel put without a rectangle",
     [](DDPIXELS& px, std::mt19937& rng, const std::vector<DDPIXELS>&) {
         // Whatever Put does to the note, the per-step comparison checks that this texel is
         // restored.
         px.Put(Pick(rng, 0, px.nWidth - 1), Pick(rng, 0, px.nHeight - 1), 0xFFABCDEFu);
     }},
};

struct Case {
    const char* name;
    DWORD fmt;
    int w, h;
    bool followed;  // whether the buffer keeps a clear note
};

const Case kCases[] = {
    {"a 32-bit frame", D3DFMT_A8R8G8B8, 640, 480, true},
    {"sides not in whole tiles", D3DFMT_A8R8G8B8, 101, 37, true},
    {"a frame without alpha", D3DFMT_X8R8G8B8, 64, 24, true},
    {"16-bit texels", D3DFMT_R5G6B5, 90, 21, true},
    {"too wide to follow", D3DFMT_A8R8G8B8, DDCLEARNOTE::kMaxWidth + 3, 9, false},
};

TEST(ClearNoteTest, RefilledClearsGiveTheFullClearsPixels) {
    // Steps index these by 0 to 2: opaque, patchy alpha, ramped alpha.
    const std::vector<DDPIXELS> pictures = {Picture(32, 32, 0), Picture(32, 32, 1), Picture(32, 32, 2)};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        DDPIXELS tested = Buffer(c.fmt, c.w, c.h);
        DDPIXELS reference = Buffer(c.fmt, c.w, c.h);
        // A fixed seed per case makes every failure reproducible.
        std::mt19937 rng(1234);
        int refills = 0;
        for (int i = 0; i < 600; ++i) {
            const Step& step = kSteps[static_cast<std::size_t>(Pick(rng, 0, static_cast<int>(std::size(kSteps)) - 1))];
            SCOPED_TRACE(step.name);
            // Read before the step runs, since the step itself may change or drop the note.
            const bool refill = tested.cleared.bHeld && tested.cleared.dwValue == kFirstValue;
            // The copy lets the reference replay exactly the draws the tested buffer consumed.
            std::mt19937 same = rng;
            step.run(tested, rng, pictures);
            step.run(reference, same, pictures);
            reference.ForgetNotes();
            // Only the oversized clear always uses kFirstValue, so a held note of that value
            // before it marks a refill.
            if (refill && std::string_view(step.name) == "whole clear asked larger than the buffer") ++refills;
            // Comparing after every step pins a failure to the first step whose writes the marks
            // missed.
            ASSERT_TRUE(tested.bits == reference.bits) << "step " << i;
        }
        if (c.followed) {
            EXPECT_GT(refills, 0) << "no clear could refill";
        } else {
            // A buffer too wide to follow never holds a note, so no refill can be counted.
            EXPECT_EQ(refills, 0);
        }
    }
}

TEST(ClearNoteTest, WritesMarkTheirTilesAndOtherAccessDropsTheNote) {
    DDPIXELS px = Buffer(D3DFMT_A8R8G8B8, 640, 480);
    ClearPixels(px, 0, 0, 640, 480, kFirstValue);
    ASSERT_TRUE(px.cleared.bHeld);
    EXPECT_EQ(px.cleared.dwValue, kFirstValue);
    // 480 rows over 120 bands gives 4 rows per band.
    EXPECT_EQ(px.cleared.vecBands.size(), 120u);
    const DDPIXELS picture = Picture(32, 32, 1);
    // Texels 20 .. 35 across, rows 10 .. 25: tiles 1 and 2 of bands 2 to 6.
    DrawQuadPixels(px, picture, 20, 10, 16, 16, 0, 0, 16, 16, DDSTAGESTATE{});
    const std::vector<std::uint64_t> bands(px.cleared.vecBands.begin(), px.cleared.vecBands.begin() + 8);
    // With 16-texel tiles, columns 20 and 35 fall in tiles 1 and 2, mask 6; rows 10 and 25 over
    // 4-row bands fall in bands 2 and 6.
    EXPECT_EQ(bands, (std::vector<std::uint64_t>{0, 0, 6, 6, 6, 6, 6, 0}));
    ClearPixels(px, 0, 0, 640, 480, kFirstValue);
    EXPECT_TRUE(px.cleared.bHeld);
    EXPECT_EQ(px.cleared.vecBands[2], 0u) << "a refill leaves no tile marked";
    // Rows 470 to 500 run past the 480 rows the bands cover, so the note is given up.
    px.NoteWrite(0, 470, 16, 500);
    EXPECT_FALSE(px.cleared.bHeld) << "a rectangle below the last band";
    ClearPixels(px, 0, 0, 640, 480, kFirstValue);
    ASSERT_TRUE(px.cleared.bHeld);
    // Writing through Row marks no rectangle.
    px.Row<std::uint32_t>(5)[5] = 0;
    EXPECT_FALSE(px.cleared.bHeld) << "a write without its rectangle";
    ClearPixels(px, 0, 0, 640, 480, kFirstValue);
    // With the note dropped, this clear fills every texel, restoring the one zeroed above.
    EXPECT_EQ(px.Get(5, 5), kFirstValue);
}

}  // namespace
