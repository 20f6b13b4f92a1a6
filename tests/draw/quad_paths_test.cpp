// The short cuts of the quad rasteriser land every texel where its general
// entry does. A cell of a mirrored sheet drawn onto a 32-bit target lands
// where the same picture turned round beforehand puts it, for opaque, holed
// and translucent pictures, whole or cut by the target's edges, and read
// from any column, the picture wrapping round at its edges. A same-size
// quad known to lie inside both pictures draws as the general entry draws
// it, in every format and stage state, and so does the loop picked in
// advance for a run of such cells.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "draw/device.h"
#include "draw/pixel_ops.h"
#include "draw/surface.h"

namespace {

constexpr int kPictureW = 16, kPictureH = 8;

DDPIXELS Buffer(DWORD fmt, int w, int h) {
    DDPIXELS px;
    EXPECT_TRUE(px.Allocate(fmt, w, h));
    return px;
}

// kind 0 opaque, 1 with holes, 2 translucent; turned round when asked.
DDPIXELS Picture(int kind, bool turned, int width = kPictureW) {
    DDPIXELS px = Buffer(D3DFMT_A8R8G8B8, width, kPictureH);
    for (int y = 0; y < kPictureH; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = static_cast<std::uint32_t>(x * 37 + y * 91) & 0xFFFFFFu;
            const std::uint32_t alpha = kind == 0 ? 255u : kind == 1 ? ((x + y) % 3 ? 255u : 0u) : (x * 40u) % 256u;
            px.Put(turned ? width - 1 - x : x, y, alpha << 24 | rgb);
        }
    }
    px.NoteOpacity();
    return px;
}

DDPIXELS Target() {
    DDPIXELS px = Buffer(D3DFMT_X8R8G8B8, 40, 24);
    for (int y = 0; y < px.nHeight; ++y) {
        for (int x = 0; x < px.nWidth; ++x) px.Put(x, y, 0xFF000000u | static_cast<std::uint32_t>(x * 5 + y * 300));
    }
    return px;
}

std::vector<std::uint32_t> TexelsOf(const DDPIXELS& px) {
    std::vector<std::uint32_t> texels;
    for (int y = 0; y < px.nHeight; ++y) {
        for (int x = 0; x < px.nWidth; ++x) texels.push_back(px.Get(x, y));
    }
    return texels;
}

struct Place {
    const char* name;
    int x, y;
};

// Where the mirrored quad starts reading (its right edge) and where the
// picture turned round starts for the same texels.
struct Reading {
    const char* name;
    int mirroredFrom, turnedFrom;
};

TEST(MirroredQuad, DrawsThePictureTurnedRound) {
    const Place kPlaces[] = {{"inside", 5, 3}, {"cut on the left", -6, 4}, {"cut on the right and bottom", 30, 20}};
    const Reading kReadings[] = {{"the whole picture", kPictureW, 0}, {"wrapping round", 4, kPictureW - 4}};
    for (int kind = 0; kind < 3; ++kind) {
        const DDPIXELS picture = Picture(kind, false), turned = Picture(kind, true);
        for (const Place& p : kPlaces) {
            for (const Reading& r : kReadings) {
                SCOPED_TRACE(testing::Message() << "kind " << kind << ", " << p.name << ", " << r.name);
                DDPIXELS mirrored = Target(), expected = Target();
                // A negative source width reads from the far edge leftwards.
                DrawQuadPixels(mirrored, picture, p.x, p.y, kPictureW, kPictureH, r.mirroredFrom, 0, -kPictureW,
                               kPictureH, DDSTAGESTATE{});
                DrawQuadPixels(expected, turned, p.x, p.y, kPictureW, kPictureH, r.turnedFrom, 0, kPictureW, kPictureH,
                               DDSTAGESTATE{});
                EXPECT_EQ(TexelsOf(mirrored), TexelsOf(expected));
            }
        }
    }
}

