/*
 * Emulates Windows threads, thread message queues and suspend and terminate on top of std::thread.
 * Each thread that calls in gets a ThreadRecord, found by id through a registry of weak pointers
 * and by HANDLE through owned handle objects. Every blocking or queue call passes a gate:
 * GateEnter and GateLeave park the thread while its suspend count is positive and throw
 * ThreadStopped once it was terminated, which RunThread catches so a stopped thread unwinds to its
 * entry. Waits sleep through SleepOnce, on host events, a short poll or the record's condition,
 * and posts and thread ends reach them through WakeRecord.
 */
#include "platform/threads/threads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <optional>
#include <thread>

#include "platform/host_log.h"
#include "platform/threads/threads_internal.h"

namespace platform::detail {
namespace {

// fetch_add hands each record a distinct id, starting at 0x1000 and only growing.
std::atomic<DWORD> g_nextId{0x1000};
// BeginThread adds one; exactly one of RunThread (on a normal return) and TerminateThread takes it
// away, as RunThread skips it for a terminated record.
std::atomic<int> g_running{0};

// The threads stopped by force that have not yet unwound to their entry:
// until they have, they may still use anything their procedure could reach.
struct StoppedThreads {
    std::mutex mutex;
    std::condition_variable unwound;
    // Raised by TerminateThread, lowered by RunThread once the stopped thread has unwound;
    // WaitForStoppedThreads waits for it to reach 0.
    int count = 0;
};

// Never destroyed, as the registry below: a stopped thread may unwind
// after static destruction has begun.
StoppedThreads& TheStoppedThreads() {
    static StoppedThreads* stopped = new StoppedThreads;
    return *stopped;
}

struct HandleObject {
    std::shared_ptr<ThreadRecord> rec;
    std::thread thread;
};

struct Registry {
    std::mutex mutex;
    // Weak, so the registry never keeps a record alive; a lookup of a record already freed yields
    // null.
    std::map<DWORD, std::weak_ptr<ThreadRecord>> byId;
    // The key is the address of the owned HandleObject, so it stays distinct while the handle is
    // open.
    std::map<HANDLE, std::unique_ptr<HandleObject>> handles;
};

// Never destroyed: detached threads end (and unregister) after static
// destruction has begun, and a handle still open at exit must not take a
// running thread down with it.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

std::shared_ptr<ThreadRecord> NewRecord() {
    auto rec = std::make_shared<ThreadRecord>();
    rec->id = g_nextId.fetch_add(1);
    std::lock_guard<std::mutex> lock(TheRegistry().mutex);
    // Registered before the id is handed out, so a post to it can be looked up at once.
    TheRegistry().byId[rec->id] = rec;
    return rec;
}

void Unregister(DWORD id) {
    std::lock_guard<std::mutex> lock(TheRegistry().mutex);
    TheRegistry().byId.erase(id);
}

std::shared_ptr<ThreadRecord> FindById(DWORD id) {
    std::lock_guard<std::mutex> lock(TheRegistry().mutex);
    auto it = TheRegistry().byId.find(id);
    return it == TheRegistry().byId.end() ? nullptr : it->second.lock();
}

std::shared_ptr<ThreadRecord> FindByHandle(HANDLE h) {
    std::lock_guard<std::mutex> lock(TheRegistry().mutex);
    auto it = TheRegistry().handles.find(h);
    return it == TheRegistry().handles.end() ? nullptr : it->second->rec;
}

// Every thread that touches the layer gets a record; the holder removes the
// id from the registry when the thread ends.
struct CurrentHolder {
    std::shared_ptr<ThreadRecord> rec;
    ~CurrentHolder() {
        // Runs when the thread's thread_local storage is destroyed, so an ended thread's id no
        // longer finds a record.
        if (rec) Unregister(rec->id);
    }
};
thread_local CurrentHolder t_current;

void ParkWhileSuspended(ThreadRecord& rec, std::unique_lock<std::mutex>& lock) {
    // Saved and restored so a park in the middle of a call leaves the caller's InCall or Running
    // state as it was.
    GateState before = rec.state;
    while (rec.suspendCount > 0 && !rec.terminated) {
        rec.state = GateState::Parked;
        ++rec.parkedLooks;
        // Wakes SuspendThread, which waits on this condition for the thread to show it reached a
        // gate.
        rec.cv.notify_all();
        rec.cv.wait(lock);
    }
    rec.state = before;
    // Thrown only once per thread, and not while another exception is in flight, since a second
    // one escaping a destructor would end the process; the lock is released first so the record is
    // free while the stack unwinds.
    if (rec.terminated && !rec.unwinding && std::uncaught_exceptions() == 0) {
        rec.unwinding = true;
        lock.unlock();
        throw ThreadStopped{};
    }
}

// Wakes the threads that sleep until an ended thread ends; called without
// the ended thread's lock, each sleeper's own taken in turn.
void WakeEndWaiters(const std::vector<std::weak_ptr<ThreadRecord>>& waiters) {
    for (const std::weak_ptr<ThreadRecord>& waiter : waiters) {
        const std::shared_ptr<ThreadRecord> rec = waiter.lock();
        // A sleeper whose record is gone has nothing left to wake.
        if (!rec) continue;
        std::lock_guard<std::mutex> lock(rec->mutex);
        rec->endWake = true;
        WakeRecord(*rec);
    }
}

void RunThread(std::shared_ptr<ThreadRecord> rec, ThreadProc proc, void* argument) {
    // Gives the new thread the record its handle refers to, so CurrentRecord there returns the
    // same one.
    t_current.rec = rec;
    unsigned code = 0;
    bool stopped = false;
    try {
        {
            // A thread suspended before it ran parks before its first line.
            std::unique_lock<std::mutex> lock(rec->mutex);
            ParkWhileSuspended(*rec, lock);
        }
        code = proc(argument);
    } catch (const ThreadStopped&) { code = 0; }
    std::vector<std::weak_ptr<ThreadRecord>> waiters;
    {
        std::lock_guard<std::mutex> lock(rec->mutex);
        // TerminateThread already stored the exit code and lowered the running count for a stopped
        // thread, so both are left alone.
        if (!rec->terminated) {
            rec->exitCode = code;
            g_running.fetch_sub(1);
        }
        stopped = rec->terminated;
        rec->signalled = true;
        rec->cv.notify_all();
        // Taken out under the lock and woken after it, so this record's lock and a sleeper's are
        // never held together.
        waiters.swap(rec->endWaiters);
    }
    WakeEndWaiters(waiters);
    if (stopped) {
        StoppedThreads& all = TheStoppedThreads();
        std::lock_guard<std::mutex> lock(all.mutex);
        --all.count;
        all.unwound.notify_all();
    }
}

}  // namespace

std::shared_ptr<ThreadRecord> CurrentRecord() {
    // A thread not started by BeginThread, such as the main one, gets its record on its first
    // call.
    if (!t_current.rec) t_current.rec = NewRecord();
    return t_current.rec;
}

void GateEnter(ThreadRecord& rec, std::unique_lock<std::mutex>& lock) {
    ParkWhileSuspended(rec, lock);
    // The notify lets SuspendThread see that the thread is now inside a call.
    rec.state = GateState::InCall;
    rec.cv.notify_all();
}

void GateLeave(ThreadRecord& rec, std::unique_lock<std::mutex>& lock) {
    ParkWhileSuspended(rec, lock);
    rec.state = GateState::Running;
}

void CompleteSend(const std::shared_ptr<SendRequest>& req, LRESULT result) {
    std::lock_guard<std::mutex> lock(req->sender->mutex);
    req->result = result;
    req->done = true;
    WakeRecord(*req->sender);
}

void PushMessage(ThreadRecord& rec, const MSG& msg) {
    std::lock_guard<std::mutex> lock(rec.mutex);
    rec.posted.push_back(msg);
    WakeRecord(rec);
}

void WakeRecord(ThreadRecord& rec) {
    rec.cv.notify_all();
    // Both are needed: a thread sleeping on the condition and a window thread sleeping in poll
    // each hear only their own.
    if (rec.hostWait) rec.hostWait->Wake();
}

bool SleepsOnHostEvents() {
    const std::shared_ptr<ThreadRecord> rec = CurrentRecord();
    std::lock_guard<std::mutex> lock(rec->mutex);
    return rec->hostWait != nullptr;
}

}  // namespace platform::detail

