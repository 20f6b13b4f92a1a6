// The end of a run: what the process wrote through C streams reaches its
// file, the process ends with the code given, and the exit handlers run only
// in a build whose sanitizer checks the process as it ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/checked_build.h"
#include "platform/forked_child.h"
#include "platform/process/process.h"

namespace {

constexpr char kHandlerMark[] = "[exit handler]";

// A child writes text through stderr made fully buffered, then ends through
// EndProcess; an exit handler would leave its mark after the text.
Ended EndChildAfterBufferedText(const std::string& text, int code) {
    return InChild([&] {
        std::atexit(
            [] { [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, kHandlerMark, sizeof kHandlerMark - 1); });
        static char buffer[BUFSIZ];
        std::setvbuf(stderr, buffer, _IOFBF, sizeof buffer);
        std::fputs(text.c_str(), stderr);
        platform::EndProcess(code);
    });
}

TEST(EndProcess, WhatWasWrittenIsKeptAndTheCodeIsTheRuns) {
    const Ended ended = EndChildAfterBufferedText("the run's last line\n", 7);
    ASSERT_TRUE(WIFEXITED(ended.status));
    EXPECT_EQ(WEXITSTATUS(ended.status), 7);
    EXPECT_NE(ended.stderrText.find("the run's last line\n"), std::string::npos) << ended.stderrText;
}

TEST(EndProcess, ExitHandlersRunOnlyWhereASanitizerChecksTheEnd) {
    const Ended ended = EndChildAfterBufferedText("x", 0);
    ASSERT_TRUE(WIFEXITED(ended.status));
    EXPECT_EQ(ended.stderrText.find(kHandlerMark) != std::string::npos, platform::kCheckedAtEnd) << ended.stderrText;
}

}  // namespace
