#pragma once
// Running the player and the programs around it from a benchmark: the
// clock, argument and environment lists for posix_spawn, and a virtual X
// display of the benchmark's own.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace bench_process {

// Seconds of a monotonic clock.
inline double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline std::vector<char*> ArgvOf(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// Starts the program with its output going nowhere, in the environment env
// (this process's own when empty); its pid, or -1 when it did not start.
inline pid_t SpawnQuietly(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    std::vector<char*> argv = ArgvOf(args), envp = ArgvOf(env);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.empty() ? environ : envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

// Waits for the program's end: true when it ended with status 0.
inline bool EndedWell(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The environment of this process with the given NAME=value entries in
// place of the ones of the same names.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& entries) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const bool replaced = std::any_of(entries.begin(), entries.end(), [&](const std::string& n) {
            const std::size_t eq = n.find('=');
            return entry.compare(0, eq + 1, n, 0, eq + 1) == 0;
        });
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), entries.begin(), entries.end());
    return env;
}

// The program of that name on the PATH.
inline std::optional<std::string> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string candidate = folders.substr(start, end - start) + "/" + name;
        if (end > start && access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// Reads what fd gives until the text holds `wanted` (true) or the fd ends,
// or `limit` seconds from `start` have passed (false).
inline bool ReadUntil(int fd, const char* wanted, double start, double limit, std::string& text) {
    char buffer[512];
    while (text.find(wanted) == std::string::npos) {
        const double left = start + limit - Now();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left * 1000.0) + 1) <= 0) continue;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) return false;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
}

// Longer than a virtual display takes to start, even on a loaded machine.
constexpr double kDisplayStartLimit = 30.0;

// A virtual display of this benchmark's own, ended with it.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const std::string& xvfb) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 5);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const std::vector<std::string> args = {xvfb, "-displayfd",   "5",         "-screen",
                                               "0",  "1280x1024x24", "-nolisten", "tcp"};
        std::vector<char*> argv = ArgvOf(args);
        const bool spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        if (spawned && ReadUntil(fds[0], "\n", Now(), kDisplayStartLimit, number)) {
            m_display = ":" + number.substr(0, number.find('\n'));
        }
        close(fds[0]);
    }
    ~VirtualDisplay() {
        if (m_pid <= 0) return;
        kill(m_pid, SIGTERM);
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    const std::string& Name() const { return m_display; }

private:
    pid_t m_pid = 0;
    std::string m_display;
};

}  // namespace bench_process