using namespace platform::detail;

namespace {

// A filter of 0 and 0 takes every message.
bool InFilter(UINT m, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (m >= lo && m <= hi); }

// Takes the first matching message; the lock is held.
bool TakeMessage(ThreadRecord& rec, MSG* out, UINT lo, UINT hi, bool remove) {
    for (auto it = rec.posted.begin(); it != rec.posted.end(); ++it) {
        if (!InFilter(it->message, lo, hi)) continue;
        if (out) *out = *it;
        // The first match in posting order is taken; messages before it that the filter skips stay
        // queued.
        if (remove) rec.posted.erase(it);
        return true;
    }
    return false;
}

void RunBeforePeek(ThreadRecord& rec, std::unique_lock<std::mutex>& lock) {
    if (!rec.beforePeek) return;
    // Copied and run without the lock, so the hook may post to this thread or take its lock
    // without deadlock.
    auto hook = rec.beforePeek;
    lock.unlock();
    hook();
    lock.lock();
}

using Clock = std::chrono::steady_clock;

// The time left until due, rounded up: a wait never wakes before it.
DWORD MillisecondsUntil(Clock::time_point due) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - Clock::now()).count();
    // Clamped below INFINITE so a long wait never becomes an endless one; a due time already past
    // gives 0, and 2.3 ms left gives 3.
    return static_cast<DWORD>(std::clamp<long long>(left, 0, INFINITE - 1));
}

