/*
 * MainWindowTest gives each test a fresh main window, owned by the test thread and driven by the
 * game's MainWindowProc. SetUp resets the shared flags and game settings before the window is
 * made, and TearDown resets them again afterwards, so tests that send messages or start worker
 * threads all begin from the same state. Pump lets the test play the window thread by dispatching
 * its queue.
 */
#pragma once
// The test thread plays the window thread: it owns the main window with the
// game's procedure and pumps it.
#include <gtest/gtest.h>

#include "foundation/abort.h"
#include "foundation/game_end.h"
#include "platform/dialogs/message_box.h"
#include "platform/frame_size.h"
#include "platform/threads/clock.h"
#include "platform/threads/threads.h"
#include "platform/windows/main_window_post.h"
#include "platform/windows/window.h"
#include "shell/app_state.h"
#include "shell/loop/game.h"
#include "shell/main_window.h"
#include "shell/worker_threads.h"
#include "support/eventually.h"
#include "support/temp_dir.h"

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearMessageBoxes();
        platform::ClearMainWindowPosts();
        AbortFlag.store(0);
        ForgetGameEnd();
        AppActive.store(0);
        TestPlay = 0;
        DirectStart = 0;
        ScreenWindowed = 1;
        SystemIni.English = 0;
        Game.CurrentScene = Game.RequestedScene = Game.PreviousScene = 0;
        Game.FrameRate = 60;
        Game.FadeLength = 10;
        // The layout is set before CreateMainWindow, which opens the window at the frame size.
        MainWindow.SetLayout(platform::kFrameWidth, platform::kFrameHeight, 100, 100, platform::kFrameWidth,
                             platform::kFrameHeight, 0);
        m_hwnd = CreateMainWindow("t", 100, 100, platform::kFrameWidth, platform::kFrameHeight, MainWindowProc);
        ASSERT_NE(m_hwnd, nullptr);
        // Published so code that looks up the main window through MainWindowHandle reaches this
        // window.
        MainWindowHandle.store(m_hwnd);
    }
    void TearDown() override {
        // Worker threads are stopped first, then the window is destroyed, then the messages its
        // destruction queued are dispatched, and only then are the scenes deleted.
        for (cThread* t : {&thGame, &thPause, &thRanking, &thLoader}) t->Exit();
        if (IsWindow(m_hwnd)) DestroyWindow(m_hwnd);
        Drain();
        Game.DeleteScenes();
        Game.CurrentScene = 0;
        AbortFlag.store(0);
        ForgetGameEnd();
        AppActive.store(0);
        platform::ClearMessageBoxes();
    }
    // Dispatches what is queued; true when WM_QUIT was among it.
    bool Pump(int passes = 1) {
        bool quit = false;
        for (int i = 0; i < passes; ++i) {
            MSG m;
            while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
                if (m.message == WM_QUIT) quit = true;
                DispatchMessageA(&m);
            }
            if (passes > 1) Sleep(1);
        }
        return quit;
    }
    void Drain() { Pump(); }

    HWND m_hwnd = nullptr;
    // Holds the host files tests write with WriteHostFile.
    TempDir m_dir;
};
