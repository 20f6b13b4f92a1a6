/*
 * Checks how the main window is placed on the headless 1920 x 1080 work area. It covers four
 * things: zoom commands sent as WM_SYSCOMMAND resize the window and keep it inside the work area;
 * the close-time save of the placement file happens only under one mix of settings and game state;
 * a saved file reads back with its corner and size clamped to the desktop; and PlaceWindow pulls a
 * stored corner inside. Each test moves the fixture's m_hwnd with MoveWindowClient and reads the
 * outer rectangle back with GetWindowRect.
 */
#include <atomic>

#include "platform/input/keyboard.h"
#include "scenes/scene_registry.h"
#include "shell/loop/game_loop.h"
#include "shell/window/window_data.h"

#include <cstdio>
#include "shell_fixture.h"

// One zoom command, carried in the WPARAM of WM_SYSCOMMAND, and the outer rectangle expected after
// it.
struct ZoomCase {
    int zoom;
    int left, top, width, height;
};

// The expectations put the new left edge at the old horizontal centre less half the new width, and
// keep the top unless the bottom edge would leave the work area.
TEST_F(MainWindowTest, ZoomKeepsTheWindowCentredOnItsOldPlaceInsideTheWorkArea) {
    // The headless work area is 1920 x 1080: 300 % and above are not offered.
    const ZoomCase cases[] = {
        {2, 0, 100, 1280, 960},   // 100 + 320 - 640 < 0: pulled to 0
        {1, 320, 100, 640, 480},  // 0 + 640 - 320
        {3, 320, 100, 640, 480},  // does not fit: nothing changes
        {5, 320, 100, 640, 480},
    };
    // Start at 640 x 480 with the corner at (100, 100), so the old horizontal centre is 420; the
    // cases run in order, each starting from the previous result.
    MoveWindowClient(m_hwnd, 100, 100, 640, 480);
    for (const auto& c : cases) {
        // Zoom 3 would need 1440 rows, more than 1080, and zoom 5 likewise; the rectangle from the
        // zoom 1 case must stay as it was.
        SendMessageA(m_hwnd, WM_SYSCOMMAND, static_cast<WPARAM>(c.zoom), 0);
        RECT r{};
        GetWindowRect(m_hwnd, &r);
        EXPECT_EQ(r.left, c.left) << c.zoom;
        EXPECT_EQ(r.top, c.top) << c.zoom;
        EXPECT_EQ(r.right - r.left, c.width) << c.zoom;
        EXPECT_EQ(r.bottom - r.top, c.height) << c.zoom;
    }
    // A top of 400 plus 960 rows ends at 1360, past 1080, so the zoom must move the top up to 120.
    MoveWindowClient(m_hwnd, 100, 400, 640, 480);
    SendMessageA(m_hwnd, WM_SYSCOMMAND, 2, 0);
    RECT r{};
    GetWindowRect(m_hwnd, &r);
    EXPECT_EQ(r.top, 1080 - 960) << "a bottom edge past the work area is pulled back";
}

namespace {
// The globals set before SaveWindowPlacement, and whether Window.dat must appear afterwards.
struct PlacementCase {
    const char* name;
    int windowMode;
    int started;
    int abort;
    bool keep;
    bool saves;
};
}  // namespace

TEST_F(MainWindowTest, TheCloseSavesThePlacementOnlyInAWindowModeOfAStartedGameWithoutError) {
    const PlacementCase cases[] = {
        {"saved", 1, 1, 0, true, true},
        {"full screen setting", 0, 1, 0, true, false},
        {"before the game started", 1, 0, 0, true, false},
        {"after a fatal error", 1, 1, 1, true, false},
        {"a run that keeps no placement", 1, 1, 0, false, false},
    };
    for (const auto& c : cases) {
        // The placeholder file makes sure the user_data folder exists, and the old Window.dat is
        // removed, so a file found afterwards can only come from this case's save.
        m_dir.WriteHostFile("user_data/.keep", "");
        std::remove((m_dir.HostPath() + "/user_data/Window.dat").c_str());
        SystemIni.WindowMode = c.windowMode;
        GameStarted.store(c.started);
        AbortFlag.store(c.abort);
        KeepWindowPlacement(c.keep);
        MoveWindowClient(m_hwnd, 40, 30, 1280, 960);
        SaveWindowPlacement(m_hwnd);
        EXPECT_EQ(m_dir.HostFileExists("user_data/Window.dat"), c.saves) << c.name;
    }
    // Put the globals back to the state the other tests start from: no game started, no fatal
    // error, placement kept, window mode on.
    GameStarted.store(0);
    AbortFlag.store(0);
    KeepWindowPlacement(true);
    SystemIni.WindowMode = 1;
}

