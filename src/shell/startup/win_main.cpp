#include "shell/startup/win_main.h"

#include "foundation/abort.h"
#include "foundation/paths.h"
#include "foundation/report.h"
#include "foundation/system_report.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/dialogs/message_box.h"
#include "platform/files/files.h"
#include "platform/frame_size.h"
#include "platform/host_log.h"
#include "platform/process/end_signals.h"
#include "platform/text/glyphs.h"
#include "platform/text/text.h"
#include "platform/threads/clock.h"
#include "platform/windows/main_window_post.h"
#include "platform/windows/window.h"
#include "shell/app_state.h"
#include "shell/dialogs/message_box_dialog.h"
#include "shell/end_session.h"
#include "shell/loop/game_loop.h"
#include "shell/main_window.h"
#include "shell/startup/command_line.h"
#include "shell/startup/editor_notice.h"
#include "shell/startup/project_data_startup.h"
#include "shell/startup/single_instance.h"
#include "shell/startup/startup.h"
#include "shell/worker_threads.h"

namespace {
constexpr DWORD kMainWindowStyle = 0x80CB0000u;

// What WinMain handed the platform layer goes back before it returns.
void EndHostHooks() {
    platform::SetMainWindowRouter(nullptr);
    platform::SetDisplayLostHandler(nullptr);
    platform::SetInWindowMessageBox(nullptr);
    platform::SetHostLogSink(nullptr);
}

// Without its run report the player could not tell of any later fault, so
// it does not start; the user learns the host's own reason on stderr and in
// a box.
int RefuseUnwritableGameFolder(const std::string& report) {
    const bool notAFile = platform::LastFileRefusal() == platform::FileRefusal::kNotRegular;
    const std::string reason =
        notAFile ? "a folder or other non-file stands in its place" : platform::LastFileRefusalReason();
    ErrorBox(std::string("ゲームフォルダに書き込めないため、起動できません！\n") + ShownPath(report) +
             (notAFile ? " はファイルではありません。" : " を作成できません。\n(" + reason + ")"));
    // The line comes after the box is answered, as every failed start's.
    platform::HostWarn("player: cannot create the run report " + platform::HostPath(report) + ": " + reason);
    EndHostHooks();
    return kStartFailed;
}
}  // namespace

void InstallMainWindowRouting(HWND window) {
    MainWindowHandle.store(window);
    platform::SetMainWindowRouter([](const platform::PostedMessage& m) {
        HWND h = MainWindowHandle.load();
        return h != nullptr && PostMessageA(h, m.msg, m.wParam, m.lParam) != FALSE;
    });
}

int RunMessageLoop() {
    for (;;) {
        MSG m;
        // Messages are taken one after another as they come: the game thread
        // waits in its sends (music, sounds, requests) until they are taken.
        if (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) return static_cast<int>(m.wParam);
            TranslateMessage(&m);
            DispatchMessageA(&m);
            continue;
        }
        // Between messages: an inactive game waits for the next one; an
        // active one looks again within a millisecond, or as soon as one
        // comes.
        if (AppActive.load() == 0) WaitMessage();
        else MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
}

