/*
 * Tests the start-up sequence. RunStartupSteps runs named steps in order and stops at the first
 * that returns false or raises a fatal close, and StartupSteps gives the real table, whose order
 * and single steps are checked here. A fatal close raised while no router is set is kept as a
 * WM_CLOSE post and reaches the window once routing is installed. Data steps run in a fresh
 * TestEnv folder so their boxes and run report can be read back.
 */
#include "shell/startup/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "foundation/abort.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "gamedata/flows/arrangeable_params.h"
#include "platform/dialogs/message_box.h"
#include "platform/files/files.h"
#include "platform/windows/main_window_post.h"
#include "shell/input/key_state.h"
#include "shell/shell_fixture.h"
#include "shell/startup/project_data_startup.h"
#include "shell/startup/win_main.h"
#include "support/test_env.h"

TEST(Startup, AFatalCloseDuringAStepFailsStartUpAndTheCloseIsKeptForTheWindow) {
    // With the router cleared, posts are kept in the record, which is how the test sees the close
    // that FatalClose queues.
    platform::SetMainWindowRouter(nullptr);
    platform::ClearMainWindowPosts();
    // Cleared before and after, so no abort left by another test decides this run or leaks into
    // the next.
    AbortFlag.store(0);
    bool laterStepRan = false;
    std::vector<StartupStep> steps = {
        {"fine", [] { return true; }},
        {"fatal",
         [] {
             FatalClose("a test step's fault");
             return true;  // the step itself reports success
         }},
        {"later",
         [&] {
             laterStepRan = true;
             return true;
         }},
    };
    // The sequence must notice the close raised inside the step even though that step returns
    // true, so it fails and the third step never runs.
    EXPECT_FALSE(RunStartupSteps(steps));
    EXPECT_FALSE(laterStepRan);
    auto posts = platform::RecordedMainWindowPosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].msg, WM_CLOSE);
    AbortFlag.store(0);
    platform::ClearMainWindowPosts();
}

TEST(Startup, AFailedStepStopsTheSequence) {
    int ran = 0;
    std::vector<StartupStep> steps = {{"a", [&] { return ++ran, false; }}, {"b", [&] { return ++ran, true; }}};
    // The first step returns false, so the counter stops at 1 and the second step is never called.
    EXPECT_FALSE(RunStartupSteps(steps));
    EXPECT_EQ(ran, 1);
}

TEST_F(MainWindowTest, AFatalCloseRaisedBeforeTheWindowExistedReachesItOnceRouted) {
    platform::SetMainWindowRouter(nullptr);
    platform::ClearMainWindowPosts();
    Game.CurrentScene = kSceneOption;  // where a normal close would ask
    FatalClose("a test's fault");      // as a data load before the window would
    // Nothing routes posts yet, so the kept close has not reached the window.
    EXPECT_TRUE(IsWindow(m_hwnd));
    InstallMainWindowRouting(m_hwnd);
    Pump();
    EXPECT_FALSE(IsWindow(m_hwnd)) << "the kept WM_CLOSE closed the window";
    EXPECT_TRUE(platform::RecordedMessageBoxes().empty()) << "an error close asks nothing";
    platform::SetMainWindowRouter(nullptr);
    platform::ClearMainWindowPosts();
}

TEST(Startup, BuildsTheCommandParameterTableBeforeAnyDataFileIsRead) {
    const std::vector<StartupStep>& steps = StartupSteps();
    auto named = [&](const char* name) {
        return std::find_if(steps.begin(), steps.end(),
                            [&](const StartupStep& s) { return std::string(s.name) == name; });
    };
    const auto table = named("command parameter table");
    ASSERT_NE(table, steps.end());
    // Index in the table is run order, so the smaller index means the table is built before the
    // default data step reads any file.
    EXPECT_LT(table - steps.begin(), named("default data") - steps.begin());
    // Emptied first so that only this step can have filled it.
    CommandParamTable.clear();
    EXPECT_TRUE(table->run());
    ASSERT_EQ(CommandParamTable.Count(), 40);
    EXPECT_EQ(CommandParamTable[11].Count(), 32);
}

