#pragma once
// Runs a body in a forked child whose stderr is kept: how the child ended
// and what it wrote there. A body that returns ends the child with 0.
#include <sys/wait.h>
#include <unistd.h>

#include <string>

struct Ended {
    int status = 0;
    std::string stderrText;
};

template <class Body>
Ended InChild(Body body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        body();
        _exit(0);
    }
    close(fds[1]);
    Ended ended;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) ended.stderrText.append(buffer, n);
    close(fds[0]);
    waitpid(pid, &ended.status, 0);
    return ended;
}