// One sleep of a wait that found nothing ready, until due at the latest
// (none: no limit). A host window's thread sleeps on its host's events and
// on wakes; the headless window's looks at its host every few milliseconds,
// as its host's events notify nothing; any other thread sleeps on its
// condition. The window thread then looks at its host.
void SleepOnce(ThreadRecord& rec, std::unique_lock<std::mutex>& lock, const std::optional<Clock::time_point>& due) {
    constexpr auto kHostPoll = std::chrono::milliseconds(5);
    if (const std::shared_ptr<platform::HostEventWait> host = rec.hostWait) {
        lock.unlock();
        host->Wait(due ? MillisecondsUntil(*due) : INFINITE);
        lock.lock();
    } else if (rec.beforePeek) {
        const auto look = Clock::now() + kHostPoll;
        // With due 20 ms away this sleeps at most 5 ms, runs the hook, and the caller's loop looks
        // again.
        rec.cv.wait_until(lock, due ? std::min(*due, look) : look);
    } else if (due) {
        rec.cv.wait_until(lock, *due);
    } else {
        rec.cv.wait(lock);
    }
    // Runs after every sleep, spurious wakes included, so the host is looked at before the
    // predicate is checked again.
    RunBeforePeek(rec, lock);
}

// Waits until ready (or the thread is stopped).
template <class Pred>
void BlockUntil(ThreadRecord& rec, std::unique_lock<std::mutex>& lock, Pred ready) {
    while (!ready() && !rec.terminated) SleepOnce(rec, lock, std::nullopt);
}

// As BlockUntil, for at most `limit`; false when the time ran out first.
template <class Pred>
bool BlockUntilFor(ThreadRecord& rec, std::unique_lock<std::mutex>& lock, Pred ready, std::chrono::milliseconds limit) {
    const auto due = Clock::now() + limit;
    while (!ready() && !rec.terminated) {
        // Checked before each sleep, so a due time that has passed returns false without sleeping
        // once more.
        if (Clock::now() >= due) return false;
        SleepOnce(rec, lock, due);
    }
    return true;
}

}  // namespace

