// The colour step of every drawn frame: the pulsing flash colours of the
// device path and the palette cycling of 8-bit DirectDraw.
#include "shell/loop/flash_colours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "draw/device.h"
#include "draw/palette.h"
#include "gamedata/project/system_data.h"
#include "shell/loop/game.h"
#include "support/saved_globals.h"

namespace {

// Every test starts from a fresh flash state and default system data. Each FlashColours entry is
// set to a marker, so any entry a step never writes keeps it. TearDown restores DDSetting, which
// tests change through Device.
class FlashColoursTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = DDSetting;
        Game.FlashState = FlashColourState();
        std::fill(std::begin(FlashColours), std::end(FlashColours), DDBLTCOLOR{0x12345678u, 99});
        SystemData.SetDefaults();
    }
    void TearDown() override {
        DDSetting = m_saved;
        Game.FlashState = FlashColourState();
        std::fill(std::begin(FlashColours), std::end(FlashColours), DDBLTCOLOR{0, 0});
        SystemData.SetDefaults();
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Game.StepFlashColours();
    }
    // Device(1, 32) selects the flash-colour path and Device(0, 8) the palette path, as the tests
    // below show.
    static void Device(int d3d, int bpp) {
        DDSetting.bD3D = d3d;
        DDSetting.nBpp = bpp;
    }

    DDSETTING m_saved;
};

