/*
 * Tests how stage pictures become surface tables, and two related helpers. The first part covers
 * the dedicated character pictures, the swords and the effects: how many surfaces each gets, which
 * ones carry a mirror width, which ones share pixels with their group's first surface, and how the
 * processor flips mirrored cells. The second part covers the shot-cell builder and its rebuild
 * after a lost device. The last part covers the choice of the next numbered stage file. The
 * parameterised fixture writes two pictures, points database entries at them and runs each test
 * once per draw mode. TearDown releases the stage bitmaps before resetting the database, so no
 * test sees another's surfaces or entries.
 */
#include "scenes/stage_play/stage_resources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "draw/draw_fixture.h"
#include "draw/surface_table.h"
#include "gamedata/global_data.h"
#include "stage/drawing/stage_surfaces.h"
#include "support/saved_globals.h"

namespace {

// A 64 x 32 picture whose pixel x of row 0 is colour x + 1.
std::string CountingPicture() {
    // Every pixel starts with one fill value. Row 0 is then overwritten so that pixel x holds x +
    // 1 in bits 8 to 15, the byte the mirror test reads back.
    std::vector<std::uint32_t> rgb(64 * 32, 0x00FF00FFu);
    for (int x = 0; x < 64; ++x) rgb[static_cast<std::size_t>(x)] = static_cast<std::uint32_t>(x + 1) << 8;
    return Bmp24(64, 32, rgb);
}

// The draw mode parameter is handed to Start, so every test in the suite runs under both device
// kinds.
class StageResources : public DrawTest, public ::testing::WithParamInterface<DrawMode> {
protected:
    void SetUp() override {
        Start(GetParam());
        dir.WriteHostFile("bmp/a.bmp", CountingPicture());
        dir.WriteHostFile("bmp/b.bmp", Bmp24(32, 16, std::vector<std::uint32_t>(32 * 16, 0x123456u)));
        // Entry 0 is left empty on purpose. Entry 1 uses the plain cell width, and entry 2 sets
        // the custom-cell flag with a cell size of 2 blocks, so its mirror width is 2 × 32 = 64.
        Database.BmpCharaExc.resize(3);
        Database.BmpCharaExc[1].m_strFile = "bmp\\a.bmp";
        Database.BmpCharaExc[2].m_strFile = "bmp\\a.bmp";
        Database.BmpCharaExc[2].m_nSizeFlag = 1;
        Database.BmpCharaExc[2].m_nCellSize = 2;
        Database.SwordType.resize(2);
        Database.SwordType[0].m_strLeftFile = "bmp\\a.bmp";
        Database.SwordType[0].m_strRightFile = "bmp\\b.bmp";
        // Sword 1 names a file that is never written, so the loader's handling of an unreadable
        // left picture is exercised.
        Database.SwordType[1].m_strLeftFile = "bmp\\missing.bmp";
        Database.SwordType[1].m_strRightFile = "bmp\\b.bmp";
        Database.Effect.resize(2);
        Database.Effect[1].m_strFile = "bmp\\b.bmp";
    }
    void TearDown() override {
        // The bitmaps go first, while the database entries that named them still exist.
        ReleaseStageBitmaps();
        Database = cDatabase();
        DrawTest::TearDown();
    }
};

}  // namespace

TEST_P(StageResources, EachEntryGetsItsSurfacesMirroredAndShared) {
    LoadStageBitmaps();
    LoadSwordBitmaps();
    LoadEffectBitmaps();
    // Entry 0 of the dedicated pictures and the effects has none; sword 0 has.
    ASSERT_EQ(StageBmpSurfaces.Count(), 8);
    ASSERT_EQ(StageBmpEntries.Count(), 8);
    ASSERT_EQ(SwordSurfaces.Count(), 8);
    ASSERT_EQ(EffectSurfaces.Count(), 2);

    // Without the custom-cell flag the mirror cells are 32 wide, with it the
    // entry's cell size in blocks; only surfaces 1 and 3 are mirrored.
    const std::vector<int> mirrors = {0, 32, 0, 32, 0, 64, 0, 64};
    // Surfaces 1 and 3 of each group of four carry the mirror width: 32 for entry 1 and 64 for
    // entry 2. Surfaces 0 and 2 carry none.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(StageBmpEntries[i].nMirrorWidth, mirrors[static_cast<std::size_t>(i)]) << i;
    for (int base : {0, 4}) {
        // The group's first surface owns the pixels. The other three point back at it, and all
        // four report the picture's width of 64.
        EXPECT_EQ(StageBmpSurfaces[base].lpShareSD, nullptr);
        for (int s = 1; s < 4; ++s) EXPECT_EQ(StageBmpSurfaces[base + s].lpShareSD, &StageBmpSurfaces[base]) << s;
        for (int s = 0; s < 4; ++s) EXPECT_EQ(StageBmpSurfaces[base + s].nWidth, 64) << s;
    }
    // Sword surfaces run left, right, left sharer, right sharer. The widths 64 and 32 tell a.bmp
    // and b.bmp apart.
    EXPECT_EQ(SwordSurfaces[1].lpShareSD, nullptr);
    EXPECT_EQ(SwordSurfaces[2].lpShareSD, &SwordSurfaces[0]);
    EXPECT_EQ(SwordSurfaces[3].lpShareSD, &SwordSurfaces[1]);
    EXPECT_EQ(SwordSurfaces[0].nWidth, 64);
    EXPECT_EQ(SwordSurfaces[1].nWidth, 32);
    EXPECT_EQ(EffectSurfaces[1].lpShareSD, &EffectSurfaces[0]);
    EXPECT_EQ(EffectSurfaces[0].nHeight, 16);

    // A picture that cannot be read leaves its surfaces empty; the rest load.
    EXPECT_EQ(SwordSurfaces[4].nWidth, 0);
    EXPECT_EQ(SwordSurfaces[4].Pixels(), nullptr);
    EXPECT_EQ(SwordSurfaces[5].nWidth, 32);
}

