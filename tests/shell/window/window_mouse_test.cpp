/*
 * Tests how cWindow::UpdateMouse reads the cursor and mouse buttons, driven by the platform layer
 * over a real main window. Both windows share its handle and a layout the size of the frame. A
 * point outside the drawable area returns 0 and keeps the old position unless forced. Button state
 * becomes held, pressed and released flags, each edge reported for one update only, and a press
 * one window has reported shows to another as held but not pressed. Keys and cursor are released
 * around each test.
 */
#include "platform/frame_size.h"
#include "shell/dialog_fixture.h"

class WindowMouse : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        platform::ReleaseAllKeys();
        // The window's screen rectangle turns positions relative to the window into the screen
        // positions the cursor is set to.
        ASSERT_TRUE(GetWindowRect(m_hwnd, &m_rect));
        for (cWindow* w : {&m_a, &m_b}) {
            w->SetLayout(platform::kFrameWidth, platform::kFrameHeight, 100, 100, platform::kFrameWidth,
                         platform::kFrameHeight, 0);
            w->m_hWnd = m_hwnd;
        }
    }
    void TearDown() override {
        platform::ReleaseAllKeys();
        platform::SetCursorPosition(0, 0);
        MainWindowTest::TearDown();
    }
    void CursorAt(int x, int y) { platform::SetCursorPosition(m_rect.left + x, m_rect.top + y); }

    RECT m_rect{};
    cWindow m_a;
    cWindow m_b;
};

TEST_F(WindowMouse, APointOutsideTheDrawableAreaChangesNothingUnlessForced) {
    CursorAt(10, 20);
    EXPECT_EQ(m_a.UpdateMouse(false, kMouseAll), 1);
    EXPECT_EQ(m_a.m_Mouse.x, 10);
    EXPECT_EQ(m_a.m_Mouse.y, 20);
    CursorAt(-5, 20);
    EXPECT_EQ(m_a.UpdateMouse(false, kMouseAll), 0);
    EXPECT_EQ(m_a.m_Mouse.x, 10);
    // kFrameWidth is one past the last column, so it lies outside; forcing takes it anyway and
    // sets the screen position too.
    CursorAt(platform::kFrameWidth, 20);
    EXPECT_EQ(m_a.UpdateMouse(false, kMouseAll), 0);
    EXPECT_EQ(m_a.UpdateMouse(true, kMouseAll), 1);
    EXPECT_EQ(m_a.m_Mouse.x, platform::kFrameWidth);
    EXPECT_EQ(m_a.m_Mouse.screen.x, m_rect.left + platform::kFrameWidth);
}

TEST_F(WindowMouse, APressIsReportedOnceAcrossWindowsAndAReleaseToTheWindowThatSawItHeld) {
    CursorAt(5, 5);
    platform::SetKeyDown(VK_LBUTTON, true);
    m_a.UpdateMouse(false, kMouseAll);
    // m_b sees the button held but not the press, which m_a already reported.
    m_b.UpdateMouse(false, kMouseAll);
    EXPECT_EQ(m_a.m_Mouse.leftHeld, 1);
    EXPECT_EQ(m_a.m_Mouse.leftPressed, 1);
    EXPECT_EQ(m_b.m_Mouse.leftHeld, 1);
    EXPECT_EQ(m_b.m_Mouse.leftPressed, 0);
    m_a.UpdateMouse(false, kMouseAll);
    EXPECT_EQ(m_a.m_Mouse.leftPressed, 0);

    platform::SetKeyDown(VK_LBUTTON, false);
    m_a.UpdateMouse(false, kMouseAll);
    EXPECT_EQ(m_a.m_Mouse.leftReleased, 1);
    m_a.UpdateMouse(false, kMouseAll);
    EXPECT_EQ(m_a.m_Mouse.leftReleased, 0);

    platform::SetKeyDown(VK_RBUTTON, true);
    // With kMouseHeld the right button shows as held, but no press is reported.
    m_b.UpdateMouse(false, kMouseHeld);
    EXPECT_EQ(m_b.m_Mouse.rightHeld, 1);
    EXPECT_EQ(m_b.m_Mouse.rightPressed, 0);
}
