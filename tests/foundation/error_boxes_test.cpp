/*
 * Tests the error boxes. LogErrorBox returns 1 while the run report exists and 0 once it is
 * removed, and it shows its box both times. OutOfMemoryExit shows its box before setting the abort
 * flag, then posts WM_CLOSE to the main window. ErrorBox sends its text to the in-frame box only
 * while the full-screen check returns true.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/abort.h"
#include "foundation/report.h"
#include "platform/dialogs/message_box.h"
#include "platform/windows/main_window_post.h"
#include "support/test_env.h"

TEST(ErrorBoxes, LogErrorBoxShowsItsBoxEvenWithoutAReport) {
    TestEnv env;
    EXPECT_EQ(LogErrorBox("bad %d", 3), 1);
    std::filesystem::remove(env.Dir().HostPath() + "/Report_Game.txt");
    EXPECT_EQ(LogErrorBox("start-up failed"), 0);
    auto boxes = platform::RecordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "bad 3");
    EXPECT_EQ(boxes[1].text, "start-up failed");
    EXPECT_EQ(boxes[1].caption, "エラー");
    EXPECT_EQ(boxes[1].type, MB_OK);
}

TEST(ErrorBoxes, OutOfMemoryShowsTheBoxThenCloses) {
    TestEnv env;
    bool closedBeforeBox = true;
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRecord& r) {
        // Notes whether the abort flag was already set when the box appeared. The test expects
        // false, meaning the box comes before the close.
        closedBeforeBox = AbortFlag.load() != 0;
        EXPECT_EQ(r.text, "メモリが不足しています！");
        EXPECT_EQ(r.caption, "エラー");
        return IDOK;
    });
    OutOfMemoryExit();
    platform::SetMessageBoxHandler(nullptr);
    EXPECT_FALSE(closedBeforeBox);
    EXPECT_EQ(AbortFlag.load(), 1);
    auto posts = platform::RecordedMainWindowPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].msg, WM_CLOSE);
}

TEST(ErrorBoxes, FullScreenBoxesGoThroughTheInFrameBox) {
    TestEnv env;
    bool full = false;
    int inFrame = 0;
    // The first callback counts in-frame boxes and the second answers whether the game is full
    // screen. Clearing both afterwards restores plain boxes.
    SetInFrameMessageBox([&](const std::string&, const std::string&, UINT) { return ++inFrame; }, [&] { return full; });
    ErrorBox("windowed");
    full = true;
    ErrorBox("full screen");
    SetInFrameMessageBox(nullptr, nullptr);
    EXPECT_EQ(inFrame, 1);
    ASSERT_EQ(platform::RecordedMessageBoxes().size(), 1u);
    EXPECT_EQ(platform::RecordedMessageBoxes()[0].text, "windowed");
}
