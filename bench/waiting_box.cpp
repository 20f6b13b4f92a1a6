// A box that waits: the player in a real window on a virtual display of the
// benchmark's own, taken from the title into the first stage of a new story
// and left to play, then asked its quit question (Escape) and left to wait
// for the answer. Each is measured as the player's processor time over the
// same stretch of wall time, in this run: waiting_box_pct is the share of
// one core the waiting box takes, stage_pct the playing stage's, and
// box_to_stage their ratio. Beside them, how often the player's threads
// wake (their context switches, voluntary and forced, a second; every
// thread but the sound device's, which its device wakes): box_wakeups and
// stage_wakeups, and their ratio; and startup_wakeups, the start-up dialog
// of a game that asks for its drawing left waiting. Goal: the box under 1 %
// of a core and under 20 wake-ups a second, the start-up dialog under 1, on
// a quiet machine.
//
// Needs Xvfb and xdotool; the game is a copy of the sample game, played
// without sound.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "player_process.h"
#include "run_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace bench_process;

#if defined(PLAYER_PROGRAM) && defined(SAMPLE_GAME)

// Each measurement: this long a stretch of wall time.
constexpr double kMeasureSeconds = 5.0;
// What the player is given to get somewhere (a window, the title, a stage,
// the box), even on a loaded machine.
constexpr double kReachLimit = 120.0;

// The processor seconds the process has used so far (all its threads);
// negative once it is gone.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return -1.0;
    // The name in parentheses may hold spaces; the fields follow its end.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    // After the name: state (3) ... utime (14), stime (15).
    for (int at = 3; at <= 15 && fields >> field; ++at) {
        if (at == 14) user = std::stoull(field);
        if (at == 15) system = std::stoull(field);
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// How often the process's threads have been switched off their cores so
// far, by their own waits or by the scheduler: all but the sound device's
// (SDL names it SDLAudio...); negative once the process is gone.
double ThreadSwitches(pid_t pid) {
    const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    double switches = 0.0;
    int found = 0;
    for (const fs::directory_entry& task : fs::directory_iterator(tasks, error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind("SDLAudio", 0) == 0) continue;
        std::ifstream in(task.path() / "status");
        std::string line;
        while (std::getline(in, line)) {
            for (const char* field : {"voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:"}) {
                if (line.rfind(field, 0) != 0) continue;
                switches += std::stod(line.substr(std::strlen(field)));
                ++found;
            }
        }
    }
    return error || found == 0 ? -1.0 : switches;
}

// What the process does over the next kMeasureSeconds: its share of one
// core, and its threads' wake-ups a second.
struct Load {
    double share = -1.0;
    double wakeups = -1.0;
};

Load MeasureLoad(pid_t pid) {
    const double cpuBefore = CpuSeconds(pid), switchesBefore = ThreadSwitches(pid), wallBefore = Now();
    usleep(static_cast<useconds_t>(kMeasureSeconds * 1e6));
    const double cpuAfter = CpuSeconds(pid), switchesAfter = ThreadSwitches(pid), wallAfter = Now();
    if (cpuBefore < 0 || cpuAfter < 0 || switchesBefore < 0 || switchesAfter < 0) return Load{};
    const double wall = wallAfter - wallBefore;
    return Load{(cpuAfter - cpuBefore) / wall, (switchesAfter - switchesBefore) / wall};
}

// A program run to its end with its output nowhere; true when it ended
// with status 0.
bool RunQuietly(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    const pid_t pid = SpawnQuietly(args, env);
    return pid > 0 && EndedWell(pid);
}

// The player's window on the display, photographed as the tests do.
class PlayerWindow {
public:
    explicit PlayerWindow(const std::string& display) : m_display(XOpenDisplay(display.c_str())) {}
    ~PlayerWindow() {
        if (m_display) XCloseDisplay(m_display);
    }
    PlayerWindow(const PlayerWindow&) = delete;
    PlayerWindow& operator=(const PlayerWindow&) = delete;

    // Looks for the top-level window that says it belongs to pid.
    bool Find(pid_t pid) {
        if (!m_display) return false;
        const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", True);
        if (pidAtom == None) return false;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count)) return false;
        for (unsigned int i = 0; i < count && !m_window; ++i) {
            if (WindowPid(children[i], pidAtom) == pid && Mapped(children[i])) m_window = children[i];
        }
        if (children) XFree(children);
        return m_window != 0;
    }

    unsigned long Id() const { return m_window; }

    // The client area now, as 0xRRGGBB values; empty when it cannot be
    // read.
    std::vector<std::uint32_t> Photograph() {
        std::vector<std::uint32_t> pixels;
        XImage* image = XGetImage(m_display, m_window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        if (!image) return pixels;
        pixels.reserve(static_cast<std::size_t>(kWidth) * kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFFu);
        }
        XDestroyImage(image);
        return pixels;
    }

private:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    pid_t WindowPid(Window w, Atom pidAtom) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        pid_t pid = 0;
        if (XGetWindowProperty(m_display, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data && items == 1 && format == 32) {
            pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data));
        }
        if (data) XFree(data);
        return pid;
    }

    bool Mapped(Window w) {
        XWindowAttributes a{};
        return XGetWindowAttributes(m_display, w, &a) && a.map_state == IsViewable && a.width >= kWidth &&
               a.height >= kHeight;
    }

    Display* m_display;
    Window m_window = 0;
};

using Picture = std::vector<std::uint32_t>;

// The dialogs' face colour over more than 2 % of the client area: a box.
bool ShowsBox(const Picture& p) {
    const auto face = std::count(p.begin(), p.end(), 0xD4D0C8u);
    return !p.empty() && static_cast<double>(face) > 0.02 * static_cast<double>(p.size());
}

// A stage: the status panel's even dark grey across the top of the view.
bool ShowsStage(const Picture& p) {
    if (p.empty()) return false;
    const std::uint32_t left = p[5 * 640 + 10], right = p[5 * 640 + 280];
    const int r = static_cast<int>(left >> 16), g = static_cast<int>((left >> 8) & 0xFF),
              b = static_cast<int>(left & 0xFF);
    return left == right && r == g && g == b && std::abs(r - 51) <= 3;
}

// Something other than one flat colour.
bool HoldsPicture(const Picture& p) {
    return !p.empty() && std::any_of(p.begin(), p.end(), [&](std::uint32_t c) { return c != p.front(); });
}

class Drive {
public:
    Drive(PlayerWindow& window, const std::vector<std::string>& env, const std::string& xdotool)
        : m_window(window), m_env(env), m_xdotool(xdotool) {}

    // Photographs until test holds for a photograph; false after kReachLimit.
    bool Until(const std::function<bool(const Picture&)>& test) {
        const double start = Now();
        while (Now() - start < kReachLimit) {
            m_last = m_window.Photograph();
            if (test(m_last)) return true;
            usleep(100000);
        }
        return false;
    }
    // The picture holds still across two photographs a fifth of a second
    // apart.
    bool Settled() {
        Picture before;
        return Until([&](const Picture& p) {
            const bool still = HoldsPicture(p) && p == before;
            before = p;
            if (!still) usleep(200000);
            return still;
        });
    }
    bool Changed() {
        const Picture before = m_last;
        return Until([&](const Picture& p) { return p != before; });
    }
    // KEY held down until test holds; the player reads its keys once a
    // frame.
    bool HoldUntil(const char* key, const std::function<bool()>& test) {
        if (!Xdotool({"keydown", key})) return false;
        const bool reached = test();
        return Xdotool({"keyup", key}) && reached;
    }
    bool Xdotool(std::vector<std::string> args) {
        args.insert(args.begin(), m_xdotool);
        return RunQuietly(args, m_env);
    }

private:
    PlayerWindow& m_window;
    const std::vector<std::string>& m_env;
    std::string m_xdotool;
    Picture m_last;
};

// What the player takes in the first stage, then with the quit question
// waiting over it; false (with why) when a step was not reached.
bool MeasureStageThenBox(Drive& drive, PlayerWindow& window, pid_t pid, Load& stage, Load& box, std::string& why) {
    if (!drive.Settled()) return why = "the title never stood still", false;
    drive.Xdotool({"windowfocus", "--sync", std::to_string(window.Id())});
    if (!drive.HoldUntil("z", [&] { return drive.Changed(); })) return why = "no save slot list", false;
    if (!drive.Settled()) return why = "the save slot list never stood still", false;
    if (!drive.HoldUntil("z", [&] { return drive.Until(ShowsStage); })) return why = "no stage", false;
    stage = MeasureLoad(pid);
    if (!drive.Xdotool({"key", "Escape"}) || !drive.Until(ShowsBox)) return why = "no quit question", false;
    if (!drive.Settled()) return why = "the quit question never stood still", false;
    box = MeasureLoad(pid);
    if (!ShowsBox(window.Photograph())) return why = "the quit question went away", false;
    return true;
}

// What the player takes with the start-up dialog waiting for its answer.
bool MeasureStartupDialog(Drive& drive, PlayerWindow& window, pid_t pid, Load& dialog, std::string& why) {
    if (!drive.Until(ShowsBox)) return why = "no start-up dialog", false;
    if (!drive.Settled()) return why = "the start-up dialog never stood still", false;
    dialog = MeasureLoad(pid);
    if (!ShowsBox(window.Photograph())) return why = "the start-up dialog went away", false;
    return true;
}

// Both loads read; a playing stage always takes some of a core and wakes,
// which the ratios divide by.
bool Measured(const Load& stage, const Load& box) {
    return stage.share > 0 && stage.wakeups > 0 && box.share >= 0 && box.wakeups >= 0;
}

