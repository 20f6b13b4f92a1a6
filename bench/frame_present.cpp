// The present of a finished 640 x 480 frame, headless, in each drawing
// mode, beside a plain copy of the same 32-bit frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "draw/device.h"
#include "foundation/abort.h"
#include "platform/display/present.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// The reference: one copy of a 32-bit 640 x 480 frame, 1,228,800 bytes, kept from being optimized
// away.
void BM_CopyOneFrame(benchmark::State& state) {
    std::vector<std::uint32_t> from(kWidth * kHeight, 0x123456u);
    std::vector<std::uint32_t> to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(from.size() * sizeof(std::uint32_t)));
}
BENCHMARK(BM_CopyOneFrame);

// Arguments: Direct3D path (0/1), bits a pixel, window mode.
void BM_PresentFrame(benchmark::State& state) {
    // Cleared before each argument set so that abort and software capabilities left by an earlier
    // set do not change this start.
    AbortFlag = 0;
    DDSoftwareCaps = DDSOFTWARECAPS();
    if (!DDInit(static_cast<int>(state.range(0)), nullptr, kWidth, kHeight, static_cast<int>(state.range(1)), 1,
                static_cast<int>(state.range(2)), 1, 60, 0, nullptr, nullptr, 0, 0)) {
        state.SkipWithError("no drawing device");
        return;
    }
    for (auto _ : state) {
        // Presents the same frame each turn; nothing is drawn, so only the present is timed.
        DDPresent();
        benchmark::ClobberMemory();
    }
    // Counted as 4 bytes a pixel even at 16 and 8 bits, so every rate reads beside
    // BM_CopyOneFrame.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kWidth * kHeight * 4));
    // Checked after timing: a run whose last presented frame lacks 640 x 480 pixels is reported as
    // an error.
    if (platform::LastPresentedFrame().pixels.size() != static_cast<std::size_t>(kWidth * kHeight))
        state.SkipWithError("nothing presented");
    DDRelease();
}
BENCHMARK(BM_PresentFrame)
    ->ArgNames({"d3d", "bpp", "window"})
    ->Args({1, 32, 1})
    ->Args({1, 16, 1})
    ->Args({1, 16, 0})
    ->Args({0, 32, 1})
    ->Args({0, 16, 1})
    ->Args({0, 8, 1});

}  // namespace

BENCHMARK_MAIN();