int WinMain(const std::string& commandLine, int showCommand) {
    // The fonts are made late in start-up; the host's font configuration
    // is read meanwhile.
    platform::StartFontMatchingEarly();
    SetDebugLog(0, "EC_Game.txt");
    // Boxes show in the game window once it exists, before it in a window
    // of their own: also the box of a game folder that refuses the run
    // report. A lost display still lets the workers finish what they write.
    platform::SetInWindowMessageBox(ShowMessageBoxOver);
    platform::SetDisplayLostHandler(EndWithoutDisplay);
    // A folder that holds no game is left as it was, without a run report.
    if (!FolderHoldsGame()) {
        TellFolderHoldsNoGame();
        platform::HostWarn(std::string("player: cannot start: ") + kNoGameReason);
        EndHostHooks();
        return kStartFailed;
    }
    std::string report = "Report_Game.txt";
    MakeAbsolutePath(report);
    // The report in the folder may be a running copy's, which is what its
    // user sends when that game goes wrong: it is emptied only once this
    // start is sure to play, and a folder that refuses it refuses the start
    // before the running copy is ended for it.
    if (!ReportCanBeCreated(report)) return RefuseUnwritableGameFolder(report);

    platform::InstanceLock lock;
    int endedCopy = 0;
    switch (SettleSingleInstance(lock, !platform::WindowBackendInstalled(), endedCopy)) {
        case InstanceOutcome::kGoOn: break;
        case InstanceOutcome::kDeclined:
            // The user's own choice: the running copy plays on.
            EndHostHooks();
            return 0;
        case InstanceOutcome::kUnasked:
            // The unshown question's line on stderr says what was asked and
            // why nobody saw it.
            EndHostHooks();
            return kStartFailed;
        case InstanceOutcome::kNotEnded:
            platform::HostWarn("player: cannot start: the running copy of the game could not be ended");
            EndHostHooks();
            return kStartFailed;
    }
    // Ended from outside before it wrote anything: the folder stays as it
    // was.
    if (EndSessionRequested()) {
        EndHostHooks();
        return 0;
    }
    if (!CreateReport(report)) return RefuseUnwritableGameFolder(report);
    // Platform lines (forced thread stops) belong in the run report.
    platform::SetHostLogSink([](const std::string& line) { LogLine(platform::Utf8ToCp932(line)); });
    LogPrintf("App : ver %s", kPlayerVersion);
    SystemReport();
    if (endedCopy != 0) LogPrintf("Ended the running copy of the game (pid %d)", endedCopy);
    TestPlay = showCommand == SW_SHOW ? 1 : 0;
    NoteEndByAnotherCopy();

    MainWindow.SetLayout(platform::kFrameWidth, platform::kFrameHeight, 100, 100, platform::kFrameWidth,
                         platform::kFrameHeight, kMainWindowStyle);
    HWND window = CreateMainWindow("", 100, 100, MainWindow.m_nOuterWidth, MainWindow.m_nOuterHeight, MainWindowProc);
    if (!window) {
        ErrorBox("ウインドウが生成出来ません！");
        EndHostHooks();
        return kStartFailed;
    }
    MainWindow.m_hWnd = window;
    // The host keeps no styles of its own; the window's style is what the
    // layout asked for, so that later style reads find it.
    SetWindowLongA(window, GWL_STYLE, kMainWindowStyle);
    MainWindow.CenterOnDesktop();
    if (TestPlay == 1) NotifyEditorStarted();
    InstallMainWindowRouting(window);

    if (!InitGame(commandLine, showCommand)) {
        // Cancel in a question of the start is the user's choice, no failure.
        const bool cancelled = StartupCancelled();
        if (!cancelled) platform::HostWarn(StartupStopLine());
        ExitGame();
        // The window goes with what was drawn in it, while its display is
        // still there: nothing of the start is left for the process's end.
        DestroyWindow(window);
        if (TestPlay == 1) NotifyEditor(0);
        EndHostHooks();
        return cancelled ? 0 : kStartFailed;
    }
    GameStarted.store(1);
    thGame.Start(GameLoopProc, nullptr);
    thGame.Handshake();
    // An end asked for while the game was starting.
    if (EndSessionRequested()) PostMessageA(window, WM_ENDSESSION, 1, 0);

    int code = RunMessageLoop();
    ExitGame();
    // The fatal close ends the game like any other close; the user must
    // still learn that it failed, and why.
    if (AbortFlag.load() != 0) {
        platform::HostWarn("player: ended by a fatal error: " + FatalCloseReason() +
                           " (the run report Report_Game.txt tells more)");
        code = kEndedByFatalError;
    }
    EndHostHooks();
    return code;
}