using Measurement = std::function<bool(Drive&, PlayerWindow&, pid_t, std::string&)>;

// The player started on game, measured once its window shows, then ended;
// false (with why) when it was not measured.
bool MeasureRun(const fs::path& game, const VirtualDisplay& display, const std::vector<std::string>& env,
                const std::string& xdotool, const Measurement& measure, std::string& why) {
    const pid_t pid = SpawnQuietly({PLAYER_PROGRAM, "--game", game.string(), "--no-sound"}, env);
    if (pid < 0) return why = "the player did not start", false;
    PlayerWindow window(display.Name());
    const double start = Now();
    while (!window.Find(pid) && Now() - start < kReachLimit) usleep(100000);
    Drive drive(window, env, xdotool);
    const bool measured = window.Id() != 0 ? measure(drive, window, pid, why) : (why = "no window", false);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return measured;
}

// A copy of game that asks for its drawing at each start.
fs::path AskingCopy(const fs::path& game, const fs::path& to) {
    fs::copy(game, to, fs::copy_options::recursive);
    std::ifstream in(to / "System.ini");
    std::ostringstream settings;
    for (std::string line; std::getline(in, line);) {
        settings << (line.rfind("Direct3D=", 0) == 0 ? "Direct3D=2\r" : line) << '\n';
    }
    in.close();
    std::ofstream(to / "System.ini", std::ios::binary) << settings.str();
    return to;
}

void BM_WaitingBox(benchmark::State& state, const std::string& xvfb, const std::string& xdotool) {
    RunFolder folder("bench_waiting_box");
    const fs::path game = folder.Path() / "game";
    fs::copy(SAMPLE_GAME, game, fs::copy_options::recursive);
    const VirtualDisplay display(xvfb);
    if (display.Name().empty()) {
        for (auto _ : state) state.SkipWithError("Xvfb did not start");
        return;
    }
    // A lock of its own: a copy of the game running elsewhere is no
    // business of the benchmark's.
    const std::vector<std::string> env =
        EnvironmentWith({"DISPLAY=" + display.Name(), "XDG_RUNTIME_DIR=" + folder.Path().string()});
    const fs::path asking = AskingCopy(game, folder.Path() / "asking");
    Load stage, box, dialog;
    std::string why;
    for (auto _ : state) {
        const bool measured = MeasureRun(
                                  game, display, env, xdotool,
                                  [&](Drive& drive, PlayerWindow& window, pid_t pid, std::string& failed) {
                                      return MeasureStageThenBox(drive, window, pid, stage, box, failed);
                                  },
                                  why) &&
                              MeasureRun(
                                  asking, display, env, xdotool,
                                  [&](Drive& drive, PlayerWindow& window, pid_t pid, std::string& failed) {
                                      return MeasureStartupDialog(drive, window, pid, dialog, failed);
                                  },
                                  why);
        if (!measured || !Measured(stage, box) || dialog.wakeups < 0) {
            state.SkipWithError(("not measured: " + why).c_str());
            break;
        }
    }
    if (!Measured(stage, box)) return;
    state.counters["waiting_box_pct"] = box.share * 100.0;
    state.counters["stage_pct"] = stage.share * 100.0;
    state.counters["box_to_stage"] = box.share / stage.share;
    state.counters["box_wakeups"] = box.wakeups;
    state.counters["stage_wakeups"] = stage.wakeups;
    state.counters["box_to_stage_wakeups"] = box.wakeups / stage.wakeups;
    state.counters["startup_wakeups"] = dialog.wakeups;
    std::printf("waiting_box_pct=%.2f (goal under 1: %s) stage_pct=%.2f box_to_stage=%.3f (%.0f s each)\n",
                box.share * 100.0, box.share * 100.0 < 1.0 ? "met" : "NOT met", stage.share * 100.0,
                box.share / stage.share, kMeasureSeconds);
    std::printf("box_wakeups=%.1f/s (goal under 20: %s) stage_wakeups=%.1f/s box_to_stage_wakeups=%.3f\n", box.wakeups,
                box.wakeups < 20.0 ? "met" : "NOT met", stage.wakeups, box.wakeups / stage.wakeups);
    std::printf("startup_wakeups=%.1f/s (goal under 1: %s)\n", dialog.wakeups,
                dialog.wakeups < 1.0 ? "met" : "NOT met");
}

void RegisterWaitingBox() {
    const std::optional<std::string> xvfb = FindProgram("Xvfb"), xdotool = FindProgram("xdotool");
    if (!xvfb || !xdotool) {
        std::printf("waiting_box_pct: skipped, Xvfb or xdotool is not installed\n");
        return;
    }
    benchmark::RegisterBenchmark("BM_WaitingBox", BM_WaitingBox, *xvfb, *xdotool)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

#else

void RegisterWaitingBox() { std::printf("waiting_box_pct: skipped, built without the player\n"); }

#endif

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterWaitingBox();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