TEST_P(StageResources, TheProcessorsMirrorFlipsEachCell) {
    // Under the 3D device the stored pixels stay unflipped, so only the other mode can check a
    // flipped row.
    if (GetParam().bD3D) GTEST_SKIP() << "the device mirrors while it draws";
    LoadStageBitmaps();
    // Row 0 counts 1 to 64: a 32-pixel cell reads 32 .. 1 then 64 .. 33,
    // a 64-pixel cell 64 .. 1.
    auto green = [](DDSURFACEDATA& sd, int x) { return (PixelAt(sd, x, 0) >> 8) & 255; };
    // Surface 1 mirrors in 32-pixel cells: x 0 reads 32 and x 32 reads 64. Surface 5 mirrors one
    // 64-pixel cell: x 0 reads 64. Surface 7 reads 1 at x 63, and the unmirrored surface 0 still
    // reads 1 at x 0.
    EXPECT_EQ(green(StageBmpSurfaces[1], 0), 32u);
    EXPECT_EQ(green(StageBmpSurfaces[1], 32), 64u);
    EXPECT_EQ(green(StageBmpSurfaces[5], 0), 64u);
    EXPECT_EQ(green(StageBmpSurfaces[7], 63), 1u);
    EXPECT_EQ(green(StageBmpSurfaces[0], 0), 1u);
}

// The test name suffix comes from the draw mode's own name.
INSTANTIATE_TEST_SUITE_P(Modes, StageResources, ::testing::Values(kD3D32, kDD32),
                         [](const auto& info) { return std::string(info.param.name); });

class ShotCells : public DrawTest {};

