/*
 * Tests the stage scene's life check and kill rules, each case on a fresh OutcomeStage whose hero
 * and characters a, b, c start with 5 life. CheckLives sweeps the hero and the character list,
 * KillCharaAndEnd kills one character and reports what followed, and KillAfterContact and
 * KillAfterFlow return a KillOutcome for a kill. Each case sets SystemData.m_bKeepDeadCharas or a
 * pending end request first. It then reads the letters left in CharaList, the recorded sounds and
 * whether the scene reached its result state. SavedGlobals puts back the switches a test changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outcome_fixture.h"
#include "support/saved_globals.h"

namespace {

using LifeCheck = OutcomeTest;
using KillRules = OutcomeTest;

// Counts the members of every group in m_vecForce, so a test can see that an erased character also
// left its group.
int GroupSize(OutcomeStage& o) {
    int n = 0;
    for (const auto& group : o.stage.State().m_vecForce) n += static_cast<int>(group.size());
    return n;
}

}  // namespace

TEST_F(LifeCheck, RemovesDefeatedCharactersAtOnceOrKeepsThemForTheirDeath) {
    SavedGlobals kept(SystemData);
    struct Case {
        const char* name;
        int keepDead;
        std::string remaining;
        std::vector<int> sounds;
    };
    const Case cases[] = {
        {"not kept: gone in the same sub-step", 0, "c", {}},
        {"kept: stays dead, with sound 9", 1, "ac", {9}},
    };
    // a has no life and b is vanishing. Without the keep switch both go at once, leaving "c". With
    // it, a stays in the list as dead with sound 9, while the vanished b is still erased, leaving
    // "ac".
    for (const Case& c : cases) {
        OutcomeStage o;
        SystemData.m_bKeepDeadCharas = c.keepDead;
        o.Chara('a').m_nLife = 0;
        o.Chara('b').m_bVanish = 1;
        const int grouped = GroupSize(o);
        EXPECT_EQ(o.scene.CheckLives(), 0) << c.name;
        EXPECT_EQ(o.Remaining(), c.remaining) << c.name;
        EXPECT_EQ(o.stage.Sounds(), c.sounds) << c.name;
        // Worked: not kept erases two characters, so the group total drops by 3 - 1 = 2; kept
        // erases only b, a drop of 3 - 2 = 1.
        EXPECT_EQ(GroupSize(o), grouped - (3 - static_cast<int>(c.remaining.size())))
            << c.name << ": an erased character leaves its group";
        EXPECT_FALSE(o.InResult());
        // Only a kept dead character can be checked twice: the second sweep must neither replay
        // sound 9 nor erase it.
        if (!c.keepDead) continue;
        EXPECT_EQ(o.Chara('a').m_bDead, 1);
        EXPECT_EQ(o.scene.CheckLives(), 0);
        EXPECT_EQ(o.stage.Sounds(), c.sounds) << "a kept dead character is not killed again";
        EXPECT_EQ(o.Remaining(), "ac");
    }
}

// A hero with no life makes CheckLives return 1 with sound 8 before any character is examined, so
// a, also without life, is still listed.
TEST_F(LifeCheck, AHeroWithoutLifeMissesAndStopsTheFrame) {
    OutcomeStage o;
    o.stage.Hero().m_nLife = 0;
    o.Chara('a').m_nLife = 0;
    EXPECT_EQ(o.scene.CheckLives(), 1);
    EXPECT_EQ(o.stage.Hero().m_bDead, 1);
    EXPECT_EQ(o.stage.Sounds(), std::vector<int>{8});
    EXPECT_EQ(o.Remaining(), "abc") << "the characters wait for the next check";
    EXPECT_FALSE(o.InResult()) << "a plain miss is no result";
    EXPECT_EQ(o.scene.CheckLives(), 1);
    EXPECT_EQ(o.stage.Sounds(), std::vector<int>{8}) << "a dead hero does not die twice";
}

// Killing a while a clear is pending ends the stage. The sweep returns 1 at once with the tally's
// sound 14, so b, also without life, is never reached.
TEST_F(LifeCheck, AKillThatEndsTheStageStopsTheCheckWithTheResult) {
    SavedGlobals kept(SystemData);
    OutcomeStage o;
    SystemData.m_bKeepDeadCharas = 1;
    o.stage.State().m_nEndRequest = EndRequest::StageClear;
    o.Chara('a').m_nLife = 0;
    o.Chara('b').m_nLife = 0;
    EXPECT_EQ(o.scene.CheckLives(), 1);
    EXPECT_EQ(o.Remaining(), "bc") << "erased even though dead ones are kept; b is not reached";
    EXPECT_TRUE(o.InResult());
    EXPECT_EQ(o.stage.Sounds(), std::vector<int>{14}) << "the tally's sound";
}

// b is passed as the character the caller is walking, with a flag for the result. a is erased and
// the flag is set, while b is only marked dead and left in the list.
TEST_F(LifeCheck, TheWalkedCharacterIsLeftForTheWalkToErase) {
    OutcomeStage o;
    o.Chara('a').m_nLife = 0;
    o.Chara('b').m_nLife = 0;
    bool gone = false;
    EXPECT_EQ(o.scene.CheckLives(&o.Chara('b'), &gone), 0);
    EXPECT_TRUE(gone);
    EXPECT_EQ(o.Remaining(), "bc") << "a is erased; b, which the caller stands on, is not";
    EXPECT_EQ(o.Chara('b').m_bDead, 1);
}

// result is 0 when the character died or nothing happened, 1 when a pending clear ended the stage,
// and 2 when the character was of the hero's kind (m_nCharaKind 0) and the hero missed; a pending
// clear then adds the tally's sound 14 after 8.
TEST_F(KillRules, TheResultSaysWhetherTheCharacterDiedTheStageEndedOrTheHeroMissed) {
    struct Case {
        const char* name;
        int heroKind, dead, endRequest;
        int result;
        int dies, heroDies, showsResult;
        std::vector<int> sounds;
    };
    const Case cases[] = {
        {"dies", 0, 0, 0, 0, 1, 0, 0, {}},
        {"already dead: nothing", 0, 1, 0, 0, 1, 0, 0, {}},
        {"a pending clear ends the stage", 0, 0, EndRequest::StageClear, 1, 0, 0, 1, {14}},
        {"of the hero's kind: the hero misses", 1, 0, 0, 2, 0, 1, 0, {8}},
        {"hero's kind with a pending clear: tallied", 1, 0, EndRequest::StageClear, 2, 0, 0, 1, {8, 14}},
    };
    for (const Case& c : cases) {
        OutcomeStage o;
        cStageChara& a = o.Chara('a');
        if (c.heroKind) a.m_nCharaKind = 0;
        a.m_bDead = c.dead;
        o.stage.State().m_nEndRequest = c.endRequest;
        EXPECT_EQ(o.scene.KillCharaAndEnd(a, CharaList), c.result) << c.name;
        EXPECT_EQ(a.m_bDead, c.dies) << c.name;
        EXPECT_EQ(o.stage.Hero().m_bDead, c.heroDies) << c.name;
        EXPECT_EQ(o.InResult(), c.showsResult == 1) << c.name;
        EXPECT_EQ(o.stage.Sounds(), c.sounds) << c.name;
    }
}

// The first KillOutcome member is true when the character is to be erased (not kept, or the stage
// ended), the second when the stage ended. Contact always plays sound 9, while flow plays it only
// when the dead are kept, and an ending plays 14.
TEST_F(KillRules, TheWalkErasesAKilledCharacterAsTheProjectKeepsTheDead) {
    SavedGlobals kept(SystemData);
    struct Case {
        const char* name;
        bool contact;
        int keepDead, endRequest;
        cSceneStage::KillOutcome outcome;
        std::vector<int> sounds;
    };
    const Case cases[] = {
        {"flow, not kept", false, 0, 0, {true, false}, {}},
        {"flow, kept", false, 1, 0, {false, false}, {9}},
        {"flow, ends the stage", false, 1, EndRequest::StageClear, {true, true}, {14}},
        {"contact, not kept: gone in its sub-step", true, 0, 0, {true, false}, {9}},
        {"contact, kept", true, 1, 0, {false, false}, {9}},
        {"contact, ends the stage", true, 0, EndRequest::StageClear, {true, true}, {9, 14}},
    };
    for (const Case& c : cases) {
        OutcomeStage o;
        SystemData.m_bKeepDeadCharas = c.keepDead;
        o.stage.State().m_nEndRequest = c.endRequest;
        cStageChara& a = o.Chara('a');
        const cSceneStage::KillOutcome got = c.contact ? o.scene.KillAfterContact(a) : o.scene.KillAfterFlow(a);
        EXPECT_EQ(got, c.outcome) << c.name;
        EXPECT_EQ(o.stage.Sounds(), c.sounds) << c.name;
    }
}
