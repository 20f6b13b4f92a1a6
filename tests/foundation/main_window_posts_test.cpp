/*
 * Tests messages posted to the main window and the reason given for a fatal close. A FatalClose
 * made before any router exists is held, then delivered ahead of later posts once
 * SetMainWindowRouter installs one. The reason test raises a fault four ways and follows each with
 * a second FatalClose. It expects the abort flag set and the reason to name only the first cause.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "foundation/abort.h"
#include "foundation/checked_containers.h"
#include "foundation/report.h"
#include "platform/dialogs/message_box.h"
#include "platform/windows/main_window_post.h"
#include "support/test_env.h"

TEST(MainWindowPosts, KeptUntilTheWindowExists) {
    TestEnv env;
    FatalClose("a test's fault");
    std::vector<platform::PostedMessage> delivered;
    platform::SetMainWindowRouter([&](const platform::PostedMessage& m) {
        delivered.push_back(m);
        return true;
    });
    platform::PostToMainWindow(WM_USER + 5, 3, 0);
    platform::SetMainWindowRouter(nullptr);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].msg, WM_CLOSE);
    EXPECT_EQ(delivered[1].msg, WM_USER + 5);
}

// The player's last line names what failed: the first fatal close's cause,
// in the user's own characters, not what followed from it.
TEST(MainWindowPosts, TheFirstFatalCloseOfARunNamesWhatFailed) {
    struct Case {
        const char* form;
        std::function<void()> raise;
        const char* named;
    };
    // The u8 literal is char8_t text in C++20, so it is cast to char to compare against the UTF-8
    // reason string.
    const Case cases[] = {
        {"a named fault", [] { FatalClose("the stage file a.stg4 could not be loaded"); },
         "the stage file a.stg4 could not be loaded"},
        {"a bad index",
         [] {
             cVector<int> v(3);
             // Index 5 into a three-element cVector. The expected reason carries the index and the
             // numbers the vector reports.
             v[5] = 1;
         },
         "an index out of range (err V[5] ( 3 , 4 ))"},
        {"a logged fault", [] { FatalLogF(nullptr, "%s の読み込みに失敗", "x.bmp"); },
         reinterpret_cast<const char*>(u8"x.bmp の読み込みに失敗")},
        {"memory", [] { OutOfMemoryExit(); }, "out of memory"},
    };
    for (const Case& c : cases) {
        TestEnv env;
        // Each fresh TestEnv must start with no reason recorded, or the first-cause check would
        // pass on a leftover.
        EXPECT_EQ(FatalCloseReason(), "") << c.form << ": no fatal close yet";
        c.raise();
        FatalClose("what followed from it");
        EXPECT_EQ(AbortFlag.load(), 1) << c.form;
        EXPECT_EQ(FatalCloseReason(), c.named) << c.form;
    }
}
