#include "support/saved_globals.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "gamedata/global_data.h"

namespace {

// Writes two objects and stops at a failed ASSERT, as a test that fails
// half-way does.
void WriteThenStop() {
    SavedGlobals kept(StoryData, OptionData);
    StoryData.m_nLives = 77;
    OptionData.m_nVolume = 9;
    ASSERT_EQ(StoryData.m_nLives, 0) << "stops here on purpose";
    StoryData.m_nLives = 5;
}

}  // namespace

TEST(SavedGlobals, PutsBackWhatTheScopeFoundAlsoWhenAFailedAssertLeavesIt) {
    SavedGlobals kept(StoryData, OptionData);
    StoryData.m_nLives = 41;
    OptionData.m_nVolume = 2;
    EXPECT_FATAL_FAILURE(WriteThenStop(), "stops here on purpose");
    EXPECT_EQ(StoryData.m_nLives, 41) << "the value the scope found, not one written in it";
    EXPECT_EQ(OptionData.m_nVolume, 2);
}
