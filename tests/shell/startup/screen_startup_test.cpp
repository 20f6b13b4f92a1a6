// The start-up steps that bring the screen up: the stored window placement,
// showing the window, the palette and the transparent colours, the present
// choice and the 8-bit blend table with its palette arrangement.
#include "shell/startup/screen_startup.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "draw/draw_fixture.h"
#include "draw/effects/blend_blits.h"
#include "draw/surface_table.h"
#include "gamedata/project/system_data.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/dialogs/message_box.h"
#include "shell/loop/blend_palette.h"
#include "shell/shell_fixture.h"
#include "shell/window/window_data.h"
#include "support/saved_globals.h"
#include "support/test_env.h"

namespace {

// ---- the window: where it goes and how it shows ----

struct PlacementCase {
    const char* name;
    int windowMode;
    int direct3D;
    bool stored;
    cWindowData file;  // written as "user_data\Window.dat" when stored
    RECT window;       // left, top, right, bottom afterwards
    int showCommand;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

cWindowData Stored(int x, int y, int w, int h, int maximised) {
    cWindowData d;
    d.m_nX = x;
    d.m_nY = y;
    d.m_nWidth = w;
    d.m_nHeight = h;
    d.m_nMaximized = maximised;
    return d;
}

class WindowPlacementOnStart : public MainWindowTest, public ::testing::WithParamInterface<PlacementCase> {
protected:
    void TearDown() override {
        SystemIni.WindowMode = 0;
        SystemIni.Direct3D = 0;
        MainWindowTest::TearDown();
    }
};

TEST_P(WindowPlacementOnStart, PutsTheWindowWhereItWasLeft) {
    const PlacementCase& c = GetParam();
    // The expected rectangles below treat the window's outer rectangle as this client area, so a
    // first start with no file stays at 640 + 640 = 1280 by 300 + 480 = 780.
    MoveWindowClient(m_hwnd, 640, 300, 640, 480);  // centred on the desktop
    if (c.stored) {
        // A file is put in user_data first so the directory exists when the stored placement is
        // saved into it.
        m_dir.WriteHostFile("user_data/.keep", "");
        // The case is reached through a const reference, so the placement is saved from a copy.
        cWindowData file = c.file;
        ASSERT_EQ(file.SaveFile(kWindowDataPath), 1);
    }
    SystemIni.WindowMode = c.windowMode;
    SystemIni.Direct3D = c.direct3D;
    // Starts as a normal show; PlaceMainWindow may change it through the reference, and the case
    // says to what.
    int show = SW_SHOWNORMAL;
    EXPECT_TRUE(PlaceMainWindow(show));
    RECT r{};
    GetWindowRect(m_hwnd, &r);
    EXPECT_EQ(r.left, c.window.left);
    EXPECT_EQ(r.top, c.window.top);
    EXPECT_EQ(r.right, c.window.right);
    EXPECT_EQ(r.bottom, c.window.bottom);
    EXPECT_EQ(show, c.showCommand);
}

// In full-screen mode 0 the file is ignored. In mode 1, and in mode 2 without Direct3D, only the
// corner is taken and the current 640 by 480 size kept: (10, 20) gives {10, 20, 650, 500}. Mode 2
// with Direct3D also takes 800 by 600, giving 810 by 620. The clamped case implies a 1920 by 1080
// desktop: width 5000 is cut to 1920 and x = -40 moves to 0, while height 50 becomes 100 with y
// pulled to 1080 - 100 = 980. A corner at 5000 comes back to 1920 - 640 = 1280.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementOnStart,
    ::testing::Values(
        PlacementCase{"FirstStartStaysCentred", 1, 0, false, {}, {640, 300, 1280, 780}, SW_SHOWNORMAL},
        PlacementCase{"FullScreenSettingIgnoresTheFile",
                      0,
                      0,
                      true,
                      Stored(10, 20, 800, 600, 1),
                      {640, 300, 1280, 780},
                      SW_SHOWNORMAL},
        PlacementCase{
            "WindowTakesTheCornerOnly", 1, 1, true, Stored(10, 20, 800, 600, 0), {10, 20, 650, 500}, SW_SHOWNORMAL},
        PlacementCase{"DirectDrawResizableTakesTheCornerOnly",
                      2,
                      0,
                      true,
                      Stored(10, 20, 800, 600, 0),
                      {10, 20, 650, 500},
                      SW_SHOWNORMAL},
        PlacementCase{"ResizableDirect3DTakesTheSizeToo",
                      2,
                      1,
                      true,
                      Stored(10, 20, 800, 600, 0),
                      {10, 20, 810, 620},
                      SW_SHOWNORMAL},
        PlacementCase{"SizeBeyondTheWorkAreaAndTooSmallAreClamped",
                      2,
                      1,
                      true,
                      Stored(-40, 9000, 5000, 50, 0),
                      {0, 980, 1920, 1080},
                      SW_SHOWNORMAL},
        // A window left on a monitor that has since gone: its corner alone
        // on the desktop's edge would leave all of it beyond.
        PlacementCase{"ACornerOffTheDesktopBringsTheWholeWindowBack",
                      1,
                      1,
                      true,
                      Stored(5000, -300, 800, 600, 0),
                      {1280, 0, 1920, 480},
                      SW_SHOWNORMAL},
        PlacementCase{"ClosedMaximisedShowsMaximised",
                      1,
                      0,
                      true,
                      Stored(10, 20, 800, 600, 1),
                      {10, 20, 650, 500},
                      SW_SHOWMAXIMIZED}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShowCase {
    const char* name;
    bool direct3D;
    int windowMode;
    int showCommand;
    bool maximised;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

// Each case brings a device up with DDInit, so it is released here along with the window mode.
class ShowWindowOnStart : public MainWindowTest, public ::testing::WithParamInterface<ShowCase> {
protected:
    void TearDown() override {
        DDRelease();
        SystemIni.WindowMode = 0;
        MainWindowTest::TearDown();
    }
};

// The window is hidden first so its visibility afterwards is ShowMainWindow's doing. Only a
// DirectDraw full-screen display, or a stored maximised show command, leaves it zoomed; Direct3D
// full screen shows it normally.
TEST_P(ShowWindowOnStart, MaximisesOnlyAFullScreenDirectDrawDisplayOrWhenAsked) {
    const ShowCase& c = GetParam();
    TestEnv env;  // the display section goes to a fresh run report
    SystemIni.WindowMode = c.windowMode;
    ShowWindow(m_hwnd, SW_HIDE);
    ASSERT_TRUE(DDInit(c.direct3D ? 1 : 0, m_hwnd, 640, 480, 32, 1, c.windowMode, 1, 60, 0, nullptr, nullptr, 0, 0));
    EXPECT_TRUE(ShowMainWindow(c.showCommand));
    EXPECT_TRUE(IsWindowVisible(m_hwnd));
    EXPECT_EQ(IsZoomed(m_hwnd) != FALSE, c.maximised);
    // The run report's display section must name the mode, window or full screen, matching
    // SystemIni.WindowMode.
    EXPECT_NE(env.Report().find(c.windowMode ? "Mode : Window\r\n" : "Mode : Fullscreen\r\n"), std::string::npos)
        << env.Report();
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowWindowOnStart,
                         ::testing::Values(ShowCase{"DirectDrawWindow", false, 1, SW_SHOWNORMAL, false},
                                           ShowCase{"DirectDrawFullScreen", false, 0, SW_SHOWNORMAL, true},
                                           ShowCase{"Direct3DFullScreenAsAsked", true, 0, SW_SHOWNORMAL, false},
                                           ShowCase{"DirectDrawWindowClosedMaximised", false, 1, SW_SHOWMAXIMIZED,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the device: present, palette, transparent colours, blend table ----

// Entry i of the palette picture's colour table: (i, 255 - i, 7 i).
std::uint32_t PictureColour(int i) {
    // Packed as red << 16, green << 8, blue, the layout Rgb uses. Blue wraps at 256: i = 16 gives
    // 0x10EF70, and i = 40 gives 280 & 255 = 24.
    return static_cast<std::uint32_t>(i) << 16 | static_cast<std::uint32_t>(255 - i) << 8 |
           static_cast<std::uint32_t>(i * 7 & 255);
}

// Keeps the globals that these tests change and puts them back afterwards. It also points surface
// 0, the palette picture, at "pal.bmp" in the test directory.
class ScreenDeviceTest : public DrawTest {
protected:
    void SetUp() override {
        platform::ClearMessageBoxes();
        // The original file name is kept so TearDown can copy it back into the fixed table entry.
        m_picture = SurfaceTable[0].fileName;
        std::strcpy(SurfaceTable[0].fileName, "pal.bmp");
        m_system = SystemData;
        m_useBlit = UseBlitPresent;
        m_windowed = ScreenWindowed;
        m_vsync = SystemIni.VSync;
    }
    void TearDown() override {
        std::strcpy(SurfaceTable[0].fileName, m_picture.c_str());
        SystemData = m_system;
        UseBlitPresent = m_useBlit;
        ScreenWindowed = m_windowed;
        SystemIni.VSync = m_vsync;
        platform::ClearMessageBoxes();
        DrawTest::TearDown();
    }
    // A 1 by 1 eight-bit bitmap whose one pixel is index 0, carrying all 256 PictureColour
    // entries.
    void WritePalettePicture() {
        std::vector<std::uint32_t> table;
        for (int i = 0; i < 256; ++i) table.push_back(PictureColour(i));
        dir.WriteHostFile("pal.bmp", Bmp8(1, 1, table, {0}));
    }
    // Packs a palette entry the same way PictureColour does, so the two compare directly.
    static std::uint32_t Rgb(const PALETTEENTRY& e) {
        return static_cast<std::uint32_t>(e.peRed) << 16 | static_cast<std::uint32_t>(e.peGreen) << 8 | e.peBlue;
    }

    std::string m_picture;
    cSystemData m_system;
    int m_useBlit = 1;
    int m_windowed = 1;
    int m_vsync = 0;
};

// A blit (1) is chosen when windowed, when VSync is off, or when the display refresh is below
// Game.FrameRate: 59 is under 60 and blits, while 60 and 75 flip (0).
TEST_F(ScreenDeviceTest, PresentByBlitInAWindowWithoutVSyncOrOnASlowDisplay) {
    struct {
        const char* what;
        const DrawMode& mode;
        int windowed, vsync, refresh, blit;
    } const cases[] = {
        {"window", kDD32, 1, 1, 60, 1},
        {"full screen without VSync", kDD32, 0, 0, 60, 1},
        {"full screen slower than the frame rate", kDD32, 0, 1, 59, 1},
        {"full screen at the frame rate flips", kDD32, 0, 1, 60, 0},
        {"full screen faster flips", kDD32, 0, 1, 75, 0},
        {"Direct3D leaves it as it was", kD3D32, 0, 1, 60, 7},
    };
    Game.FrameRate = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Start(c.mode);
        DDSoftwareCaps.nDisplayRefreshRate = c.refresh;
        ScreenWindowed = c.windowed;
        SystemIni.VSync = c.vsync;
        // Seeded with 7 so the Direct3D case can show that ChoosePresent left it untouched.
        UseBlitPresent = 7;
        EXPECT_TRUE(ChoosePresent());
        EXPECT_EQ(UseBlitPresent, c.blit);
        // Released after each case so the next Start brings up a fresh device.
        DDRelease();
    }
}

struct KeyCase {
    const char* name;
    const DrawMode* mode;
    int fixed;
    // Every 32-bit case expects this to stay {0, 0, 0}, since those modes key through rgbTransmit
    // instead.
    std::array<BYTE, 3> key16;  // blue, green, red of the 16-bit pictures' key
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class TransparentColour : public ScreenDeviceTest, public ::testing::WithParamInterface<KeyCase> {};

// The picture's corner is (10, 20, 30); the project's colour (200, 100, 50).
TEST_P(TransparentColour, TheProjectsColourKeysSixteenBitPicturesWhenFixed) {
    SavedGlobals kept(SystemData);
    const KeyCase& c = GetParam();
    Start(*c.mode);
    // Every palette colour is (16, 32, 48) except entry 0, the colour of the picture's only pixel,
    // (10, 20, 30).
    std::vector<std::uint32_t> table(256, 0x102030u);
    table[0] = 0x0A141Eu;
    dir.WriteHostFile("pal.bmp", Bmp8(1, 1, table, {0}));
    SystemData.m_bFixedKeyColour = c.fixed;
    SystemData.m_cKeyRed = 200;
    SystemData.m_cKeyGreen = 100;
    SystemData.m_cKeyBlue = 50;
    ASSERT_TRUE(LoadPaletteAndKey());
    // Whichever of the Direct3D and DirectDraw contexts Start created holds the key.
    const BYTE* key16 = lpDTCon ? lpDTCon->rgbTransmit_16 : lpDDCon->rgbTransmit_16;
    EXPECT_EQ((std::array<BYTE, 3>{key16[0], key16[1], key16[2]}), c.key16);
    if (c.mode->bpp == 32) {
        // The key of every picture: the project's colour when fixed, else
        // the palette picture's corner.
        const BYTE* key = lpDTCon ? lpDTCon->rgbTransmit : lpDDCon->rgbTransmit;
        const std::array<BYTE, 3> expected =
            c.fixed ? std::array<BYTE, 3>{50, 100, 200} : std::array<BYTE, 3>{30, 20, 10};
        EXPECT_EQ((std::array<BYTE, 3>{key[0], key[1], key[2]}), expected);
    }
}

// The 16-bit key takes the project's colour when fixed, stored as blue 50, green 100, red 200.
// Otherwise it takes the picture's corner as {30, 20, 10}.
INSTANTIATE_TEST_SUITE_P(Cases, TransparentColour,
                         ::testing::Values(KeyCase{"Direct3D16Fixed", &kD3D16Window, 1, {50, 100, 200}},
                                           KeyCase{"Direct3D16FromThePicture", &kD3D16Window, 0, {30, 20, 10}},
                                           KeyCase{"DirectDraw16Fixed", &kDD16, 1, {50, 100, 200}},
                                           KeyCase{"Direct3D32FixedKeysEveryPicture", &kD3D32, 1, {0, 0, 0}},
                                           KeyCase{"DirectDraw32FixedKeysEveryPicture", &kDD32, 1, {0, 0, 0}},
                                           KeyCase{"DirectDraw32FromThePicture", &kDD32, 0, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// No pal.bmp was written in this test, so the palette picture cannot be read.
TEST_F(ScreenDeviceTest, AMissingPalettePictureFailsTheStep) {
    Start(kDD32);
    EXPECT_FALSE(LoadPaletteAndKey());
}

struct ArrangementCase {
    // The number handed to LoadHbtPalette, which also picks the file hbtNN.dat.
    int palette;
    // (entry, the picture's entry whose colour it shows)
    std::vector<std::pair<int, int>> entries;
};

void PrintTo(const ArrangementCase& c, std::ostream* os) { *os << "palette " << c.palette; }

class BlendPalette : public ScreenDeviceTest, public ::testing::WithParamInterface<ArrangementCase> {};

// The table file is filled with palette + 1 and BlendTable zeroed first, so its last byte shows
// which file was read. Entries 16 to 207 form twelve blocks of 16 that are rearranged, and entries
// 0 to 15 and 208 to 255 stay as in the picture.
TEST_P(BlendPalette, ArrangesTheTwelveColourBlocksForThePaletteNumber) {
    const ArrangementCase& c = GetParam();
    Start(kDD8);
    WritePalettePicture();
    char file[32];
    // Two digits: palette 2 reads "bmp/hbt/hbt02.dat".
    std::snprintf(file, sizeof file, "bmp/hbt/hbt%02d.dat", c.palette);
    dir.WriteHostFile(file, std::string(65536, static_cast<char>(c.palette + 1)));
    std::memset(BlendTable, 0, sizeof BlendTable);
    ASSERT_EQ(LoadHbtPalette(c.palette), 1);
    EXPECT_EQ(BlendTable[65535], c.palette + 1) << "the table of this palette number";
    for (const auto& [entry, source] : c.entries) {
        EXPECT_EQ(Rgb(Palette[entry]), PictureColour(source)) << "entry " << entry;
    }
    for (int i : {0, 15, 208, 255}) EXPECT_EQ(Rgb(Palette[i]), PictureColour(i)) << "entry " << i << " stays";
    for (int i = 0; i < 256; ++i) {
        // The working palette and the device palette must both match Palette entry for entry.
        ASSERT_EQ(Rgb(PaletteWork[i]), Rgb(Palette[i])) << i;
        ASSERT_EQ(Rgb(DDPaletteColors[i]), Rgb(Palette[i])) << i;
    }
}

// Numbers below 12 rotate the blocks so block n + 1 leads. For palette 2, entry 16 shows 16 + 2 *
// 16 = 48, blocks 3 to 12 fill 16 to 175, and blocks 1 and 2 fill 176 to 207. From 12 up, every
// entry shows its offset within block n - 11. For palette 12, entry 200 is 184 past 16, and 184
// mod 16 = 8 gives 16 + 8 = 24.
INSTANTIATE_TEST_SUITE_P(Numbers, BlendPalette,
                         ::testing::Values(ArrangementCase{0, {{16, 16}, {100, 100}, {207, 207}}},
                                           // Block 3 comes first, blocks 1 and 2 go to the end.
                                           ArrangementCase{2, {{16, 48}, {175, 207}, {176, 16}, {207, 47}}},
                                           ArrangementCase{11, {{16, 192}, {31, 207}, {32, 16}, {207, 191}}},
                                           // 12 and above repeat block n - 11 everywhere.
                                           ArrangementCase{12, {{16, 16}, {47, 31}, {200, 24}, {207, 31}}},
                                           ArrangementCase{13, {{16, 32}, {100, 36}, {207, 47}}},
                                           ArrangementCase{23, {{16, 192}, {33, 193}, {207, 207}}}),
                         [](const auto& info) { return "Palette" + std::to_string(info.param.palette); });

// Only an eight-bit DirectDraw mode reads the table. A missing table fails and shows one message
// box whose text begins with the file's path. A missing palette picture fails with no box.
TEST_F(ScreenDeviceTest, TheBlendTableIsReadOnlyAtEightBitsAndAMissingOneIsShown) {
    WritePalettePicture();
    struct {
        const char* what;
        const DrawMode& mode;
        bool table, picture;
        int result;
        const char* box;
    } const cases[] = {
        {"missing table", kDD8, false, true, 0, "bmp/hbt/hbt05.dat の読み込みに失敗！"},
        {"missing palette picture", kDD8, true, false, 0, nullptr},
        {"16 bits need no table", kDD16, false, true, 1, nullptr},
        {"Direct3D needs no table", kD3D32, false, true, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::ClearMessageBoxes();
        Start(c.mode);
        // The directory is shared by every case, so a table left by an earlier case is removed
        // first.
        std::remove((dir.HostPath() + "/bmp/hbt/hbt05.dat").c_str());
        if (c.table) dir.WriteHostFile("bmp/hbt/hbt05.dat", std::string(65536, '\5'));
        std::strcpy(SurfaceTable[0].fileName, c.picture ? "pal.bmp" : "none.bmp");
        std::memset(BlendTable, 0, sizeof BlendTable);
        EXPECT_EQ(LoadHbtPalette(5), c.result);
        const auto boxes = platform::RecordedMessageBoxes();
        if (c.box) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.box);
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        // At 16 bits and with Direct3D, success leaves the zeroed table as it was.
        if (c.result == 1) { EXPECT_EQ(BlendTable[0], 0) << "nothing read"; }
        DDRelease();
    }
}

}  // namespace
