// Where the game's own box goes: over the main window on its thread, from
// whichever thread asks, and before the main window exists in a window of
// its own.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "platform/dialogs/message_box.h"
#include "platform/threads/clock.h"
#include "platform/threads/threads.h"
#include "platform/windows/window.h"
#include "support/eventually.h"

namespace {

// What the installed game box saw each time it ran.
struct Seen {
    // Written by the installed box, which may run on a thread other than the test's, hence the
    // atomics; the plain client rectangle is read only after the box has answered.
    std::atomic<int> runs{0};
    std::atomic<DWORD> thread{0};
    std::atomic<HWND> owner{nullptr};
    std::atomic<bool> ownerLive{false};
    RECT client{};
};

class BoxWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // Records which thread the box ran on, its owner window and that window's client size. It
        // then answers IDNO for the caption no and IDYES for any other, so each test can tell that
        // this box gave the answer.
        platform::SetInWindowMessageBox([this](HWND owner, const platform::MessageBoxRecord& box) {
            m_seen.thread = GetCurrentThreadId();
            m_seen.owner = owner;
            m_seen.ownerLive = IsWindow(owner) != FALSE;
            GetClientRect(owner, &m_seen.client);
            m_seen.runs.fetch_add(1);
            return box.caption == "no" ? IDNO : IDYES;
        });
    }
    // Clears both hooks and drains the queue so that nothing left by one test reaches the next.
    void TearDown() override {
        platform::SetInWindowMessageBox(nullptr);
        platform::SetBoxWindowMaker(nullptr);
        if (m_main && IsWindow(m_main)) DestroyWindow(m_main);
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {}
    }
    HWND OpenMain() {
        m_main = CreateMainWindow("main", 0, 0, 640, 480, DefWindowProcA);
        return m_main;
    }
    // Pumps the window thread's queue until done holds (minutes at most).
    bool PumpUntil(const std::atomic<bool>& done) {
        return Eventually(
            [&] {
                MSG m;
                while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
                return done.load();
            },
            120000);
    }

    Seen m_seen;
    HWND m_main = nullptr;
};

struct Asker {
    // The caption no makes the installed box answer IDNO.
    const char* caption = "no";
    std::atomic<bool> asked{false};
    std::atomic<bool> answered{false};
    std::atomic<int> answer{-1};
};

unsigned AskOnce(void* p) {
    auto* a = static_cast<Asker*>(p);
    // Set before the blocking call, so the test knows the thread has begun asking.
    a->asked = true;
    a->answer = platform::ShowInWindowMessageBox({"text", a->caption, MB_YESNO});
    a->answered = true;
    return 0;
}

}  // namespace

TEST_F(BoxWindows, ABoxAskedOnAnotherThreadIsShownOverTheMainWindowOnItsThread) {
    ASSERT_NE(OpenMain(), nullptr);
    Asker asker;
    HANDLE h = BeginThread(AskOnce, &asker, nullptr);
    // Waits until the other thread has begun asking before pumping.
    ASSERT_TRUE(Eventually([&] { return asker.asked.load(); }));
    ASSERT_TRUE(PumpUntil(asker.answered));
    EXPECT_EQ(asker.answer.load(), IDNO) << "the asker gets the button pressed";
    EXPECT_EQ(m_seen.runs.load(), 1);
    EXPECT_EQ(m_seen.thread.load(), GetCurrentThreadId()) << "shown on the window thread";
    EXPECT_EQ(m_seen.owner.load(), m_main);
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
}

TEST_F(BoxWindows, ABoxAskedWhileTheWindowClosesIsNotShown) {
    ASSERT_NE(OpenMain(), nullptr);
    // With the window closing, the asker gets 0 without any pumping, and the installed box never
    // runs.
    platform::BeginWindowClose(m_main);
    Asker asker;
    HANDLE h = BeginThread(AskOnce, &asker, nullptr);
    ASSERT_TRUE(Eventually([&] { return asker.answered.load(); }, 120000)) << "the asker is never left waiting";
    EXPECT_EQ(asker.answer.load(), 0);
    EXPECT_EQ(m_seen.runs.load(), 0);
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
}

TEST_F(BoxWindows, ABoxBeforeTheMainWindowHasAWindowOfItsOwnForAsLongAsItIsUp) {
    int made = 0;
    // Counts the calls. The single call shows that one window is made for the box, 640 by 480 by
    // the client checks, and that it is destroyed once the box answers.
    platform::SetBoxWindowMaker([&made] {
        ++made;
        return platform::MakeHeadlessWindowBackend();
    });
    EXPECT_EQ(platform::ShowInWindowMessageBox({"text", "yes", MB_YESNO}), IDYES);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(m_seen.runs.load(), 1);
    EXPECT_TRUE(m_seen.ownerLive) << "the box's own window stood while it ran";
    EXPECT_EQ(m_seen.client.right, 640);
    EXPECT_EQ(m_seen.client.bottom, 480);
    EXPECT_FALSE(IsWindow(m_seen.owner.load())) << "and is gone after";
    ASSERT_NE(OpenMain(), nullptr) << "the main window still opens";
    EXPECT_NE(m_main, m_seen.owner.load());
}

TEST_F(BoxWindows, WithoutAWindowForItABoxBeforeTheMainWindowIsNotShown) {
    EXPECT_EQ(platform::ShowInWindowMessageBox({"text", "yes", MB_YESNO}), 0) << "no maker";
    // A maker that returns an empty backend gives 0, just as having no maker does.
    platform::SetBoxWindowMaker([] { return std::unique_ptr<platform::WindowBackend>(); });
    EXPECT_EQ(platform::ShowInWindowMessageBox({"text", "yes", MB_YESNO}), 0) << "the maker made none";
    EXPECT_EQ(m_seen.runs.load(), 0);
}
