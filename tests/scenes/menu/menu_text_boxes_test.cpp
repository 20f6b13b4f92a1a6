/*
 * Draws menu text boxes and save-slot rows onto the back buffer in 8-bit colour and checks them
 * pixel by pixel. The fixture fills a window surface with one colour and gives it to font 1 as its
 * window picture. It then fills the back buffer with a ground colour, so a pixel tells what landed
 * there: the window (kWindowColor), the frame and separators (240), text ink, or untouched ground.
 * Inked counts the pixels that are neither window nor frame. Screen copies the whole buffer so two
 * draws can be compared exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "draw/device.h"
#include "draw/palette.h"
#include "draw/surfaces.h"
#include "draw/text/font.h"
#include "foundation/abort.h"
#include "scenes/menu/menu_texts.h"
#include "scenes/menu/save_slot_list.h"

namespace {

// Every pixel of the window picture has this number, so a pixel of this value lies inside a box.
constexpr int kWindowColor = 30;
// The back buffer is refilled with this before each draw; a pixel still holding it was not drawn
// over.
constexpr int kGround = 5;

// Default font 1 in 8-bit DirectDraw (pixels are colour numbers) with a
// plain window picture.
class MenuTextBoxesTest : public ::testing::Test {
protected:
    void SetUp() override {
        AbortFlag = 0;
        ASSERT_TRUE(DDInit(0, nullptr, 640, 480, 8, 1, 1, 1, 60, 0, nullptr, nullptr, 0, 0));
        ASSERT_TRUE(DDCreateSurface(&window, 640, 480, 0, 0, 0, 0, 0));
        PalNumToRGB(&window, 0, 0, 640, 480, kWindowColor);
        // The window surface is passed to the font, which is how the boxes drawn below come out in
        // kWindowColor.
        ASSERT_EQ(Fonts[1].Create("ＭＳ ゴシック", 0, 16, 16, 16, 241, &window, 1, 240, nullptr, 1), 1);
        Fonts[1].m_bSymbol = 0;
        // Must come after DDInit, which makes BackBuffer; without it the ground would not be a
        // known value.
        PalNumToRGB(&BackBuffer, 0, 0, 640, 480, kGround);
    }
    void TearDown() override {
        Fonts[1].Release();
        DDReleaseSurface(&window);
        DDRelease();
    }
    int At(int x, int y) { return static_cast<int>(BackBuffer.Pixels()->Get(x, y)); }
    // Pixels of the rectangle that are neither the window nor the frame.
    int Inked(int x, int y, int w, int h) {
        int n = 0;
        for (int j = y; j < y + h; ++j) {
            // Each comparison adds 0 or 1, so n is the number of inked pixels in the rectangle.
            for (int i = x; i < x + w; ++i) n += At(i, j) != kWindowColor && At(i, j) != 240;
        }
        return n;
    }
    std::vector<std::uint32_t> Screen() {
        DDPIXELS& px = *BackBuffer.Pixels();
        // A copy, not a view, so a later redraw can be compared with it.
        return std::vector<std::uint32_t>(px.bits.begin(), px.bits.end());
    }
    DDSURFACEDATA window;
};

TEST_F(MenuTextBoxesTest, MenuTextsFillABoxSizedByTheWidestText) {
    cSystemData data;
    data.SystemTexts[10] = "ステージに挑む";
    data.SystemTexts[11] = "やめる";
    DrawMenuTexts(data, nullptr, 100, 50, 10, 2, 1);
    // (7 + 1) x 16 by 2 x 16, a frame of one pixel around it.
    EXPECT_EQ(At(100, 50), kWindowColor);
    // The window spans 8 cells of 16 and 2 rows of 16, so its last pixel is at x 100 + 128 - 1 =
    // 227, y 50 + 32 - 1 = 81.
    EXPECT_EQ(At(227, 81), kWindowColor);
    // The frame lies one pixel outside the window: x 228 on the right, 99 on the left, y 82 below;
    // x 229 beyond it is ground again.
    EXPECT_EQ(At(228, 60), 240);
    EXPECT_EQ(At(99, 60), 240);
    EXPECT_EQ(At(150, 82), 240);
    EXPECT_EQ(At(229, 60), kGround);
    // The cursor's cell stays blank; the texts follow it.
    EXPECT_EQ(Inked(100, 50, 16, 32), 0);
    EXPECT_GT(Inked(116, 50, 16, 16), 10);
    EXPECT_GT(Inked(116, 66, 16, 16), 10);
    // The three characters of the second text fill x 116 to 163, so 164 up to the window's edge at
    // 227 stays blank.
    EXPECT_EQ(Inked(164, 66, 64, 16), 0);  // the short text ends after 3 characters

    PalNumToRGB(&BackBuffer, 0, 0, 640, 480, kGround);
    DrawMenuTexts(data, nullptr, 100, 50, 10, 2, 0);
    // With the last argument 0 the cursor cell is dropped: 7 cells give a window from 100 to 211
    // and the frame at 100 + 7 × 16 = 212, and the text now starts at x 100.
    EXPECT_EQ(At(212, 60), 240);
    EXPECT_GT(Inked(100, 50, 16, 16), 10);
}

TEST_F(MenuTextBoxesTest, NothingForNoTextsAndPercentSignsDrawnAsTheyAre) {
    cSystemData data;
    const std::vector<std::uint32_t> before = Screen();
    DrawMenuTexts(data, nullptr, 100, 50, 10, 0, 1);
    // A count of zero texts leaves every pixel as it was, with no empty box drawn.
    EXPECT_TRUE(Screen() == before);

    data.SystemTexts[3] = "100%s%d%%";
    DrawMenuTexts(data, nullptr, 100, 50, 3, 1, 1);
    const std::vector<std::uint32_t> drawn = Screen();
    PalNumToRGB(&BackBuffer, 0, 0, 640, 480, kGround);
    // The reference is one space for the cursor cell plus the nine characters as written, 10 cells
    // of 16. An equal screen shows the percent signs are not read as format codes.
    Fonts[1].DrawTextFrame(&BackBuffer, 100, 50, 16 * 10, 16, " 100%s%d%%\n", 0);
    EXPECT_TRUE(Screen() == drawn);
}

TEST_F(MenuTextBoxesTest, SaveSlotRowsShowNumbersTimesAndSeparators) {
    cVector<cSaveSlot> slots;
    slots.resize(kSaveSlotCount);
    slots[1].m_bUsed = 1;
    slots[1].m_SaveTime = SYSTEMTIME{2026, 12, 4, 10, 15, 4, 0, 0};
    const int x = 160, y = 160;
    DrawSaveSlots(&BackBuffer, x, y, slots, 0, 3);
    // Three rows of 16 in a box 320 wide: the last window pixel is at x + 319, y + 47, and the
    // frame at x + 320.
    EXPECT_EQ(At(x + 319, y + 47), kWindowColor);
    EXPECT_EQ(At(x + 320, y + 20), 240);
    // A separator takes the last line of each row, y + 15 and y + 31.
    EXPECT_EQ(At(x + 200, y + 15), 240);
    EXPECT_EQ(At(x + 200, y + 31), 240);
    EXPECT_EQ(At(x + 200, y + 47), kWindowColor);    // no line under the last row
    // Slot numbers count from one, so index 0 is shown as "1" and index 1, the used slot, is the
    // second row.
    EXPECT_GT(Inked(x + 16, y, 16, 15), 5);          // "1"
    EXPECT_EQ(Inked(x + 64, y, 256, 15), 0);         // slot 1 is empty
    EXPECT_GT(Inked(x + 64, y + 16, 256, 15), 100);  // slot 2's save time
    EXPECT_EQ(Inked(x + 64, y + 32, 256, 15), 0);

    // Rows past the last slot show nothing.
    PalNumToRGB(&BackBuffer, 0, 0, 640, 480, kGround);
    DrawSaveSlots(&BackBuffer, x, y, slots, 98, 3);
    // Index 98 is shown as "99"; the two rows after it show nothing.
    EXPECT_GT(Inked(x + 16, y, 32, 15), 10);  // "99"
    EXPECT_EQ(Inked(x, y + 16, 320, 15), 0);
    EXPECT_EQ(Inked(x, y + 32, 320, 16), 0);
}

}  // namespace
