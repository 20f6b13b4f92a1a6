/*
 * Tests how messages reach a main window from its own thread and from other threads. A send from
 * another thread waits until the window thread pumps, and a send on the window thread calls the
 * procedure directly. A window closing, a suspend, or a forced stop of a waiting sender each
 * release that sender without deadlock. The fixture's thread creates the window and so is its
 * window thread. The procedure records the thread and the completion of WM_USER + 7 and counts
 * each WM_USER + 8. SendOnce runs on a worker from BeginThread and fills a Sender, while ViewGate
 * shows whether the worker awaits a reply or is parked.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/threads/clock.h"
#include "platform/threads/threads.h"
#include "platform/windows/window.h"
#include "support/eventually.h"

namespace {

// The test thread is the window thread; the procedure records where and
// what it ran.
class WindowThreadTest : public ::testing::Test {
protected:
    // This assertion matters to every test: only one main window may exist at a time, so a failed
    // creation leaves nothing to test.
    void SetUp() override {
        m_hwnd = CreateMainWindow("test", 0, 0, 640, 480,
                                  [this](HWND h, UINT msg, WPARAM wp, LPARAM lp) { return Proc(h, msg, wp, lp); });
        ASSERT_NE(m_hwnd, nullptr);
    }
    // The window may already be gone, since the closing test destroys it. The queue is drained so
    // that leftover posts do not reach the next test's window.
    void TearDown() override {
        if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
    }
    // WM_USER + 7 answers twice its wparam, so 21 gives 42. The sleep keeps the handler busy long
    // enough for a sender to be seen still waiting.
    LRESULT Proc(HWND, UINT msg, WPARAM wp, LPARAM) {
        if (msg == WM_USER + 7) {
            m_ranOn = GetCurrentThreadId();
            Sleep(m_handlerMs);
            m_handlerDone = true;
            return static_cast<LRESULT>(wp * 2);
        }
        if (msg == WM_USER + 8) m_posted.fetch_add(1);
        return 0;
    }
    // Each pass drains and dispatches the queue, then sleeps 1 ms, so Pump(100) serves the queue
    // for at least about 100 ms.
    void Pump(int ms) {
        for (int i = 0; i < ms; ++i) {
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
            Sleep(1);
        }
    }

    HWND m_hwnd = nullptr;
    std::atomic<DWORD> m_ranOn{0};
    std::atomic<bool> m_handlerDone{false};
    std::atomic<int> m_posted{0};
    // Set before a worker starts, and read only by the procedure on the window thread.
    DWORD m_handlerMs = 0;
};

// Shared by the test thread and the worker; the fields either side reads while the other writes
// are atomic.
struct Sender {
    Sender(HWND h, WPARAM v, std::atomic<bool>* done) : hwnd(h), value(v), handlerDone(done) {}
    HWND hwnd;
    WPARAM value;
    std::atomic<bool> returned{false};
    std::atomic<bool> handlerDoneAtReturn{false};
    std::atomic<LRESULT> result{-1};
    std::atomic<DWORD> id{0};
    std::atomic<bool>* handlerDone;
    std::atomic<bool> ended{false};
};

// ended is also set when the worker leaves SendOnce by unwinding, which the forced-stop test
// relies on.
struct MarkOnUnwind {
    std::atomic<bool>* flag;
    ~MarkOnUnwind() { *flag = true; }
};

unsigned SendOnce(void* p) {
    auto* s = static_cast<Sender*>(p);
    MarkOnUnwind mark{&s->ended};
    s->id = GetCurrentThreadId();
    LRESULT r = SendMessageA(s->hwnd, WM_USER + 7, s->value, 0);
    // Read right after the send returns, so it shows whether the handler had finished before the
    // sender resumed.
    s->handlerDoneAtReturn = s->handlerDone->load();
    s->result = r;
    s->returned = true;
    return 0;
}

}  // namespace

TEST_F(WindowThreadTest, ASendFromAnotherThreadRunsOnTheWindowThreadAndBlocksTheSender) {
    m_handlerMs = 30;
    Sender s(m_hwnd, 21, &m_handlerDone);
    HANDLE h = BeginThread(SendOnce, &s, nullptr);
    // Pumping starts only once the worker is known to be blocked in its send.
    ASSERT_TRUE(Eventually([&] { return platform::ViewGate(h).awaitingReply; }));
    EXPECT_FALSE(s.returned) << "the sender waits while the window thread does not pump";
    Pump(100);
    ASSERT_TRUE(Eventually([&] { return s.returned.load(); }));
    EXPECT_EQ(m_ranOn.load(), GetCurrentThreadId());
    EXPECT_TRUE(s.handlerDoneAtReturn) << "the sender resumed only after the handler";
    EXPECT_EQ(s.result.load(), 42);
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
}

TEST_F(WindowThreadTest, ASendOnTheWindowThreadIsADirectCall) {
    // Runs at once on this thread without pumping: 5 gives 10.
    EXPECT_EQ(SendMessageA(m_hwnd, WM_USER + 7, 5, 0), 10);
    EXPECT_EQ(m_ranOn.load(), GetCurrentThreadId());
}

TEST_F(WindowThreadTest, SendsToAClosingOrGoneWindowReturnZeroWithoutRunning) {
    Sender s(m_hwnd, 1, &m_handlerDone);
    HANDLE h = BeginThread(SendOnce, &s, nullptr);
    ASSERT_TRUE(Eventually([&] { return platform::ViewGate(h).awaitingReply; }));
    // Closing answers the waiting sender with 0, and the handler never runs.
    platform::BeginWindowClose(m_hwnd);
    ASSERT_TRUE(Eventually([&] { return s.returned.load(); })) << "a waiting sender is released";
    EXPECT_EQ(s.result.load(), 0);
    EXPECT_FALSE(m_handlerDone);
    EXPECT_EQ(SendMessageA(m_hwnd, WM_USER + 7, 1, 0), 0) << "closing: not even a direct call";
    EXPECT_TRUE(PostMessageA(m_hwnd, WM_USER + 8, 0, 0)) << "posts still arrive while closing";
    DestroyWindow(m_hwnd);
    // After destruction, posts fail and sends return 0.
    EXPECT_FALSE(PostMessageA(m_hwnd, WM_USER + 8, 0, 0));
    EXPECT_EQ(SendMessageA(m_hwnd, WM_USER + 7, 1, 0), 0);
    EXPECT_FALSE(m_handlerDone);
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
}

TEST_F(WindowThreadTest, SuspendingAWorkerThatSendsToTheSuspenderDoesNotDeadlock) {
    Sender s(m_hwnd, 2, &m_handlerDone);
    HANDLE h = BeginThread(SendOnce, &s, nullptr);
    ASSERT_TRUE(Eventually([&] { return platform::ViewGate(h).awaitingReply; }));
    // 0 is the suspend count before this call.
    EXPECT_EQ(SuspendThread(h), 0u) << "returns although the worker waits for this thread";
    Pump(20);
    EXPECT_TRUE(m_handlerDone) << "the send was answered";
    // The reply reached the worker, but it stays suspended instead of returning.
    ASSERT_TRUE(Eventually([&] { return platform::ViewGate(h).parked; })) << "the answer reached the sender";
    EXPECT_FALSE(s.returned) << "the answered sender parks until resumed";
    ResumeThread(h);
    EXPECT_TRUE(Eventually([&] { return s.returned.load(); }));
    EXPECT_EQ(s.result.load(), 4);
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
}

TEST_F(WindowThreadTest, PostsFromAnyThreadAreDispatchedOnTheWindowThread) {
    EXPECT_TRUE(PostMessageA(m_hwnd, WM_USER + 8, 0, 0));
    EXPECT_TRUE(PostMessageA(m_hwnd, WM_USER + 8, 0, 0));
    Pump(5);
    EXPECT_EQ(m_posted.load(), 2);
    EXPECT_EQ(CreateMainWindow("second", 0, 0, 1, 1, nullptr), nullptr) << "one main window at a time";
}

TEST_F(WindowThreadTest, AForcedStopReleasesASenderThatWaitsForTheWindowThread) {
    Sender s(m_hwnd, 3, &m_handlerDone);
    HANDLE h = BeginThread(SendOnce, &s, nullptr);
    ASSERT_TRUE(Eventually([&] { return platform::ViewGate(h).awaitingReply; }));
    // The worker is stopped while it still waits for the window thread's reply.
    TerminateThread(h, 0);
    EXPECT_TRUE(Eventually([&] { return s.ended.load(); })) << "the sender unwound out of its wait";
    EXPECT_FALSE(s.returned) << "nothing after the send ran";
    Pump(5);  // the orphaned request still runs; its answer goes nowhere
    EXPECT_TRUE(m_handlerDone);
    CloseHandle(h);
}
