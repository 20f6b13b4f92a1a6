/*
 * Tests reading game files. Things standing in place of a data file are refused without waiting,
 * and ReadGameFile refuses files above its size limit and leaves the buffer empty. A buffer reused
 * across reads holds exactly the last file's bytes. The typed tests run on both
 * std::vector<std::uint8_t> and cFileBytes, and the two Text overloads turn either into a string.
 * Data files begin with a four-byte header holding DataVersion low byte first, and Remaining
 * counts only the bytes after it.
 */
#include "foundation/file_reading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/data_file.h"
#include "foundation/data_record.h"
#include "support/file_stand_ins.h"
#include "support/test_env.h"

TEST(GameFileReading, StandInsForADataFileAreRefusedAtOnce) {
    // Each entry makes something other than a regular file at Stage1.dat; its what labels any
    // failure.
    for (const auto& standIn : kStandIns) {
        SCOPED_TRACE(standIn.what);
        TestEnv env;
        ASSERT_TRUE(standIn.make(env.Dir().HostPath() + "/Stage1.dat"));
        // The open runs in a child process given 5000 ms. A result of -1 means it was still
        // waiting, as the failure message says.
        int result = InChildWithin(5000, [] { return OpenDataFileRead("Stage1.dat") ? 1 : 0; });
        EXPECT_EQ(result, 0) << "-1: still waiting after 5 s";
        EXPECT_EQ(env.Report(), "Stage1.dat : 読み込みを中止しました (not a regular file)\r\n");
    }
}

// Both kinds of buffer a game file is read into, so each refusal and each
// reuse of a buffer's memory is checked for either.
template <class Buffer>
class GameFileBuffers : public testing::Test {};
using BufferKinds = testing::Types<std::vector<std::uint8_t>, cFileBytes>;
TYPED_TEST_SUITE(GameFileBuffers, BufferKinds);

std::string Text(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }
std::string Text(const cFileBytes& b) { return std::string(reinterpret_cast<const char*>(b.Data()), b.Size()); }

TYPED_TEST(GameFileBuffers, OversizedFileIsRefusedAndAMissingOneIsQuiet) {
    TestEnv env;
    env.Dir().WriteHostFile("big.bin", "0123456789");
    TypeParam bytes;
    // A limit of 10 equals the file's size, so the read is accepted. A limit of 9 is one byte
    // short, so the file is refused and the report line names that limit.
    ASSERT_TRUE(ReadGameFile("big.bin", bytes, 10));
    EXPECT_FALSE(ReadGameFile("big.bin", bytes, 9));
    EXPECT_EQ(Text(bytes), "") << "a refused file leaves nothing of the one before";
    // A missing file returns false without adding a report line, which the single-line report
    // check below confirms.
    EXPECT_FALSE(ReadGameFile("missing.bin", bytes, 9));
    EXPECT_EQ(env.Report(), "big.bin : 読み込みを中止しました (larger than 9 bytes)\r\n");
    ASSERT_TRUE(ReadGameFile("big.bin", bytes, 10));
    EXPECT_EQ(Text(bytes), "0123456789");
}

TYPED_TEST(GameFileBuffers, ABufferHoldsExactlyEachFileReadIntoIt) {
    TestEnv env;
    // The sizes go down, to empty, then past the earlier ones, so each read must both shrink and
    // grow the same buffer.
    const std::string files[] = {std::string(300, 'a'), "bc", "", std::string(5000, 'd'), "efg"};
    TypeParam bytes;
    for (const std::string& text : files) {
        env.Dir().WriteHostFile("f.bin", text);
        ASSERT_TRUE(ReadGameFile("f.bin", bytes, 1 << 20));
        EXPECT_EQ(Text(bytes), text);
    }
}

TEST(GameFileReading, DataFilesOfEverySizeReadTheirOwnBytes) {
    // Each file's buffer is handed to the next file read: a shorter file
    // after a longer one must not see the longer one's bytes, nor a longer
    // one the end of its buffer unset.
    TestEnv env;
    for (std::int32_t count : {1000, 3, 0, 20000, 7}) {
        SCOPED_TRACE(count);
        std::string text(4, '\0');
        // The header is the low byte then the high byte of DataVersion, followed by two zero
        // bytes.
        text[0] = static_cast<char>(DataVersion & 0xFF);
        text[1] = static_cast<char>(DataVersion >> 8);
        for (std::int32_t i = 0; i < count; ++i) text += static_cast<char>('0' + i % 10);
        env.Dir().WriteHostFile("d.dat", text);
        DataFilePtr f = OpenDataFileRead("d.dat");
        ASSERT_TRUE(f);
        ASSERT_EQ(f->Remaining(), static_cast<std::size_t>(count));
        std::string rest(static_cast<std::size_t>(count), '\0');
        EXPECT_TRUE(f->Read(rest.data(), rest.size()));
        EXPECT_EQ(rest, text.substr(4));
        EXPECT_FALSE(f->Read(rest.data(), 1)) << "the file ends where its bytes do";
    }
}

TEST(GameFileReading, AMovedFileBufferIsLeftEmpty) {
    cFileBytes from;
    // Overwrite(16) gives the buffer 16 bytes and returns memory to write into. The first byte is
    // marked so the move can be seen to carry it.
    from.Overwrite(16)[0] = 7;
    cFileBytes to(std::move(from));
    EXPECT_EQ(to.Size(), 16u);
    EXPECT_EQ(to.Data()[0], 7);
    EXPECT_EQ(from.Size(), 0u);
    EXPECT_EQ(from.Capacity(), 0u);
    from = std::move(to);
    EXPECT_EQ(from.Size(), 16u);
    EXPECT_EQ(to.Capacity(), 0u);
}
