#include "shell/dialogs/message_box_dialog.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/dialogs/dialog_window.h"
#include "platform/display/present.h"
#include "platform/input/keyboard.h"
#include "shell/dialogs/keyboard_hook.h"
#include "shell/end_session.h"
#include "shell/shell_fixture.h"
#include "support/eventually.h"
#include "support/saved_globals.h"

namespace {

using K = platform::DialogItemKind;

// Six pixels a byte: a line's width is known without a font.
int SixEach(const std::string& s) { return static_cast<int>(s.size()) * 6; }

struct Button {
    int id;
    K kind;
};

struct TypeCase {
    const char* name;
    UINT type;
    std::vector<Button> buttons;
    int escapeAnswer;
};

std::vector<Button> ButtonsOf(const platform::DialogTemplate& t) {
    std::vector<Button> out;
    for (const auto& item : t.items) {
        if (item.kind == K::Button || item.kind == K::DefaultButton) out.push_back({item.id, item.kind});
    }
    return out;
}

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxButtons : public ::testing::TestWithParam<TypeCase> {};

// Each type has its buttons in order, the default one where the type names
// it (else the first), all with a tab stop, side by side below the text and
// inside the box.
TEST_P(MessageBoxButtons, TheTypeGivesItsButtonsBelowTheText) {
    const TypeCase& c = GetParam();
    platform::DialogTemplate t = MessageBoxTemplate({"line", "caption", c.type}, SixEach);
    std::vector<Button> got = ButtonsOf(t);
    ASSERT_EQ(got.size(), c.buttons.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].id, c.buttons[i].id) << i;
        EXPECT_EQ(got[i].kind, c.buttons[i].kind) << i;
    }
    EXPECT_EQ(t.title, "caption");
    const RECT& text = t.items.front().rect;
    int left = t.width;
    int right = 0;
    for (const auto& item : t.items) {
        if (item.kind == K::Static) continue;
        EXPECT_TRUE(item.tabStop);
        EXPECT_GT(item.rect.top, text.bottom);
        EXPECT_LE(item.rect.bottom, t.height);
        left = std::min(left, static_cast<int>(item.rect.left));
        right = std::max(right, static_cast<int>(item.rect.right));
    }
    EXPECT_GE(left, 0);
    EXPECT_LE(right, t.width);
    EXPECT_LE(std::abs(left - (t.width - right)), 1) << "the row is centred";
    EXPECT_EQ(platform::EscapeMessageBoxAnswer(c.type), c.escapeAnswer);
}

INSTANTIATE_TEST_SUITE_P(
    Types, MessageBoxButtons,
    ::testing::Values(
        TypeCase{"Ok", MB_OK, {{IDOK, K::DefaultButton}}, IDOK},
        TypeCase{"OkCancel", MB_OKCANCEL, {{IDOK, K::DefaultButton}, {IDCANCEL, K::Button}}, IDCANCEL},
        TypeCase{"YesNo", MB_YESNO, {{IDYES, K::DefaultButton}, {IDNO, K::Button}}, IDNO},
        TypeCase{"YesNoCancel",
                 MB_YESNOCANCEL | MB_ICONQUESTION,
                 {{IDYES, K::DefaultButton}, {IDNO, K::Button}, {IDCANCEL, K::Button}},
                 IDCANCEL},
        TypeCase{"YesNoSecondDefault", MB_YESNO | MB_DEFBUTTON2, {{IDYES, K::Button}, {IDNO, K::DefaultButton}}, IDNO},
        TypeCase{"YesNoCancelThirdDefault",
                 MB_YESNOCANCEL | 0x200,
                 {{IDYES, K::Button}, {IDNO, K::Button}, {IDCANCEL, K::DefaultButton}},
                 IDCANCEL},
        TypeCase{"OkWithoutASecondButton", MB_OK | MB_DEFBUTTON2, {{IDOK, K::DefaultButton}}, IDOK}),
    [](const auto& info) { return std::string(info.param.name); });

struct ButtonTextCase {
    UINT type;
    int english;
    std::vector<std::string> texts;
};

