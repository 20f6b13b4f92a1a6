// Stage play without drawing or pacing: 300 characters running their flows
// and about 1,000 live shots, for 10,000 frames. The figure that matters is
// the frame rate as a multiple of real time at 60 frames per second. The
// frames run in chunks, each beside the machine's reference work, and the
// line printed at the end sets a frame against each reference.
#include <benchmark/benchmark.h>

#include "machine_reference.h"
#include "support/stage/shooting_stage.h"

namespace {

constexpr int kChunkFrames = 500;
constexpr double kGoalXRealTime = 300.0;

void BM_ShootingStage(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    // 300 characters, about 1,000 shots alive.
    const ShootingStageOptions options = CrowdedShootingStage(50);
    ReferencedChunks chunks;
    int liveShots = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ShootingStage stage(options);
        state.ResumeTiming();
        long long shotFrames = 0;
        for (int done = 0; done < frames; done += kChunkFrames) {
            chunks.Run(state, kChunkFrames, [&] {
                for (int frame = 0; frame < kChunkFrames; ++frame) {
                    stage.RunFrame();
                    shotFrames += stage.LiveShots();
                }
            });
        }
        liveShots = static_cast<int>(shotFrames / frames);
        benchmark::DoNotOptimize(stage.Hash());
    }
    state.counters["live_shots_mean"] = liveShots;
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(frames) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["x_real_time_at_60fps"] =
        benchmark::Counter(static_cast<double>(frames) * state.iterations() / 60.0, benchmark::Counter::kIsRate);
    chunks.Report(state, "stage play, 300 characters, " + std::to_string(liveShots) + " shots", "a frame",
                  "x_real_time_at_60fps", 1.0 / (60.0 * chunks.UnitSeconds()), kGoalXRealTime);
}

// Frames (whole chunks).
BENCHMARK(BM_ShootingStage)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
