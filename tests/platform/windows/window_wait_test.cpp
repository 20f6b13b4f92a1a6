// The window thread of a host window sleeps on its host's events and on the
// other threads' wakes: whatever comes for it ends the sleep at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/dialogs/dialog_window.h"
#include "platform/threads/clock.h"
#include "platform/threads/host_event_wait.h"
#include "platform/threads/threads.h"
#include "platform/windows/window.h"
#include "support/eventually.h"

namespace {

constexpr UINT kPosted = WM_USER + 1;
constexpr UINT kSent = WM_USER + 2;
constexpr UINT kHostEvent = WM_USER + 3;
constexpr int kDialog = 7001;

// A host window whose host is a pipe: each byte written to it is an event,
// which the pump turns into kHostEvent. It counts the sleeps of its wait.
class PipeHost : public platform::WindowBackend {
public:
    PipeHost(int hostFd, std::atomic<int>& sleeps) : m_hostFd(hostFd), m_sleeps(sleeps) {}
    bool Open(const std::string&, int, int, int, int) override {
        m_wait = platform::HostEventWait::Make(m_hostFd, [this] {
            m_sleeps.fetch_add(1);
            return false;
        });
        return m_wait != nullptr;
    }
    void Close() override { m_wait.reset(); }
    void SetTitle(const std::string&) override {}
    void Move(int, int, int, int) override {}
    RECT Geometry() override { return RECT{0, 0, 640, 480}; }
    RECT WorkArea() override { return RECT{0, 0, 1920, 1080}; }
    bool Minimised() override { return false; }
    bool Maximised() override { return false; }
    void Pump(const std::function<void(UINT, WPARAM, LPARAM)>& post) override {
        char byte = 0;
        while (read(m_hostFd, &byte, 1) == 1) post(kHostEvent, 0, 0);
    }
    std::shared_ptr<platform::HostEventWait> EventWait() override { return m_wait; }

private:
    int m_hostFd;
    std::atomic<int>& m_sleeps;
    std::shared_ptr<platform::HostEventWait> m_wait;
};

// The test thread is the window thread. Another thread acts once the
// window thread sleeps; should the sleep outlast the act (a wake lost), a
// host event written after minutes rescues the test from hanging, and it
// fails.
class WindowThreadWait : public ::testing::Test {
public:
    void WriteHostEvent() { ASSERT_EQ(write(m_pipe[1], "e", 1), 1); }

protected:
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }

    void Open() {
        m_sleeps = 0;
        m_woke = false;
        m_rescued = false;
        ASSERT_EQ(pipe2(m_pipe, O_NONBLOCK | O_CLOEXEC), 0);
        platform::InstallWindowBackend(std::make_unique<PipeHost>(m_pipe[0], m_sleeps));
        m_window = CreateMainWindow("wait", 0, 0, 640, 480, [this](HWND, UINT msg, WPARAM wp, LPARAM) -> LRESULT {
            if (msg == kSent) return static_cast<LRESULT>(wp + 1);
            return 0;
        });
        ASSERT_NE(m_window, nullptr);
        m_windowThread = GetCurrentThreadId();
    }
    void Close() {
        if (m_other.joinable()) m_other.join();
        if (IsWindow(m_window)) DestroyWindow(m_window);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
        close(m_pipe[0]);
        close(m_pipe[1]);
    }

    // Runs act on another thread as soon as the window thread sleeps.
    void ActWhenAsleep(std::function<void()> act) {
        m_other = std::thread([this, act = std::move(act)] {
            if (Eventually([&] { return m_sleeps.load() > 0; })) act();
            if (!Eventually([&] { return m_woke.load(); })) {
                m_rescued = true;
                WriteHostEvent();
            }
        });
    }
    // The window thread's wait is over.
    void Woke() { m_woke = true; }
    // The first message of the queue, or 0.
    UINT Next() {
        MSG m;
        return PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE) ? m.message : 0;
    }

    int m_pipe[2] = {-1, -1};
    std::atomic<int> m_sleeps{0};
    std::atomic<bool> m_woke{false};
    std::atomic<bool> m_rescued{false};
    HWND m_window = nullptr;
    DWORD m_windowThread = 0;
    std::thread m_other;
};

struct WakeCase {
    const char* what;
    // What the other thread does; the message the window thread then finds,
    // and what a send of the other thread was answered.
    std::function<void(WindowThreadWait&, HWND, DWORD, std::atomic<LRESULT>&)> act;
    UINT found;
    LRESULT answer;
};

}  // namespace

TEST_F(WindowThreadWait, AnythingForTheWindowThreadEndsItsSleepAtOnce) {
    const WakeCase cases[] = {
        {"a post to the window", [](auto&, HWND w, DWORD, auto&) { PostMessageA(w, kPosted, 0, 0); }, kPosted, 0},
        {"a post to the thread", [](auto&, HWND, DWORD t, auto&) { PostThreadMessageA(t, kPosted, 0, 0); }, kPosted, 0},
        // Served inside the wait, which goes on until the post after it.
        {"a send",
         [](auto&, HWND w, DWORD, auto& answer) {
             answer = SendMessageA(w, kSent, 41, 0);
             PostMessageA(w, kPosted, 0, 0);
         },
         kPosted, 42},
        {"a host event", [](WindowThreadWait& test, HWND, DWORD, auto&) { test.WriteHostEvent(); }, kHostEvent, 0},
    };
    for (const WakeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Close();
        Open();
        std::atomic<LRESULT> answer{0};
        ActWhenAsleep([&] { c.act(*this, m_window, m_windowThread, answer); });
        EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
        Woke();
        EXPECT_EQ(Next(), c.found);
        m_other.join();
        EXPECT_FALSE(m_rescued.load()) << "slept on after it";
        EXPECT_EQ(answer.load(), c.answer);
    }
}

// Its whole time in one sleep: a wait that looked again and again within it,
// or ended before it, would keep the thread awake or return too soon. A
// signal may end a sleep early, so a few are allowed.
TEST_F(WindowThreadWait, ABoundedWaitWithNothingComingSleepsItsTimeOnTheHost) {
    ActWhenAsleep([] {});
    const DWORD began = timeGetTime();
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT), WAIT_TIMEOUT);
    const DWORD took = timeGetTime() - began;
    Woke();
    EXPECT_GE(m_sleeps.load(), 1);
    EXPECT_LE(m_sleeps.load(), 3) << "it looked at its host again and again";
    EXPECT_GE(took, 20u) << "it ended before its time";
    EXPECT_FALSE(m_rescued.load());
}

TEST_F(WindowThreadWait, ADialogEndedFromAnotherThreadLeavesItsSleepingLoop) {
    platform::DialogTemplate t;
    t.width = 200;
    t.height = 100;
    platform::RegisterDialogTemplate(kDialog, t);
    ActWhenAsleep([] { EndDialog(GetActiveWindow(), 5); });
    const DLGPROC ignore = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
    EXPECT_EQ(DialogBoxParamA(nullptr, kDialog, m_window, ignore, 0), 5);
    Woke();
    m_other.join();
    EXPECT_FALSE(m_rescued.load()) << "the dialog slept on after its end";
    platform::ClearDialogTemplates();
}