TEST(Startup, TheGameObjectStepSetsTheFrameValuesAndTheMenuRepeatOfEveryKeyState) {
    const std::vector<StartupStep>& steps = StartupSteps();
    const auto step = std::find_if(steps.begin(), steps.end(),
                                   [](const StartupStep& s) { return std::string(s.name) == "game object"; });
    ASSERT_NE(step, steps.end());
    // Start from values unlike the step's, so each check passes only if the step wrote it; two key
    // states show that every entry gets the repeat.
    Game.FrameRate = 30;
    Game.FadeLength = 0;
    KeyStates.resize(2);
    for (cKeyState& keys : KeyStates) keys.SetRepeat(1, 1);
    EXPECT_TRUE(step->run());
    EXPECT_EQ(Game.FrameRate, 60);
    EXPECT_EQ(Game.FadeLength, 10);
    for (const cKeyState& keys : KeyStates) {
        EXPECT_EQ(keys.m_nRepeatDelay, 18);
        EXPECT_EQ(keys.m_nRepeatInterval, 6);
    }
    KeyStates.resize(1);
}

// In an empty folder (no data, no default data) each of the first three
// data steps fails and says so in its own words, in a box: the first that
// the folder holds no game, naming it ("%s").
TEST(Startup, TheFirstDataStepsFailWithTheirOwnBoxes) {
    struct Case {
        const char* step;
        std::function<bool()> run;
        const char* box;
    };
    // Only the first format has %s, for the shown current folder; printf-style formatting ignores
    // the extra argument in the others.
    const Case cases[] = {
        {"default data", [] { return PrepareDataFolder(nullptr); },
         "ゲームが見つかりません！\n%s\nこのフォルダには「data」フォルダも「default」フォルダもありません。"},
        {"databases", LoadDatabases, "データベースの読み込みに失敗…"},
        {"system data", LoadSystemData, "data/System.dat の読み込みに失敗…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // A fresh TestEnv per case gives the empty folder and its own box record, so the last box
        // is this step's.
        TestEnv env;
        EXPECT_FALSE(c.run());
        const auto boxes = platform::RecordedMessageBoxes();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().text, StrPrintf(c.box, ShownPath(platform::GetCurrentDirectoryInternal()).c_str()));
    }
}

TEST(Startup, ADeclinedDefaultDataCopyIsReportedAsTheChoiceNotAsAFailure) {
    struct Case {
        const char* name;
        bool defaultFolder;
        int answer;
        const char* reportLine;
        std::size_t boxes;  // the question, then the failure's box
    };
    const Case cases[] = {
        {"declined", true, IDNO, "「data」フォルダを作成しないことが選ばれたため、終了します", 1},
        {"no default folder", false, 0, "ゲームが見つかりません！", 1},
    };
    for (const Case& c : cases) {
        TestEnv env;
        // A default folder holding System.dat is what makes PrepareDataFolder ask before making
        // the data folder; IDNO answers that question with no.
        if (c.defaultFolder) env.Dir().WriteHostFile("default/System.dat", "x");
        if (c.answer) platform::QueueMessageBoxAnswer(c.answer);
        EXPECT_FALSE(PrepareDataFolder(nullptr)) << c.name;
        EXPECT_NE(env.Report().find(c.reportLine), std::string::npos) << c.name << "\n" << env.Report();
        const auto boxes = platform::RecordedMessageBoxes();
        ASSERT_EQ(boxes.size(), c.boxes) << c.name;
        // When declined, the last box must not hold the no-game text; with no default folder, that
        // text must open it.
        EXPECT_EQ(boxes.back().text.find("ゲームが見つかりません！"), c.defaultFolder ? std::string::npos : 0u)
            << c.name;
        EXPECT_FALSE(env.Dir().HostFileExists("data")) << c.name;
    }
}
