#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialogs/end_request.h"
#include "platform/dialogs/message_box.h"
#include "platform/host_log.h"

namespace {

class UnshownMessageBox : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearMessageBoxes();
        platform::SetHostLogSink([this](const std::string& line) { m_report.push_back(line); });
    }
    void TearDown() override {
        platform::SetHostLogSink(nullptr);
        platform::ClearMessageBoxes();
    }
    std::vector<std::string> m_report;
};

}  // namespace

// A headless run has nobody to show a box to: what was asked and the answer
// taken go to its report, and nothing to stderr.
TEST_F(UnshownMessageBox, AHeadlessBoxGoesToTheReportOnly) {
    struct Case {
        UINT type;
        int queued;  // 0: none, the default answer
        const char* line;
    };
    const Case cases[] = {
        {MB_YESNO, 0, "message box not shown: [Restart] Running. / Restart it? -> Yes"},
        {MB_YESNO, IDNO, "message box not shown: [Restart] Running. / Restart it? -> No"},
        {MB_OK, 0, "message box not shown: [Restart] Running. / Restart it? -> OK"},
        // A question whose safe answer is no says so by its default button.
        {MB_YESNO | MB_DEFBUTTON2, 0, "message box not shown: [Restart] Running. / Restart it? -> No"},
        {MB_YESNO | MB_DEFBUTTON2, IDYES, "message box not shown: [Restart] Running. / Restart it? -> Yes"},
    };
    for (const Case& c : cases) {
        m_report.clear();
        if (c.queued) platform::QueueMessageBoxAnswer(c.queued);
        testing::internal::CaptureStderr();
        int answer = MessageBoxA(nullptr, "Running.\r\nRestart it?", "Restart", c.type);
        std::string err = testing::internal::GetCapturedStderr();
        const int byDefault = c.type == MB_YESNO ? IDYES : c.type == MB_OK ? IDOK : IDNO;
        EXPECT_EQ(answer, c.queued ? c.queued : byDefault);
        EXPECT_EQ(m_report, std::vector<std::string>{c.line});
        EXPECT_EQ(err, "");
        EXPECT_EQ(platform::LastMessageBoxUnanswered(), c.queued == 0) << "only a scripted answer is an answer";
    }
}

TEST_F(UnshownMessageBox, ABackendThatCannotShowTheBoxReportsItsFallbackAnswer) {
    platform::SetMessageBoxHandler(
        [](const platform::MessageBoxRecord& box) { return platform::ReportUnshownMessageBox(box, IDCANCEL); });
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "Save?", "Options", MB_OKCANCEL), IDCANCEL);
    std::string err = testing::internal::GetCapturedStderr();
    platform::SetMessageBoxHandler(nullptr);
    EXPECT_EQ(m_report, std::vector<std::string>{"message box not shown: [Options] Save? -> Cancel"});
    EXPECT_EQ(err, m_report.empty() ? "" : m_report[0] + "\n");
    EXPECT_TRUE(platform::LastMessageBoxUnanswered());
}

TEST_F(UnshownMessageBox, TheLineSaysWhyWhenTheBackendKnows) {
    platform::SetMessageBoxHandler([](const platform::MessageBoxRecord& box) {
        return platform::ReportUnshownMessageBox(box, IDNO, "no window could hold it");
    });
    testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBoxA(nullptr, "Again?", "Restart", MB_YESNO | MB_DEFBUTTON2), IDNO);
    std::string err = testing::internal::GetCapturedStderr();
    platform::SetMessageBoxHandler(nullptr);
    const std::string line = "message box not shown: [Restart] Again? -> No (no window could hold it)";
    EXPECT_EQ(m_report, std::vector<std::string>{line});
    EXPECT_EQ(err, line + "\n");
}

// While the program is being ended no box is shown, by any backend: it
// answers as its Escape would, an answer given (its own end was what the
// user asked for), and only a notice with OK alone is told of.
TEST_F(UnshownMessageBox, WhileTheProgramIsEndedABoxAnswersAsItsEscape) {
    struct Case {
        UINT type;
        int answer;
        const char* line;  // on stderr and in the report; none for a question
    };
    const Case cases[] = {
        {MB_YESNO | MB_DEFBUTTON2, IDNO, nullptr},
        {MB_YESNO, IDNO, nullptr},
        {MB_OKCANCEL, IDCANCEL, nullptr},
        {MB_OK | MB_ICONERROR, IDOK, "message box not shown: [Restart] Running. -> OK (the game is being ended)"},
    };
    int shown = 0;
    platform::SetMessageBoxHandler([&shown](const platform::MessageBoxRecord&) { return ++shown, IDYES; });
    platform::RequestEnd();
    for (const Case& c : cases) {
        m_report.clear();
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageBoxA(nullptr, "Running.", "Restart", c.type), c.answer);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(platform::LastMessageBoxUnanswered());
        EXPECT_EQ(m_report, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
        EXPECT_EQ(err, c.line ? std::string(c.line) + "\n" : "");
    }
    platform::ForgetEndRequest();
    platform::SetMessageBoxHandler(nullptr);
    EXPECT_EQ(shown, 0);
}
