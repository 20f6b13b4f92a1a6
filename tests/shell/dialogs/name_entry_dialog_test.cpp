#include "shell/dialogs/name_entry_dialog.h"

#include <gtest/gtest.h>

#include "gamedata/global_data.h"
#include "platform/display/present.h"
#include "platform/input/headless_input.h"
#include "platform/input/keyboard.h"
#include "platform/text/text.h"
#include "shell/dialogs/dialog_font.h"
#include "shell/dialogs/keyboard_hook.h"
#include "shell/requests/app_requests.h"
#include "shell/shell_fixture.h"
#include "support/saved_globals.h"
#include "support/temp_dir.h"
#include "support/utf8.h"

namespace {

class NameEntryTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        platform::ReleaseAllKeys();
        m_saved = OptionData.m_strRankingName;
        m_savedPlayType = Game.PlayType;
    }
    void TearDown() override {
        OptionData.m_strRankingName = m_saved;
        Game.PlayType = m_savedPlayType;
        RemoveHooks();
        platform::ClearDialogTemplates();
        platform::headless::ClearSchedule();
        MainWindowTest::TearDown();
    }
    void Post(UINT msg, WPARAM w) { PostMessageA(m_hwnd, msg, w, 0); }
    // Runs the options' name entry with the headless script typing the
    // text three frames on and clicking OK three frames later, as a player
    // would; m_start is the frame it opened at.
    int TypeAndClickOk(const std::string& typedUtf8) {
        Game.PlayType = kPlayTypeOptions;
        m_start = platform::PresentedFrameSerial();
        // The entry stands at (240, 220) of the client area; OK spans
        // 45..120 x 52..79 of it.
        std::string script = std::to_string(m_start + 3) + " text " + typedUtf8 + "\n" + std::to_string(m_start + 6) +
                             " click 300 280\n";
        m_dir.WriteHostFile("script.txt", script);
        std::string error;
        EXPECT_TRUE(platform::headless::LoadInputScript(m_dir.HostPath() + "/script.txt", &error)) << error;
        return RunNameEntryDialog();
    }

    std::string m_saved;
    PlayTypeKind m_savedPlayType = kPlayTypeNewStory;
    long long m_start = 0;
    TempDir m_dir;
};

struct TypingCase {
    const char* name;
    int playType;
    const char* stored;
    const char* typedUtf8;  // then Escape (which does not close it) and Return
    const char* kept;       // Shift-JIS
};

void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

class NameEntryTyping : public NameEntryTest, public ::testing::WithParamInterface<TypingCase> {};

