/*
 * Tests condition checks for flows. CheckCondition evaluates one cCond against a character by
 * reading a common, stage or character variable, a status or system value, a facing or presence
 * test, or a distance to another character. CheckCondList combines a list by mode, and
 * CheckFlowConditions applies a flow's list and its latch to a flow instance. Key conditions are
 * driven through the global KeyStates[0]: each Frame call writes the input words and advances
 * their run counts, and CheckKeyConds matches the flow's key steps against that history.
 */
#include "stage/flow/conditions.h"

#include <gtest/gtest.h>

#include <vector>

#include "gamedata/flows/cond.h"
#include "gamedata/global_data.h"
#include "gamedata/stage_file/stage_data.h"
#include "shell/input/key_state.h"
#include "stage/flow/flow_engine.h"
#include "support/saved_globals.h"
#include "support/stage/flow_builder.h"
#include "support/stage/stage_harness.h"

namespace {

// Comparison operators in the order the condition code stores them; values of 8 and above are
// tested as never holding.
enum Op : int { Eq = 0, Ne, Ge, Le, Gt, Lt, Divisible, NotDivisible };

// Builds a condition. For distance conditions the caller then sets the shape and the pixel reach
// separately.
cCond Cond(int kind, int owner, int leftKind, int status, int index, int value, int op) {
    cCond c;
    c.m_cKind = static_cast<std::int8_t>(kind);
    c.m_cOwner = static_cast<std::int8_t>(owner);
    c.m_cLeftKind = static_cast<std::int8_t>(leftKind);
    c.m_cStatus = static_cast<std::int8_t>(status);
    c.m_sIndex = static_cast<std::int16_t>(index);
    c.m_nValue = value;
    c.m_cOp = static_cast<std::int8_t>(op);
    return c;
}

TEST(Conditions, VariablesStatesAndPresence) {
    SavedGlobals kept(StoryData, LoadedStage);
    cCharaDef def;
    def.m_bTransparent = -1;  // stored as 255
    def.m_cScale = 2;
    StageOptions options;
    options.charas['a'] = def;
    StageHarness stage({"H.a.b", "#####"}, options);
    cStageChara& a = stage.Chara('a');
    cStageChara& b = stage.Chara('b');
    StoryData.m_vVar[7] = -14;
    stage.State().m_vecStageVar[2] = 5;
    a.m_vecVar[3] = 9;
    LoadedStage.m_nScrollKindY = 1;
    // Links b to a, so owner 2 conditions read b, while owner 3 names a slot with nothing in it.
    SetTarget(a, 1, &b, 0);
    b.m_nDirection = 1;
    // Marked dead so that the presence test on the target fails, although b is still on the stage.
    b.m_bDead = 1;

    struct Case {
        const char* what;
        cCond cond;
        bool want;
    };
    // -14 with Divisible 7 holds because the remainder is 0, and a divisor of 0 counts as always
    // divisible instead of being divided by. In the Status3 cases the op field acts as a negation
    // flag. A missing owner makes facing tests false either way, but it makes the not-exists test
    // true.
    const Case cases[] = {
        {"common ==", Cond(CondKind::CommonVar, 0, 0, 0, 7, -14, Eq), true},
        {"common: -14 divisible by 7", Cond(CondKind::CommonVar, 0, 0, 0, 7, 7, Divisible), true},
        {"common: divisible by 0 always", Cond(CondKind::CommonVar, 0, 0, 0, 7, 0, Divisible), true},
        {"common: not divisible by 0 never", Cond(CondKind::CommonVar, 0, 0, 0, 7, 0, NotDivisible), false},
        {"common: not divisible by 3", Cond(CondKind::CommonVar, 0, 0, 0, 7, 3, NotDivisible), true},
        {"common index outside the variables", Cond(CondKind::CommonVar, 0, 0, 0, 5000, 0, Eq), false},
        {"stage >=", Cond(CondKind::StageVar, 0, 0, 0, 2, 5, Ge), true},
        {"stage >", Cond(CondKind::StageVar, 0, 0, 0, 2, 5, Gt), false},
        {"stage <=", Cond(CondKind::StageVar, 0, 0, 0, 2, 4, Le), false},
        {"stage <", Cond(CondKind::StageVar, 0, 0, 0, 2, 6, Lt), true},
        {"stage !=", Cond(CondKind::StageVar, 0, 0, 0, 2, 6, Ne), true},
        {"character variable", Cond(CondKind::CharaVar, 0, 0, 0, 3, 9, Eq), true},
        {"character variable past its nine", Cond(CondKind::CharaVar, 0, 0, 0, 9, 0, Eq), false},
        {"operator 8 never holds", Cond(CondKind::StageVar, 0, 0, 0, 2, 5, 8), false},
        {"unknown kind", Cond(9, 0, 0, 0, 2, 5, Eq), false},
        {"transparent read unsigned", Cond(CondKind::Status2, 0, 1, 0, 255, 0, Eq), true},
        {"scale", Cond(CondKind::Status2, 0, 5, 0, 2, 0, Eq), true},
        {"a target's fixed facing", Cond(CondKind::Status2, 2, 2, 0, 1, 0, Eq), true},
        {"empty slot", Cond(CondKind::Status2, 3, 2, 0, 1, 0, Eq), false},
        {"vertical auto-scroll switch", Cond(CondKind::Status2, 5, 1, 0, 1, 0, Eq), true},
        {"system value kind 2", Cond(CondKind::Status2, 5, 2, 0, 0, 0, Eq), false},
        {"unknown switch", Cond(CondKind::Status2, 0, 9, 0, 0, 0, Eq), false},
        {"facing left", Cond(CondKind::Status3, 0, 0, 0, 0, 0, 0), true},
        {"target faces right", Cond(CondKind::Status3, 2, 0, 1, 0, 0, 0), true},
        {"target faces right, negated", Cond(CondKind::Status3, 2, 0, 1, 0, 0, 1), false},
        {"empty slot is false even negated", Cond(CondKind::Status3, 3, 0, 0, 0, 0, 1), false},
        {"self exists", Cond(CondKind::Status3, 0, 0, 4, 0, 0, 0), true},
        {"empty slot does not exist", Cond(CondKind::Status3, 3, 0, 4, 0, 0, 0), false},
        {"empty slot: not existing holds", Cond(CondKind::Status3, 3, 0, 4, 0, 0, 1), true},
        {"a dead target does not exist", Cond(CondKind::Status3, 2, 0, 4, 0, 0, 0), false},
        {"unknown test, negated", Cond(CondKind::Status3, 0, 0, 9, 0, 0, 1), true},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckCondition(c.cond, a), c.want) << c.what;
}

TEST(Conditions, ListsAndTheFlowLatch) {
    StageHarness stage({"a."});
    cStageChara& a = stage.Chara('a');
    const cCond yes = Cond(CondKind::StageVar, 0, 0, 0, 1, 0, Eq);
    const cCond no = Cond(CondKind::StageVar, 0, 0, 0, 1, 1, Eq);
    // An empty list holds under All and fails under Any. The unknown mode 2 fails even when every
    // condition holds.
    EXPECT_TRUE(CheckCondList({}, CondListMode::All, a));
    EXPECT_FALSE(CheckCondList({}, CondListMode::Any, a));
    EXPECT_FALSE(CheckCondList({yes}, 2, a));
    // yes holds because stage variable 1 starts at 0; no asks for 1.
    EXPECT_FALSE(CheckCondList({yes, no}, CondListMode::All, a));
    EXPECT_TRUE(CheckCondList({no, yes}, CondListMode::Any, a));

    cFlow flow;
    flow.m_cCondMode = 1;  // an empty list holds in any mode
    cFlowInst inst;
    inst.m_lpFlow = &flow;
    EXPECT_TRUE(CheckFlowConditions(inst, a));
    flow.m_vCond = {yes};
    flow.m_bCondLatch = 1;
    EXPECT_TRUE(CheckFlowConditions(inst, a));
    // A pass with the flow's latch on is recorded on the instance.
    EXPECT_EQ(inst.m_bCondLatched, 1);
    stage.State().m_vecStageVar[1] = 3;
    // Stage variable 1 is now 3, so yes fails, but the latched instance still passes.
    EXPECT_TRUE(CheckFlowConditions(inst, a)) << "latched";
    flow.m_bCondLatch = 0;
    // With the flow's latch off, the latch stored on the instance is ignored and the list is
    // checked afresh.
    EXPECT_FALSE(CheckFlowConditions(inst, a));
}

TEST(Conditions, DistanceShapes) {
    // The hero stands 3 blocks to the right of a.
    StageHarness stage({".......", ".a..H..", "#######"}, {.hitCheckLevel = 1});
    cStageChara& a = stage.Chara('a');
    cPlayer& hero = stage.Hero();
    struct Case {
        const char* what;
        int shape, hbl, px, op, facing;
        bool want;
    };
    // Reach is given in half blocks (hbl) plus pixels. The hero sits 3 blocks away, so 6 half
    // blocks just reaches it and 3 does not. Operator 0 asks for inside, 1 for outside, and 2
    // never holds.
    const Case cases[] = {
        {"beside, 3 blocks away, reach 6 hbl", 0, 6, 0, 0, 0, true},
        {"beside, reach 3 hbl", 0, 3, 0, 0, 0, false},
        {"beside, reach 3 hbl and 32 px", 0, 3, 32, 0, 0, true},
        {"beside, outside", 0, 3, 0, 1, 0, true},
        {"front facing right", 1, 6, 0, 0, 1, true},
        {"front facing left", 1, 6, 0, 0, 0, false},
        {"back facing left", 2, 6, 0, 0, 0, true},
        {"vertical, same row", 3, 0, 0, 0, 0, true},
        {"circle of 6 blocks", 6, 12, 0, 0, 0, true},
        {"circle of 2.5 blocks", 6, 5, 0, 0, 0, false},
        {"operator 2 never holds", 0, 6, 0, 2, 0, false},
    };
    for (const Case& c : cases) {
        cCond cond = Cond(CondKind::Distance, 0, 0, 0, c.px, c.hbl, c.op);
        // The pixel reach goes into both the left index and the right index.
        cond.m_sRightIndex = static_cast<std::int16_t>(c.px);
        // The shape is carried in the direction field.
        cond.m_cDirection = static_cast<std::int8_t>(c.shape);
        // Front and back depend on a's facing: 1 faces right toward the hero, while 0 turns the
        // hero to a's back.
        a.m_nDirection = c.facing;
        EXPECT_EQ(CheckCondition(cond, a), c.want) << c.what;
    }
    // Owner 3 names the empty slot, so even a reach of 100 half blocks fails.
    cCond toTarget = Cond(CondKind::Distance, 3, 0, 0, 0, 100, 0);
    EXPECT_FALSE(CheckCondition(toTarget, a)) << "an empty target slot is never near";
    cCond self = Cond(CondKind::Distance, 0, 0, 0, 0, 0, 0);
    self.m_cDirection = 6;
    EXPECT_TRUE(CheckCondition(self, hero)) << "the hero measures to itself";
}

// A key sequence of steps, each a key entry held (1) or released (2) for a
// number of frames.
struct KeyStep {
    // entry indexes cKeyCond's key state vector. min and max bound, in frames, how long that state
    // must have lasted.
    int entry, want, min, max;
};

cFlow KeyFlow(std::vector<KeyStep> steps, int allowance, int hold) {
    // One flow with a single command; only its key steps matter here.
    cFlow flow = MakeFlow(26, {{"k", 1, 0}});
    // Frames of slack allowed between the end of one step and the start of the next.
    flow.m_cKeyWindow = static_cast<std::int8_t>(allowance);
    flow.m_bKeyHold = static_cast<std::int8_t>(hold);
    for (const KeyStep& s : steps) {
        cKeyCond key;
        key.m_vKeyState.assign(kKeyCondKeys, 0);
        key.m_vKeyState[s.entry] = static_cast<std::int8_t>(s.want);
        key.m_sMinFrames = static_cast<std::int16_t>(s.min);
        key.m_sMaxFrames = static_cast<std::int16_t>(s.max);
        flow.m_vKeyCond.push_back(key);
    }
    return flow;
}

class KeyConditions : public ::testing::Test {
protected:
    // KeyStates[0] is global, so it is reset on both construction and destruction to keep runs
    // from one test out of the next.
    KeyConditions() : stage({"a."}) { KeyStates[0] = cKeyState(); }
    ~KeyConditions() override { KeyStates[0] = cKeyState(); }
    // One frame of input: the direction and button words.
    void Frame(std::uint16_t direction, std::uint16_t buttons) {
        KeyStates[0].m_wDirection = direction;
        KeyStates[0].m_wButtons = buttons;
        // Advances the run counters by one frame; without this call the new words would not count
        // as a frame.
        KeyStates[0].UpdateRuns();
    }
    bool Test(cFlow flow) {
        cStageChara& a = stage.Chara('a');
        a.m_Def.m_vFlow = cVector<cFlow>{flow};
        // Rebuilds the flow instance on each call, so no press-mode memory carries between calls.
        a.AddFlows(a.m_Def.m_vFlow, 0, -1);
        return a.CheckKeyConds(a.m_vecFlowInst[0]);
    }
    StageHarness stage;
};

// Key-state entry indexes: 11 is button 1, 1 is left, 2 is right, and 0 is no direction.
constexpr int kButton1 = 11, kLeftKey = 1, kRightKey = 2, kNoDir = 0;

TEST_F(KeyConditions, AHoldTimeWindow) {
    const cFlow flow = KeyFlow({{kButton1, 1, 1, 5}}, 0, 1);
    std::vector<bool> seen;
    // One idle frame so that the first held frame starts a fresh run.
    Frame(0, 0);
    for (int frame = 0; frame < 7; ++frame) {
        Frame(0, 1);
        seen.push_back(Test(flow));
    }
    // Holding for 1 to 5 frames fits min 1 and max 5; frames 6 and 7 run past the max.
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true, true, true, false, false}));
}

