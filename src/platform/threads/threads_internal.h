#pragma once
// Shared between the thread and the window halves of the platform layer.
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/threads/host_event_wait.h"
#include "platform/threads/threads.h"

namespace platform::detail {

struct ThreadRecord;

// A window message sent from another thread, waiting for the window thread.
struct SendRequest {
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // Runs in place of the window's procedure when set: a call the platform
    // itself hands to the window thread.
    std::function<LRESULT()> call;
    LRESULT result = 0;
    bool done = false;                     // under sender->mutex
    std::shared_ptr<ThreadRecord> sender;  // kept alive until completed
};

enum class GateState { Running, InCall, Parked };

struct ThreadRecord {
    DWORD id = 0;
    std::mutex mutex;
    std::condition_variable cv;
    bool hasQueue = false;
    std::deque<MSG> posted;
    std::deque<std::shared_ptr<SendRequest>> sent;
    int suspendCount = 0;
    GateState state = GateState::Running;
    // How often a parked thread has looked at its suspend count (tests wait
    // for a look after a resume that leaves it suspended).
    unsigned parkedLooks = 0;
    // Inside SendMessageA, waiting for the window thread's answer.
    bool awaitingReply = false;
    bool terminated = false;
    bool unwinding = false;
    bool signalled = false;
    DWORD exitCode = STILL_ACTIVE;
    // The threads sleeping until this one ends, woken when it does; and,
    // for a sleeper, that the thread it waits for has ended.
    std::vector<std::weak_ptr<ThreadRecord>> endWaiters;
    bool endWake = false;
    // Installed on the window thread: runs sent messages and host events
    // before each look at the queue. Called without the mutex held.
    std::function<void()> beforePeek;
    // Installed with it by a host window: what the thread sleeps on when it
    // has nothing to do. Without one, the window thread looks at its host
    // every few milliseconds.
    std::shared_ptr<platform::HostEventWait> hostWait;
};

// The calling thread's record (created on first use).
std::shared_ptr<ThreadRecord> CurrentRecord();

// Call entry and exit of a gated platform call; the lock is held on entry
// and on return (it is released while parked or when unwinding).
void GateEnter(ThreadRecord& rec, std::unique_lock<std::mutex>& lock);
void GateLeave(ThreadRecord& rec, std::unique_lock<std::mutex>& lock);

// Marks a send as answered and wakes its sender.
void CompleteSend(const std::shared_ptr<SendRequest>& req, LRESULT result);

// Appends a message to a record's queue (creating no queue) and wakes it.
void PushMessage(ThreadRecord& rec, const MSG& msg);

// Wakes the record's thread from whatever it sleeps in: its condition or
// its host's events. The record's lock is held.
void WakeRecord(ThreadRecord& rec);

// Whether the calling thread's waits sleep on its host's events and wakes,
// so that what concerns it never comes unannounced (a host window's
// thread); false where a wait looks at its host by the clock.
bool SleepsOnHostEvents();

}  // namespace platform::detail
