#include "shell/startup/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "foundation/report.h"
#include "platform/dialogs/message_box.h"
#include "platform/display/present.h"
#include "platform/windows/window.h"
#include "shell/dialogs/message_box_dialog.h"
#include "shell/end_session.h"
#include "support/test_env.h"

namespace {

// Runs fn in a forked child and returns its exit code.
template <class Fn>
int InChild(Fn fn) {
    pid_t pid = fork();
    if (pid == 0) _exit(fn());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class RuntimeDir : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        m_old = old ? old : "";
        setenv("XDG_RUNTIME_DIR", m_env.Dir().HostPath().c_str(), 1);
        platform::ClearMessageBoxes();
    }
    void TearDown() override {
        if (m_old.empty()) {
            unsetenv("XDG_RUNTIME_DIR");
        } else {
            setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1);
        }
        platform::ClearMessageBoxes();
    }
    // Forks a copy that holds the lock with a run report of its own
    // ("first_report.txt"), and waits until it does; its pid, or -1.
    static pid_t StartRunningCopy() {
        int ready[2];
        if (pipe(ready) != 0) return -1;
        pid_t pid = fork();
        if (pid == 0) {
            platform::InstanceLock held;
            if (held.Acquire(kInstanceName) != platform::InstanceLockResult::Acquired) _exit(9);
            if (!CreateReport("first_report.txt")) _exit(7);
            NoteEndByAnotherCopy();
            char c = 1;
            if (write(ready[1], &c, 1) != 1) _exit(8);
            for (;;) pause();
        }
        char c = 0;
        bool started = pid > 0 && read(ready[0], &c, 1) == 1;
        close(ready[0]);
        close(ready[1]);
        return started ? pid : -1;
    }
    TestEnv m_env;
    std::string m_old;
};

// Keys of KeyPressingWindow that are what happens instead of a key: the
// program asked to end from outside, the box's window destroyed by another
// program.
constexpr int kEndRequested = 0;
constexpr int kWindowDestroyed = -1;

// The box's own window as the user meets it: once a frame of the box is on
// the screen the key is pressed, or what stands for it happens; or a window
// the host refuses to open.
class KeyPressingWindow : public platform::WindowBackend {
public:
    KeyPressingWindow(int key, bool opens) : m_key(key), m_opens(opens) {}
    bool Open(const std::string& title, int x, int y, int w, int h) override {
        m_openedAt = platform::PresentedFrameSerial();
        return m_opens && m_inner->Open(title, x, y, w, h);
    }
    void Close() override { m_inner->Close(); }
    void SetTitle(const std::string& title) override { m_inner->SetTitle(title); }
    void Move(int x, int y, int w, int h) override { m_inner->Move(x, y, w, h); }
    RECT Geometry() override { return m_inner->Geometry(); }
    RECT WorkArea() override { return m_inner->WorkArea(); }
    bool Minimised() override { return false; }
    bool Maximised() override { return false; }
    void Pump(const std::function<void(UINT, WPARAM, LPARAM)>& post) override {
        m_inner->Pump(post);
        if (m_pressed || platform::PresentedFrameSerial() == m_openedAt) return;
        m_pressed = true;
        if (m_key == kEndRequested) {
            std::thread([] { RequestEndSession("SIGTERM"); }).join();
            return;
        }
        // As the host backend tells of it: the window is no more.
        if (m_key == kWindowDestroyed) {
            post(WM_ENDSESSION, 1, kEndSessionWindowGone);
            return;
        }
        post(WM_KEYDOWN, static_cast<WPARAM>(m_key), 0);
        post(WM_KEYUP, static_cast<WPARAM>(m_key), 0);
    }

private:
    std::unique_ptr<platform::WindowBackend> m_inner = platform::MakeHeadlessWindowBackend();
    int m_key;
    bool m_opens;
    bool m_pressed = false;
    long long m_openedAt = 0;
};

// Pixels of the boxes' face colour in the frame last presented.
int FacePixels() {
    int n = 0;
    for (std::uint32_t p : platform::LastPresentedFrame().pixels) n += (p & 0xFFFFFF) == 0xD4D0C8 ? 1 : 0;
    return n;
}