TEST_F(ShotCells, EachCellPairIsCentredInItsSlot) {
    Start(kDD32);
    // Each destination is twice the source in both directions, since every 16-pixel half cell of a
    // source gets a 32-pixel slot.
    for (int k : {20, 21}) ASSERT_TRUE(DDCreateSurface(&SurfaceArray[k], 128, 480, 0, 0, 0, 0, 0));
    for (int k : {64, 65}) ASSERT_TRUE(DDCreateSurface(&SurfaceArray[k], 256, 960, 0, 0, 0, 0, 0));
    // A common background in all four surfaces shows which pixels the builder clears and which it
    // copies.
    for (int k : {20, 21, 64, 65})
        DDFillRectColor(&SurfaceArray[k], 0, 0, SurfaceArray[k].nWidth, SurfaceArray[k].nHeight, 0x101010);
    // Cell (d 1, row 2) of picture 20, its left and its right half, and the
    // last right cell of picture 21.
    DDFillRectColor(&SurfaceArray[20], 32 + 3, 32 + 5, 1, 1, 0xAA0000);
    DDFillRectColor(&SurfaceArray[20], 48 + 15, 32 + 15, 1, 1, 0x00BB00);
    DDFillRectColor(&SurfaceArray[21], 96 + 16, 29 * 16, 1, 1, 0x0000CC);
    BuildShotCells();
    // Worked example: source pixel (35, 37) lies in cell d 1, row 2, left half. Its slot starts at
    // x 1 × 64 and y 2 × 32, and the half sits 8 pixels in, so it lands at (75, 77). The right
    // half's slot starts 32 further right, which gives the 40 offset.
    EXPECT_EQ(PixelAt(SurfaceArray[64], 64 + 8 + 3, 64 + 8 + 5) & 0xFFFFFF, 0xAA0000u);
    EXPECT_EQ(PixelAt(SurfaceArray[64], 64 + 40 + 15, 64 + 8 + 15) & 0xFFFFFF, 0x00BB00u);
    EXPECT_EQ(PixelAt(SurfaceArray[65], 192 + 40, 29 * 32 + 8) & 0xFFFFFF, 0x0000CCu);
    // The rest of each slot is cleared to colour 0, the margins included.
    EXPECT_EQ(PixelAt(SurfaceArray[64], 0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(PixelAt(SurfaceArray[64], 64 + 7, 64 + 8) & 0xFFFFFF, 0u);
    EXPECT_EQ(PixelAt(SurfaceArray[65], 255, 959) & 0xFFFFFF, 0u);
    // A pixel of the cell that was never painted keeps the source background, so the whole half
    // cell is copied and not just the marked pixels.
    EXPECT_EQ(PixelAt(SurfaceArray[64], 64 + 8 + 4, 64 + 8 + 5) & 0xFFFFFF, 0x101010u);
    for (int k : {20, 21, 64, 65}) DDReleaseSurface(&SurfaceArray[k]);
}

// After a lost device the shot pictures load again from their file while
// the cells made from them come back empty: the frame's rebuild fills them
// again.
TEST_F(ShotCells, AreBuiltAgainAfterALostDevice) {
    Start(kD3D32);
    std::vector<std::uint32_t> rgb(128 * 480, 0x101010u);
    // Index (37 × 128 + 35) puts the mark at pixel (35, 37), the same cell as in the test above.
    rgb[static_cast<std::size_t>((32 + 5) * 128 + 32 + 3)] = 0xAA0000u;
    dir.WriteHostFile("shot.bmp", Bmp24(128, 480, rgb));
    for (int k : {20, 21})
        ASSERT_EQ(DDCreateSurfaceFromFile(&SurfaceArray[k], "shot.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
    for (int k : {64, 65}) ASSERT_TRUE(DDCreateSurface(&SurfaceArray[k], 256, 960, 1, 1, 0, 0, 0));
    BuildShotCells();
    const auto cell = [](int k) { return PixelAt(SurfaceArray[k], 64 + 8 + 3, 64 + 8 + 5) & 0xFFFFFF; };
    ASSERT_EQ(cell(64), 0xAA0000u);

    // With nothing marked lost, the rebuild leaves the built cells as they are.
    RebuildLostShotCells();
    EXPECT_EQ(cell(64), 0xAA0000u) << "nothing lost: nothing rebuilt";

    // A simulated lost device makes the restore report 1 and mark the cell surface lost, with its
    // contents gone.
    DDSimulateDeviceLost(true);
    ASSERT_EQ(DDRestoreSurface(), 1);
    ASSERT_EQ(SurfaceArray[64].bLost, 1);
    ASSERT_NE(cell(64), 0xAA0000u) << "the cells came back empty";
    // One rebuild call refills both cell surfaces from their reloaded sources and clears their
    // lost flags.
    RebuildLostShotCells();
    for (int k : {64, 65}) {
        EXPECT_EQ(cell(k), 0xAA0000u) << k;
        EXPECT_EQ(SurfaceArray[k].bLost, 0) << k;
    }
    for (int k : {20, 21, 64, 65}) DDReleaseSurface(&SurfaceArray[k]);
}

namespace {

class NextStageName : public ::testing::Test {
protected:
    // Stage play state is reset after each test so a case's next-part settings don't carry over.
    void TearDown() override { StoryData = cStorySave(); }
    TempDir dir;
};

}  // namespace

TEST_F(NextStageName, IsTheNewestNumberedFileOfThePathOrThePart) {
    SavedGlobals kept(StoryData);
    // Part 2 of castle has the numbers 000 and 003, and the stage named boss has 001. Part 3 has
    // no file at all.
    for (const char* f : {"data/stg4/castle-2.stg4_000", "data/stg4/castle-2.stg4_003", "data/stg4/boss.stg4_001"}) {
        dir.WriteHostFile(f, "");
    }
    struct Case {
        const char* name;
        int numbered, next;
        const char* path;
        int number, quiet;
        int result;
        const char* out;
    };
    // Worked cases: part 2 builds castle + -2 + .stg4 and picks the highest number, _003. A
    // non-empty next path (boss.) is used in place of the part number 9. A next part of 0 or a
    // non-numbered stage yields 0 and an empty name. A missing part yields 0, and in quiet mode it
    // also returns the unnumbered name.
    const Case cases[] = {
        {"part 2", 1, 2, "", 2, 0, 1, "data\\stg4\\castle-2.stg4_003"},
        {"by path", 1, 2, "data\\stg4\\boss.", 9, 0, 1, "data\\stg4\\boss.stg4_001"},
        {"no next stage", 1, 0, "", 2, 0, 0, ""},
        {"not numbered", 0, 2, "", 2, 0, 0, ""},
        {"missing part", 1, 3, "", 3, 0, 0, ""},
        {"missing part, quiet", 1, 3, "", 3, 1, 0, "data\\stg4\\castle-3.stg4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryData.m_strStage = "data\\stg4\\castle.";
        StoryData.m_bMultiPart = c.numbered;
        StoryData.m_nNextPart = c.next;
        StoryData.m_strNextStage = c.path;
        // Starting from "stale" shows that the output is overwritten in every case, even when it
        // ends up empty.
        std::string out = "stale";
        EXPECT_EQ(StageFileName(out, c.number, c.quiet), c.result);
        EXPECT_EQ(out, c.out);
    }
}