// An English game's boxes name their buttons in English, with the access
// keys of Yes and No marked; a Japanese game's in Japanese.
TEST(MessageBoxButtonTexts, TheGamesLanguageNamesTheButtons) {
    SavedGlobals kept(SystemIni);
    const ButtonTextCase cases[] = {
        {MB_OK, 1, {"OK"}},
        {MB_OKCANCEL, 1, {"OK", "Cancel"}},
        {MB_YESNO, 1, {"&Yes", "&No"}},
        {MB_YESNOCANCEL, 1, {"&Yes", "&No", "Cancel"}},
        {MB_OKCANCEL, 0, {"OK", "キャンセル"}},
        {MB_YESNOCANCEL, 0, {"はい(Y)", "いいえ(N)", "キャンセル"}},
    };
    for (const ButtonTextCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " English " << c.english);
        SystemIni.English = c.english;
        std::vector<std::string> texts;
        for (const auto& item : MessageBoxTemplate({"line", "caption", c.type}, SixEach).items) {
            if (item.kind != K::Static) texts.push_back(item.text);
        }
        EXPECT_EQ(texts, c.texts);
    }
}

std::vector<std::string> Lines(const platform::DialogTemplate& t) {
    std::vector<std::string> out;
    for (const auto& item : t.items) {
        if (item.kind == K::Static) out.push_back(item.text);
    }
    return out;
}

// Line breaks (CR LF or LF) make lines, a break at the end none; a line
// wider than the frame allows goes on in the next, a character (one or two
// bytes) at a time; the box always fits the 640 x 480 frame.
TEST(MessageBoxLayout, TextIsBrokenIntoLinesThatFitTheFrame) {
    EXPECT_EQ(Lines(MessageBoxTemplate({"one\r\ntwo\n\nfour\n", "", MB_OK}, SixEach)),
              (std::vector<std::string>{"one", "two", "", "four"}));
    const std::string kanji = "\x8E\x9A";  // one character, two bytes
    std::string wide;
    for (int i = 0; i < 60; ++i) wide += kanji;  // 120 bytes: 720 pixels
    platform::DialogTemplate t = MessageBoxTemplate({wide, "", MB_OK}, SixEach);
    std::vector<std::string> lines = Lines(t);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0] + lines[1], wide);
    EXPECT_EQ(lines[0].size() % 2, 0u) << "no character is cut in two";
    EXPECT_LE(t.width + 6, 640);
    for (const auto& item : t.items) EXPECT_LE(item.rect.right, t.width);
    EXPECT_LT(t.height, 480);
}

// A line too wide for the box breaks between its words.
TEST(MessageBoxLayout, AWideLineBreaksBetweenWords) {
    std::string sentence;
    for (int i = 0; i < 20; ++i) sentence += "word" + std::to_string(i) + " ";
    sentence += "end.";  // 134 bytes: 804 pixels, more than a line, less than two
    const std::vector<std::string> lines = Lines(MessageBoxTemplate({sentence, "", MB_OK}, SixEach));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0] + " " + lines[1], sentence);
    EXPECT_NE(lines[0].back(), ' ');
    EXPECT_NE(lines[1].front(), ' ');
}

