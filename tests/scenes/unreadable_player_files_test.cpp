/*
 * Tests that a player file the game cannot read (a folder, a named pipe, a cut-off file, or one
 * without read permission in its place) is reported once, is then treated as absent, and is
 * overwritten only after the user answers yes. Each kFiles entry pairs a story slot, the options
 * or a free stage's ranking with a load lambda and a save lambda. Plant puts the obstacle at that
 * path, and Shape records what is there so the test can confirm that a declined save left it
 * untouched. The second test plants specific bytes and symbolic-link loops and checks that the
 * report line and the first box both give the matching reason. Each case starts from a new TestEnv
 * and calls ForgetUnreadablePlayerFiles, so the once-only memory of files already reported does
 * not carry over from one case to the next.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "foundation/player_file.h"
#include "gamedata/global_data.h"
#include "gamedata/project/player_files.h"
#include "gamedata/story/save_slots.h"
#include "platform/dialogs/message_box.h"
#include "scenes/rankings/ranking_set.h"
#include "shell/startup/project_data_startup.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {

// One of the player's own files: where it lies, how the game reads it (true
// when it was read) and how it saves it (true when it was written).
struct PlayerFile {
    // Label that SCOPED_TRACE adds to failures, so a failing case names its file.
    const char* what;
    // Path relative to the environment's host folder, with forward slashes. Message boxes must
    // show it this way; the report line needs its backslash form, built later in each test.
    const char* host;
    // Returns true only when the file's content was really taken. For example, the options load
    // counts as read only when the volume changes from the preset 2 to the saved 9.
    std::function<bool()> load;
    std::function<bool()> save;
};

const PlayerFile kFiles[] = {
    {"story slot 1", "user_data/story/Story01.dat",
     [] {
         // ScanSaveSlots fills a vector sized to every slot and marks the files it finds, so slot
         // 0 (Story01.dat) is used only if it was read.
         cVector<cSaveSlot> slots(kSaveSlotCount);
         ScanSaveSlots(slots);
         return slots[0].m_bUsed != 0;
     },
     [] {
         cStorySave progress;
         // Fresh progress from Reset(0), then written to slot 0 so that a later load of
         // Story01.dat has a valid file to find.
         progress.Reset(0);
         return progress.SaveSlot(0) != 0;
     }},
    {"options", "user_data/Option.dat",
     [] {
         // Preset to 2 so that only a successful read of a file saved with volume 9 changes it; a
         // refused file leaves 2, and the lambda returns false.
         OptionData.m_nVolume = 2;
         LoadOptions();
         return OptionData.m_nVolume == 9;
     },
     [] {
         cOptionData options;
         options.m_nVolume = 9;
         return options.SaveFile(PathTable[kPathOption]) != 0;
     }},
    {"ranking of a free stage", "user_data/free/stage.rkg",
     [] {
         cRankingSet set;
         // Load and save take identical arguments, so both reach the same ranking file.
         return LoadRankingFile(set, 2, "stage.", 0, 0, 0);
     },
     [] {
         cRankingSet set;
         return SaveRankingFile(set, 2, "stage.", 0, 0, 0);
     }},
};

// What stands in the file's place.
enum class Block { kFolder, kPipe, kDamaged, kNoPermission };

// Pairs the obstacle kind with a readable name for the trace.
struct BlockCase {
    const char* name;
    Block block;
};

// An ASSERT in this void helper returns from Plant only, and the test goes on with whatever was
// made.
void Plant(const std::string& host, Block block) {
    switch (block) {
        // The path itself becomes a directory, so opening it as a file fails.
        case Block::kFolder: fs::create_directories(host); break;
        case Block::kPipe: ASSERT_EQ(mkfifo(host.c_str(), 0644), 0); break;
        case Block::kDamaged: {
            // The version header, then the file ends within its first field.
            std::FILE* f = std::fopen(host.c_str(), "wb");
            ASSERT_NE(f, nullptr);
            // The same six bytes are the "truncated" case of the second test.
            std::fwrite("\x98\x03\x00\x00\x01\x02", 1, 6, f);
            std::fclose(f);
            break;
        }
        case Block::kNoPermission:
            // A regular file is planted first so there is something whose permissions can be
            // removed; with none left, fopen fails for the non-root user.
            Plant(host, Block::kDamaged);
            fs::permissions(host, fs::perms::none);
            break;
    }
}

// What a later look finds of the file: its kind and, for a file, its bytes.
std::string Shape(const std::string& host) {
    // Kind checks come before fopen, so Shape never opens a folder or waits on the pipe. A regular
    // file yields up to its first 64 bytes; an unopenable one yields "unreadable".
    if (fs::is_directory(host)) return "folder";
    if (fs::is_fifo(host)) return "pipe";
    std::FILE* f = std::fopen(host.c_str(), "rb");
    if (!f) return "unreadable";
    std::string bytes(64, '\0');
    // Trimmed to the count fread returned, so a six-byte file gives a six-byte string.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    std::fclose(f);
    return bytes;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search resumes one past each hit, so overlapping matches count: "aa" occurs twice in
    // "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(UnreadablePlayerFiles, AreToldOnceThenTakenAsMissingAndReplacedOnlyWhenTheUserAgrees) {
    std::vector<BlockCase> blocks = {
        {"a folder", Block::kFolder}, {"a pipe", Block::kPipe}, {"damaged", Block::kDamaged}};
    // Permissions bind no root.
    if (geteuid() != 0) blocks.push_back({"no permission", Block::kNoPermission});
    // Three files by three or four obstacles, each a separate environment.
    for (const PlayerFile& file : kFiles) {
        for (const BlockCase& b : blocks) {
            SCOPED_TRACE(std::string(file.what) + ", " + b.name);
            TestEnv env;
            ForgetUnreadablePlayerFiles();
            // Run after the environment exists so that Plant finds user_data and its subfolders in
            // place.
            CreateWorkingFolders();
            const std::string host = env.Dir().HostPath() + "/" + file.host;
            Plant(host, b.block);
            // Kept to prove later that a declined or impossible save changed nothing.
            const std::string before = Shape(host);
            // The report line keeps the kit's form; boxes show the path as
            // the host writes it.
            std::string internal = file.host;
            // For example, "user_data/Option.dat" becomes "user_data\Option.dat".
            for (char& c : internal) c = c == '/' ? '\\' : c;
            // The line ends at the opening parenthesis, so any reason matches.
            const std::string line = internal + " : 読み込めないため使いません (";

            EXPECT_FALSE(file.load());
            ASSERT_EQ(platform::RecordedMessageBoxes().size(), 1u);
            // find must return 0: the box text must start with the host path.
            EXPECT_EQ(platform::RecordedMessageBoxes()[0].text.find(std::string(file.host) + " を読み込めません！"), 0u)
                << platform::RecordedMessageBoxes()[0].text;
            EXPECT_EQ(Count(env.Report(), line), 1u) << env.Report();

            // Met again: nothing more is said.
            EXPECT_FALSE(file.load());
            // A second load adds no box and no report line.
            EXPECT_EQ(platform::RecordedMessageBoxes().size(), 1u);
            EXPECT_EQ(Count(env.Report(), line), 1u) << env.Report();

            // A save asks first; the answer nobody gives is no.
            EXPECT_FALSE(file.save());
            // No answer was queued, so the box's default button, the second (No), decides.
            ASSERT_EQ(platform::RecordedMessageBoxes().size(), 2u);
            // Copied by value, so later boxes appended to the record do not change it.
            const platform::MessageBoxRecord asked = platform::RecordedMessageBoxes()[1];
            EXPECT_EQ(asked.text,
                      std::string(file.host) + " は読み込めなかったファイルです。\n上書きして保存しますか？");
            EXPECT_EQ(asked.type, MB_YESNO | MB_DEFBUTTON2);
            EXPECT_EQ(Shape(host), before) << "the file is kept";
            EXPECT_NE(env.Report().find(internal + " : 読み込めなかったファイルなので上書きしませんでした"),
                      std::string::npos);

            // Yes: the save goes on; only a file that may be written is.
            platform::QueueMessageBoxAnswer(IDYES);
            // Only the damaged regular file can be replaced. A folder, a pipe or a file without
            // permission still blocks the write even after yes, and stays as it was.
            const bool regular = b.block == Block::kDamaged;
            EXPECT_EQ(file.save(), regular);
            if (regular) {
                EXPECT_TRUE(file.load()) << "the new file is read";
            } else {
                EXPECT_EQ(Shape(host), before);
            }
            // Gives back the owner permissions that the no-permission case took away.
            fs::permissions(env.Dir().HostPath(), fs::perms::owner_all);
            if (fs::exists(host)) fs::permissions(host, fs::perms::owner_all);
        }
    }
    // Clears the remembered files and the volume the options load may have set, so later tests
    // start clean.
    ForgetUnreadablePlayerFiles();
    OptionData.SetDefaults();
}

namespace {

// What stands in a story slot's or the options' place, and the reason the
// report line gives for it.
struct ReasonCase {
    const char* name;
    // Builds the obstacle at the given host path.
    std::function<void(const std::string& host)> plant;
    // Text expected right after "(" in both the report line and the box.
    const char* reason;
};

void WriteBytes(const std::string& host, const std::string& bytes) {
    // "wb" creates the file or cuts an existing one to nothing before writing.
    std::FILE* f = std::fopen(host.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Bytes of no file of the game, the same each run.
std::string RandomBytes(std::size_t n, std::uint32_t seed) {
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i) {
        // One linear congruential step per byte; the char cast keeps bits 16 to 23 of the state. A
        // fixed seed gives the same bytes every run.
        seed = seed * 1103515245u + 12345u;
        bytes += static_cast<char>(seed >> 16);
    }
    return bytes;
}

}  // namespace

TEST(UnreadablePlayerFiles, TheReasonFitsWhatIsThere) {
    const std::vector<ReasonCase> cases = {
        {"random bytes", [](const std::string& h) { WriteBytes(h, RandomBytes(300, 7)); },
         "damaged: its header holds no version of this game"},
        {"random bytes read as a negative version",
         [](const std::string& h) { WriteBytes(h, std::string("\xF1\x02\x9C\xB3", 4) + RandomBytes(60, 3)); },
         "damaged: its header holds no version of this game"},
        {"a newer version", [](const std::string& h) { WriteBytes(h, std::string("\x99\x03\x00\x00", 4)); },
         "made by a newer version (921; this player reads up to 920)"},
        {"truncated", [](const std::string& h) { WriteBytes(h, std::string("\x98\x03\x00\x00\x01\x02", 6)); },
         "damaged: "},
        {"no header", [](const std::string& h) { WriteBytes(h, "\x98\x03"); }, "damaged: no header"},
        {"a link to itself", [](const std::string& h) { fs::create_symlink(fs::path(h).filename(), h); },
         "a symbolic link that leads round in a loop"},
        {"two links in a loop",
         [](const std::string& h) {
             // Each link names the other by file name only, so resolving either leads back and
             // forth without end.
             fs::create_symlink(fs::path(h).filename().string() + ".other", h);
             fs::create_symlink(fs::path(h).filename(), h + ".other");
         },
         "a symbolic link that leads round in a loop"},
    };
    // Only the story slot and the options: the ranking file is left out of this test.
    for (const PlayerFile& file : {kFiles[0], kFiles[1]}) {
        for (const ReasonCase& c : cases) {
            SCOPED_TRACE(std::string(file.what) + ", " + c.name);
            TestEnv env;
            ForgetUnreadablePlayerFiles();
            CreateWorkingFolders();
            c.plant(env.Dir().HostPath() + "/" + file.host);
            std::string internal = file.host;
            for (char& ch : internal) ch = ch == '/' ? '\\' : ch;
            EXPECT_FALSE(file.load());
            // Prefix plus reason. The "truncated" reason is only "damaged: ", so any detail after
            // it is accepted.
            const std::string line = internal + " : 読み込めないため使いません (" + c.reason;
            EXPECT_NE(env.Report().find(line), std::string::npos) << env.Report();
            ASSERT_EQ(platform::RecordedMessageBoxes().size(), 1u) << "the user hears of it in a box";
            // The box must quote the same reason after a parenthesis.
            EXPECT_NE(platform::RecordedMessageBoxes()[0].text.find(std::string("(") + c.reason), std::string::npos)
                << platform::RecordedMessageBoxes()[0].text;
        }
    }
    ForgetUnreadablePlayerFiles();
    OptionData.SetDefaults();
}
