#include "platform/threads/host_event_wait.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

namespace platform {

namespace {

// How long a wait lasts at most once the host's descriptor has failed.
constexpr DWORD kFailedHostLook = 5;

int PollTimeout(DWORD ms) { return ms == INFINITE ? -1 : static_cast<int>(std::min<DWORD>(ms, INT_MAX)); }

}  // namespace

std::shared_ptr<HostEventWait> HostEventWait::Make(int hostFd, std::function<bool()> queued) {
    // Contract: a counter that reads as readable while non-zero; a read
    // takes it back to 0. -1 when the process may open no more.
    const int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) return nullptr;
    return std::make_shared<HostEventWait>(hostFd, wakeFd, std::move(queued));
}

HostEventWait::HostEventWait(int hostFd, int wakeFd, std::function<bool()> queued)
    : m_hostFd(hostFd), m_wakeFd(wakeFd), m_queued(std::move(queued)) {}

HostEventWait::~HostEventWait() { close(m_wakeFd); }

void HostEventWait::Wait(DWORD ms) {
    if (m_queued && m_queued()) return;
    pollfd fds[2] = {{m_wakeFd, POLLIN, 0}, {m_hostFd, POLLIN, 0}};
    const bool watchHost = m_hostFd >= 0 && !m_hostFailed;
    // Contract: sleeps until one of the descriptors is readable (or fails),
    // a signal comes, or the time-out (-1: none) passes.
    const int ready = poll(fds, watchHost ? 2 : 1, PollTimeout(watchHost ? ms : std::min(ms, kFailedHostLook)));
    if (ready <= 0) return;
    if (fds[0].revents & POLLIN) {
        std::uint64_t wakes = 0;
        // Contract: takes the counter back to 0; the wakes so far are spent.
        [[maybe_unused]] const ssize_t read = ::read(m_wakeFd, &wakes, sizeof wakes);
    }
    if (watchHost && (fds[1].revents & (POLLERR | POLLHUP | POLLNVAL))) m_hostFailed = true;
}

void HostEventWait::Wake() {
    const std::uint64_t one = 1;
    // Contract: adds to the counter; fails only when it would overflow,
    // which leaves it readable all the same.
    [[maybe_unused]] const ssize_t written = write(m_wakeFd, &one, sizeof one);
}

}  // namespace platform
