/*
 * Tests the end-of-stage arithmetic. AddStageTotals adds the stage's score, time left, clear time,
 * life and SP to StoryData and grants extra lives. Each life is shown as one icon message while
 * the nested wait loop runs, and the fixture's hook records each wait's parameters and how many
 * messages the harness holds at that moment. EndStageTally is checked for where the stage's score
 * would rank, using a ranking kind set up by the RankingPlaces fixture. Every test keeps
 * StoryData, and SystemData where it changes it, through SavedGlobals.
 */
#include <gtest/gtest.h>

#include <vector>

#include "outcome_fixture.h"
#include "scenes/rankings/ranking_set.h"
#include "support/saved_globals.h"
#include "support/temp_dir.h"

namespace {

using StageTotals = OutcomeTest;
using ExtraLives = OutcomeTest;

// Kind 4, no key delay, no key, 30 frames.
const std::vector<int> kExtraLifeWait = {4, 0, 0, 30, 0};

}  // namespace

// Worked: score 1000 + 234 = 1234, clear time 6000 + 4321 = 10321, life 7 + 3 = 10, SP 8 + 4 = 12.
// The time left adds 120 to 50 only when the stage has a limit, so 170 with a limit and 50
// without.
TEST_F(StageTotals, TheStageJoinsTheTotalsAndTheTimeOnlyWithALimit) {
    SavedGlobals kept(StoryData);
    for (int noLimit : {0, 1}) {
        OutcomeStage o;
        StoryData = cStorySave();
        StoryData.m_nScore = 1000;
        StoryData.m_nStageScore = 234;
        StoryData.m_nTimeLeftTotal = 50;
        StoryData.m_nClearTimeTotal = 6000;
        StoryData.m_nHpTotal = 7;
        StoryData.m_nSpTotal = 8;
        o.stage.State().m_bNoTimeLimit = noLimit;
        o.stage.State().m_nTime = 120;
        o.stage.State().m_nClearTime = 4321;
        o.stage.Hero().m_nLife = 3;
        o.stage.Hero().m_nSP = 4;
        o.scene.AddStageTotals();
        const cStorySave& p = StoryData;
        EXPECT_EQ((std::vector<int>{p.m_nScore, p.m_nTimeLeftTotal, p.m_nClearTimeTotal, p.m_nHpTotal, p.m_nSpTotal}),
                  (std::vector<int>{1234, noLimit ? 50 : 170, 10321, 10, 12}))
            << "no limit: " << noLimit;
        EXPECT_TRUE(o.waits.empty()) << "extra lives are off";
    }
}

// 2147483000 + 999999 is past the int range, and the total is expected to stop at INT_MAX rather
// than wrap negative.
TEST_F(StageTotals, TotalsStopAtTheIntRangeInsteadOfWrapping) {
    SavedGlobals kept(StoryData);
    OutcomeStage o;
    StoryData.m_nScore = 2147483000;
    StoryData.m_nStageScore = 999999;
    o.scene.AddStageTotals();
    EXPECT_EQ(StoryData.m_nScore, 2147483647);
}

// One life per multiple of the step crossed from the old total to the new. 900 + 3200 = 4100
// crosses 1000, 2000, 3000 and 4000, so 3 lives become 7 over four waits. Lives stop at 99 (97
// takes only 2), and a step of 0, unlimited lives or the switch off gives none. Each life has its
// own wait with sound 15, one held message, and no message left afterwards.
TEST_F(ExtraLives, OnePerMultiplePassedShownOneAfterTheOther) {
    SavedGlobals kept(SystemData, StoryData);
    struct Case {
        const char* name;
        int on, step, lives, total, stage;
        int livesAfter, shown;
    };
    const Case cases[] = {
        {"one multiple", 1, 1000, 3, 900, 250, 4, 1},
        {"several multiples, one by one", 1, 1000, 3, 900, 3200, 7, 4},
        {"no multiple passed", 1, 1000, 3, 1100, 800, 3, 0},
        {"a loss takes no life away", 1, 1000, 3, 2500, -1200, 3, 0},
        {"lives stop at 99", 1, 1000, 97, 0, 5000, 99, 2},
        {"none at 99", 1, 1000, 99, 0, 5000, 99, 0},
        {"unlimited lives", 1, 1000, kInfiniteLives, 0, 5000, kInfiniteLives, 0},
        {"switched off", 0, 1000, 3, 0, 5000, 3, 0},
        {"a step of 0", 1, 0, 3, 0, 5000, 3, 0},
        {"a huge step shows only what fits", 1, 1, 0, 0, 999999, 99, 99},
    };
    for (const Case& c : cases) {
        OutcomeStage o;
        SystemData.m_bExtraLife = c.on;
        SystemData.m_nExtraLifeScore = c.step;
        StoryData.m_nLives = c.lives;
        StoryData.m_nScore = c.total;
        StoryData.m_nStageScore = c.stage;
        o.scene.AddStageTotals();
        EXPECT_EQ(StoryData.m_nLives, c.livesAfter) << c.name;
        EXPECT_EQ(o.waits, std::vector<std::vector<int>>(c.shown, kExtraLifeWait)) << c.name;
        EXPECT_EQ(o.stage.Sounds(), std::vector<int>(c.shown, 15)) << c.name;
        EXPECT_EQ(o.heldDuringWait, std::vector<std::size_t>(c.shown, 1)) << c.name << ": one icon at a time";
        EXPECT_TRUE(o.stage.HeldMessages().empty()) << c.name;
    }
}

