/*
 * Tests the run report, a file of CR LF lines in the test folder. Each log call appends and
 * returns 1. CreateReport empties the file, or keeps the old path when the folder is missing. Once
 * the report is deleted, writes return 0 and do not re-create it. ReportCanBeCreated only looks,
 * leaving any existing report's lines in place and making no file where there was none.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/abort.h"
#include "foundation/report.h"
#include "platform/dialogs/message_box.h"
#include "platform/windows/main_window_post.h"
#include "support/test_env.h"

TEST(RunReport, LinesAreAppendedWithCrLf) {
    TestEnv env;
    EXPECT_EQ(LogPrintf("App : ver %s", "920"), 1);
    EXPECT_EQ(LogPrintf("no placeholders"), 1);
    // No format is applied here, so the percent sign goes in as written.
    EXPECT_EQ(LogLine("100% kept"), 1);
    // The newline splits the text, and each part ends with its own CR LF.
    EXPECT_EQ(LogPrintfBoth("two\nlines"), 1);
    EXPECT_EQ(env.Report(), "App : ver 920\r\nno placeholders\r\n100% kept\r\ntwo\r\nlines\r\n");
}

TEST(RunReport, CreateEmptiesAndAFailedCreateKeepsThePath) {
    TestEnv env;
    LogPrintf("old line");
    ASSERT_EQ(CreateReport("Report_Game.txt"), 1);
    EXPECT_EQ(env.Report(), "");
    // Kept so the failed create below can be shown to leave the path unchanged.
    std::string before = ReportPathValue();
    EXPECT_EQ(CreateReport("no_such_folder\\Report_Game.txt"), 0);
    EXPECT_EQ(ReportPathValue(), before);
}

TEST(RunReport, DeletedReportDropsLinesQuietly) {
    TestEnv env;
    std::filesystem::remove(env.Dir().HostPath() + "/Report_Game.txt");
    EXPECT_EQ(LogPrintf("lost"), 0);
    EXPECT_EQ(LogPrintfBoth("lost"), 0);
    EXPECT_FALSE(env.Dir().HostFileExists("Report_Game.txt")) << "the report is never re-created";
}

// The look before a start settles whether it plays: a report there (a
// running copy's) keeps every line, none is left where there was none, and
// a folder that takes no file says so.
TEST(RunReport, TheLookBeforeTheStartChangesNothing) {
    TestEnv env;
    LogPrintf("the running copy's line");
    // The existing report must keep its line after the look.
    EXPECT_EQ(ReportCanBeCreated("Report_Game.txt"), 1);
    EXPECT_EQ(env.Report(), "the running copy's line\r\n");
    std::filesystem::remove(env.Dir().HostPath() + "/Report_Game.txt");
    EXPECT_EQ(ReportCanBeCreated("Report_Game.txt"), 1);
    EXPECT_FALSE(env.Dir().HostFileExists("Report_Game.txt")) << "a report made only to look was left";
    EXPECT_EQ(ReportCanBeCreated("no_such_folder\\Report_Game.txt"), 0);
}