// The stored name is shown selected, so typing replaces it.
TEST_P(NameEntryTyping, KeepsWhatTheFieldTakes) {
    SavedGlobals kept(OptionData);
    const TypingCase& c = GetParam();
    Game.PlayType = static_cast<PlayTypeKind>(c.playType);
    OptionData.m_strRankingName = c.stored;
    for (WPARAM ch : platform::TypedCharacters(platform::Utf8ToCp932(c.typedUtf8))) Post(WM_CHAR, ch);
    Post(WM_KEYDOWN, VK_ESCAPE);
    Post(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(RunNameEntryDialog(), 1);
    EXPECT_EQ(OptionData.m_strRankingName, c.kept);
}

INSTANTIATE_TEST_SUITE_P(Cases, NameEntryTyping,
                         ::testing::Values(TypingCase{"AFourthJapaneseLetterIsRefused", 5, "aaa",
                                                      reinterpret_cast<const char*>(u8"あいうえ"),
                                                      "\x82\xA0\x82\xA2\x82\xA4"},
                                           TypingCase{"ThreeLatinLettersAndNoMore", 5, "zz", "abcd", "abc"},
                                           TypingCase{"WithoutANameToEditNothingChanges", 0, "xyz", "q", "xyz"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpaceCase {
    const char* name;
    std::vector<std::pair<UINT, WPARAM>> posts;  // then the window's close
    int result;
};

void PrintTo(const SpaceCase& c, std::ostream* os) { *os << c.name; }

class NameEntrySpace : public NameEntryTest, public ::testing::WithParamInterface<SpaceCase> {};

// Space on OK presses it when released, not before; Escape (which does not
// close the entry) lets go of it, so its release presses nothing.
TEST_P(NameEntrySpace, PressesOkWithItsReleaseUnlessEscapeCameBetween) {
    Game.PlayType = kPlayTypeOptions;
    SavedGlobals kept(OptionData);
    for (const auto& [msg, vk] : GetParam().posts) Post(msg, vk);
    Post(WM_CLOSE, 0);
    EXPECT_EQ(RunNameEntryDialog(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameEntrySpace,
    ::testing::Values(SpaceCase{"Released", {{WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_SPACE}, {WM_KEYUP, VK_SPACE}}, 1},
                      SpaceCase{"StillHeld", {{WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_SPACE}}, 0},
                      SpaceCase{"EscapeBetween",
                                {{WM_KEYDOWN, VK_TAB},
                                 {WM_KEYDOWN, VK_SPACE},
                                 {WM_KEYDOWN, VK_ESCAPE},
                                 {WM_KEYUP, VK_ESCAPE},
                                 {WM_KEYUP, VK_SPACE}},
                                0}),
    [](const auto& info) { return std::string(info.param.name); });

struct AltCase {
    const char* name;
    std::vector<std::pair<UINT, WPARAM>> posts;  // over the stored "aaa", then Return
    const char* kept;
};

void PrintTo(const AltCase& c, std::ostream* os) { *os << c.name; }

class NameEntryAlt : public NameEntryTest, public ::testing::WithParamInterface<AltCase> {};

// With Alt held a letter is an access key, never text, and so is a digit
// (Alt+1 to Alt+5 are the window menu's zoom); what the right Alt types on
// its own level is text, and so is a letter once Alt is let go.
TEST_P(NameEntryAlt, ALetterTypedWithAltTypesNothing) {
    SavedGlobals kept(OptionData);
    Game.PlayType = kPlayTypeOptions;
    OptionData.m_strRankingName = "aaa";
    for (const auto& [msg, w] : GetParam().posts) Post(msg, w);
    Post(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(RunNameEntryDialog(), 1);
    EXPECT_EQ(OptionData.m_strRankingName, GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameEntryAlt,
    ::testing::Values(
        AltCase{
            "AltLetter",
            {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'Y'}, {WM_CHAR, 'y'}, {WM_SYSKEYUP, 'Y'}, {WM_KEYUP, VK_MENU}},
            "aaa"},
        AltCase{"AltShiftLetter", {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'Y'}, {WM_CHAR, 'Y'}}, "aaa"},
        AltCase{"AltDigitOfTheZoom", {{WM_SYSKEYDOWN, VK_MENU}, {WM_CHAR, '2'}}, "aaa"},
        AltCase{"RightAltSymbol", {{WM_SYSKEYDOWN, VK_MENU}, {WM_SYSKEYDOWN, 'Q'}, {WM_CHAR, '@'}}, "@"},
        AltCase{"LetterAfterAltIsLetGo",
                {{WM_SYSKEYDOWN, VK_MENU}, {WM_KEYUP, VK_MENU}, {WM_KEYDOWN, 'K'}, {WM_CHAR, 'k'}},
                "k"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NameEntryTest, TheGameThreadsRequestRunsItAndSetsTheDoneFlagLast) {
    SavedGlobals kept(OptionData);
    Game.PlayType = kPlayTypeOptions;
    OptionData.m_strRankingName = "aaa";
    NameEntryDone.store(0);
    Post(WM_CHAR, 'k');
    Post(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(MainWindowProc(m_hwnd, kWmNameEntry, 0, 0), 0);
    EXPECT_EQ(NameEntryDone.load(), 1);
    EXPECT_EQ(OptionData.m_strRankingName, "k");
}

// The headless script answers the dialog as a player would: frames pass
// while it is open, typed text fills the field and a click on OK ends it.
TEST_F(NameEntryTest, TheInputScriptTypesAndClicksWhileFramesPass) {
    SavedGlobals kept(OptionData);
    OptionData.m_strRankingName = "aaa";
    EXPECT_EQ(TypeAndClickOk(Utf8(u8"字x")), 1);
    EXPECT_EQ(OptionData.m_strRankingName, "\x8E\x9Ax");
    EXPECT_GE(platform::PresentedFrameSerial(), m_start + 6);
}

// Three full-width characters fill the name field whole: the caret, drawn
// in the last frame the open dialog showed, stands after the third.
TEST_F(NameEntryTest, TheFieldShowsThreeFullWidthCharactersAndTheCaretAfterThem) {
    SavedGlobals kept(OptionData);
    OptionData.m_strRankingName = "";
    EXPECT_EQ(TypeAndClickOk(Utf8(u8"字字字")), 1);
    const platform::Frame shown = platform::LastPresentedFrame();
    ASSERT_EQ(shown.width, 640);
    // The dialog stands at (240, 220) of the client area, the field at
    // (112, 18) of the dialog, 21 pixels high; its text begins 4 pixels in,
    // its 12-pixel line centred.
    cDialogFont font;
    const int caretX = 240 + 112 + 4 + font.Width(platform::Utf8ToCp932(Utf8(u8"字字字")));
    const int middleY = 220 + 18 + (21 - cDialogFont::kHeight) / 2 + cDialogFont::kHeight / 2;
    EXPECT_EQ(shown.pixels[static_cast<std::size_t>(middleY * shown.width + caretX)] & 0xFFFFFFu, 0u)
        << "no caret after the third character";
}

}  // namespace
