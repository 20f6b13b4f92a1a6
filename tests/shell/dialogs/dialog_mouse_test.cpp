// The left mouse button in the game's own boxes, as a user clicks: the
// button is pressed by the release, over the control the press went down on.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/dialogs/dialog_window.h"
#include "platform/input/keyboard.h"
#include "shell/dialogs/message_box_dialog.h"
#include "shell/end_session.h"
#include "shell/shell_fixture.h"

namespace {

// A mouse message off every control of the box: the client area's corner.
constexpr int kOff = 0;

struct Stroke {
    UINT msg;
    int value;  // mouse messages: the id of the button it is over, or kOff; keys: the key
};

bool IsMouse(UINT msg) { return msg == WM_LBUTTONDOWN || msg == WM_MOUSEMOVE || msg == WM_LBUTTONUP; }

// The client point in the middle of the open box's item id; the corner for
// none.
LPARAM PointOver(int id) {
    for (const auto& d : platform::OpenDialogViews()) {
        for (const auto& item : d.items) {
            if (item.id != id) continue;
            const int x = d.origin.x + (item.rect.left + item.rect.right) / 2;
            const int y = d.origin.y + (item.rect.top + item.rect.bottom) / 2;
            return static_cast<LPARAM>(x | (y << 16));
        }
    }
    return static_cast<LPARAM>(2 | (2 << 16));
}

bool BoxOpen() { return !platform::OpenDialogViews().empty(); }

// The id of the item the open box draws pressed, 0 for none.
int PressedItem() {
    int pressed = 0;
    for (const auto& d : platform::OpenDialogViews()) {
        for (const auto& item : d.items) pressed = item.pressed ? item.id : pressed;
    }
    return pressed;
}

class DialogMouse : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ResetEndSession();
        platform::ReleaseAllKeys();
    }
    void TearDown() override {
        platform::ClearDialogTemplates();
        ResetEndSession();
        MainWindowTest::TearDown();
    }
    // Host input, as the window backend posts it: at a point over a
    // control for the mouse.
    void Post(const Stroke& s) {
        const bool mouse = IsMouse(s.msg);
        PostMessageA(m_hwnd, s.msg, mouse ? 0 : static_cast<WPARAM>(s.value), mouse ? PointOver(s.value) : 0);
    }
};

struct MouseCase {
    const char* name;
    std::vector<Stroke> strokes;  // once the box is up
    int answer;
};

void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

class DialogMouseInABox : public DialogMouse, public ::testing::WithParamInterface<MouseCase> {};

// A press only holds a button down; the release over it presses it. A
// release elsewhere, or after the focus moved on or the keyboard left,
// takes the press back, and Escape (Cancel) answers instead.
TEST_P(DialogMouseInABox, TheReleaseOverTheHeldButtonPressesIt) {
    std::thread user([&] {
        Eventually(BoxOpen);
        for (const Stroke& s : GetParam().strokes) Post(s);
    });
    EXPECT_EQ(ShowMessageBoxInWindow({"question", "caption", MB_YESNOCANCEL}), GetParam().answer);
    user.join();
}

constexpr Stroke kEscape{WM_KEYDOWN, VK_ESCAPE};

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogMouseInABox,
    ::testing::Values(
        MouseCase{"ReleasedOverIt", {{WM_LBUTTONDOWN, IDNO}, {WM_LBUTTONUP, IDNO}}, IDNO},
        MouseCase{
            "ReleasedOffIt", {{WM_LBUTTONDOWN, IDYES}, {WM_MOUSEMOVE, kOff}, {WM_LBUTTONUP, kOff}, kEscape}, IDCANCEL},
        MouseCase{"MovedOffAndBack",
                  {{WM_LBUTTONDOWN, IDYES}, {WM_MOUSEMOVE, kOff}, {WM_MOUSEMOVE, IDYES}, {WM_LBUTTONUP, IDYES}},
                  IDYES},
        MouseCase{"ReleasedOverAnotherButton",
                  {{WM_LBUTTONDOWN, IDYES}, {WM_MOUSEMOVE, IDNO}, {WM_LBUTTONUP, IDNO}, kEscape},
                  IDCANCEL},
        MouseCase{"ReleasedWithoutItsPress", {{WM_LBUTTONUP, IDYES}, kEscape}, IDCANCEL},
        MouseCase{"PressedOffTheBox",
                  {{WM_LBUTTONDOWN, kOff}, {WM_MOUSEMOVE, IDYES}, {WM_LBUTTONUP, IDYES}, kEscape},
                  IDCANCEL},
        MouseCase{"TheFocusMovedOn",
                  {{WM_LBUTTONDOWN, IDYES}, {WM_KEYDOWN, VK_TAB}, {WM_LBUTTONUP, IDYES}, kEscape},
                  IDCANCEL},
        MouseCase{
            "TheKeyboardLeft", {{WM_LBUTTONDOWN, IDYES}, {WM_KILLFOCUS, 0}, {WM_LBUTTONUP, IDYES}, kEscape}, IDCANCEL}),
    [](const auto& info) { return std::string(info.param.name); });

// The held button shows pressed only while the pointer is over it.
TEST_F(DialogMouse, AHeldButtonShowsPressedWhileThePointerIsOverIt) {
    std::vector<int> shown;
    std::thread user([&] {
        Eventually(BoxOpen);
        const std::pair<Stroke, int> steps[] = {
            {{WM_LBUTTONDOWN, IDYES}, IDYES}, {{WM_MOUSEMOVE, kOff}, 0}, {{WM_MOUSEMOVE, IDYES}, IDYES}};
        for (const auto& [stroke, pressed] : steps) {
            Post(stroke);
            Eventually([&] { return PressedItem() == pressed || !BoxOpen(); });
            shown.push_back(PressedItem());
        }
        Post({WM_LBUTTONUP, IDYES});
    });
    EXPECT_EQ(ShowMessageBoxInWindow({"question", "caption", MB_YESNO}), IDYES);
    user.join();
    EXPECT_EQ(shown, (std::vector<int>{IDYES, 0, IDYES}));
}

}  // namespace