// PingPong moves value by step toward the bound of its direction. A move that would reach or pass
// the top is undone and flips to falling, so 240 + 16 = 256 and 239 + 16 = 255 both stay put. A
// move that reaches the bottom is undone too; it ends the falling swing and returns true. So 16 -
// 16 = 0 keeps 16 and turns rising, while 17 - 16 = 1 stays falling.
TEST(PingPong, StepsTowardsABoundAndTurnsShortOfIt) {
    const struct {
        const char* what;
        int value, falling, step;
        int after, fallingAfter;
        bool turned;
    } cases[] = {
        {"rising", 0, 0, 16, 16, 0, false},
        {"256 would pass the top: undone, now falling", 240, 0, 16, 240, 1, false},
        {"reaching the top is undone as well", 239, 0, 16, 239, 1, false},
        {"falling", 32, 1, 16, 16, 1, false},
        {"reaching the bottom ends a falling swing", 16, 1, 16, 16, 0, true},
        {"falling close to the bottom", 17, 1, 16, 1, 1, false},
        {"no step", 5, 0, 0, 5, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int value = c.value, falling = c.falling;
        EXPECT_EQ(PingPong(value, falling, c.step, 0, 255), c.turned);
        EXPECT_EQ(value, c.after);
        EXPECT_EQ(falling, c.fallingAfter);
    }
}

// Each step writes the pulse it held before moving it, so the first step shows 0 and the second
// 0x10. The entries mix that pulse into different channels; entry 7 adds a quarter of it in blue.
// Entry 2 carries op 10 and entries 1 and 3 to 9 carry op 7.
TEST_F(FlashColoursTest, EachEntryShowsItsPulseBeforeTheStep) {
    Device(1, 32);
    Steps(1);
    for (int entry = 1; entry <= 9; ++entry) {
        EXPECT_EQ(FlashColours[entry].dwColor, 0xFF000000u) << "entry " << entry << " starts dark";
    }
    Steps(1);
    const DDBLTCOLOR expected[] = {
        {0x12345678u, 99},  // entry 0 is never written
        {0xFF101010u, 7},  {0xFF101010u, 10}, {0xFF100000u, 7}, {0xFF001000u, 7}, {0xFF000010u, 7},
        {0xFF101000u, 7},  {0xFF100004u, 7},  {0xFF040010u, 7}, {0xFF100000u, 7},
    };
    for (int entry = 0; entry <= 9; ++entry) {
        EXPECT_EQ(FlashColours[entry].dwColor, expected[entry].dwColor) << "entry " << entry;
        EXPECT_EQ(FlashColours[entry].dwColorOp, expected[entry].dwColorOp) << "entry " << entry;
    }
}

// Worked through: call n shows 16 × (n - 1) while rising, reaching 240 on call 16. That call's
// step to 256 is undone, so call 17 shows 240 again and falling starts. Call 31 shows 16, and its
// step to 0 is undone, ending the swing. The ninth entry then changes from red to green, which
// shows on call 32.
TEST_F(FlashColoursTest, ThePulseRisesToItsTopFallsAndTheNinthTurnsColour) {
    Device(1, 32);
    int highest = 0, lowestAfterTop = 255;
    bool fell = false;
    for (int call = 1; call <= 31; ++call) {
        Steps(1);
        const int red = static_cast<int>(FlashColours[3].dwColor >> 16 & 0xFF);
        highest = std::max(highest, red);
        if (red < highest) fell = true;
        if (fell) lowestAfterTop = std::min(lowestAfterTop, red);
        EXPECT_EQ(FlashColours[9].dwColor, FlashColours[3].dwColor) << "call " << call << ": the ninth is red first";
    }
    EXPECT_EQ(highest, 240);
    EXPECT_EQ(lowestAfterTop, 16) << "the bottom is never reached again";
    // The 31st call ended the first falling swing: the ninth is green now.
    Steps(1);
    EXPECT_EQ(FlashColours[9].dwColor, 0xFF001000u);
    EXPECT_EQ(FlashColours[4].dwColor, 0xFF001000u);
}

// A step of 64 shows 0x40 on the second call. A negative step keeps the pulse at 0 however many
// calls follow.
TEST_F(FlashColoursTest, TheSystemDataSetsTheStep) {
    SavedGlobals kept(SystemData);
    Device(1, 32);
    SystemData.m_nFlashStep = 64;
    Steps(2);
    EXPECT_EQ(FlashColours[3].dwColor, 0xFF400000u);
    SystemData.m_nFlashStep = -16;  // a damaged file: no pulse, no runaway value
    Game.FlashState = FlashColourState();
    Steps(40);
    EXPECT_EQ(FlashColours[3].dwColor, 0xFF000000u);
}

// On the sixth call each group of four entries from 208 to 239 rotates by one: 208 takes 209's
// colour, and 211, the group's last entry, takes 208's. The same rotation is written to
// PaletteWork and DDPaletteColors. Twelve calls in, entry 208 holds 210.
TEST_F(FlashColoursTest, EightBitPaletteCyclesEveryGroupOfFourOnTheSixthCall) {
    SavedGlobals kept(SystemData);
    Device(0, 8);
    SystemData.m_bColourCycle = 1;
    for (int i = 0; i < 256; ++i) {
        PaletteWork[i] = {static_cast<BYTE>(i), 0, 0, 0};
        DDPaletteColors[i] = {0, 0, 0, 0};
    }
    Steps(5);
    EXPECT_EQ(PaletteWork[208].peRed, 208);
    EXPECT_EQ(DDPaletteColors[208].peRed, 0) << "nothing shown before the sixth call";
    Steps(1);
    const int shownAfter[][2] = {{208, 209}, {210, 211}, {211, 208}, {212, 213}, {215, 212}, {236, 237}, {239, 236}};
    for (const auto& [entry, from] : shownAfter) {
        EXPECT_EQ(PaletteWork[entry].peRed, from) << "entry " << entry;
        EXPECT_EQ(DDPaletteColors[entry].peRed, from) << "entry " << entry;
    }
    EXPECT_EQ(DDPaletteColors[207].peRed, 0) << "entries outside 208 to 239 stay";
    EXPECT_EQ(DDPaletteColors[240].peRed, 0);
    EXPECT_EQ(PaletteWork[240].peRed, 240);
    EXPECT_EQ(FlashColours[3].dwColor, 0x12345678u) << "no flash colours without the device path";
    Steps(6);
    EXPECT_EQ(PaletteWork[208].peRed, 210) << "and again six calls later";
}

// Cycling needs both the switch and the 8-bit setting without the device. With the switch off, or
// at 32 bits, nothing rotates, and FlashColours keeps its marker because the device flag is 0.
TEST_F(FlashColoursTest, NothingStepsWithoutTheDeviceOrTheCyclingSwitch) {
    SavedGlobals kept(SystemData);
    for (int i = 0; i < 256; ++i) PaletteWork[i] = {static_cast<BYTE>(i), 0, 0, 0};
    Device(0, 8);
    SystemData.m_bColourCycle = 0;
    Steps(12);
    EXPECT_EQ(PaletteWork[208].peRed, 208);
    Device(0, 32);
    SystemData.m_bColourCycle = 1;
    Steps(12);
    EXPECT_EQ(PaletteWork[208].peRed, 208);
    EXPECT_EQ(FlashColours[1].dwColor, 0x12345678u);
}

}  // namespace
