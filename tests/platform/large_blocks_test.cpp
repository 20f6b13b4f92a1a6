#include "platform/large_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr std::size_t kTwoMiB = std::size_t{2} << 20;

// Sizes around the large-block threshold and the screen-sized buffers.
constexpr std::size_t kSizes[] = {
    1, 4096, platform::kLargeBlockMin - 1, platform::kLargeBlockMin, 640 * 480 * 4, kTwoMiB, kTwoMiB + 1};

bool AllZero(const unsigned char* p, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) {
        if (p[i] != 0) return false;
    }
    return true;
}

}  // namespace

TEST(LargeBlocks, EverySizeComesZeroedAndWritableToItsEnd) {
    for (std::size_t bytes : kSizes) {
        SCOPED_TRACE(bytes);
        auto* p = static_cast<unsigned char*>(platform::AllocateZeroed(bytes, 1));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(AllZero(p, bytes));
        std::memset(p, 0xA5, bytes);
        EXPECT_EQ(p[bytes - 1], 0xA5);
        if (bytes >= platform::kLargeBlockMin) { EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % kTwoMiB, 0u); }
        platform::ReleaseZeroed(p, bytes, 1);
    }
}

TEST(LargeBlocks, ABlockMadeAgainAfterItsReleaseIsZeroedAgain) {
    const std::size_t bytes = 640 * 480 * 4;
    for (int round = 0; round < 3; ++round) {
        auto* p = static_cast<unsigned char*>(platform::AllocateZeroed(bytes / 4, 4));
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(AllZero(p, bytes)) << "round " << round;
        std::memset(p, 0xFF, bytes);
        platform::ReleaseZeroed(p, bytes / 4, 4);
    }
}

TEST(LargeBlocks, ACountWhoseBytesOverflowIsRefused) {
    EXPECT_THROW(platform::AllocateZeroed(static_cast<std::size_t>(-1) / 2, 4), std::bad_alloc);
    EXPECT_EQ(platform::AllocateLargeBlock(static_cast<std::size_t>(-1) - 1), nullptr);
}

TEST(LargeBlocks, ContainersOnTheAllocatorHoldWhatIsPutInThem) {
    std::vector<std::uint32_t, platform::LargeBlockAllocator<std::uint32_t>> pixels(640 * 480, 0x123456u);
    pixels.resize(640 * 480 * 2, 7u);
    EXPECT_EQ(pixels.front(), 0x123456u);
    EXPECT_EQ(pixels[640 * 480 - 1], 0x123456u);
    EXPECT_EQ(pixels[640 * 480], 7u);
    EXPECT_EQ(pixels.back(), 7u);
}

// A prepared block goes to a buffer of its size written at once, zeroed and
// aligned like any other; a buffer that may never be written, or one of
// another size, gets a fresh mapping and leaves it waiting.
TEST(LargeBlocks, APreparedBlockGoesOnlyToABufferOfItsSizeWrittenAtOnce) {
    const std::size_t screen = 640 * 480 * 4;
    const int before = platform::PreparedLargeBlockCount();
    EXPECT_FALSE(platform::PrepareLargeBlock(platform::kLargeBlockMin - 1)) << "small buffers are not large blocks";
    ASSERT_TRUE(platform::PrepareLargeBlock(screen));
    EXPECT_EQ(platform::PreparedLargeBlockCount(), before + 1);

    auto* target = static_cast<unsigned char*>(platform::AllocateZeroed(screen, 1));
    EXPECT_EQ(platform::PreparedLargeBlockCount(), before + 1) << "not for a buffer that may stay unwritten";
    platform::ReleaseZeroed(target, screen, 1);
    {
        platform::WrittenAtOnce written;
        auto* other = static_cast<unsigned char*>(platform::AllocateZeroed(3 * kTwoMiB, 1));
        EXPECT_EQ(platform::PreparedLargeBlockCount(), before + 1) << "not for a buffer of another size";
        platform::ReleaseZeroed(other, 3 * kTwoMiB, 1);

        auto* picture = static_cast<unsigned char*>(platform::AllocateZeroed(screen / 4, 4));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(platform::PreparedLargeBlockCount(), before);
        EXPECT_TRUE(AllZero(picture, screen));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(picture) % kTwoMiB, 0u);
        std::memset(picture, 0x5A, screen);
        EXPECT_EQ(picture[screen - 1], 0x5A);
        platform::ReleaseZeroed(picture, screen / 4, 4);
    }
}
