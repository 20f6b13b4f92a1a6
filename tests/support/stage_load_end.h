#pragma once
// The game's end met by a stage load at a known point: at the loader's first
// stop check the end is requested, and the loader goes on only once the end
// has reached it, so the load is stopped however fast it would have run.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "foundation/abort.h"
#include "foundation/game_end.h"
#include "gamedata/stage_file/stage_load_runner.h"
#include "platform/dialogs/message_box.h"
#include "platform/threads/threads.h"
#include "support/eventually.h"

class EndDuringStageLoad {
public:
    enum class How {
        // The quit reaches the thread that waits for the load, as when the
        // close ends the game thread in the middle of a load.
        QuitToWaiter,
        // The close asks the loader thread itself to end.
        QuitToLoader,
        // The close stops the loader by force.
        Forced,
        // The close is agreed (the game's end under way) and nothing is
        // posted: the loader must see the end itself.
        Begun,
        // `request` runs on the loader thread; what it starts must end in
        // one of the above.
        Request,
    };

    // The thread that makes it is the one that waits for the load.
    explicit EndDuringStageLoad(How how, void (*request)() = nullptr) {
        s_how = how;
        s_request = request;
        s_waiter = GetCurrentThreadId();
        s_met = false;
        // A thread without a queue takes no posted quit.
        if (how == How::QuitToWaiter) QuitQueued();
        SetStageLoaderGateHook(AtGate);
    }
    ~EndDuringStageLoad() {
        SetStageLoaderGateHook(nullptr);
        // A loader stopped by force unwinds before the next test loads.
        platform::WaitForStoppedThreads(120000);
        ForgetGameEnd();
        ForgetStageLoadStop();
        MSG m;
        while (PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
    }
    EndDuringStageLoad(const EndDuringStageLoad&) = delete;
    EndDuringStageLoad& operator=(const EndDuringStageLoad&) = delete;

    // Whether a load has reached its first stop check.
    bool Met() const { return s_met.load(); }

private:
    static bool QuitQueued() {
        MSG m;
        return PeekMessageA(&m, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE) != FALSE;
    }
    static void AtGate() {
        if (s_met.exchange(true)) return;
        switch (s_how) {
            case How::QuitToWaiter: PostThreadMessageA(s_waiter.load(), WM_QUIT, 7, 0); break;
            case How::QuitToLoader: PostQuitMessage(0); break;
            case How::Forced:
                // The starter keeps the handle once the thread already runs.
                Eventually([] { return thLoader.Handle() != nullptr; });
                TerminateThread(thLoader.Handle(), 0);
                return;
            // The stop check that follows this hook reads it.
            case How::Begun: BeginGameEnd(std::string()); return;
            case How::Request: s_request.load()(); break;
        }
        Eventually([] { return StageLoadStopped() || QuitQueued(); });
    }

    static inline std::atomic<How> s_how{How::QuitToWaiter};
    static inline std::atomic<void (*)()> s_request{nullptr};
    static inline std::atomic<DWORD> s_waiter{0};
    static inline std::atomic<bool> s_met{false};
};

// How many times the run report's lines say text (a load or a set-up
// that starts names itself in one).
inline int TimesSaid(const std::string& lines, const std::string& text) {
    int n = 0;
    for (std::size_t at = lines.find(text); at != std::string::npos; at = lines.find(text, at + 1)) ++n;
    return n;
}

// What an end that stopped a load leaves behind: no box, no fatal close,
// and no line of the run report (those written meanwhile) that refuses a
// file.
inline ::testing::AssertionResult NothingBlamesTheFile(const std::string& reportLines) {
    const auto boxes = platform::RecordedMessageBoxes();
    if (!boxes.empty()) return ::testing::AssertionFailure() << "a box: " << boxes[0].text;
    if (AbortFlag.load() != 0) return ::testing::AssertionFailure() << "a fatal close: " << FatalCloseReason();
    if (reportLines.find("読み込みを中止しました") != std::string::npos) {
        return ::testing::AssertionFailure() << "a refusal in the run report:\n" << reportLines;
    }
    return ::testing::AssertionSuccess();
}
