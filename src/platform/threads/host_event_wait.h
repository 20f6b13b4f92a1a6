#pragma once
// What the window thread of a host window sleeps on while it has nothing to
// do: the host's events, which turn a descriptor readable, and the wakes of
// the other threads (a post, a send, a stop), which write to a descriptor of
// its own. Nothing of the thread then runs until one of them comes.
#include <functional>
#include <memory>

#include "platform/threads/threads.h"

namespace platform {

class HostEventWait {
public:
    // Contract: a wait on hostFd (readable when the host has events for the
    // window; not owned, it outlives the wait) and on a wake descriptor of
    // its own. queued runs on the waiting thread before each sleep: true
    // when events wait already where the descriptor no longer shows them
    // (read into the host library's own queue); it also sends the host what
    // the library still holds of the window's requests (a picture drawn but
    // held back would show only at the next wake). nullptr when no wake
    // descriptor can be made.
    static std::shared_ptr<HostEventWait> Make(int hostFd, std::function<bool()> queued);

    HostEventWait(int hostFd, int wakeFd, std::function<bool()> queued);
    ~HostEventWait();
    HostEventWait(const HostEventWait&) = delete;
    HostEventWait& operator=(const HostEventWait&) = delete;

    // Contract: returns once the host has events, after a Wake (one given
    // since the last Wait ends the next at once), or after ms at most
    // (INFINITE: no limit); a signal may end it early. A host descriptor
    // that fails (the connection is lost) is slept on no more: each wait
    // then lasts at most a few milliseconds, so that the caller's next look
    // at the host hears of the loss. The waiting thread only.
    void Wait(DWORD ms);

    // Contract: ends the Wait under way, else the next one. Any thread.
    void Wake();

private:
    int m_hostFd;
    int m_wakeFd;
    bool m_hostFailed = false;
    std::function<bool()> m_queued;
};

}  // namespace platform
