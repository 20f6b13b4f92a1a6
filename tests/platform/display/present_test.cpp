/*
 * Tests frame presentation. PresentFrameBuffer takes the caller's frame buffer, advances
 * PresentedFrameSerial and hands back the buffer shown before. LastPresentedFrame and
 * ShowLastPresentedFrame read back what is on show, and PresentFrame copies pitched 32-bit rows
 * into a frame. A frame whose width times height differs from its pixel count is dropped without
 * moving the serial.
 */
#include "platform/display/present.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

platform::Frame Filled(int width, int height, std::uint32_t value) {
    return platform::Frame{width, height, platform::FramePixels(static_cast<std::size_t>(width) * height, value)};
}

}  // namespace

TEST(PresentFrameBuffer, HandsOverTheFrameAndReturnsTheOneBefore) {
    platform::Frame a = Filled(4, 3, 0x0000AAu);
    const long long before = platform::PresentedFrameSerial();
    platform::PresentFrameBuffer(a);
    EXPECT_EQ(platform::PresentedFrameSerial(), before + 1);
    EXPECT_EQ(platform::LastPresentedFrame().pixels, platform::FramePixels(12, 0x0000AAu));

    // What comes back is the buffer before, refilled by the caller: the frame
    // presented is never touched by the refill.
    platform::Frame b = Filled(4, 3, 0x00BB00u);
    // The storage pointer is kept so the test can show that the frame on show is the very buffer
    // handed over.
    const std::uint32_t* handedOver = b.pixels.data();
    platform::PresentFrameBuffer(b);
    // After the call, b holds the buffer presented before; overwriting it must not reach the frame
    // now on show.
    b.pixels.assign(b.pixels.size(), 0x123456u);
    platform::ShowLastPresentedFrame([&](const platform::Frame& f) {
        EXPECT_EQ(f.pixels.data(), handedOver) << "taken without a copy";
        EXPECT_EQ(f.width, 4);
        EXPECT_EQ(f.pixels, platform::FramePixels(12, 0x00BB00u));
    });
    EXPECT_EQ(platform::PresentedFrameSerial(), before + 2);
}

TEST(PresentFrameBuffer, FrameWhoseSizesDisagreeIsIgnored) {
    platform::Frame shown = Filled(2, 2, 0x010203u);
    platform::PresentFrameBuffer(shown);
    const long long before = platform::PresentedFrameSerial();
    // These are an empty 0 x 0 frame, a 3 x 2 frame with only 5 pixels, and -1 x -4, whose product
    // 4 matches its 4 pixels but is still refused.
    const platform::Frame bad[] = {Filled(0, 0, 1), {3, 2, platform::FramePixels(5, 1)}, {-1, -4, {1, 2, 3, 4}}};
    for (platform::Frame f : bad) {
        platform::PresentFrameBuffer(f);
        EXPECT_EQ(platform::PresentedFrameSerial(), before);
    }
    EXPECT_EQ(platform::LastPresentedFrame().pixels, platform::FramePixels(4, 0x010203u));
}

TEST(PresentFrame, CopiesRowsOfAPitchAndDropsTheAlpha) {
    // With a pitch of 3 and a width of 2, the third value of each row is padding and must not
    // appear. The top byte is dropped, so 0xFF112233 becomes 0x112233.
    const std::uint32_t rows[] = {0xFF112233u, 0xFF445566u, 0xDEADBEEFu,  // pitch 3, width 2
                                  0x80778899u, 0x01AABBCCu, 0xDEADBEEFu};
    platform::PresentFrame(rows, 2, 2, 3);
    const platform::Frame f = platform::LastPresentedFrame();
    EXPECT_EQ(f.width, 2);
    EXPECT_EQ(f.pixels, (platform::FramePixels{0x112233u, 0x445566u, 0x778899u, 0xAABBCCu}));
}
