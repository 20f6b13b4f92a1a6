// Stage play with drawing: the stage-play scene's whole frame (input, the
// characters running their flows, all awake, their shots, the rules, and
// the drawing of the stage, its objects and the status panel in the device
// path) on the shooting stage, unpaced. The figure that matters is the frame rate as
// a multiple of real time at 60 frames per second. Two loads: 280 characters
// keeping about 1,200 shots alive (far past what a stage of the editor's
// games holds), and 95 characters with about 500 shots, near the load of the
// stage-frame drawing benchmark. The frames run in chunks, each beside the
// machine's reference work, and the line printed at the end sets a frame
// against each reference.
#include <benchmark/benchmark.h>

#include <string>

#include "machine_reference.h"
#include "stage_play_scene.h"

namespace {

constexpr int kChunkFrames = 500;

struct Load {
    int shootersPerFormation;
    const char* name;
    double goalXRealTime;
};
constexpr Load kLoads[] = {{50, "heavy", 120.0}, {17, "light", 250.0}};

void BM_StagePlayDraw(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    const Load& load = kLoads[state.range(1)];
    // Shooters per formation, six formations.
    StagePlayScene play(CrowdedShootingStage(load.shootersPerFormation), true);
    ReferencedChunks chunks;
    long long shotFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        play.Start();
        // The first ten seconds fill the stage with shots.
        for (int frame = 0; frame < 600; ++frame) play.ScriptedFrame();
        state.ResumeTiming();
        for (int done = 0; done < frames; done += kChunkFrames) {
            chunks.Run(state, kChunkFrames, [&] {
                for (int frame = 0; frame < kChunkFrames; ++frame) {
                    play.ScriptedFrame();
                    shotFrames += static_cast<long long>(play.Scene().m_lstShot.size());
                }
            });
        }
        benchmark::DoNotOptimize(play.Hash());
        state.counters["characters"] = static_cast<double>(CharaList.size());
    }
    const double played = static_cast<double>(frames) * static_cast<double>(state.iterations());
    state.counters["live_shots_mean"] = static_cast<double>(shotFrames) / played;
    state.counters["frames_per_second"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
    state.counters["x_real_time_at_60fps"] = benchmark::Counter(played / 60.0, benchmark::Counter::kIsRate);
    const std::string what = std::string("stage play and draw, ") + load.name + " (" +
                             std::to_string(CharaList.size()) + " characters, " +
                             std::to_string(shotFrames / static_cast<long long>(played)) + " shots)";
    chunks.Report(state, what, "a frame", "x_real_time_at_60fps", 1.0 / (60.0 * chunks.UnitSeconds()),
                  load.goalXRealTime);
}

// Frames a round (whole chunks), and the load.
BENCHMARK(BM_StagePlayDraw)->Args({3000, 0})->Args({3000, 1})->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
