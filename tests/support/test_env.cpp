/*
 * Resets the process-wide globals when a test starts and again when it ends, and opens a fresh run
 * report in the test's temporary folder, which Report later reads back from disk.
 */
#include "support/test_env.h"

#include "foundation/abort.h"
#include "foundation/data_record.h"
#include "foundation/game_end.h"
#include "foundation/player_file.h"
#include "foundation/report.h"
#include "platform/dialogs/message_box.h"
#include "platform/windows/main_window_post.h"

namespace {
// Called from both the constructor and the destructor, so a test neither inherits nor leaves
// behind a close, an end, or recorded boxes and posts.
void ClearProcessState() {
    AbortFlag.store(0);
    ForgetGameEnd();
    DataVersion = kDataVersion;
    StripCRFlag = 1;
    NewerFileFlag = 0;
    platform::ClearMainWindowPosts();
    platform::ClearMessageBoxes();
    ForgetUnreadablePlayerFiles();
}
}  // namespace

TestEnv::TestEnv() {
    ClearProcessState();
    CreateReport(m_dir.HostPath() + "/Report_Game.txt");
}

TestEnv::~TestEnv() { ClearProcessState(); }

std::string TestEnv::Report() const { return m_dir.ReadHostFile("Report_Game.txt"); }
