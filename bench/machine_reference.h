#pragma once
// The speed of this machine now, measured in the same run as a benchmark's
// own work and in turn with it: a fixed CPU loop (a chain of dependent
// integer steps), copies of a screen-sized frame (memory traffic, as
// drawing is) and a walk that misses the caches at every step (as a crowded
// frame's walks over its objects do). Whatever slows the machine while the
// work runs (another process on the shared cache or the memory bus, a
// switch of the core to another task, a lower clock) slows the references
// run right after it too, so the work's time over a reference's time holds
// better from a quiet machine to a loaded one than the work's time alone.
// Times are the thread's CPU time, as the benchmarks' own are.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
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

// Steps of a walk over a 4 MiB ring of links in a fixed shuffled order:
// every step waits for a load that the caches most often miss, as a crowded
// frame's walks over its objects do, so whatever takes the caches from the
// work (another process on the shared cache, a switch of the core to
// another task) takes them from this walk alike.
inline double TimeMemoryWalk() {
    constexpr std::uint32_t kLinks = std::uint32_t{1} << 20;
    constexpr int kSteps = 200'000;
    static const std::vector<std::uint32_t> ring = [] {
        // One cycle through every link (Sattolo's shuffle), from a fixed
        // seed so that every run walks the same ring.
        std::vector<std::uint32_t> links(kLinks);
        for (std::uint32_t i = 0; i < kLinks; ++i) links[i] = i;
        std::uint64_t seed = 12345;
        for (std::uint32_t i = kLinks - 1; i > 0; --i) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            std::swap(links[i], links[static_cast<std::uint32_t>((seed >> 33) % i)]);
        }
        return links;
    }();
    static std::uint32_t at = 0;
    // A first walk brings the ring back into the caches, whatever the work
    // before it left there; the second, timed, then misses only as much as
    // the machine's other tasks make it miss.
    for (int i = 0; i < kSteps; ++i) at = ring[at];
    const double start = ThreadSeconds();
    for (int i = 0; i < kSteps; ++i) at = ring[at];
    benchmark::DoNotOptimize(at);
    return ThreadSeconds() - start;
}

struct MachineReference {
    const char* name;     // in the printed line
    const char* counter;  // the counters' stem
    double (*time)();
};
inline constexpr MachineReference kMachineReferences[] = {
    {"CPU reference loops", "cpu_loop", TimeCpuLoop},
    {"frame copies", "frame_copy", TimeFrameCopy},
    {"memory walks", "memory_walk", TimeMemoryWalk},
};
inline constexpr std::size_t kReferenceCount = std::size(kMachineReferences);

// A benchmark's work cut into chunks, each timed and followed by every
// reference; what it prints are medians over the chunks, each chunk set
// against the references run beside it.
class ReferencedChunks {
public:
    // Runs work (units of it, say frames) and the references after it, the
    // references outside the benchmark's own timing.
    template <class Work>
    void Run(benchmark::State& state, int units, Work&& work) {
        const double start = ThreadSeconds();
        work();
        Chunk chunk{(ThreadSeconds() - start) / units, {}};
        state.PauseTiming();
        std::transform(std::begin(kMachineReferences), std::end(kMachineReferences), chunk.references,
                       [](const MachineReference& reference) { return reference.time(); });
        m_chunks.push_back(chunk);
        state.ResumeTiming();
    }

    double UnitSeconds() const {
        return Median([](const Chunk& c) { return c.unit; });
    }

    // Counters, and a line that says the figure (higher is better), its
    // goal and a unit of work (`unit`: "a frame") in each reference; `what`
    // names the case.
    void Report(benchmark::State& state, const std::string& what, const char* unit, const char* figureName,
                double figure, double goal) const {
        std::string line = what + ": " + figureName + "=" + Fixed(figure, 1) + " (goal " + Fixed(goal, 0) + ": " +
                           (figure >= goal ? "met" : "NOT met") + "); " + unit + " =";
        for (std::size_t r = 0; r < kReferenceCount; ++r) {
            const MachineReference& reference = kMachineReferences[r];
            const double seconds = Median([r](const Chunk& c) { return c.references[r]; });
            const double ratio = Median([r](const Chunk& c) { return c.unit / c.references[r]; });
            state.counters[std::string("reference_") + reference.counter + "_ms"] = seconds * 1e3;
            state.counters[std::string("unit_over_") + reference.counter] = ratio;
            line += std::string(r == 0 ? " " : ", ") + Fixed(ratio, 4) + " " + reference.name + " (" +
                    Fixed(seconds * 1e3, 3) + " ms)";
        }
        std::printf("%s; medians of %zu chunks\n", line.c_str(), m_chunks.size());
    }

private:
    struct Chunk {
        double unit;
        double references[kReferenceCount];
    };
    static std::string Fixed(double value, int digits) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", digits, value);
        return text;
    }
    template <class Field>
    double Median(Field field) const {
        std::vector<double> values;
        for (const Chunk& c : m_chunks) values.push_back(field(c));
        return MedianOf(values);
    }
    std::vector<Chunk> m_chunks;
};
