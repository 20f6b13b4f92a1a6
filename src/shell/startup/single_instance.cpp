#include "shell/startup/single_instance.h"

#include "foundation/report.h"
#include "platform/dialogs/message_box.h"

const char* const kInstanceName = "ゲーム";

InstanceOutcome SettleSingleInstance(platform::InstanceLock& lock, bool headless, int& endedCopy) {
    endedCopy = 0;
    if (headless) return InstanceOutcome::kGoOn;
    auto result = lock.Acquire(kInstanceName);
    if (result != platform::InstanceLockResult::AlreadyExists) return InstanceOutcome::kGoOn;
    // No is the default: a question nobody sees must not end a game in play.
    int answer = MessageBoxA(nullptr,
                             "既に起動しています。\n実行中のプログラムを閉じて再起動しますか？\n\nWould you like to "
                             "restart the game?",
                             "二重起動", MB_YESNO | MB_DEFBUTTON2);
    if (answer != IDYES) {
        return platform::LastMessageBoxUnanswered() ? InstanceOutcome::kUnasked : InstanceOutcome::kDeclined;
    }
    int pid = lock.HolderPid();
    // Nothing to stop: this copy goes on beside whatever holds the lock.
    if (!platform::ProcessExists(pid)) return InstanceOutcome::kGoOn;
    if (!platform::TerminateProcessById(pid, 500)) {
        MessageBoxA(nullptr, "プログラムの終了に失敗しました。", "二重起動", MB_OK);
        return InstanceOutcome::kNotEnded;
    }
    // The stopped copy's lock went with it; this copy holds it from now on
    // so a third copy finds it too.
    lock.Acquire(kInstanceName);
    endedCopy = pid;
    return InstanceOutcome::kGoOn;
}

void NoteEndByAnotherCopy() {
    if (ReportPathValue().empty()) return;
    platform::NoteEndRequests(ReportPathValue(), "Ended by another copy of the game", "Ended by process");
}