HANDLE BeginThread(ThreadProc proc, void* argument, DWORD* threadId) {
    if (!proc) return nullptr;
    auto obj = std::make_unique<HandleObject>();
    obj->rec = NewRecord();
    HANDLE h = reinterpret_cast<HANDLE>(obj.get());
    // Counted before the thread exists, so a thread that ends at once cannot lower the count
    // first.
    g_running.fetch_add(1);
    try {
        obj->thread = std::thread(RunThread, obj->rec, proc, argument);
    } catch (...) {
        g_running.fetch_sub(1);
        // Thread creation failing undoes the count and the registration; the handle object is
        // freed on return.
        Unregister(obj->rec->id);
        return nullptr;
    }
    if (threadId) *threadId = obj->rec->id;
    std::lock_guard<std::mutex> lock(TheRegistry().mutex);
    TheRegistry().handles[h] = std::move(obj);
    return h;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs) {
    auto self = CurrentRecord();
    auto target = FindByHandle(handle);
    {
        // The gate is passed even when the target is unknown or done, so a suspended or stopped
        // caller still parks or unwinds.
        std::unique_lock<std::mutex> lock(self->mutex);
        GateEnter(*self, lock);
        GateLeave(*self, lock);
    }
    if (!target) return WAIT_FAILED;
    auto signalled = [&] {
        std::lock_guard<std::mutex> lock(target->mutex);
        return target->signalled;
    };
    if (signalled()) return WAIT_OBJECT_0;
    if (timeoutMs == 0) return WAIT_TIMEOUT;
    // Counts 1 ms sleeps, not elapsed time, so the wait can last longer than timeoutMs.
    DWORD waited = 0;
    while (!signalled()) {
        if (timeoutMs != INFINITE && waited >= timeoutMs) return WAIT_TIMEOUT;
        platform::GatedSleep(1);
        ++waited;
    }
    return WAIT_OBJECT_0;
}

BOOL CloseHandle(HANDLE handle) {
    std::unique_ptr<HandleObject> obj;
    {
        std::lock_guard<std::mutex> lock(TheRegistry().mutex);
        auto it = TheRegistry().handles.find(handle);
        if (it == TheRegistry().handles.end()) return FALSE;
        obj = std::move(it->second);
        TheRegistry().handles.erase(it);
    }
    bool returned;
    {
        std::lock_guard<std::mutex> lock(obj->rec->mutex);
        // Only a thread that returned by itself is joined; a stopped one may still be unwinding,
        // and a thread cannot join itself, so those are detached.
        returned = obj->rec->signalled && !obj->rec->terminated;
    }
    if (obj->thread.joinable()) {
        if (returned && obj->thread.get_id() != std::this_thread::get_id()) {
            obj->thread.join();
        } else {
            obj->thread.detach();
        }
    }
    return TRUE;
}

DWORD SuspendThread(HANDLE handle) {
    auto rec = FindByHandle(handle);
    if (!rec) return 0xFFFFFFFFu;
    std::unique_lock<std::mutex> lock(rec->mutex);
    DWORD previous = static_cast<DWORD>(rec->suspendCount++);
    auto reachedGate = [&] { return rec->state != GateState::Running || rec->signalled; };
    // Waits up to 2 s for the thread to be in a call, parked or ended; a thread running its own
    // code past that parks at its next gate.
    if (!rec->cv.wait_for(lock, std::chrono::seconds(2), reachedGate)) {
        lock.unlock();
        platform::HostLog("SuspendThread: thread " + std::to_string(rec->id) +
                          " reached no gate within 2 s; it parks at its next one");
    }
    return previous;
}

DWORD ResumeThread(HANDLE handle) {
    auto rec = FindByHandle(handle);
    if (!rec) return 0xFFFFFFFFu;
    std::lock_guard<std::mutex> lock(rec->mutex);
    DWORD previous = static_cast<DWORD>(rec->suspendCount);
    // The count never goes below 0; the wake lets a parked thread look at its count again.
    if (rec->suspendCount > 0) --rec->suspendCount;
    WakeRecord(*rec);
    return previous;
}

