#pragma once
// The speed of this machine now, measured in the same run as a benchmark's
// own work and in turn with it: a fixed CPU loop (a chain of dependent
// integer steps, as a frame's walks over its objects are) and copies of a
// screen-sized frame (memory traffic, as drawing is). Whatever slows the
// machine while the work runs (another process on the core's sibling, on
// the shared cache, on the memory bus, a lower clock) slows the reference
// run right after it alike, so the work's time over the reference's time
// holds from a quiet machine to a loaded one where the work's time alone
// does not. Times are the thread's CPU time, as the benchmarks' own are.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double MedianOf(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A few milliseconds on a current machine: long enough for the clock, short enough
// to run beside every chunk of work.
inline double TimeCpuLoop() {
    constexpr int kSteps = 3'000'000;
    std::uint64_t x = 0x9E3779B97F4A7C15ull;
    const double start = ThreadSeconds();
    for (int i = 0; i < kSteps; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        benchmark::DoNotOptimize(x);
    }
    return ThreadSeconds() - start;
}

// Copies of a 640 x 480 frame of 32-bit pixels, the size the drawing
// clears, fills and presents every frame.
inline double TimeFrameCopy() {
    constexpr std::size_t kFrameBytes = std::size_t{640} * 480 * 4;
    constexpr int kCopies = 8;
    static std::vector<std::uint8_t> from(kFrameBytes, 1), to(kFrameBytes, 0);
    const double start = ThreadSeconds();
    for (int i = 0; i < kCopies; ++i) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::ClobberMemory();
        from[static_cast<std::size_t>(i)] ^= 1;
    }
    return (ThreadSeconds() - start) / kCopies;
}

// A benchmark's work cut into chunks, each timed and followed by both
// references; what it prints are medians over the chunks, each chunk set
// against the references run beside it.
class ReferencedChunks {
public:
    // Runs work (units of it, say frames) and the references after it, the
    // references outside the benchmark's own timing.
    template <class Work>
    void Run(benchmark::State& state, int units, Work&& work) {
        const double start = ThreadSeconds();
        work();
        const double unit = (ThreadSeconds() - start) / units;
        state.PauseTiming();
        m_chunks.push_back({unit, TimeCpuLoop(), TimeFrameCopy()});
        state.ResumeTiming();
    }

    double UnitSeconds() const {
        return Median([](const Chunk& c) { return c.unit; });
    }
    double CpuLoopSeconds() const {
        return Median([](const Chunk& c) { return c.cpuLoop; });
    }
    double FrameCopySeconds() const {
        return Median([](const Chunk& c) { return c.frameCopy; });
    }
    // A unit of work in CPU loops and in frame copies of its own chunk.
    double UnitOverCpuLoop() const {
        return Median([](const Chunk& c) { return c.unit / c.cpuLoop; });
    }
    double UnitOverFrameCopy() const {
        return Median([](const Chunk& c) { return c.unit / c.frameCopy; });
    }

    // Counters, and a line that says the figure (higher is better), its
    // goal and a unit of work (`unit`: "a frame") in the references; `what`
    // names the case.
    void Report(benchmark::State& state, const std::string& what, const char* unit, const char* figureName,
                double figure, double goal) const {
        state.counters["reference_cpu_loop_ms"] = CpuLoopSeconds() * 1e3;
        state.counters["reference_frame_copy_ms"] = FrameCopySeconds() * 1e3;
        state.counters["unit_over_cpu_loop"] = UnitOverCpuLoop();
        state.counters["unit_over_frame_copy"] = UnitOverFrameCopy();
        std::printf(
            "%s: %s=%.1f (goal %.0f: %s); %s = %.4f CPU reference loops (%.2f ms) = %.3f frame copies (%.3f "
            "ms), medians of %zu chunks\n",
            what.c_str(), figureName, figure, goal, figure >= goal ? "met" : "NOT met", unit, UnitOverCpuLoop(),
            CpuLoopSeconds() * 1e3, UnitOverFrameCopy(), FrameCopySeconds() * 1e3, m_chunks.size());
    }

private:
    struct Chunk {
        double unit, cpuLoop, frameCopy;
    };
    template <class Field>
    double Median(Field field) const {
        std::vector<double> values;
        for (const Chunk& c : m_chunks) values.push_back(field(c));
        return MedianOf(values);
    }
    std::vector<Chunk> m_chunks;
};
