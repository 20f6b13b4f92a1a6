/*
 * Tests the path helpers on the kit's backslash paths, whose bytes are CP932. They cover cutting
 * the folder or extension, numbered names, finding the highest-numbered copy on disk, absolute and
 * relative forms against the working folder, and the slash form shown to people and back. Files
 * are written through TestEnv's host folder with slashes and looked up in the kit's form. Each
 * function is checked for whether it counts a 0x5C trail byte as a separator: StripFolder does,
 * ShownPath and KitPathFromShown do not.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/paths.h"
#include "platform/files/files.h"
#include "platform/text/text.h"
#include "support/test_env.h"
#include "support/utf8.h"

TEST(StripFolder, Cases) {
    struct Case {
        std::string in, want;
    };
    // A trailing backslash stays with the name before it, so "a\b\" gives "b\", and a lone
    // backslash stays as it is.
    const Case cases[] = {{"data\\stg4\\a.stg4", "a.stg4"},
                          {"plain.txt", "plain.txt"},
                          {"x", "x"},
                          {"a\\b\\", "b\\"},
                          {"\\", "\\"},
                          {"", ""},
                          // 0x5C counts wherever it stands, also as a trail byte.
                          {"ソ.txt", ".txt"}};
    for (const auto& c : cases) {
        std::string s = c.in;
        StripFolder(s);
        EXPECT_EQ(s, c.want) << c.in;
    }
}

TEST(Extensions, LastDotOfTheWholeText) {
    std::string out;
    // The last dot anywhere is used, even one before a backslash, so "a.b\c" becomes "a.x". A null
    // extension drops the dot and everything after it.
    EXPECT_EQ(ReplaceExtension(out, "a.b\\c", "x"), 1);
    EXPECT_EQ(out, "a.x");
    EXPECT_EQ(ReplaceExtension(out, "stage.stg4", nullptr), 1);
    EXPECT_EQ(out, "stage");
    // With no dot the call returns 0 and still copies the input to the output.
    EXPECT_EQ(ReplaceExtension(out, "noext", "x"), 0);
    EXPECT_EQ(out, "noext");
    std::string p = "dir\\f.txt";
    EXPECT_EQ(StripExtension(p), 1);
    EXPECT_EQ(p, "dir\\f");
    EXPECT_EQ(StripExtension(p), 0);
    EXPECT_EQ(GetExtension(out, "a.b.rpl4_920"), 1);
    EXPECT_EQ(out, "rpl4_920");
    EXPECT_EQ(GetExtension(out, "none"), 0);
}

TEST(NumberedFileName, FormatsAndCutsTheExtension) {
    std::string out;
    EXPECT_EQ(NumberedFileName(out, "user_data\\rpl4\\a.rpl4_920", 3), 1);
    EXPECT_EQ(out, "user_data\\rpl4\\a (3).rpl4_920");
    // The 40-letter extension comes out as 31 letters after the number is added.
    EXPECT_EQ(NumberedFileName(out, "x." + std::string(40, 'e'), 1), 1);
    EXPECT_EQ(out, "x (1)." + std::string(31, 'e'));
    EXPECT_EQ(NumberedFileName(out, "nodot", 1), 0);
}

TEST(FindLatestNumbered, TakesTheHighestNumber) {
    TestEnv env;
    env.Dir().WriteHostFile("data/stg4/stage.stg4_001", "");
    env.Dir().WriteHostFile("data/stg4/stage.stg4_012", "");
    // Only the base name, an underscore and exactly three digits count. So 0120 and the other name
    // are passed over, and 012 beats 001.
    env.Dir().WriteHostFile("data/stg4/stage.stg4_0120", "");  // not three digits
    env.Dir().WriteHostFile("data/stg4/other.stg4_999", "");
    std::string out;
    EXPECT_EQ(FindLatestNumbered(out, "data\\stg4\\stage.stg4", "stg4"), 1);
    EXPECT_EQ(out, "data\\stg4\\stage.stg4_012");
    env.Dir().WriteHostFile("s_003", "");
    env.Dir().WriteHostFile("s_010", "");
    EXPECT_EQ(FindLatestNumbered(out, "s", "stg4"), 1) << "a name without a dot is used unchanged";
    EXPECT_EQ(out, "s_010");
    EXPECT_EQ(FindLatestNumbered(out, "data\\stg4\\none.stg4", "stg4"), 0);
    // Games copied from a case-insensitive file system: the case of the name
    // on disk may differ.
    env.Dir().WriteHostFile("data/stg4/MIXED.STG4_004", "");
    EXPECT_EQ(FindLatestNumbered(out, "data\\stg4\\mixed.stg4", "stg4"), 1);
}

// Only single-byte letters are folded: the second byte of a two-byte
// character that looks like a capital letter names another character when
// lowered (0x83 0x41 is one, 0x83 0x61 another).
TEST(FindLatestNumbered, TwoByteNamesAreComparedByCharacter) {
    TestEnv env;
    // The host files get UTF-8 names, while the lookups below give CP932 bytes, so each match also
    // shows the conversion between the two.
    env.Dir().WriteHostFile(Utf8(u8"data/stg4/ア.stg4_001"), "");
    env.Dir().WriteHostFile(Utf8(u8"data/stg4/ヂ.stg4_005"), "");
    std::string out;
    EXPECT_EQ(FindLatestNumbered(out, "data\\stg4\\\x83\x41.stg4", "stg4"), 1);
    EXPECT_EQ(out, "data\\stg4\\\x83\x41.stg4_001");
    // The lower trail byte must not fold into the first file's name, so this finds the second
    // file. The extension's capitals still fold.
    EXPECT_EQ(FindLatestNumbered(out, "data\\stg4\\\x83\x61.STG4", "stg4"), 1);
    EXPECT_EQ(out, "data\\stg4\\\x83\x61.stg4_005");
    // The letters beside them still fold.
    env.Dir().WriteHostFile(Utf8(u8"data/stg4/Bア.stg4_002"), "");
    EXPECT_EQ(FindLatestNumbered(out, "data\\stg4\\b\x83\x41.stg4", "stg4"), 1);
    EXPECT_EQ(out, "data\\stg4\\b\x83\x41.stg4_002");
}

TEST(AbsoluteAndRelativePaths, RoundTripAgainstTheWorkingFolder) {
    TestEnv env;
    // The working folder in the kit's backslash form; both conversions resolve against it.
    std::string cwd = platform::GetCurrentDirectoryInternal();
    ASSERT_FALSE(cwd.empty());
    // The ".." cancels "data", so the absolute form has neither. Made relative again, it gains a
    // ".\" prefix.
    std::string p = "data\\..\\user_data\\Option.dat";
    EXPECT_EQ(MakeAbsolutePath(p), 1);
    EXPECT_EQ(p, cwd + "\\user_data\\Option.dat");
    EXPECT_EQ(MakeRelativePath(p), 1);
    EXPECT_EQ(p, ".\\user_data\\Option.dat");
    std::string outside = "\\tmp";
    // "\tmp" lies outside the working folder, so its relative form has to climb with "..".
    EXPECT_EQ(MakeRelativePath(outside), 1);
    EXPECT_EQ(outside.substr(0, 2), "..");
    // A path that starts with a backslash counts as absolute and is left unchanged.
    std::string abs = "\\already\\absolute";
    EXPECT_EQ(MakeAbsolutePath(abs), 1);
    EXPECT_EQ(abs, "\\already\\absolute");
}

TEST(ShownPath, SlashesAndNoClimbingForm) {
    TestEnv env;
    const std::string cwd = platform::GetCurrentDirectoryInternal();
    std::string shownCwd = cwd;
    for (auto& c : shownCwd) {
        if (c == '\\') c = '/';
    }
    // The shown working folder minus its last part, which is where a path climbing one level
    // lands.
    std::string parent = shownCwd.substr(0, shownCwd.rfind('/'));
    struct Case {
        std::string path;
        std::string shown;
    };
    const Case cases[] = {
        {"data\\System.dat", "data/System.dat"},
        {"\\home\\me\\game\\user_data\\rpl4", "/home/me/game/user_data/rpl4"},
        {"user_data\\rpl4\\", "user_data/rpl4/"},
        {".\\data\\..\\bgm\\a.mid", "bgm/a.mid"},
        // Its trail byte 0x5C is no separator.
        {"\x95\x5C\\a", "\x95\x5C/a"},
        {"\x95\x5C", "\x95\x5C"},
        // A relative form the user never typed is shown from the root.
        {"..\\games\\star\\data\\stg4\\bad.stg4_001", parent + "/games/star/data/stg4/bad.stg4_001"},
        {"\\", "/"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownPath(c.path), c.shown) << c.path;
}

TEST(ShownPath, WhatPeopleTypeBackInTheKitsForm) {
    // Either separator becomes a backslash. After 0x95 the 0x5C stays part of its character, and
    // only the slash after it converts.
    EXPECT_EQ(KitPathFromShown("/home/me/a.rpl4"), "\\home\\me\\a.rpl4");
    EXPECT_EQ(KitPathFromShown("user_data\\rpl4/a"), "user_data\\rpl4\\a");
    EXPECT_EQ(KitPathFromShown("\x95\x5C/a"), "\x95\x5C\\a");
    std::string shown = ShownPath("\\home\\me\\a.rpl4");
    EXPECT_EQ(KitPathFromShown(shown), "\\home\\me\\a.rpl4");
}

TEST(AbsoluteAndRelativePaths, GameFolderNamedOutsideTheKitsCharacters) {
    TestEnv env;
    // A folder named in the host's own encoding: characters CP932 lacks,
    // characters it has, and bytes that are no UTF-8.
    const std::string folder = Utf8(u8"josé/Müller 表") + "/\xE9t\xE9";
    env.Dir().WriteHostFile(folder + "/user_data/Option.dat", "options");
    // Makes the new folder the working folder, so the relative paths below resolve inside it.
    ASSERT_TRUE(platform::SetCurrentDirectoryInternal(platform::InternalPath(env.Dir().HostPath() + "/" + folder)));
    std::string p = "user_data\\Option.dat";
    ASSERT_EQ(MakeAbsolutePath(p), 1);
    // HostPath must give back the folder's original host bytes, including those that are not
    // UTF-8.
    EXPECT_EQ(platform::HostPath(p), env.Dir().HostPath() + "/" + folder + "/user_data/Option.dat");
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(p, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "options");
    ASSERT_EQ(MakeRelativePath(p), 1);
    EXPECT_EQ(p, ".\\user_data\\Option.dat");
    // The folder above, reached by climbing: shown from the root, in the
    // host's characters once converted for people.
    std::string up = "..\\x.stg4";
    // Climbing one level from the folder whose last part is not UTF-8 lands in the UTF-8-named
    // folder above it.
    const std::string hostUp = env.Dir().HostPath() + Utf8(u8"/josé/Müller 表/x.stg4");
    EXPECT_EQ(platform::Cp932ToUtf8(ShownPath(up)), hostUp);
    ASSERT_EQ(MakeAbsolutePath(up), 1);
    EXPECT_EQ(platform::HostPath(up), hostUp);
}
