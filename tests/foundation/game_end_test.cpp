#include "foundation/game_end.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/dialogs/end_request.h"
#include "support/test_env.h"

namespace {

// The end under way, begun by the close or asked for from outside: its line
// goes into the run report once, and from then on nothing starts.
class GameEnd : public ::testing::Test {
protected:
    void TearDown() override {
        ForgetGameEnd();
        platform::ForgetEndRequest();
    }
};

TEST_F(GameEnd, OnceUnderWayByTheCloseOrFromOutsideNothingStarts) {
    enum class How { None, Close, Outside };
    struct Case {
        const char* name;
        How how;
        const char* lines;  // the run report after a begin, a second begin and a start
    };
    const Case cases[] = {
        {"no end", How::None, ""},
        {"the close", How::Close, "the close\r\n"},
        // The request's own line is its maker's; the close that follows it
        // adds none.
        {"an end from outside", How::Outside, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv env;
        if (c.how == How::Close) { EXPECT_TRUE(BeginGameEnd("the close")); }
        if (c.how == How::Outside) platform::RequestEnd();
        EXPECT_EQ(GameEndUnderWay(), c.how != How::None);
        if (c.how != How::None) { EXPECT_FALSE(BeginGameEnd("the close again")) << "begun once"; }
        EXPECT_EQ(StartUnlessGameEnds("a load starts"), c.how == How::None);
        EXPECT_EQ(env.Report(), c.how == How::None ? std::string("a load starts\r\n") : std::string(c.lines));
        ForgetGameEnd();
        platform::ForgetEndRequest();
        EXPECT_FALSE(GameEndUnderWay()) << "forgotten";
    }
}

// The line of a request from outside goes in as it is, as every line of the
// end does.
TEST_F(GameEnd, AnEndLineIsWrittenAsItIs) {
    TestEnv env;
    LogGameEndLine("End requested from outside (100% SIGTERM)");
    EXPECT_TRUE(BeginGameEnd(std::string()));
    EXPECT_EQ(env.Report(), "End requested from outside (100% SIGTERM)\r\n") << "an empty line writes nothing";
}

}  // namespace