TEST_F(KeyConditions, PressModeMatchesOnceUntilItFailed) {
    cFlow flow = KeyFlow({{kButton1, 1, 1, 100}}, 0, 0);
    cStageChara& a = stage.Chara('a');
    // Builds the instance once and reuses it, because press mode keeps its state on the instance.
    a.m_Def.m_vFlow = cVector<cFlow>{flow};
    a.AddFlows(a.m_Def.m_vFlow, 0, -1);
    cFlowInst& inst = a.m_vecFlowInst[0];
    std::vector<bool> seen;
    for (std::uint16_t b : {0, 1, 1, 1, 0, 1}) {
        Frame(0, b);
        seen.push_back(a.CheckKeyConds(inst));
    }
    // Frame 2 matches on the new press. Frames 3 and 4 still hold the button, but the instance has
    // already matched. After the release on frame 5, frame 6 is a fresh press and matches again.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false, false, true}));
}

TEST_F(KeyConditions, TwoStepsMeetExactlyWithoutAllowance) {
    // Left released (no direction) then right: with allowance 0 the first
    // step must end exactly where the second begins.
    const cFlow exact = KeyFlow({{kLeftKey, 1, 1, 10}, {kRightKey, 1, 1, 10}}, 0, 0);
    // Direction word 1 is left and 2 is right: two frames of left, then one of right.
    Frame(1, 0);
    Frame(1, 0);
    Frame(2, 0);
    EXPECT_TRUE(Test(exact));
    // Fresh history for the order with a gap.
    KeyStates[0] = cKeyState();
    Frame(1, 0);
    Frame(0, 0);
    Frame(2, 0);
    EXPECT_FALSE(Test(exact)) << "a frame of no direction between them";
    const cFlow loose = KeyFlow({{kLeftKey, 1, 1, 10}, {kRightKey, 1, 1, 10}}, 2, 0);
    // loose and gap check the same left, none, right history.
    EXPECT_TRUE(Test(loose)) << "within an allowance of 2 frames";
    const cFlow gap = KeyFlow({{kLeftKey, 1, 1, 10}, {kNoDir, 1, 1, 1}, {kRightKey, 1, 1, 10}}, 0, 0);
    // A one-frame step of no direction fills the gap, so an allowance of 0 still matches.
    EXPECT_TRUE(Test(gap));
}

}  // namespace
