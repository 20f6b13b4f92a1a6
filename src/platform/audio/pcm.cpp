/*
 * Converts PCM sound described by a WAVEFORMATEX into interleaved float stereo at kMixRate.
 * ConvertPcm first checks the format with PcmFormatPlayable and turns each frame into a left/right
 * float pair. When the input rate already equals kMixRate, it writes those pairs straight out.
 * Otherwise it feeds them to a StereoResampler in pieces of 1024 frames, and the resampler
 * interpolates linearly between neighbouring frames. Between Feed calls the resampler keeps its
 * read position and the previous piece's last frame, so pieces must arrive in order, and Reset
 * starts it over.
 */
#include "platform/audio/pcm.h"

#include <algorithm>

namespace platform {

bool PcmFormatPlayable(const WAVEFORMATEX& f) {
    // These bounds keep ConvertPcm's divisions nonzero: frameBytes is at least 1 and
    // nSamplesPerSec at least 1000.
    return f.wFormatTag == WAVE_FORMAT_PCM && (f.nChannels == 1 || f.nChannels == 2) &&
           (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) && f.nSamplesPerSec >= 1000 && f.nSamplesPerSec <= 192000;
}

namespace {

float SampleAt(const std::uint8_t* p, int bits) {
    // 8-bit PCM is unsigned with silence at 128: byte 0 gives -1.0, 128 gives 0.0 and 255 gives
    // about 0.992.
    if (bits == 8) return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    // 16-bit PCM is signed little-endian: bytes 0x00 0x80 give -32768, which maps to -1.0.
    auto v = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
    return static_cast<float>(v) / 32768.0f;
}

}  // namespace

std::shared_ptr<const PcmBuffer> ConvertPcm(const WAVEFORMATEX& f, const std::uint8_t* data, std::size_t bytes) {
    if (!PcmFormatPlayable(f)) return nullptr;
    const std::size_t sampleBytes = f.wBitsPerSample / 8;
    const std::size_t frameBytes = sampleBytes * f.nChannels;
    // Trailing bytes that do not fill a whole frame are dropped; for example, 16-bit stereo has
    // 4-byte frames, so 10 bytes make 2 frames.
    const std::size_t frames = bytes / frameBytes;
    // Interleaved stereo of `count` frames from `first` on.
    auto toStereo = [&](std::size_t first, std::size_t count, float* out) {
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* p = data + (first + i) * frameBytes;
            float left = SampleAt(p, f.wBitsPerSample);
            // Mono input is copied to both channels.
            float right = f.nChannels == 2 ? SampleAt(p + sampleBytes, f.wBitsPerSample) : left;
            out[i * 2] = left;
            out[i * 2 + 1] = right;
        }
    };
    auto buffer = std::make_shared<PcmBuffer>();
    if (f.nSamplesPerSec == static_cast<DWORD>(kMixRate)) {
        buffer->samples.resize(frames * kMixChannels);
        toStereo(0, frames, buffer->samples.data());
        return buffer;
    }
    StereoResampler resampler(static_cast<int>(f.nSamplesPerSec));
    // Room for every frame at once: the buffer grows once, not a page at a
    // time with a copy on each doubling. The input goes through in pieces,
    // so no second copy of the whole sound is made at the input rate.
    buffer->samples.reserve((frames * static_cast<std::size_t>(kMixRate) / f.nSamplesPerSec + 2) * kMixChannels);
    constexpr std::size_t kPiece = 1024;
    float piece[kPiece * kMixChannels];
    for (std::size_t first = 0; first < frames; first += kPiece) {
        const std::size_t count = std::min(kPiece, frames - first);
        toStereo(first, count, piece);
        resampler.Feed(piece, count, buffer->samples);
    }
    return buffer;
}

// m_step is how far one output frame advances through the input; an input at half the mix rate
// gives 0.5, so each input frame yields two output frames.
StereoResampler::StereoResampler(int inputRate) : m_step(static_cast<double>(inputRate) / kMixRate) {}

void StereoResampler::Reset() {
    m_next = 0;
    m_consumed = 0;
    m_last[0] = m_last[1] = 0;
}

void StereoResampler::Feed(const float* in, std::size_t frames, std::vector<float>& out) {
    if (frames == 0) return;
    // m_consumed counts the frames of all earlier calls, so frame indices run on across pieces.
    const long long first = m_consumed;  // index of in[0]
    const long long last = first + static_cast<long long>(frames) - 1;
    auto frame = [&](long long i, int c) {
        // Only index first-1 falls below first: that is the previous piece's last frame, used to
        // interpolate across the join between pieces.
        return i < first ? m_last[c] : in[static_cast<std::size_t>(i - first) * 2 + static_cast<std::size_t>(c)];
    };
    while (true) {
        auto i = static_cast<long long>(m_next);
        // Output waits for the next piece when it needs frame i+1, unless it lies exactly on the
        // last frame (t is 0). For example, with last 9, a position of 9.0 is emitted now and 9.5
        // waits.
        if (i + 1 > last && !(i == last && m_next == static_cast<double>(i))) break;
        const float t = static_cast<float>(m_next - static_cast<double>(i));
        for (int c = 0; c < 2; ++c) {
            float a = frame(i, c);
            float b = t == 0.0f ? a : frame(i + 1, c);
            out.push_back(a + (b - a) * t);
        }
        m_next += m_step;
    }
    // The last frame is kept so the next call can interpolate from it.
    m_last[0] = in[(frames - 1) * 2];
    m_last[1] = in[(frames - 1) * 2 + 1];
    m_consumed = last + 1;
}

}  // namespace platform