struct KeyCase {
    const char* name;
    UINT type;
    std::vector<int> keys;
    int answer;
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class InWindowBox : public MainWindowTest {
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
};

class InWindowBoxKeys : public InWindowBox, public ::testing::WithParamInterface<KeyCase> {};

// The keys that answer the game's own box: Return the focused (at first
// the default) button, Tab and the arrows move on (the arrows going round
// the row of buttons), Y and N the buttons that name them; Escape cancels,
// or answers no where there is no Cancel.
TEST_P(InWindowBoxKeys, KeysAnswerTheBox) {
    const KeyCase& c = GetParam();
    for (int vk : c.keys) {
        PostMessageA(m_hwnd, WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        PostMessageA(m_hwnd, WM_KEYUP, static_cast<WPARAM>(vk), 0);
    }
    EXPECT_EQ(ShowMessageBoxInWindow({"終了しますか？\n", "終了確認", c.type}), c.answer);
    EXPECT_EQ(platform::DialogWindowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InWindowBoxKeys,
    ::testing::Values(KeyCase{"ReturnYes", MB_YESNO, {VK_RETURN}, IDYES},
                      KeyCase{"TabReturnNo", MB_YESNO, {VK_TAB, VK_RETURN}, IDNO},
                      KeyCase{"LetterN", MB_YESNO, {'N'}, IDNO}, KeyCase{"LetterY", MB_YESNO, {'Y'}, IDYES},
                      KeyCase{"EscapeNo", MB_YESNO, {VK_ESCAPE}, IDNO}, KeyCase{"EscapeOk", MB_OK, {VK_ESCAPE}, IDOK},
                      KeyCase{"ReturnSecondDefault", MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
                      KeyCase{"TabFromTheSecondDefault", MB_YESNO | MB_DEFBUTTON2, {VK_TAB, VK_RETURN}, IDYES},
                      KeyCase{"EscapeCancels", MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
                      KeyCase{"SpaceOk", MB_OK, {VK_SPACE}, IDOK},
                      KeyCase{"RightReturnNo", MB_YESNO, {VK_RIGHT, VK_RETURN}, IDNO},
                      KeyCase{"DownSpaceNo", MB_YESNO, {VK_DOWN, VK_SPACE}, IDNO},
                      KeyCase{"RightGoesRoundToYes", MB_YESNO, {VK_RIGHT, VK_RIGHT, VK_RETURN}, IDYES},
                      KeyCase{"LeftGoesRoundToNo", MB_YESNO, {VK_LEFT, VK_RETURN}, IDNO},
                      KeyCase{"UpFromTheSecondDefault", MB_YESNO | MB_DEFBUTTON2, {VK_UP, VK_RETURN}, IDYES},
                      KeyCase{"RightTwiceCancel", MB_YESNOCANCEL, {VK_RIGHT, VK_RIGHT, VK_RETURN}, IDCANCEL}),
    [](const auto& info) { return std::string(info.param.name); });

struct Stroke {
    UINT msg;
    int vk;  // for a mouse message: the id of the button it is over
    LPARAM data = 0;
};
constexpr LPARAM kRepeat = 0x40000000;

struct SpaceCase {
    const char* name;
    std::vector<Stroke> strokes;
    int answer;
};

void PrintTo(const SpaceCase& c, std::ostream* os) { *os << c.name; }

class SpaceInABox : public InWindowBox, public ::testing::WithParamInterface<SpaceCase> {};

// Space presses the focused button when it is released over it, as the
// host's buttons do: its press and its repeats press nothing, and a release
// after the focus has moved on presses nothing either.
TEST_P(SpaceInABox, PressesTheFocusedButtonWithItsRelease) {
    for (const Stroke& s : GetParam().strokes) PostMessageA(m_hwnd, s.msg, static_cast<WPARAM>(s.vk), s.data);
    EXPECT_EQ(ShowMessageBoxInWindow({"question", "caption", MB_YESNOCANCEL}), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpaceInABox,
    ::testing::Values(
        SpaceCase{"RightThenSpaceNo",
                  {{WM_KEYDOWN, VK_RIGHT}, {WM_KEYUP, VK_RIGHT}, {WM_KEYDOWN, VK_SPACE}, {WM_KEYUP, VK_SPACE}},
                  IDNO},
        SpaceCase{"HeldWhileTheFocusMovesOn",
                  {{WM_KEYDOWN, VK_SPACE},
                   {WM_KEYDOWN, VK_RIGHT},
                   {WM_KEYUP, VK_RIGHT},
                   {WM_KEYUP, VK_SPACE},
                   {WM_KEYDOWN, VK_ESCAPE}},
                  IDCANCEL},
        SpaceCase{"ARepeatOverTheNextButtonHoldsNothingDown",
                  {{WM_KEYDOWN, VK_SPACE},
                   {WM_KEYDOWN, VK_RIGHT},
                   {WM_KEYDOWN, VK_SPACE, kRepeat},
                   {WM_KEYUP, VK_SPACE},
                   {WM_KEYDOWN, VK_ESCAPE}},
                  IDCANCEL},
        SpaceCase{"AReleaseWithoutItsPress", {{WM_KEYUP, VK_SPACE}, {WM_KEYDOWN, VK_ESCAPE}}, IDCANCEL},
        // The focus gone round the buttons and back: the button was let go
        // as the focus left it.
        SpaceCase{"HeldWhileTheFocusGoesRoundAndBack",
                  {{WM_KEYDOWN, VK_SPACE},
                   {WM_KEYDOWN, VK_TAB},
                   {WM_KEYDOWN, VK_TAB},
                   {WM_KEYDOWN, VK_TAB},
                   {WM_KEYUP, VK_SPACE},
                   {WM_KEYDOWN, VK_ESCAPE}},
                  IDCANCEL},
        // The keyboard went to another program's window, where Space was
        // released (the host sends the release as the focus leaves).
        SpaceCase{"HeldWhileTheKeyboardLeaves",
                  {{WM_KEYDOWN, VK_SPACE}, {WM_KILLFOCUS, 0}, {WM_KEYUP, VK_SPACE}, {WM_KEYDOWN, VK_ESCAPE}},
                  IDCANCEL},
        SpaceCase{"RepeatsOfAKeyPressedBeforeTheKeyboardLeft",
                  {{WM_KEYDOWN, VK_SPACE},
                   {WM_KILLFOCUS, 0},
                   {WM_KEYDOWN, VK_SPACE, kRepeat},
                   {WM_KEYUP, VK_SPACE},
                   {WM_KEYDOWN, VK_ESCAPE}},
                  IDCANCEL},
        // Alt with the letter of a button presses it, as the bare letter does.
        SpaceCase{"AltN", {{WM_SYSKEYDOWN, 'N'}, {WM_SYSKEYUP, 'N'}, {WM_KEYDOWN, VK_ESCAPE}}, IDNO},
        SpaceCase{"AltY", {{WM_SYSKEYDOWN, 'Y'}, {WM_SYSKEYUP, 'Y'}, {WM_KEYDOWN, VK_ESCAPE}}, IDYES}),
    [](const auto& info) { return std::string(info.param.name); });

// The id of the item the open box draws pressed, 0 for none.
int PressedItem() {
    int pressed = 0;
    for (const auto& d : platform::OpenDialogViews()) {
        for (const auto& item : d.items) pressed = item.pressed ? item.id : pressed;
    }
    return pressed;
}

// While Space is held the focused button shows pressed; the release
// answers with it.
TEST_F(InWindowBox, SpaceHeldShowsTheFocusedButtonPressed) {
    PostMessageA(m_hwnd, WM_KEYDOWN, VK_SPACE, 0);
    int pressed = 0;
    std::thread release([&] {
        Eventually([&] { return (pressed = PressedItem()) != 0; });
        PostMessageA(m_hwnd, WM_KEYUP, VK_SPACE, 0);
    });
    EXPECT_EQ(ShowMessageBoxInWindow({"question", "caption", MB_YESNO}), IDYES);
    release.join();
    EXPECT_EQ(pressed, IDYES);
}

// Where a mouse message off every control of the box goes: the client
// area's corner.
constexpr int kOff = 0;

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

// Host input, as the window backend posts it: at a point over a control
// for the mouse.
void Post(HWND window, const Stroke& s) {
    const bool mouse = IsMouse(s.msg);
    PostMessageA(window, s.msg, mouse ? 0 : static_cast<WPARAM>(s.vk), mouse ? PointOver(s.vk) : s.data);
}

struct MouseCase {
    const char* name;
    std::vector<Stroke> strokes;  // once the box is up
    int answer;
};

void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

class DialogMouseInABox : public InWindowBox, public ::testing::WithParamInterface<MouseCase> {};

// A press only holds a button down; the release over it presses it. A
// release elsewhere, or after the focus moved on or the keyboard left,
// takes the press back, and Escape (Cancel) answers instead.
TEST_P(DialogMouseInABox, TheReleaseOverTheHeldButtonPressesIt) {
    std::thread user([&] {
        Eventually(BoxOpen);
        for (const Stroke& s : GetParam().strokes) Post(m_hwnd, s);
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
TEST_F(InWindowBox, AHeldButtonShowsPressedWhileThePointerIsOverIt) {
    std::vector<int> shown;
    std::thread user([&] {
        Eventually(BoxOpen);
        const std::pair<Stroke, int> steps[] = {
            {{WM_LBUTTONDOWN, IDYES}, IDYES}, {{WM_MOUSEMOVE, kOff}, 0}, {{WM_MOUSEMOVE, IDYES}, IDYES}};
        for (const auto& [stroke, pressed] : steps) {
            Post(m_hwnd, stroke);
            Eventually([&] { return PressedItem() == pressed || !BoxOpen(); });
            shown.push_back(PressedItem());
        }
        Post(m_hwnd, {WM_LBUTTONUP, IDYES});
    });
    EXPECT_EQ(ShowMessageBoxInWindow({"question", "caption", MB_YESNO}), IDYES);
    user.join();
    EXPECT_EQ(shown, (std::vector<int>{IDYES, 0, IDYES}));
}

// The key that answered a box is no press of the game's: its repeats do
// not reach the window (Escape's would close it from the title), and the
// game reads it as up until it is released and pressed anew.
TEST_F(InWindowBox, TheKeyThatAnsweredIsNoPressOfTheGame) {
    const int scene = Game.CurrentScene;
    Game.CurrentScene = kSceneTitle;
    platform::SetKeyDown(VK_ESCAPE, true);
    PostMessageA(m_hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    for (int i = 0; i < 3; ++i) PostMessageA(m_hwnd, WM_KEYDOWN, VK_ESCAPE, kRepeat);
    EXPECT_EQ(ShowMessageBoxInWindow({"question", "caption", MB_YESNO}), IDNO);
    EXPECT_GE(GetAsyncKeyState(VK_ESCAPE), 0);
    Pump();
    EXPECT_TRUE(IsWindow(m_hwnd));
    platform::SetKeyDown(VK_ESCAPE, false);
    PostMessageA(m_hwnd, WM_KEYUP, VK_ESCAPE, 0);
    Pump();
    platform::SetKeyDown(VK_ESCAPE, true);
    EXPECT_LT(GetAsyncKeyState(VK_ESCAPE), 0) << "a new press is the game's";
    platform::SetKeyDown(VK_ESCAPE, false);
    Game.CurrentScene = scene;
    EXPECT_TRUE(IsWindow(m_hwnd));
}

// A key that went down in the game window answers nothing in a box that
// appeared while it was held: its repeats come to the box, and pass.
TEST_F(InWindowBox, AKeyHeldSinceBeforeTheBoxAnswersNothing) {
    PostMessageA(m_hwnd, WM_KEYDOWN, VK_RETURN, 0);
    Pump();
    for (int i = 0; i < 3; ++i) PostMessageA(m_hwnd, WM_KEYDOWN, VK_RETURN, kRepeat);
    PostMessageA(m_hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(ShowMessageBoxInWindow({"question", "caption", MB_YESNO}), IDNO);
}

// Escape held in a stage asks the quit question once: its repeats are no
// new press of the game window's.
TEST_F(InWindowBox, EscapeHeldInAStageAsksOnce) {
    Game.CurrentScene = kSceneStage;
    for (int i = 0; i < 4; ++i) platform::QueueMessageBoxAnswer(IDNO);
    PostMessageA(m_hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    for (int i = 0; i < 3; ++i) PostMessageA(m_hwnd, WM_KEYDOWN, VK_ESCAPE, kRepeat);
    Pump(3);
    EXPECT_EQ(platform::RecordedMessageBoxes().size(), 1u);
    EXPECT_TRUE(IsWindow(m_hwnd));
}

// In an English game Y and N answer the box whose buttons read Yes and No.
TEST_F(InWindowBoxKeys, YAndNAnswerAnEnglishBox) {
    SystemIni.English = 1;
    for (const auto& [vk, answer] : {std::pair<int, int>{'N', IDNO}, std::pair<int, int>{'Y', IDYES}}) {
        PostMessageA(m_hwnd, WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        PostMessageA(m_hwnd, WM_KEYUP, static_cast<WPARAM>(vk), 0);
        EXPECT_EQ(ShowMessageBoxInWindow({"Would you like to quit?\n", "End confirmation", MB_YESNO}), answer);
    }
}

// Shows the box and answers it with Return once it has been drawn; the
// last frame presented is then the box's picture.
void ShowAndAnswerOnceDrawn(HWND window, const platform::MessageBoxRecord& box) {
    const long long before = platform::PresentedFrameSerial();
    std::thread answer([&] {
        Eventually([&] { return platform::PresentedFrameSerial() > before; });
        PostMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
        PostMessageA(window, WM_KEYUP, VK_RETURN, 0);
    });
    ShowMessageBoxInWindow(box);
    answer.join();
}

// Two boxes in a row, before the game has drawn anything between them: the
// second stands on the game's picture as it would alone, not on the
// remains of the first.
TEST_F(InWindowBoxKeys, EachBoxOfARowStandsOnTheGamesPicture) {
    platform::FramePixels picture(static_cast<std::size_t>(platform::kFrameWidth) * platform::kFrameHeight);
    for (std::size_t i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    auto presentGame = [&] {
        platform::PresentFrame(picture.data(), platform::kFrameWidth, platform::kFrameHeight, platform::kFrameWidth);
    };
    const platform::MessageBoxRecord second{"second", "second", MB_OK};
    presentGame();
    ShowAndAnswerOnceDrawn(m_hwnd, second);
    const platform::Frame alone = platform::LastPresentedFrame();

    presentGame();
    ShowAndAnswerOnceDrawn(
        m_hwnd, {"a first box, much wider and taller than the second\nwith two lines", "the first box", MB_YESNO});
    ShowAndAnswerOnceDrawn(m_hwnd, second);
    const platform::Frame after = platform::LastPresentedFrame();
    ASSERT_EQ(after.pixels.size(), alone.pixels.size());
    EXPECT_TRUE(after.pixels == alone.pixels);
}

// A box shown while a dialog of the player is open: the dialog's keyboard
// hook swallows Escape, so the box stays and Return answers it.
TEST_F(InWindowBoxKeys, EscapeInABoxOverADialogIsSwallowed) {
    cHook hook;
    ASSERT_TRUE(hook.Install(m_hwnd, 0));
    for (int vk : {VK_ESCAPE, VK_RETURN}) {
        PostMessageA(m_hwnd, WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        PostMessageA(m_hwnd, WM_KEYUP, static_cast<WPARAM>(vk), 0);
    }
    const int answer = ShowMessageBoxInWindow({"question", "caption", MB_YESNO});
    RemoveHooks();
    EXPECT_EQ(answer, IDYES);
}

// Once the game is being ended from outside a box answers as its Escape
// would, never by its default button: one asked after the request at once,
// one that is up when the request comes from another thread right then.
TEST_F(InWindowBoxKeys, AnEndRequestAnswersABoxAsItsEscape) {
    struct Case {
        UINT type;
        int answer;
    };
    const Case cases[] = {{MB_YESNO, IDNO}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNOCANCEL, IDCANCEL}, {MB_OK, IDOK}};
    for (const Case& c : cases) {
        for (const bool whileUp : {false, true}) {
            std::thread requester;
            if (whileUp) {
                requester = std::thread([] {
                    if (Eventually([] { return platform::DialogWindowCount() == 1; })) RequestEndSession("SIGTERM");
                });
            } else {
                RequestEndSession("SIGTERM");
            }
            EXPECT_EQ(ShowMessageBoxInWindow({"question", "caption", c.type}), c.answer) << c.type << whileUp;
            if (requester.joinable()) requester.join();
            EXPECT_EQ(platform::DialogWindowCount(), 0);
            // The close the request posted finds no game to close.
            Drain();
            ResetEndSession();
        }
    }
}

}  // namespace
