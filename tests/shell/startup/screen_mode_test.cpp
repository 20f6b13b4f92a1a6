/*
 * Table tests for DecideScreenMode, which turns the ini choices and what the display reports into
 * a window mode, colour depth, vsync setting and sizing-frame flag, plus an error text when the
 * combination is refused. Each row lists the inputs and the settled mode expected, and PrintTo and
 * the name generator name failing rows.
 */
#include "shell/startup/screen_mode.h"

#include <gtest/gtest.h>

namespace {

// Both error texts are compared exactly as the code writes them; one is for a window whose depth
// does not match the desktop, the other covers every other refused mode.
const std::string kWindowError =
    "画面モードが不正です！\nウインドウモードではSystem.iniの設定と画面の色の設定を合わせて下さい！";
const std::string kGeneralError = "画面モードが不正です！\nSystem.iniと画面の設定を見直して下さい！";

// The in field lists its inputs in the order given by the comment above the table.
struct ModeCase {
    const char* name;
    ScreenModeChoice in;
    int windowed, depth, vsync;
    bool sizingFrame;
    std::string error;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class ScreenModeRules : public ::testing::TestWithParam<ModeCase> {};

// Some rules the table fixes: bpp 0 in a window takes the desktop depth. A preferred full-screen
// depth of 1 gives 16 bits. Full-screen DirectDraw defaults to 8 bits, or to 32 bits with a fixed
// key colour. Vsync 2 becomes 1 before version 6. Window mode 2 gets a sizing frame only under
// Direct3D.
TEST_P(ScreenModeRules, Settle) {
    const ModeCase& c = GetParam();
    // DecideScreenMode takes every input in the choice, so each row runs without any fixture or
    // device.
    ScreenMode m = DecideScreenMode(c.in);
    EXPECT_EQ(m.windowed, c.windowed);
    EXPECT_EQ(m.depth, c.depth);
    EXPECT_EQ(m.vsync, c.vsync);
    EXPECT_EQ(m.sizingFrame, c.sizingFrame);
    EXPECT_EQ(m.error, c.error);
}

// Fields: direct3D, windowMode, bpp, vsync, desktopDepth, d3dFullDepth,
// ddFullDepth, fixedKeyColour, versionAtLeast6.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenModeRules,
    ::testing::Values(
        ModeCase{"D3DWindowDesktopDepth", {1, 1, 0, 2, 32, 0, 2, 0, true}, 1, 32, 1, false, ""},
        ModeCase{"D3DResizableWindow", {1, 2, 32, 0, 32, 0, 2, 0, true}, 1, 32, 0, true, ""},
        ModeCase{"D3DWindow16On32Desktop", {1, 1, 16, 0, 32, 0, 2, 0, true}, 1, 16, 0, false, kWindowError},
        ModeCase{"D3DFull8", {1, 0, 8, 0, 32, 0, 2, 0, true}, 0, 8, 0, false, kGeneralError},
        ModeCase{"D3DFullPreferred16", {1, 0, 0, 0, 32, 1, 2, 0, true}, 0, 16, 0, false, ""},
        ModeCase{"D3DFullPreferredOther", {1, 0, 0, 0, 16, 5, 2, 0, true}, 0, 32, 0, false, ""},
        ModeCase{"DDWindowVSyncOff", {0, 1, 0, 1, 16, 0, 2, 0, true}, 1, 16, 0, false, ""},
        ModeCase{"DDWindowDesktop24", {0, 1, 0, 0, 24, 0, 2, 0, true}, 1, 24, 0, false, kGeneralError},
        ModeCase{"DDFullDefaultIs8Bit", {0, 0, 0, 2, 32, 0, 2, 0, true}, 0, 8, 0, false, ""},
        ModeCase{"DDFullVSync2BeforeVersion6", {0, 0, 0, 2, 32, 0, 2, 0, false}, 0, 8, 1, false, ""},
        ModeCase{"DDFull8WithFixedKeyIs32", {0, 0, 0, 0, 32, 0, 2, 1, true}, 0, 32, 0, false, ""},
        ModeCase{"DDFull8ChosenWithFixedKey", {0, 0, 8, 0, 32, 0, 2, 1, true}, 0, 8, 0, false, kGeneralError},
        ModeCase{"DDWindow8", {0, 1, 8, 0, 32, 0, 2, 0, true}, 1, 8, 0, false, kGeneralError},
        ModeCase{"DDFullPreferred16", {0, 0, 0, 1, 32, 0, 1, 0, true}, 0, 16, 1, false, ""},
        ModeCase{"DDFull24", {0, 0, 24, 0, 32, 0, 2, 0, true}, 0, 24, 0, false, kGeneralError},
        ModeCase{"DDResizableWindowHasNoSizingFrame", {0, 2, 32, 0, 32, 0, 2, 0, true}, 1, 32, 0, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