BOOL TerminateThread(HANDLE handle, DWORD exitCode) {
    auto rec = FindByHandle(handle);
    if (!rec) return FALSE;
    std::vector<std::weak_ptr<ThreadRecord>> waiters;
    {
        std::lock_guard<std::mutex> lock(rec->mutex);
        // A thread that has already ended needs no stop; this still reports success.
        if (rec->signalled) return TRUE;
        {
            // Counted before the thread can see its stop, so its unwinding
            // never comes before the count.
            std::lock_guard<std::mutex> stoppedLock(TheStoppedThreads().mutex);
            ++TheStoppedThreads().count;
        }
        // Signalled at once, so waiters see the end now although the thread runs on until its next
        // gate.
        rec->terminated = true;
        rec->signalled = true;
        rec->exitCode = exitCode;
        WakeRecord(*rec);
        waiters.swap(rec->endWaiters);
    }
    WakeEndWaiters(waiters);
    // Lowered here because RunThread skips it for a terminated record.
    g_running.fetch_sub(1);
    {
        std::lock_guard<std::mutex> lock(TheRegistry().mutex);
        auto it = TheRegistry().handles.find(handle);
        // Detached so that closing the handle later never joins a thread still unwinding.
        if (it != TheRegistry().handles.end() && it->second->thread.joinable()) it->second->thread.detach();
    }
    platform::HostLog("TerminateThread: thread " + std::to_string(rec->id) + " was stopped by force and detached");
    return TRUE;
}

BOOL GetExitCodeThread(HANDLE handle, DWORD* exitCode) {
    auto rec = FindByHandle(handle);
    if (!rec || !exitCode) return FALSE;
    std::lock_guard<std::mutex> lock(rec->mutex);
    *exitCode = rec->signalled ? rec->exitCode : STILL_ACTIVE;
    return TRUE;
}

DWORD GetCurrentThreadId() { return CurrentRecord()->id; }

BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto rec = FindById(threadId);
    if (!rec) return FALSE;
    {
        std::lock_guard<std::mutex> lock(rec->mutex);
        // Accepted only once the thread has made its queue by a peek, get or wait, and only while
        // it has not ended.
        if (rec->hasQueue && !rec->signalled) {
            rec->posted.push_back(MSG{nullptr, msg, wParam, lParam});
            WakeRecord(*rec);
            return TRUE;
        }
        if (rec->signalled) return FALSE;
    }
    // A thread just started makes its queue at its first peek: whoever posts
    // until it takes one (the start handshakes) gives way to it, so that on
    // a single core it gets there at once instead of at the end of the
    // poster's time slice.
    std::this_thread::yield();
    return FALSE;
}

BOOL PeekMessageA(MSG* msg, HWND, UINT filterMin, UINT filterMax, UINT removeFlags) {
    auto rec = CurrentRecord();
    std::unique_lock<std::mutex> lock(rec->mutex);
    GateEnter(*rec, lock);
    // Marks the queue as made, so posts are accepted from now on.
    rec->hasQueue = true;
    RunBeforePeek(*rec, lock);
    bool found = TakeMessage(*rec, msg, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0);
    GateLeave(*rec, lock);
    return found ? TRUE : FALSE;
}

BOOL GetMessageA(MSG* msg, HWND, UINT filterMin, UINT filterMax) {
    auto rec = CurrentRecord();
    std::unique_lock<std::mutex> lock(rec->mutex);
    GateEnter(*rec, lock);
    rec->hasQueue = true;
    RunBeforePeek(*rec, lock);
    MSG taken;
    BlockUntil(*rec, lock, [&] { return TakeMessage(*rec, &taken, filterMin, filterMax, true); });
    // Once the thread is unwinding its gates no longer throw, so a GetMessage made then returns
    // FALSE with WM_QUIT.
    if (rec->terminated) taken = MSG{nullptr, WM_QUIT, 0, 0};
    GateLeave(*rec, lock);
    if (msg) *msg = taken;
    return taken.message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage() {
    auto rec = CurrentRecord();
    std::unique_lock<std::mutex> lock(rec->mutex);
    GateEnter(*rec, lock);
    rec->hasQueue = true;
    RunBeforePeek(*rec, lock);
    // Sent messages end the wait too but are not handled here.
    BlockUntil(*rec, lock, [&] { return !rec->posted.empty() || !rec->sent.empty(); });
    GateLeave(*rec, lock);
    return TRUE;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE*, BOOL, DWORD timeoutMs, DWORD) {
    // Only the queue is waited on; any handle count other than 0 gives WAIT_FAILED.
    if (count != 0) return WAIT_FAILED;
    auto rec = CurrentRecord();
    std::unique_lock<std::mutex> lock(rec->mutex);
    GateEnter(*rec, lock);
    rec->hasQueue = true;
    RunBeforePeek(*rec, lock);
    auto queued = [&] { return !rec->posted.empty() || !rec->sent.empty(); };
    bool ready = false;
    if (timeoutMs == INFINITE) {
        BlockUntil(*rec, lock, queued);
        ready = true;
    } else {
        ready = BlockUntilFor(*rec, lock, queued, std::chrono::milliseconds(timeoutMs));
    }
    GateLeave(*rec, lock);
    return ready ? WAIT_OBJECT_0 : WAIT_TIMEOUT;
}

void PostQuitMessage(int exitCode) {
    auto rec = CurrentRecord();
    std::lock_guard<std::mutex> lock(rec->mutex);
    rec->hasQueue = true;
    // The exit code rides in wParam; GetMessage returns FALSE when it takes this message.
    rec->posted.push_back(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0});
    WakeRecord(*rec);
}