TEST_F(MainWindowTest, ASavedPlacementReadsBackWithCornerAndSizeKeptOnTheDesktop) {
    m_dir.WriteHostFile("user_data/.keep", "");
    SystemIni.WindowMode = 1;
    GameStarted.store(1);
    MoveWindowClient(m_hwnd, 40, 30, 1280, 960);
    SaveWindowPlacement(m_hwnd);
    // GameStarted goes back to 0 right after the save, so the rest of the test and later tests see
    // no started game.
    GameStarted.store(0);
    std::string bytes = m_dir.ReadHostFile("user_data/Window.dat");
    // Eight 4-byte values: version, the count 5, the five ints (x, y, width, height, maximized)
    // and a string count of 0, giving 32 bytes.
    ASSERT_EQ(bytes.size(), 32u) << "version, count 5, five ints, string count 0";
    cWindowData back;
    ASSERT_EQ(back.LoadFile(kWindowDataPath), 1);
    EXPECT_EQ(back.m_nX, 40);
    EXPECT_EQ(back.m_nY, 30);
    EXPECT_EQ(back.m_nWidth, 1280);
    EXPECT_EQ(back.m_nHeight, 960);
    EXPECT_EQ(back.m_nMaximized, 0);
    // A corner outside the desktop is written as is; the load clamps x from -50 up to 0, and y
    // from 5000 down to the desktop height, 1080, not to the height less the window.
    WindowData.m_nX = -50;
    WindowData.m_nY = 5000;
    ASSERT_EQ(WindowData.SaveFile(kWindowDataPath), 1);
    ASSERT_EQ(back.LoadFile(kWindowDataPath), 1);
    EXPECT_EQ(back.m_nX, 0);
    EXPECT_EQ(back.m_nY, 1080) << "the headless desktop is 1080 high";
    // On load, a size under 100 becomes 100, so 0 x -5 reads as 100 x 100; a size over the desktop
    // becomes 1920 x 1080; an exact fit is kept.
    const struct {
        int width, height, keptWidth, keptHeight;
    } sizes[] = {{0, -5, 100, 100}, {99, 100, 100, 100}, {1920, 1080, 1920, 1080}, {5000, 1081, 1920, 1080}};
    for (const auto& c : sizes) {
        WindowData.m_nWidth = c.width;
        WindowData.m_nHeight = c.height;
        ASSERT_EQ(WindowData.SaveFile(kWindowDataPath), 1);
        ASSERT_EQ(back.LoadFile(kWindowDataPath), 1);
        EXPECT_EQ(back.m_nWidth, c.keptWidth) << c.width;
        EXPECT_EQ(back.m_nHeight, c.keptHeight) << c.height;
    }
}

// For a 640 x 480 window the corner can go right up to 1920 - 640 = 1280 and down to 1080 - 480 =
// 600, so (1281, 601) and (1800, 900) both land at (1280, 600).
TEST_F(MainWindowTest, PlacingAWindowPullsItInsideTheWorkArea) {
    struct Case {
        int storedX, storedY, x, y;
    };
    // A 640 x 480 window on the 1920 x 1080 headless work area.
    const Case cases[] = {
        {-50, 20, 0, 20},
        {1281, 601, 1280, 600},
        {1800, 900, 1280, 600},
        {300, 200, 300, 200},
    };
    for (const auto& c : cases) {
        // Each case starts from (7, 7), so a result equal to the stored corner really comes from
        // PlaceWindow.
        MoveWindowClient(m_hwnd, 7, 7, 640, 480);
        MainWindow.m_nPosX = c.storedX;
        MainWindow.m_nPosY = c.storedY;
        MainWindow.PlaceWindow();
        RECT r{};
        GetWindowRect(m_hwnd, &r);
        EXPECT_EQ(r.left, c.x) << c.storedX;
        EXPECT_EQ(r.top, c.y) << c.storedY;
    }
    MoveWindowClient(m_hwnd, 7, 7, 640, 480);
    // Unlike -50, which is clamped to 0, an x of -1000 is taken as no stored position, and
    // PlaceWindow leaves the window where it is.
    MainWindow.m_nPosX = -1000;
    MainWindow.m_nPosY = 50;
    MainWindow.PlaceWindow();
    RECT r{};
    GetWindowRect(m_hwnd, &r);
    EXPECT_EQ(r.left, 7) << "no stored position: left where it is";
    EXPECT_EQ(r.top, 7);
}
