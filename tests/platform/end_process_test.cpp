// The end of a run: what the process wrote through C streams reaches its
// file, the process ends with the code given, and the exit handlers run only
// in a build whose sanitizer checks the process as it ends.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/checked_build.h"
#include "platform/process.h"

namespace {

constexpr char kHandlerMark[] = "[exit handler]";
int g_markFd = -1;

struct Ended {
    int status = 0;
    std::string written;
};

// A child writes a line through a fully buffered C stream on a pipe, then
// ends through EndProcess.
Ended EndChildWithBufferedLine(const std::string& line, int code) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        g_markFd = fds[1];
        std::atexit([] { [[maybe_unused]] const ssize_t n = write(g_markFd, kHandlerMark, sizeof kHandlerMark - 1); });
        std::FILE* out = fdopen(dup(fds[1]), "w");
        static char buffer[BUFSIZ];
        std::setvbuf(out, buffer, _IOFBF, sizeof buffer);
        std::fputs(line.c_str(), out);
        platform::EndProcess(code);
    }
    close(fds[1]);
    Ended ended;
    char chunk[256];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;) ended.written.append(chunk, n);
    close(fds[0]);
    waitpid(pid, &ended.status, 0);
    return ended;
}

TEST(EndProcess, WhatWasWrittenIsKeptAndTheCodeIsTheRuns) {
    const Ended ended = EndChildWithBufferedLine("the run's last line\n", 7);
    ASSERT_TRUE(WIFEXITED(ended.status));
    EXPECT_EQ(WEXITSTATUS(ended.status), 7);
    EXPECT_EQ(ended.written.find("the run's last line\n"), 0u) << ended.written;
}

TEST(EndProcess, ExitHandlersRunOnlyWhereASanitizerChecksTheEnd) {
    const Ended ended = EndChildWithBufferedLine("x", 0);
    ASSERT_TRUE(WIFEXITED(ended.status));
    EXPECT_EQ(ended.written.find(kHandlerMark) != std::string::npos, platform::kCheckedAtEnd) << ended.written;
}

}  // namespace
