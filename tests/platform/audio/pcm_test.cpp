// WAV sample data turned into the mixer's stereo at its rate.
#include "platform/audio/pcm.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

WAVEFORMATEX Format(DWORD rate, WORD channels, WORD bits) {
    WAVEFORMATEX f;
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = channels;
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = bits;
    return f;
}

// 16-bit little-endian samples, one per value.
std::vector<std::uint8_t> Bytes16(const std::vector<int>& values) {
    std::vector<std::uint8_t> bytes;
    for (int v : values) {
        bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    return bytes;
}

TEST(ConvertPcm, MonoAtTheMixRateIsCopiedToBothSides) {
    const auto bytes = Bytes16({0, 16384, -32768});
    auto pcm = platform::ConvertPcm(Format(platform::kMixRate, 1, 16), bytes.data(), bytes.size());
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->samples, (std::vector<float>{0.0f, 0.0f, 0.5f, 0.5f, -1.0f, -1.0f}));
}

TEST(ConvertPcm, ALongSoundIsResampledAsIfFedAtOnce) {
    // Long enough to cross the pieces the conversion works in: a ramp at
    // 22050 Hz whose every output frame is worked out from its neighbours.
    std::vector<int> ramp;
    for (int i = 0; i < 5000; ++i) ramp.push_back((i * 7) % 20000 - 10000);
    const auto bytes = Bytes16(ramp);
    auto pcm = platform::ConvertPcm(Format(22050, 1, 16), bytes.data(), bytes.size());
    ASSERT_TRUE(pcm);

    std::vector<float> stereo;
    for (int v : ramp) {
        stereo.push_back(static_cast<float>(v) / 32768.0f);
        stereo.push_back(static_cast<float>(v) / 32768.0f);
    }
    std::vector<float> whole;
    platform::StereoResampler(22050).Feed(stereo.data(), ramp.size(), whole);
    EXPECT_EQ(pcm->samples, whole);
    // Output frame k stands at input position k * 22050 / 48000 and needs
    // input frames up to 4999: k runs 0..10882 (the last at 4998.99).
    EXPECT_EQ(pcm->samples.size(), 2u * 10883u);
}

}  // namespace
