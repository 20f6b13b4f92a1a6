#include "shell/dialogs/line_breaks.h"

#include <gtest/gtest.h>

#include "platform/text/text.h"

namespace {

// Six pixels a byte: a half-width character 6, a full-width one 12.
int SixEach(const std::string& s) { return static_cast<int>(s.size()) * 6; }

struct BreakCase {
    const char* name;
    const char* textUtf8;
    int width;
    std::vector<const char*> linesUtf8;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class LineBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, LinesEndBetweenWords) {
    const BreakCase& c = GetParam();
    std::vector<std::string> want;
    for (const char* line : c.linesUtf8) want.push_back(platform::Utf8ToCp932(line));
    const std::vector<std::string> lines = BreakIntoLines(platform::Utf8ToCp932(c.textUtf8), c.width, SixEach);
    EXPECT_EQ(lines, want);
    for (const std::string& line : lines) EXPECT_LE(SixEach(line), c.width) << line;
}

#define U8(s) reinterpret_cast<const char*>(u8##s)

INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreaks,
    ::testing::Values(
        // The name entry's label: before the bracket, not inside the phrase.
        BreakCase{"BeforeAnOpeningBracket", U8("登録名(3文字まで)"), 84, {U8("登録名"), U8("(3文字まで)")}},
        // The start-up dialog's note: after the closing bracket, the file
        // name whole.
        BreakCase{"AfterAClosingBracket",
                  U8("詳細な設定は環境設定ファイル「System.ini」で行って下さい。"),
                  265,
                  {U8("詳細な設定は環境設定ファイル「System.ini」"), U8("で行って下さい。")}},
        BreakCase{"NarrowerTheBracketMovesDown",
                  U8("詳細な設定は環境設定ファイル「System.ini」で行って下さい。"),
                  200,
                  {U8("詳細な設定は環境設定ファイル"), U8("「System.ini」で行って下さい。")}},
        BreakCase{"AtSpacesWhichNoLineKeeps",
                  "Configure the detail settings at \"System.ini\".",
                  100,
                  {"Configure the", "detail settings", "at \"System.ini\"."}},
        // No line begins with a closing mark: the bracket and the full stop
        // stay together.
        BreakCase{"NeverBeforeAClosingMark", U8("あ「いう」。え"), 60, {U8("あ"), U8("「いう」。"), U8("え")}},
        BreakCase{"AWordWiderThanALineIsCut", "abcdefghij", 30, {"abcde", "fghij"}},
        BreakCase{"LeadingSpacesStay", "     Name", 100, {"     Name"}},
        BreakCase{"EmptyIsOneEmptyLine", "", 100, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ShortenCase {
    const char* name;
    const char* textUtf8;
    int width;
    const char* shownUtf8;
};

void PrintTo(const ShortenCase& c, std::ostream* os) { *os << c.name; }

class ShortenedAtStartTest : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenedAtStartTest, TheEndStaysReadable) {
    const ShortenCase& c = GetParam();
    const std::string shown = ShortenedAtStart(platform::Utf8ToCp932(c.textUtf8), c.width, SixEach);
    EXPECT_EQ(shown, platform::Utf8ToCp932(c.shownUtf8));
    EXPECT_EQ(platform::Utf8ToCp932(platform::Cp932ToUtf8(shown)), shown) << "a character was cut in half";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortenedAtStartTest,
    ::testing::Values(ShortenCase{"AShortPathIsLeftWhole", "/home/me/game/user_data/rpl4", 200,
                                  "/home/me/game/user_data/rpl4"},
                      ShortenCase{"APathJustAsWideIsLeftWhole", "/a/user_data/rpl4", 17 * 6, "/a/user_data/rpl4"},
                      // The ellipsis is full-width (12 pixels here): 108 pixels are left for the end.
                      ShortenCase{"ALongPathLosesItsStart", "/home/me/games/a/deep/folder/user_data/rpl4", 120,
                                  U8("…der/user_data/rpl4")},
                      // Eight bytes are left beside the ellipsis; the last eight begin inside the
                      // long vowel mark.
                      ShortenCase{"ADoubleByteCharacterIsNotSplit", U8("ゲーム/データ/rpl4"), 60, U8("…タ/rpl4")},
                      // Both bytes of the full-width equals sign have the value of a lead byte:
                      // only reading from the start tells where it begins.
                      ShortenCase{"ATrailByteThatLooksLikeALeadByte", U8("a＝＝＝b"), 36, U8("…＝b")},
                      ShortenCase{"TooNarrowForAnyCharacterLeavesTheEllipsis", "abc", 14, U8("…")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
