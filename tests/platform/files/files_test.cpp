/*
 * Tests how the game's CP932, backslash-separated, case-blind names reach host files, and how
 * CP932 text is converted. It also covers the safe write through a temporary file with its removal
 * of leftover temporaries, and the refusal of anything but an existing regular file by File::Open
 * and AppendToExistingFile. The tests hand relative names both to platform calls and to POSIX
 * calls such as mkfifo, then check the results through dir, so they rely on the working folder
 * being the TempDir.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "platform/files/files.h"
#include "platform/text/text.h"
#include "support/temp_dir.h"
#include "support/utf8.h"

TEST(PathMapping, ShiftJisNameWithBackslashesAndMixedCase) {
    TempDir dir;
    dir.WriteHostFile(Utf8(u8"データ/ステージ/Ｍａｐ.dat"), "payload");
    dir.WriteHostFile("Data/Bmp/Chara.BMP", "bmp");
    // The game asks in Shift-JIS with backslashes (and its own case).
    std::string sjis = platform::Utf8ToCp932(Utf8(u8"データ\\ステージ\\Ｍａｐ.dat"));
    EXPECT_EQ(platform::HostPath(sjis), Utf8(u8"データ/ステージ/Ｍａｐ.dat"));
    // Each part of the path is matched to the existing entry whatever its case, so the host's own
    // spelling comes back.
    EXPECT_EQ(platform::HostPath("data\\bmp\\chara.bmp"), "Data/Bmp/Chara.BMP");
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(sjis, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "payload");
    // A name that does not exist yet keeps its converted form.
    EXPECT_EQ(platform::HostPath("data\\bmp\\New.bmp"), "Data/Bmp/New.bmp");
}

TEST(PathMapping, TrailByte5CIsNotASeparator) {
    TempDir dir;
    dir.WriteHostFile(Utf8(u8"ソフト/a.txt"), "x");
    // In CP932, ソ is 0x83 0x5C, so splitting the bytes on backslash would cut this name inside its
    // first character.
    std::string sjis = platform::Utf8ToCp932(Utf8(u8"ソフト\\a.txt"));
    EXPECT_EQ(platform::HostPath(sjis), Utf8(u8"ソフト/a.txt"));
}

// A game unpacked without converting its names keeps raw CP932 bytes on
// disk. The second byte of a two-byte character may read as a letter: "ア"
// is 0x83 0x41 and "ヂ" 0x83 0x61, two characters, never one in two cases.
TEST(PathMapping, RawCp932NamesFoldOnlyTheirSingleByteLetters) {
    TempDir dir;
    const std::string a = platform::Utf8ToCp932(Utf8(u8"ア"));
    const std::string di = platform::Utf8ToCp932(Utf8(u8"ヂ"));
    ASSERT_EQ(a, "\x83\x41");
    ASSERT_EQ(di, "\x83\x61");
    dir.WriteHostFile(a + ".bmp", "a");
    dir.WriteHostFile("pic/" + di + "X.bmp", "di");
    // Only single-byte letters fold. A request for ヂ never opens ア's file, and "PIC\\ヂx.BMP" opens
    // pic/ヂX.bmp because the folder, the x and the extension fold. アX and アx find nothing in pic,
    // because the trail byte 0x41 is never matched with 0x61.
    struct {
        std::string asked;
        const char* opens;  // nullptr: no such file
    } const cases[] = {
        {a + ".bmp", "a"},
        {a + ".BMP", "a"},
        {di + ".bmp", nullptr},
        {di + ".BMP", nullptr},
        {"PIC\\" + di + "x.BMP", "di"},
        {"pic\\" + a + "X.bmp", nullptr},
        {"pic\\" + a + "x.bmp", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(platform::Cp932ToUtf8(c.asked));
        std::vector<std::uint8_t> bytes;
        const bool read = platform::ReadWholeFile(c.asked, bytes);
        ASSERT_EQ(read, c.opens != nullptr);
        if (read) { EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.opens); }
    }
}

TEST(TextConversion, Cp932IsNotShiftJis) {
    // 0x8160 is the wave dash of code page 932 (U+FF5E), not U+301C.
    EXPECT_EQ(platform::Cp932ToUtf8("\x81\x60"), Utf8(u8"～"));
    EXPECT_EQ(platform::Utf8ToCp932(Utf8(u8"～")), "\x81\x60");
    EXPECT_EQ(platform::Cp932ToUtf8("plain"), "plain");
    // A lone lead byte with no trail byte decodes to U+FFFD rather than being dropped.
    EXPECT_EQ(platform::Cp932ToUtf8(std::string("\x82", 1)), Utf8(u8"\uFFFD"));
}

TEST(SafeWrite, FailureLeavesTheOldFile) {
    TempDir dir;
    dir.WriteHostFile("target.dat", "old");
    EXPECT_TRUE(platform::WriteFileSafely("target.dat", "new", 3));
    EXPECT_EQ(dir.ReadHostFile("target.dat"), "new");
    // A target in a folder that does not exist is refused, and WriteFileSafely does not create the
    // folder.
    EXPECT_FALSE(platform::WriteFileSafely("missing\\target.dat", "x", 1));
    dir.WriteHostFile("folder/keep", "k");
    // A target that names a folder is refused, and the folder's contents stay as they were.
    EXPECT_FALSE(platform::WriteFileSafely("folder", "x", 1));
    EXPECT_EQ(dir.ReadHostFile("folder/keep"), "k");
}

TEST(SafeWrite, LeftoversOfTheTargetGoAtItsNextSave) {
    TempDir dir;
    dir.WriteHostFile("target.dat", "old");
    // What a save killed before its rename leaves, next to temporaries of
    // another target and a file that only looks alike.
    dir.WriteHostFile("target.dat.tmpAb3xYz", "half");
    dir.WriteHostFile("target.dat.tmp0q9R2s", "half");
    dir.WriteHostFile("other.dat.tmpAb3xYz", "theirs");
    dir.WriteHostFile("target.dat.tmp_old", "kept");
    // Only names made of the target plus ".tmp" plus six characters count as its leftovers. The
    // two with six letters and digits go; "tmp_old" and the other target's temporary stay.
    ASSERT_TRUE(platform::WriteFileSafely("target.dat", "new", 3));
    EXPECT_EQ(dir.ReadHostFile("target.dat"), "new");
    EXPECT_FALSE(dir.HostFileExists("target.dat.tmpAb3xYz"));
    EXPECT_FALSE(dir.HostFileExists("target.dat.tmp0q9R2s"));
    EXPECT_TRUE(dir.HostFileExists("other.dat.tmpAb3xYz"));
    EXPECT_TRUE(dir.HostFileExists("target.dat.tmp_old"));
}

TEST(SafeWrite, LeftoversOfEveryTargetOfAFolderGoAtOnce) {
    struct Case {
        const char* name;
        bool leftover;
    };
    // Removal applies to any base name followed by ".tmp" and exactly six ASCII letters or digits.
    // So a.rkg.tmp000000 goes, while five or seven characters, a '-', or an empty base name before
    // ".tmp" keep the file.
    const Case cases[] = {
        {"Story01.dat.tmpAb3xYz", true},
        {"Option.dat.tmp0q9R2s", true},
        {"a.rkg.tmp000000", true},
        {"Story01.dat", false},
        {"notes.tmp", false},
        {"Story01.dat.tmp_old", false},
        {"Story01.dat.tmpAb3xY", false},
        {".tmpAb3xYz", false},
        {"x.tmpAb-xYz", false},
        {"Story01.dat.tmpAb3xYzW", false},
    };
    TempDir dir;
    for (const Case& c : cases) dir.WriteHostFile(std::string("saves/") + c.name, "half");
    // A folder of such a name is no file a save left.
    ASSERT_EQ(mkdir((dir.HostPath() + "/saves/b.dat.tmpAAAAAA").c_str(), 0755), 0);
    std::vector<std::string> removed = platform::RemoveLeftoverTemporariesIn("saves");
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        if (c.leftover) expected.push_back(c.name);
        EXPECT_EQ(dir.HostFileExists(std::string("saves/") + c.name), !c.leftover) << c.name;
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    EXPECT_TRUE(dir.HostFileExists("saves/b.dat.tmpAAAAAA"));
    // A folder that does not exist gives an empty list rather than a failure.
    EXPECT_TRUE(platform::RemoveLeftoverTemporariesIn("no_such_folder").empty());
}

TEST(SafeWrite, KilledSaveLeavesNoTemporaryAfterTheNextSave) {
    TempDir dir;
    dir.WriteHostFile("slot.dat", "old");
    // A child saving a large file is killed as soon as its temporary file
    // shows up, before the rename.
    const std::vector<char> big(std::size_t(64) << 20, 'x');
    pid_t pid = fork();
    if (pid == 0) {
        // The child saves forever and never leaves this loop; only the SIGKILL below ends it.
        for (;;) platform::WriteFileSafely("slot.dat", big.data(), big.size());
    }
    ASSERT_GT(pid, 0);
    auto leftovers = [&] {
        std::vector<std::string> names;
        platform::ListDirectory(".", names);
        // rfind with position 0 only matches at the start, so this counts names beginning with
        // "slot.dat.tmp".
        return std::count_if(names.begin(), names.end(),
                             [](const std::string& n) { return n.rfind("slot.dat.tmp", 0) == 0; });
    };
    // The parent polls at most 2000 times, 1 ms apart, about two seconds, for the temporary file
    // to appear, then kills the child.
    for (int i = 0; i < 2000 && leftovers() == 0; ++i) usleep(1000);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_GT(leftovers(), 0) << "the child never reached its temporary file";
    // The next save of the same target must remove what the killed save left and then write its
    // own data.
    ASSERT_TRUE(platform::WriteFileSafely("slot.dat", "new", 3));
    EXPECT_EQ(leftovers(), 0);
    EXPECT_EQ(dir.ReadHostFile("slot.dat"), "new");
}

TEST(SafeWrite, ReadOnlyTargetIsRefusedAndKept) {
    TempDir dir;
    dir.WriteHostFile("locked.dat", "old");
    ASSERT_TRUE(platform::SetReadOnly("locked.dat", true));
    EXPECT_FALSE(platform::WriteFileSafely("locked.dat", "new", 3));
    EXPECT_EQ(dir.ReadHostFile("locked.dat"), "old");
    // The failed save must not clear the read-only attribute.
    EXPECT_EQ(platform::GetFileAttributesA("locked.dat") & FILE_ATTRIBUTE_READONLY, DWORD(FILE_ATTRIBUTE_READONLY));
    std::vector<std::string> names;
    ASSERT_TRUE(platform::ListDirectory(".", names));
    // The refused save leaves no temporary file next to the target.
    EXPECT_EQ(names, std::vector<std::string>{"locked.dat"});
    platform::SetReadOnly("locked.dat", false);
}

TEST(OpenFile, OnlyRegularFilesOpenAndNothingWaits) {
    TempDir dir;
    // Opening a FIFO for reading blocks until a writer appears, so Open must refuse it without
    // opening it, or the test would hang.
    ASSERT_EQ(mkfifo("pipe", 0644), 0);
    ASSERT_EQ(mkdir("folder", 0755), 0);
    ASSERT_EQ(symlink("/dev/zero", "device"), 0);
    dir.WriteHostFile("plain", "p");
    for (const char* name : {"pipe", "folder", "device"}) {
        SCOPED_TRACE(name);
        for (auto mode : {platform::File::Mode::Read, platform::File::Mode::Write, platform::File::Mode::Append,
                          platform::File::Mode::ReadWrite}) {
            EXPECT_EQ(platform::File::Open(name, mode), nullptr);
            // The refusal is kNotRegular for every mode, not only for reads.
            EXPECT_EQ(platform::LastFileRefusal(), platform::FileRefusal::kNotRegular);
        }
    }
    EXPECT_NE(platform::File::Open("plain", platform::File::Mode::Read), nullptr);
    // A successful open resets the last refusal to kNone.
    EXPECT_EQ(platform::LastFileRefusal(), platform::FileRefusal::kNone);
    EXPECT_EQ(platform::File::Open("missing", platform::File::Mode::Read), nullptr);
    EXPECT_EQ(platform::LastFileRefusal(), platform::FileRefusal::kMissing);
}

TEST(AppendFile, AppendsToAnExistingRegularFileOnlyAndNothingWaits) {
    TempDir dir;
    dir.WriteHostFile("Log.txt", "one\r\n");
    // The file is found whatever the case of its name, and the data is added after what is already
    // there.
    EXPECT_TRUE(platform::AppendToExistingFile("log.txt", "two\r\n", 5)) << "found whatever its case";
    // Appending zero bytes to an existing file succeeds.
    EXPECT_TRUE(platform::AppendToExistingFile("Log.txt", "", 0));
    EXPECT_EQ(platform::LastFileRefusal(), platform::FileRefusal::kNone);
    EXPECT_EQ(dir.ReadHostFile("Log.txt"), "one\r\ntwo\r\n");

    EXPECT_FALSE(platform::AppendToExistingFile("missing.txt", "x", 1));
    EXPECT_EQ(platform::LastFileRefusal(), platform::FileRefusal::kMissing);
    // Appending never creates a file.
    EXPECT_FALSE(dir.HostFileExists("missing.txt")) << "never created";

    ASSERT_EQ(mkfifo("pipe", 0644), 0);
    ASSERT_EQ(mkdir("folder", 0755), 0);
    ASSERT_EQ(symlink("/dev/zero", "device"), 0);
    for (const char* name : {"pipe", "folder", "device"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(platform::AppendToExistingFile(name, "x", 1));
        EXPECT_EQ(platform::LastFileRefusal(), platform::FileRefusal::kNotRegular);
    }
}