struct QuestionCase {
    const char* name;
    int key;
    bool windowOpens;
    InstanceOutcome outcome;
    bool firstEnded;
};

class SecondStartQuestion : public RuntimeDir, public ::testing::WithParamInterface<QuestionCase> {
protected:
    void SetUp() override {
        RuntimeDir::SetUp();
        ResetEndSession();
        // As the window backend does: the game's box, else a line that it
        // was not shown.
        platform::SetMessageBoxHandler([](const platform::MessageBoxRecord& box) {
            const int answer = platform::ShowInWindowMessageBox(box);
            return answer != 0 ? answer
                               : platform::ReportUnshownMessageBox(box, platform::DefaultMessageBoxAnswer(box.type));
        });
        platform::SetInWindowMessageBox(ShowMessageBoxOver);
    }
    void TearDown() override {
        ResetEndSession();
        platform::SetMessageBoxHandler(nullptr);
        platform::SetInWindowMessageBox(nullptr);
        platform::SetBoxWindowMaker(nullptr);
        platform::ClearDialogTemplates();
        RuntimeDir::TearDown();
    }
};

}  // namespace

// Before any window of the game exists, the question shows in a window of
// its own and the key pressed there decides; a question that cannot be
// shown is answered no.
TEST_P(SecondStartQuestion, IsShownInAWindowOfItsOwnAndTheKeyDecides) {
    const QuestionCase& c = GetParam();
    pid_t first = StartRunningCopy();
    ASSERT_GT(first, 0);
    platform::SetBoxWindowMaker([&c] { return std::make_unique<KeyPressingWindow>(c.key, c.windowOpens); });
    const long long framesBefore = platform::PresentedFrameSerial();
    platform::InstanceLock second;
    int endedCopy = -1;
    EXPECT_EQ(SettleSingleInstance(second, false, endedCopy), c.outcome);
    EXPECT_EQ(endedCopy != 0, c.firstEnded);
    if (c.windowOpens) {
        EXPECT_GT(platform::PresentedFrameSerial(), framesBefore) << "the box was drawn";
        EXPECT_GT(FacePixels(), 5000) << "the box's face fills its part of the frame";
    }
    EXPECT_EQ(IsWindow(GetActiveWindow()), FALSE) << "no window of the box is left";
    int status = 0;
    if (c.firstEnded) {
        waitpid(first, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status)) << "the running copy was asked to end";
        EXPECT_TRUE(second.Held());
    } else {
        EXPECT_EQ(waitpid(first, &status, WNOHANG), 0) << "the running copy still runs";
        EXPECT_FALSE(second.Held());
        kill(first, SIGKILL);
        waitpid(first, &status, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, SecondStartQuestion,
    ::testing::Values(QuestionCase{"NKeepsTheRunningCopy", 'N', true, InstanceOutcome::kDeclined, false},
                      QuestionCase{"ReturnTakesTheDefaultNo", VK_RETURN, true, InstanceOutcome::kDeclined, false},
                      QuestionCase{"YEndsIt", 'Y', true, InstanceOutcome::kGoOn, true},
                      QuestionCase{"NoWindowAnswersNo", 'Y', false, InstanceOutcome::kUnasked, false},
                      // The user's own way to say no, not a question left unasked.
                      QuestionCase{"AnEndRequestAnswersNo", kEndRequested, true, InstanceOutcome::kDeclined, false},
                      QuestionCase{"TheWindowDestroyedAnswersNo", kWindowDestroyed, true, InstanceOutcome::kDeclined,
                                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// An end asked for before the question: no window opens for it, and the
// answer is the No the request stands for.
TEST_F(SecondStartQuestion, AnEndRequestBeforeTheQuestionAnswersNoUnasked) {
    pid_t first = StartRunningCopy();
    ASSERT_GT(first, 0);
    int windows = 0;
    platform::SetBoxWindowMaker([&windows] {
        ++windows;
        return platform::MakeHeadlessWindowBackend();
    });
    RequestEndSession("SIGTERM");
    platform::InstanceLock second;
    int endedCopy = -1;
    EXPECT_EQ(SettleSingleInstance(second, false, endedCopy), InstanceOutcome::kDeclined);
    EXPECT_EQ(endedCopy, 0);
    EXPECT_EQ(windows, 0);
    int status = 0;
    EXPECT_EQ(waitpid(first, &status, WNOHANG), 0) << "the running copy still runs";
    kill(first, SIGKILL);
    waitpid(first, &status, 0);
}

TEST_F(RuntimeDir, ASecondProcessSeesTheSingleInstanceLockAndItsHolder) {
    platform::InstanceLock lock;
    ASSERT_EQ(lock.Acquire(kInstanceName), platform::InstanceLockResult::Acquired);
    int pid = getpid();
    int code = InChild([pid] {
        platform::InstanceLock other;
        if (other.Acquire(kInstanceName) != platform::InstanceLockResult::AlreadyExists) return 1;
        return other.HolderPid() == pid ? 0 : 2;
    });
    EXPECT_EQ(code, 0);
    lock.Release();
    code = InChild([] {
        platform::InstanceLock other;
        return other.Acquire(kInstanceName) == platform::InstanceLockResult::Acquired ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "a released lock is free again";
}

TEST_F(RuntimeDir, AnsweringNoToTheSecondStartEndsTheNewCopy) {
    platform::InstanceLock lock;
    ASSERT_EQ(lock.Acquire(kInstanceName), platform::InstanceLockResult::Acquired);
    int code = InChild([] {
        platform::QueueMessageBoxAnswer(IDNO);
        platform::InstanceLock second;
        int endedCopy = 0;
        const InstanceOutcome outcome = SettleSingleInstance(second, false, endedCopy);
        auto boxes = platform::RecordedMessageBoxes();
        if (boxes.size() != 1 || boxes[0].caption != "二重起動" || boxes[0].type != (MB_YESNO | MB_DEFBUTTON2)) {
            return 3;
        }
        return outcome == InstanceOutcome::kDeclined ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
}

// The new copy names the copy it ended (for its own report, written once
// the old one is gone); the old copy's report says who ended it.
TEST_F(RuntimeDir, AnsweringYesStopsTheRunningCopyAndBothSaySo) {
    pid_t first = StartRunningCopy();
    ASSERT_GT(first, 0);
    platform::QueueMessageBoxAnswer(IDYES);
    platform::InstanceLock second;
    const std::string reportBefore = m_env.Report();
    int endedCopy = 0;
    EXPECT_EQ(SettleSingleInstance(second, false, endedCopy), InstanceOutcome::kGoOn);
    EXPECT_TRUE(second.Held());
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the first copy was asked to end";
    EXPECT_EQ(endedCopy, first);
    EXPECT_EQ(m_env.Report(), reportBefore) << "no report is written before the old copy is gone";
    EXPECT_EQ(m_env.Dir().ReadHostFile("first_report.txt"),
              "Ended by another copy of the game (pid " + std::to_string(getpid()) + ")\r\n");
}

TEST_F(RuntimeDir, AHeadlessRunAsksNothingAndLeavesTheRunningCopyAlone) {
    pid_t first = StartRunningCopy();
    ASSERT_GT(first, 0);
    platform::InstanceLock second;
    int endedCopy = -1;
    EXPECT_EQ(SettleSingleInstance(second, true, endedCopy), InstanceOutcome::kGoOn);
    EXPECT_EQ(endedCopy, 0);
    EXPECT_FALSE(second.Held()) << "the lock stays with the running copy";
    EXPECT_TRUE(platform::RecordedMessageBoxes().empty());
    int status = 0;
    EXPECT_EQ(waitpid(first, &status, WNOHANG), 0) << "the running copy still runs";
    kill(first, SIGKILL);
    waitpid(first, &status, 0);
    EXPECT_EQ(m_env.Dir().ReadHostFile("first_report.txt"), "");
}