TEST(InsideQuad, DrawsAsTheGeneralEntry) {
    struct Stage {
        const char* name;
        DDSTAGESTATE state;
    };
    const Stage kStages[] = {{"the texel as it is", DDSTAGESTATE{}},
                             {"tinted", DDSTAGESTATE{0x80FF4020u, D3DTOP_MODULATE, D3DTOP_SELECTARG1, 0xFFFFFFFFu}}};
    struct Source {
        const char* name;
        DDPIXELS picture;
    };
    DDPIXELS plain = Buffer(D3DFMT_X8R8G8B8, kPictureW, kPictureH),
             wide = Buffer(D3DFMT_A1R5G5B5, kPictureW, kPictureH);
    for (int y = 0; y < kPictureH; ++y) {
        for (int x = 0; x < kPictureW; ++x) {
            plain.Put(x, y, static_cast<std::uint32_t>(x * 4099 + y * 77));
            wide.Put(x, y, static_cast<std::uint32_t>((x + y) % 2 ? 0x8000 | (x * 97 + y) : x));
        }
    }
    const Source kSources[] = {{"opaque", Picture(0, false)},
                               {"holed", Picture(1, false)},
                               {"translucent", Picture(2, false)},
                               {"without alpha", plain},
                               {"of 16 bits", wide}};
    for (const Source& source : kSources) {
        for (const Stage& stage : kStages) {
            SCOPED_TRACE(testing::Message() << source.name << ", " << stage.name);
            const bool sixteen = source.picture.fmt == D3DFMT_A1R5G5B5;
            const DDPIXELS before = sixteen ? Buffer(D3DFMT_A1R5G5B5, 40, 24) : Target();
            DDPIXELS inside = before, general = before;
            DrawInsideQuadPixels(inside, source.picture, 7, 5, 12, 6, 3, 2, stage.state);
            DrawQuadPixels(general, source.picture, 7, 5, 12, 6, 3, 2, 12, 6, stage.state);
            EXPECT_EQ(TexelsOf(inside), TexelsOf(general));
            EXPECT_NE(TexelsOf(inside), TexelsOf(before)) << "the quad drew";
        }
    }
}

// The loop picked for a run of cells of one width draws each as the
// general entry does, and notes what it wrote, so that the next whole clear
// takes it away again; sources and stages whose texels the loops cannot
// take as they are get none, nor does a picture drawn onto itself.
TEST(InsideCells, DrawAsTheGeneralEntryAndNoteTheirWrites) {
    const DDSTAGESTATE plainStage{}, tinted{0x80FF4020u, D3DTOP_MODULATE, D3DTOP_SELECTARG1, 0xFFFFFFFFu};
    DDPIXELS noAlpha = Buffer(D3DFMT_X8R8G8B8, 32, kPictureH);
    for (int y = 0; y < kPictureH; ++y) {
        for (int x = 0; x < 32; ++x) noAlpha.Put(x, y, static_cast<std::uint32_t>(x * 4099 + y * 77));
    }
    for (const int width : {16, 32}) {
        struct Case {
            const char* name;
            DDPIXELS picture;
            const DDSTAGESTATE& stage;
            bool mayHaveLoop;
        };
        const Case kCases[] = {{"opaque", Picture(0, false, width), plainStage, true},
                               {"holed", Picture(1, false, width), plainStage, true},
                               {"translucent", Picture(2, false, width), plainStage, false},
                               {"without alpha", noAlpha, plainStage, false},
                               {"opaque, tinted", Picture(0, false, width), tinted, false}};
        const DDPIXELS itself = Picture(0, false, width);
        EXPECT_EQ(InsideCellsDrawFor(itself, itself, width, plainStage), nullptr) << "a picture drawn onto itself";
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << width << " wide");
            const DDPIXELS before = Target();
            DDPIXELS picked = before, general = before;
            const InsideCellsDraw draw = InsideCellsDrawFor(picked, c.picture, width, c.stage);
            if (!c.mayHaveLoop) {
                EXPECT_EQ(draw, nullptr);
                continue;
            }
            // Without wide stores on this host no loop is picked, and every
            // blit takes the general entry.
            if (!draw) continue;
            ClearPixels(picked, 0, 0, picked.nWidth, picked.nHeight, 0x11223344u);
            ClearPixels(general, 0, 0, general.nWidth, general.nHeight, 0x11223344u);
            draw(picked, c.picture, 5, 9, 6, 0, 2);
            DrawQuadPixels(general, c.picture, 5, 9, width, 6, 0, 2, width, 6, c.stage);
            EXPECT_EQ(TexelsOf(picked), TexelsOf(general));
            ClearPixels(picked, 0, 0, picked.nWidth, picked.nHeight, 0x11223344u);
            EXPECT_EQ(TexelsOf(picked), std::vector<std::uint32_t>(TexelsOf(picked).size(), 0x11223344u))
                << "the next clear takes the cells away";
        }
    }
}

}  // namespace
