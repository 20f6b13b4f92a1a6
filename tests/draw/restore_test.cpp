/*
 * Checks how surfaces come back after a simulated device loss, in both the device path and the
 * DirectDraw path. Each test starts a draw mode, writes a small picture into the host directory,
 * makes picture and empty surfaces, simulates the loss, then calls the restore entry and reads
 * pixels back. The keeper test shares the namespace-level keeperCalls vector with its lambdas, so
 * the vector is cleared before each case and again after the loop.
 */
#include <vector>

#include "draw/blit.h"
#include "draw/surface_table.h"
#include "draw_fixture.h"

namespace {

class RestoreTest : public DrawTest {
protected:
    void WritePicture() {
        // Two rows of 64 texels that count up from 0x200000 in each row. Column 5 of row 1 is i =
        // 69, and 69 % 64 = 5, so it reads 0x200005, or 0xFF200005 once loaded with full alpha.
        std::vector<std::uint32_t> rgb(64 * 2);
        for (int i = 0; i < 128; ++i) rgb[static_cast<std::size_t>(i)] = 0x200000u + static_cast<std::uint32_t>(i % 64);
        dir.WriteHostFile("pic.bmp", Bmp24(64, 2, rgb));
    }
};

TEST_F(RestoreTest, LostDeviceFailsQuietlyUntilTheRestore) {
    Start(kD3D32);
    WritePicture();
    DDSURFACEDATA pic, mirrored, work, sys;
    ASSERT_EQ(DDCreateSurfaceFromFile(&pic, "pic.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
    // The ninth argument of 32 makes a mirrored copy. After the restore its column 0 reads
    // 0x20001F, the value at column 31 of the plain picture.
    ASSERT_EQ(DDCreateSurfaceFromFile(&mirrored, "pic.bmp", 1, 32, 0, 0, 0, 0, 32, 0, 0), 0);
    ASSERT_TRUE(DDCreateSurface(&work, 8, 8, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    ASSERT_TRUE(DDCreateSurface(&sys, 8, 8, 0, 1, DTMEMORYTYPE_SYSTEM, 0, 0));
    DDFillRectColor(&work, 0, 0, 8, 8, 0xFF112233u);
    DDFillRectColor(&sys, 0, 0, 8, 8, 0xFF445566u);
    // Kept so the test can show that the restore rebuilds the listed textures in place and does
    // not add list entries.
    const std::size_t listed = SurfaceList.size();

    // With false, flips and blits fail with 0 and the restore keeps failing until
    // DDSetDeviceResettable(true) is called. The later tests pass true and restore at once.
    DDSimulateDeviceLost(false);
    EXPECT_EQ(DDFlip(60, 0, 0), 0);
    EXPECT_EQ(DDBlt(&BackBuffer, 0, 0, 8, 8, &pic, 0, 0, 1), 0) << "no scene on a lost device";
    EXPECT_EQ(DDRestoreSurface(), 0) << "not resettable yet";

    DDSetDeviceResettable(true);
    EXPECT_EQ(DDRestoreSurface(), 1);
    EXPECT_EQ(SurfaceList.size(), listed);
    EXPECT_EQ(PixelAt(pic, 5, 1), 0xFF200005u) << "pictures load again";
    EXPECT_EQ(PixelAt(mirrored, 0, 0), 0xFF20001Fu) << "with their mirrored cells";
    EXPECT_EQ(work.bLost, 1) << "empty surfaces tell their owner to redraw";
    EXPECT_EQ(PixelAt(work, 0, 0), 0xFF000000u) << "cleared to the transparent colour";
    EXPECT_EQ(PixelAt(sys, 0, 0), 0xFF445566u) << "system memory survives";
    EXPECT_EQ(DDBlt(&BackBuffer, 0, 0, 8, 2, &pic, 0, 0, 1), 1);
    EXPECT_EQ(DDFlip(60, 0, 0), 1);
    for (DDSURFACEDATA* sd : {&pic, &mirrored, &work, &sys}) DDReleaseSurface(sd);
}

TEST_F(RestoreTest, MovedRecordsAreStillRebuilt) {
    Start(kD3D32);
    WritePicture();
    cVector<DDSURFACEDATA> surfaces;
    surfaces.resize(1);
    ASSERT_EQ(DDCreateSurfaceFromFile(&surfaces[0], "pic.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
    surfaces.resize(50);  // moves the record
    // The resize moved the record, so the restore has to reach it at its new address. Reading
    // (5,1) through surfaces[0] shows that it did.
    DDSimulateDeviceLost(true);
    EXPECT_EQ(DDRestoreSurface(), 1);
    EXPECT_EQ(PixelAt(surfaces[0], 5, 1), 0xFF200005u);
    DDReleaseSurfaceVector(surfaces);
}

TEST_F(RestoreTest, DirectDrawReloadsVideoSurfacesOfTheArray) {
    WritePicture();
    std::vector<DDSURFACEDATA> array(3);
    // DirectDraw is started here by DDInit with the three-record array and SurfaceTable, and that
    // array is what DDRestore reloads.
    ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 32, 1, 1, 1, 60, 0, array.data(), SurfaceTable, 3, 0));
    ASSERT_EQ(DDCreateSurfaceFromFile(&array[0], "pic.bmp", 1, 32, 0, 0, 0, 0, 0, 0, 0), 0);
    ASSERT_TRUE(DDCreateSurface(&array[1], 8, 8, 1, 0, 0, 0, 0));
    // The fifth argument 1 loads this copy into system memory, so the loss leaves its pixels and
    // its bLost flag alone.
    ASSERT_EQ(DDCreateSurfaceFromFile(&array[2], "pic.bmp", 1, 32, 1, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_TRUE(DDRestore()) << "nothing lost: nothing to do";
    DDSimulateDeviceLost(false);
    // Before the restore the video picture no longer holds its texel, so the loss really dropped
    // it.
    EXPECT_NE(PixelAt(array[0], 5, 1) & 0xFFFFFF, 0x200005u);
    EXPECT_TRUE(DDRestore());
    EXPECT_EQ(PixelAt(array[0], 5, 1) & 0xFFFFFF, 0x200005u);
    // The empty video surface is flagged for its owner to redraw, while the picture was reloaded
    // from its file.
    EXPECT_EQ(array[1].bLost, 1);
    EXPECT_EQ(array[2].bLost, 0);
    EXPECT_EQ(PixelAt(array[2], 5, 1) & 0xFFFFFF, 0x200005u) << "system memory was never lost";
    DDRelease();
    EXPECT_EQ(array[0].Pixels(), nullptr) << "the release frees the array's surfaces";
}

// What a keeper of surfaces outside the lists is told, in order.
std::vector<char> keeperCalls;

// The device path keeps its surfaces' memory when lost, so only the
// restore reaches the keeper there; DirectDraw loses and restores both.
TEST_F(RestoreTest, KeepersAreToldOnceOfTheLossAndOfTheRestore) {
    // A loss appends L and a restore appends R.
    const DDSURFACEKEEPER keeper{[] { keeperCalls.push_back('L'); }, [] { keeperCalls.push_back('R'); }};
    DDAddSurfaceKeeper(keeper);
    // The keeper is added twice on purpose. The expected sequences hold one letter per event, so
    // the duplicate must not be called.
    DDAddSurfaceKeeper(keeper);
    struct Case {
        const DrawMode& mode;
        std::vector<char> told;
    };
    // The device path keeps memory on loss and so only reports R, while DirectDraw reports L and
    // then R.
    const Case kCases[] = {{kD3D32, {'R'}}, {kDD32, {'L', 'R'}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.mode.name);
        Start(c.mode);
        keeperCalls.clear();
        DDSimulateDeviceLost(true);
        if (c.mode.bD3D) EXPECT_EQ(DDRestoreSurface(), 1);
        else EXPECT_TRUE(DDRestore());
        EXPECT_EQ(keeperCalls, c.told) << "a keeper added twice is kept once";
        DDRelease();
    }
    keeperCalls.clear();
}

}  // namespace
