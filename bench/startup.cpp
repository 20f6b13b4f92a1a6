// Start-up: the player started on the sample game for one headless frame
// (`player --headless --frames 1`), beside a program that links the same
// libraries and does nothing, both timed as whole processes in this run
// and in turn, so a busy machine slows both alike. The figure that matters
// is startup_ratio: the player's median wall time over the empty program's.
// Both run in a temporary folder of their own that holds a copy of the
// sample game.
//
// Where Xvfb is installed, the player also starts in a real window on a
// virtual display of the benchmark's own: first_frame_ms is the median time
// from starting the process to the window showing its first picture, which
// the player tells on stderr when PLAYER_MARK_FIRST_FRAME is set.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "player_process.h"
#include "run_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace bench_process;

#if defined(PLAYER_PROGRAM) && defined(EMPTY_PROGRAM) && defined(SAMPLE_GAME)

constexpr int kRuns = 15;

// Wall seconds of one run of the program to its end; negative when it does
// not start or does not end well. Its output goes nowhere.
double TimeRun(const std::vector<std::string>& args) {
    const double start = Now();
    const pid_t pid = SpawnQuietly(args);
    if (pid < 0 || !EndedWell(pid)) return -1.0;
    return Now() - start;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_Startup(benchmark::State& state) {
    RunFolder folder("bench_startup");
    const fs::path game = folder.Path() / "game";
    fs::copy(SAMPLE_GAME, game, fs::copy_options::recursive);
    const std::vector<std::string> player = {PLAYER_PROGRAM, "--game", game.string(), "--headless", "--frames", "1"};
    const std::vector<std::string> empty = {EMPTY_PROGRAM};
    std::vector<double> playerTimes, emptyTimes;
    for (auto _ : state) {
        for (int run = 0; run < kRuns; ++run) {
            const double e = TimeRun(empty), p = TimeRun(player);
            if (e < 0 || p < 0) {
                state.SkipWithError("a program did not run to a clean end");
                break;
            }
            emptyTimes.push_back(e);
            playerTimes.push_back(p);
        }
    }
    if (playerTimes.empty()) return;
    const double p = Median(playerTimes), e = Median(emptyTimes);
    state.counters["player_ms"] = p * 1000.0;
    state.counters["empty_ms"] = e * 1000.0;
    state.counters["startup_ratio"] = p / e;
    std::printf("startup_ratio=%.2f (player %.1f ms, empty program %.1f ms, medians of %zu runs)\n", p / e, p * 1000.0,
                e * 1000.0, playerTimes.size());
}

// The window runs: a few fewer, each takes a display connection and a
// window.
constexpr int kWindowRuns = 9;
// Longer than any start-up may take, even on a loaded machine.
constexpr double kFirstFrameLimit = 30.0;

// Seconds from starting the player to its window's first picture; negative
// when it does not show one or does not end well.
double TimeFirstFrame(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    int fds[2];
    if (pipe(fds) != 0) return -1.0;
    std::vector<char*> argv = ArgvOf(args), envp = ArgvOf(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    const double start = Now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return -1.0;
    }
    std::string text;
    const bool shown = ReadUntil(fds[0], "first frame shown", start, kFirstFrameLimit, text);
    const double shownAt = Now();
    if (!shown) kill(pid, SIGKILL);
    // The rest of its stderr goes nowhere, so that it never blocks on it.
    while (shown && read(fds[0], &text[0], text.size()) > 0) {}
    close(fds[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !shown || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    return shownAt - start;
}

void BM_FirstWindowFrame(benchmark::State& state, const std::string& xvfb) {
    RunFolder folder("bench_startup_window");
    const fs::path game = folder.Path() / "game";
    fs::copy(SAMPLE_GAME, game, fs::copy_options::recursive);
    const VirtualDisplay display(xvfb);
    if (display.Name().empty()) {
        for (auto _ : state) state.SkipWithError("Xvfb did not start");
        return;
    }
    const std::vector<std::string> player = {PLAYER_PROGRAM, "--game", game.string(), "--no-sound", "--frames", "1"};
    const std::vector<std::string> env = EnvironmentWith({"DISPLAY=" + display.Name(), "PLAYER_MARK_FIRST_FRAME=1"});
    std::vector<double> times;
    for (auto _ : state) {
        for (int run = 0; run < kWindowRuns; ++run) {
            const double t = TimeFirstFrame(player, env);
            if (t < 0) {
                state.SkipWithError("the player showed no first frame or did not end well");
                break;
            }
            times.push_back(t);
        }
    }
    if (times.empty()) return;
    const double median = Median(times);
    state.counters["first_frame_ms"] = median * 1000.0;
    std::printf(
        "first_frame_ms=%.1f (player in a window under Xvfb, from its start to its first picture, median of "
        "%zu runs)\n",
        median * 1000.0, times.size());
}

void RegisterWindowBenchmark() {
    const std::optional<std::string> xvfb = FindProgram("Xvfb");
    if (!xvfb) {
        std::printf("first_frame_ms: skipped, Xvfb is not installed\n");
        return;
    }
    benchmark::RegisterBenchmark("BM_FirstWindowFrame", BM_FirstWindowFrame, *xvfb)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

#else

void BM_Startup(benchmark::State& state) {
    for (auto _ : state) state.SkipWithError("built without the player");
}

void RegisterWindowBenchmark() {}

#endif

BENCHMARK(BM_Startup)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterWindowBenchmark();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