// The single message is compared whole: the extra-life icon above and anchored to the hero, owned
// by its ID, lasting 30 frames and counting them while the stage is frozen.
TEST_F(ExtraLives, TheIconStandsAboveTheHeroForThirtyFrames) {
    SavedGlobals kept(SystemData, StoryData);
    OutcomeStage o;
    SystemData.m_bExtraLife = 1;
    SystemData.m_nExtraLifeScore = 100;
    StoryData.m_nStageScore = 100;
    o.scene.AddStageTotals();
    ASSERT_EQ(o.stage.Messages().size(), 1u);
    MessageRequest icon;
    icon.nKind = MessageKind::ExtraLifeIcon;
    icon.nPlace = MessagePlace::AboveHero;
    icon.bAnchored = 1;
    icon.nTimeKind = MessageTime::Frames;
    icon.nRemain = 30;
    icon.bCountFrozen = 1;
    icon.nOwnerId = o.stage.Hero().m_nId;
    EXPECT_EQ(o.stage.Messages()[0], icon);
}

// The hook sets m_bQuit during the first wait. 300 crosses three multiples of 100, but only the
// first life is given, so 2 lives become 3, while the full 300 still reaches the score.
TEST_F(ExtraLives, AQuitDuringTheDisplayShowsNoFurtherLife) {
    SavedGlobals kept(SystemData, StoryData);
    OutcomeStage o;
    SetNestedWaitLoop([&](cStageState& s) {
        o.waits.emplace_back(s.m_Wait.begin(), s.m_Wait.end());
        s.m_bQuit = 1;
    });
    SystemData.m_bExtraLife = 1;
    SystemData.m_nExtraLifeScore = 100;
    StoryData.m_nLives = 2;
    StoryData.m_nStageScore = 300;
    o.scene.AddStageTotals();
    EXPECT_EQ(o.waits.size(), 1u);
    EXPECT_EQ(StoryData.m_nLives, 3);
    EXPECT_EQ(StoryData.m_nScore, 300) << "the score is counted whole";
}

namespace {

// Enables ranking kind 0 over five genres with genre 1 off, and puts a score of 900 into table 0.
// TearDown clears the kind, the stage's per-genre switches and the ranking set before the base
// TearDown runs.
class RankingPlaces : public OutcomeTest {
protected:
    void SetUp() override {
        OutcomeTest::SetUp();
        cRankingSetting& kind = SystemData.RankingSettings[0];
        kind.m_bEnabled = 1;
        kind.m_vGenres.assign(5, 1);
        kind.m_vGenres[1] = 0;
        ResetRankingSet();
        RankingSet.m_vTables[0].Insert("top", 900);
    }
    void TearDown() override {
        SystemData.RankingSettings[0] = cRankingSetting();
        LoadedStage.m_vnRankingOn.assign(5, 0);
        ResetRankingSet();
        OutcomeTest::TearDown();
    }
    TempDir m_dir;
};

}  // namespace

TEST_F(RankingPlaces, FoundForTheLastStageOfARankedPlayOrADirectStart) {
    SavedGlobals kept(StoryData);
    struct Case {
        const char* name;
        int rankingsOn, directStart, testPlay;
        bool nextFileExists;
        std::vector<int> slots;
    };
    const std::vector<int> none(5, -1);
    // Expected slots: 1 in table 0, placing below the 900 entry; -1 for the genre switched off; 0
    // in the empty tables.
    const std::vector<int> ranked = {1, -1, 0, 0, 0};
    const Case cases[] = {
        {"last stage of a ranked play", 1, 0, 0, false, ranked},
        {"a further stage follows", 1, 0, 0, true, none},
        {"rankings off", 0, 0, 0, false, none},
        {"direct start: every stage end", 0, 1, 0, true, ranked},
        {"test play: never", 1, 1, 1, false, none},
    };
    // With m_nNextPart 2 the next part's file is this one and exists; 3 has no file, so the stage
    // is the last.
    m_dir.WriteHostFile("data/stg4/castle-2.stg4_000", "");
    for (const Case& c : cases) {
        OutcomeStage o;
        LoadedStage.m_vnRankingOn.assign(5, 1);
        Game.RankingsOn = c.rankingsOn;
        DirectStart = c.directStart;
        TestPlay = c.testPlay;
        StoryData = cStorySave();
        StoryData.m_strStage = "data\\stg4\\castle.";
        StoryData.m_bMultiPart = 1;
        StoryData.m_nNextPart = c.nextFileExists ? 2 : 3;
        StoryData.m_nStageScore = 500;
        o.stage.Hero().m_nSP = 2;
        // The stale done flag and slots of 7 show that EndStageTally resets both in every case,
        // ranked or not.
        o.scene.m_bRankDone = 1;
        o.scene.m_vecRankSlot.assign(5, 7);
        o.scene.EndStageTally();
        const cRankResult& r = o.scene;
        EXPECT_EQ(std::vector<int>(r.m_vecRankSlot.begin(), r.m_vecRankSlot.end()), c.slots) << c.name;
        EXPECT_EQ(r.m_bRankEligible, c.slots == ranked ? 1 : 0) << c.name;
        EXPECT_EQ(r.m_bRankDone, 0) << c.name;
        EXPECT_EQ(o.stage.Sounds(), std::vector<int>{14}) << c.name;
        // 500 is the stage score, 5 matches the hero's life from OutcomeStage and 2 its SP.
        if (c.slots == ranked) {
            EXPECT_EQ(std::vector<int>(r.m_vecRankScore.begin(), r.m_vecRankScore.end()),
                      (std::vector<int>{500, 0, 0, 5, 2}))
                << c.name;
        }
    }
}