namespace platform {

void ThreadGate() {
    auto rec = CurrentRecord();
    std::unique_lock<std::mutex> lock(rec->mutex);
    GateEnter(*rec, lock);
    GateLeave(*rec, lock);
}

void GatedSleep(DWORD ms) {
    auto rec = CurrentRecord();
    std::unique_lock<std::mutex> lock(rec->mutex);
    GateEnter(*rec, lock);
    if (ms == 0) {
        // The lock is released during the yield so posters are not held up.
        lock.unlock();
        std::this_thread::yield();
        lock.lock();
    } else {
        // Only a stop ends this sleep early; posted messages notify the condition but leave the
        // predicate false.
        rec->cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return rec->terminated; });
    }
    GateLeave(*rec, lock);
}

void GatedSleepUntilMessage(DWORD ms) { MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT); }

void GatedSleepUntilThreadEnds(HANDLE thread, DWORD ms) {
    const std::shared_ptr<ThreadRecord> target = FindByHandle(thread);
    // An unknown handle or a zero wait becomes a plain gated sleep.
    if (!target || ms == 0) {
        GatedSleep(ms);
        return;
    }
    const std::shared_ptr<ThreadRecord> self = CurrentRecord();
    {
        std::lock_guard<std::mutex> lock(self->mutex);
        // Cleared before listing, so an end wake left over from an earlier sleep does not cut this
        // one short.
        self->endWake = false;
    }
    bool ended = false;
    {
        // The sleeper is listed before it sleeps, so an end in between still
        // wakes it; a sleeper listed already is not listed twice.
        std::lock_guard<std::mutex> lock(target->mutex);
        ended = target->signalled;
        auto listed = [&](const std::weak_ptr<ThreadRecord>& w) { return w.lock() == self; };
        if (!ended && std::none_of(target->endWaiters.begin(), target->endWaiters.end(), listed)) {
            target->endWaiters.push_back(self);
        }
    }
    std::unique_lock<std::mutex> lock(self->mutex);
    GateEnter(*self, lock);
    if (!ended) {
        // WakeEndWaiters sets endWake when the target ends; a stop of this thread ends the sleep
        // too.
        self->cv.wait_for(lock, std::chrono::milliseconds(ms), [&] { return self->terminated || self->endWake; });
    }
    GateLeave(*self, lock);
}

GateView ViewGate(HANDLE handle) {
    auto rec = FindByHandle(handle);
    if (!rec) return {};
    std::lock_guard<std::mutex> lock(rec->mutex);
    // An unknown handle gives the default view.
    return {rec->state == GateState::Parked, rec->parkedLooks, rec->awaitingReply};
}

int RunningThreadCount() { return g_running.load(); }

bool WaitForStoppedThreads(DWORD timeoutMs) {
    StoppedThreads& all = TheStoppedThreads();
    std::unique_lock<std::mutex> lock(all.mutex);
    // True when every stopped thread has unwound within the time given.
    return all.unwound.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return all.count == 0; });
}

}  // namespace platform
