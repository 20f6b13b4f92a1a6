// Names the host gives keep what they are: a folder named in any encoding
// is found again, joined with the kit's own CP932 names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/text/text.h"
#include "support/temp_dir.h"
#include "support/utf8.h"

namespace {

// Host names of every kind a folder may carry.
const std::vector<std::string>& HostNames() {
    static const std::vector<std::string> names = {
        "plain",
        Utf8(u8"josé"),
        Utf8(u8"Müller"),
        Utf8(u8"データ"),
        Utf8(u8"表"),     // its CP932 trail byte is 0x5C
        Utf8(u8"¥100"),   // no exact CP932 form: it would turn into 0x5C
        Utf8(u8"a😀b"),    // outside CP932 and outside 16 bits
        Utf8(u8"表é～"),  // CP932 and other characters mixed
        "back\\slash",    // a backslash is a plain byte of a host name
        "\xE9t\xE9",      // Latin-1 bytes, no UTF-8
        "cut\xE3\x81",    // a UTF-8 character cut short
        "\xFF"
        "C3\xFF"
        "A9",  // bytes that look like the kit's mark
    };
    return names;
}

}  // namespace

TEST(HostNames, EveryHostNameComesBackAsItWas) {
    for (const std::string& host : HostNames()) {
        const std::string kit = platform::HostToKitName(host);
        EXPECT_EQ(platform::KitToHostName(kit), host) << host;
        // The kit's separator never appears where the host had none.
        EXPECT_EQ(kit.find('/'), std::string::npos) << host;
    }
}

TEST(HostNames, KitFormOfEachKind) {
    struct Case {
        std::string host;
        std::string kit;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {Utf8(u8"データ"), "\x83\x66\x81\x5B\x83\x5E"},
        {Utf8(u8"josé"),
         "jos\xFF"
         "C3\xFF"
         "A9"},
        {Utf8(u8"¥"),
         "\xFF"
         "C2\xFF"
         "A5"},
        {"a\\b",
         "a\xFF"
         "5Cb"},
        {"\xE9t",
         "\xFF"
         "E9t"},
        // The first byte of a cut character is kept alone; the next one is
        // looked at anew.
        {"\xE3"
         "a",
         "\xFF"
         "E3a"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::HostToKitName(c.host), c.kit) << c.host;
}

TEST(HostNames, MarksThatWouldGiveAsciiStayPlainBytes) {
    // A name read from a game file is not trusted: a mark spelling '/', '.'
    // or NUL gives no separator, dot or end of a name.
    for (const char* kit : {"a\xFF"
                            "2Fb",
                            "a\xFF"
                            "2Eb",
                            "a\xFF"
                            "00b",
                            "a\xFF"
                            "G1b",
                            "a\xFF"}) {
        const std::string host = platform::KitToHostName(kit);
        EXPECT_EQ(host.find_first_of(std::string("/.\0", 3)), std::string::npos) << host;
        EXPECT_EQ(host.front(), 'a');
    }
}

TEST(HostNames, PeopleSeeTheHostNameInUtf8) {
    const std::string shown = Utf8(u8"josé 表");
    EXPECT_EQ(platform::Cp932ToUtf8("jos\xFF"
                                    "C3\xFF"
                                    "A9 \x95\x5C"),
              shown);
    // Host bytes that are no UTF-8 are shown as replacements.
    EXPECT_EQ(platform::Cp932ToUtf8("\xFF"
                                    "E9t"),
              Utf8(u8"\uFFFDt"));
}

TEST(HostNames, FolderOfAnyNameIsFoundThroughTheKitsPaths) {
    TempDir dir;
    std::string path;
    for (const std::string& host : HostNames()) path += "/" + host;
    const std::string hostGame = dir.HostPath() + path;
    dir.WriteHostFile(path.substr(1) + "/data/System.dat", "system");
    const std::string internalGame = platform::InternalPath(hostGame);
    EXPECT_EQ(platform::HostPath(internalGame), hostGame);
    // The kit's CP932 names joined to the host's folder.
    EXPECT_EQ(platform::HostPath(internalGame + "\\data\\System.dat"), hostGame + "/data/System.dat");
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile(internalGame + "\\data\\System.dat", bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "system");

    // As the working folder: the folder read back names the same place.
    ASSERT_TRUE(platform::SetCurrentDirectoryInternal(internalGame));
    EXPECT_EQ(platform::GetCurrentDirectoryInternal(), internalGame);
    EXPECT_TRUE(platform::WriteFileSafely(platform::GetCurrentDirectoryInternal() + "\\saved.dat", "s", 1));
    EXPECT_EQ(dir.ReadHostFile(path.substr(1) + "/saved.dat"), "s");
    std::vector<std::string> names;
    ASSERT_TRUE(platform::ListDirectory(internalGame + "\\..", names));
    EXPECT_EQ(names, std::vector<std::string>{platform::HostToKitName(HostNames().back())});
}

TEST(HostNames, RefusalsGiveTheHostsReason) {
    TempDir dir;
    ASSERT_EQ(symlink("loop", (dir.HostPath() + "/loop").c_str()), 0);
    dir.WriteHostFile("file", "x");
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {"missing\\Report.txt", "it or a folder of its path does not exist"},
        {"loop", "its path runs in a loop of symbolic links"},
        {"file\\Report.txt", "a part of its path is a file, not a folder"},
        {std::string(300, 'n'), "the name is too long for the host"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::File::Open(c.path, platform::File::Mode::Write), nullptr) << c.path;
        EXPECT_EQ(platform::LastFileRefusalReason(), c.reason) << c.path;
    }
    EXPECT_FALSE(platform::SetCurrentDirectoryInternal("file"));
    EXPECT_EQ(platform::LastFileRefusalReason(), "a part of its path is a file, not a folder");
    EXPECT_NE(platform::File::Open("file", platform::File::Mode::Read), nullptr);
    EXPECT_EQ(platform::LastFileRefusalReason(), "");
}
