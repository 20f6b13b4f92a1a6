/*
 * Runs ExecStatusOperation directly on a stage with the hero, 'a' and 'b', the last two with a
 * maximum life of 200, and checks the values it writes. Operation builds a status-operation
 * command from the fields the tests vary; OnVar aims it at stage variable 4, which Var reads back.
 * Cases cover arithmetic and its limits, system values, character statuses, operand sources,
 * positions handed to the warp runner and the command run by a flow. A last test runs code
 * commands through a flow.
 */
#include "stage/flow/status_operation.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "gamedata/flows/cmd_kinds.h"
#include "gamedata/global_data.h"
#include "gamedata/project/system_data.h"
#include "stage/core/status_position.h"
#include "support/saved_globals.h"
#include "support/stage/flow_builder.h"
#include "support/stage/stage_harness.h"

namespace {

// Operator codes in the order parameter 5 uses; Pct takes a percentage of the current value.
enum Op : int { Set = 0, Add, Sub, Mul, Div, Rem, Pct };

// A status operation: target class, scope or owner, index, kind, operator,
// then the operand as a constant unless `source` says otherwise.
cFlowCmd Operation(int targetClass, int owner, int index, int kind, int op, int operand) {
    cFlowCmd cmd = MakeCmd({"op", FlowKind::StatusOperation, 0});
    // Parameter 7 is the constant operand; tests set parameter 6 to choose another operand source.
    cmd.m_vParam[0] = targetClass;
    cmd.m_vParam[1] = owner;  // the variable scope of class 1
    cmd.m_vParam[2] = index;
    // The owner goes into both 1 and 3, so one helper serves class 0, which reads the owner from
    // 3, and class 1, which reads the scope from 1.
    cmd.m_vParam[3] = owner;
    cmd.m_vParam[4] = kind;
    cmd.m_vParam[5] = op;
    cmd.m_vParam[7] = operand;
    return cmd;
}
// Class 1, scope 1, index 4: stage variable 4, the one Var returns.
cFlowCmd OnVar(int op, int operand) { return Operation(1, 1, 4, 0, op, operand); }

class StatusOperation : public ::testing::Test {
protected:
    StatusOperation() : stage({"H.a.b", "#####"}, Options()) {}
    static StageOptions Options() {
        StageOptions options;
        cCharaDef def;
        def.m_nMaxHp = 200;
        def.m_sStopEase = 10;
        options.charas['a'] = def;
        options.charas['b'] = def;
        return options;
    }
    int& Var() { return stage.State().m_vecStageVar[4]; }
    StageHarness stage;
};

TEST_F(StatusOperation, AssignmentOperatorsOnAVariable) {
    struct Case {
        int start, op, operand, want;
    };
    // Division truncates, so -7 / 2 = -3 and -7 % 3 = -1, and a divisor of 0 leaves the value
    // unchanged. 50 % of 7 gives 4 and of -7 gives -4, rounding half away from zero. Results
    // beyond ±999999 clamp, even 65536 × 65536 and INT_MIN / -1, which overflow int. Unknown
    // operator 7 leaves 5, and with operator 9 a start of 5000000 is still clamped to 999999.
    const Case cases[] = {
        {5, Set, 9, 9},
        {5, Add, 9, 14},
        {5, Sub, 9, -4},
        {5, Mul, 9, 45},
        {-7, Div, 2, -3},
        {7, Div, 0, 7},
        {-7, Rem, 3, -1},
        {7, Rem, 0, 7},
        {7, Pct, 50, 4},
        {-7, Pct, 50, -4},
        {1000, Mul, 1000, 999999},
        {-1000, Mul, 1000, -999999},
        {65536, Mul, 65536, 999999},
        {INT_MIN, Div, -1, 999999},
        {999999, Add, INT_MAX, 999999},
        {5, 7, 3, 5},
        {5000000, 9, 0, 999999},
    };
    cStageChara& a = stage.Chara('a');
    for (const Case& c : cases) {
        Var() = c.start;
        ExecStatusOperation(a, OnVar(c.op, c.operand));
        EXPECT_EQ(Var(), c.want) << c.start << " op" << c.op << " " << c.operand;
    }
}

TEST_F(StatusOperation, SystemValuesStayInTheirRanges) {
    SavedGlobals kept(StoryData);
    cStageChara& a = stage.Chara('a');
    stage.State().m_nTime = 10;
    // Owner 5 selects system values; kind 0, the time, tops out at 999.
    ExecStatusOperation(a, Operation(0, 5, 0, 0, Set, 1500));
    EXPECT_EQ(stage.State().m_nTime, 999);
    StoryData.m_nLives = 3;
    // Kind 4, the lives, stops at 0.
    ExecStatusOperation(a, Operation(0, 5, 0, 4, Sub, 5));
    EXPECT_EQ(StoryData.m_nLives, 0);
    StoryData.m_nLives = kInfiniteLives;
    ExecStatusOperation(a, Operation(0, 5, 0, 4, Sub, 5));
    EXPECT_EQ(StoryData.m_nLives, kInfiniteLives) << "unlimited lives are left alone";
    // Kind 3, the stage score, clamps to 999999.
    ExecStatusOperation(a, Operation(0, 5, 0, 3, Add, INT_MAX));
    EXPECT_EQ(StoryData.m_nStageScore, 999999);
}

TEST_F(StatusOperation, CharacterValues) {
    cStageChara& a = stage.Chara('a');
    cStageChara& b = stage.Chara('b');
    SetTarget(a, 1, &b, 0);
    a.m_nLife = 50;
    // Kind 1, life, is capped at the maximum of 200; changing a's own life leaves the life check
    // unset.
    ExecStatusOperation(a, Operation(0, 0, 0, 1, Add, 999999));
    EXPECT_EQ(a.m_nLife, 200) << "at most the maximum life";
    EXPECT_EQ(stage.State().m_bLifeCheck, 0);
    // Owner 2 reaches b through slot 1.
    ExecStatusOperation(a, Operation(0, 2, 0, 1, Set, 0));
    EXPECT_EQ(b.m_nLife, 0);
    EXPECT_EQ(stage.State().m_bLifeCheck, 1) << "another character's life ran out";
    ExecStatusOperation(a, Operation(0, 3, 0, 1, Set, 0));
    EXPECT_EQ(a.m_nLife, 200) << "an empty target slot changes nothing";

    cFlowCmd half = Operation(0, 0, 0, 1, Set, 25);
    // 25 % of the maximum of 200 gives 50.
    half.m_vParam[15] = 1;  // percent of the maximum
    ExecStatusOperation(a, half);
    EXPECT_EQ(a.m_nLife, 50);

    ExecStatusOperation(a, Operation(0, 0, 0, 3, Set, 30));
    EXPECT_EQ(a.m_Def.m_nMaxHp, 30);
    EXPECT_EQ(a.m_nLife, 30) << "life follows a lowered maximum";

    // Set to 50, the hero's sight stops at 40, and its pixel sight becomes 640, which is 16 per
    // unit.
    ExecStatusOperation(a, Operation(0, 0, 0, 10, Set, 5));
    EXPECT_EQ(a.m_Def.m_cSight, 0) << "a stage character has no sight to change";
    ExecStatusOperation(stage.Hero(), Operation(0, 0, 0, 10, Set, 50));
    EXPECT_EQ(stage.Hero().m_Def.m_cSight, 40);
    EXPECT_EQ(stage.Hero().m_nSightPx, 640);

    ExecStatusOperation(a, Operation(0, 0, 0, 15, Set, 150));
    EXPECT_EQ(a.m_Def.m_sStopEase, 150);
    // Changing the stop value also recomputes the acceleration decay through StopToDecay.
    EXPECT_DOUBLE_EQ(a.m_dAccelDecay, cChara::StopToDecay(150));

    ExecStatusOperation(a, Operation(0, 0, 0, 12, Sub, 50));
    // Subtracting 50 leaves the impact at -20, and 300 as an ID ends at 99.
    EXPECT_EQ(a.m_Def.m_cImpact, -20);
    ExecStatusOperation(a, Operation(0, 0, 0, 5, Set, 300));
    EXPECT_EQ(a.m_Def.m_cCharaId, 99);

    cFlowCmd guarded = Operation(0, 2, 0, 13, Set, 77);
    // With parameter 17 set, a target whose m_cInvincible is set is left unchanged.
    guarded.m_vParam[17] = 1;
    b.m_Def.m_cInvincible = 1;
    ExecStatusOperation(a, guarded);
    EXPECT_NE(b.m_Def.m_nDefence, 77) << "invincible targets are skipped when asked";
}

TEST_F(StatusOperation, Operands) {
    cStageChara& a = stage.Chara('a');
    cFlowCmd random = OnVar(Set, 0);
    // Source 1 draws a random operand between parameters 8 and 9; 200 draws cover all of 5 to 10
    // inclusive, although the bounds are given high first.
    random.m_vParam[6] = 1;
    random.m_vParam[8] = 10;
    random.m_vParam[9] = 5;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        ExecStatusOperation(a, random);
        seen.insert(Var());
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9, 10})) << "bounds in either order";

    a.m_vecVar[2] = 31;
    cFlowCmd fromStatus = OnVar(Set, 0);
    // Source 2 takes the operand from a status; with parameter 11 at 2, the value read is a's
    // m_vecVar[2], 31.
    fromStatus.m_vParam[6] = 2;
    fromStatus.m_vParam[11] = 2;
    ExecStatusOperation(a, fromStatus);
    EXPECT_EQ(Var(), 31);
    fromStatus.m_vParam[12] = 4;  // an empty target slot: nothing happens
    Var() = 1;
    ExecStatusOperation(a, fromStatus);
    EXPECT_EQ(Var(), 1);
    fromStatus.m_vParam[12] = 0;
    fromStatus.m_vParam[13] = 10;  // the sight of a stage character
    ExecStatusOperation(a, fromStatus);
    // The sight of a stage character gives no operand, so the variable keeps 1.
    EXPECT_EQ(Var(), 1);
}

TEST_F(StatusOperation, PositionsAreWrittenThroughTheWarp) {
    SavedGlobals kept(SystemData);
    // Collects each warp handed to the runner instead of moving the character.
    static std::vector<cEdMove> s_warps;
    s_warps.clear();
    SetWarpRunner([](cChara&, cFlowCmd& cmd, int mode) {
        // Position changes use warp mode 1.
        EXPECT_EQ(mode, 1);
        s_warps.push_back(*cmd.m_spMove);
        return 0;
    });
    cStageChara& a = stage.Chara('a');
    // 99999 is out of range, and the warp receives 16384.
    cFlowCmd x = Operation(0, 0, 0, 6, Set, 99999);
    x.m_vParam[18] = 1;
    ExecStatusOperation(a, x);
    cFlowCmd y = Operation(0, 0, 0, 7, Set, 40);
    y.m_vParam[18] = 2;
    y.m_vParam[20] = 1;
    ExecStatusOperation(a, y);
    // Under the older rule, the same Y command is sent with a 16-pixel offset (40 - 16 = 24) and
    // unit 0.
    SystemData.m_bCompatStatusXY = 1;
    ExecStatusOperation(a, y);
    SystemData.m_bCompatStatusXY = 0;
    // Reset to no runner, so later tests do not reach this lambda.
    SetWarpRunner(nullptr);
    ASSERT_EQ(s_warps.size(), 3u);
    EXPECT_EQ(s_warps[0].m_sTargetX, 16384) << "limited";
    EXPECT_EQ(s_warps[0].m_bUseY, 0);
    EXPECT_EQ(s_warps[0].m_cCoord, 1);
    EXPECT_EQ(s_warps[1].m_sTargetY, 40);
    EXPECT_EQ(s_warps[1].m_cPoint, 1);
    EXPECT_EQ(s_warps[1].m_bUseX, 0);
    EXPECT_EQ(s_warps[2].m_sTargetDotY, 24) << "older projects: an offset 16 pixels off";
    EXPECT_EQ(s_warps[2].m_cUnit, 0);
}

TEST_F(StatusOperation, RunsAsItsCommandKind) {
    cStageChara& a = stage.Chara('a');
    // Time 1 is one tenth, and the command adds 1 to stage variable 4 on each step it runs.
    a.m_Def.m_vFlow = cVector<cFlow>{MakeFlow(26, {{"op", FlowKind::StatusOperation, 1}})};
    a.m_Def.m_vFlow[0].m_vCmd[0] = OnVar(Add, 1);
    a.m_Def.m_vFlow[0].m_vCmd[0].m_sTime = 1;
    a.AddFlows(a.m_Def.m_vFlow, 0, -1);
    a.m_vecFlowInst[0].Start(a);
    Var() = 0;
    // Stops on the step the flow ends, or after 100 steps.
    for (int i = 0; i < 100 && a.m_vecFlowInst[0].m_bRunning; ++i) a.StepCharaFlows(0);
    EXPECT_EQ(Var(), 6 * 10) << "a time of a tenth repeats it on each of its 6 x n sub-steps";
}

}  // namespace

namespace {

TEST(CodeCommand, AnErrorIsShownOncePerStartOfItsCommand) {
    StageOptions options;
    options.hitCheckLevel = 2;
    StageHarness stage({"a.", "##"}, options);
    cStageChara& a = stage.Chara('a');
    // One tenth of a second (12 steps) of a failing statement, then one of
    // a statement that places the character, started twice.
    a.m_Def.m_vFlow = cVector<cFlow>{
        MakeFlow(26, {{"S3 = 10 / 0", FlowKind::ExecCode, 1}, {"my.v2 = ( 5 + 1 ) * 7", FlowKind::ExecCode, 0}})};
    a.AddFlows(a.m_Def.m_vFlow, 0, -1);
    // Starting the flow twice should give the error once per start, not once per step of the
    // failing command.
    for (int run = 0; run < 2; ++run) {
        a.m_vecFlowInst[0].Start(a);
        for (int i = 0; i < 100 && a.m_vecFlowInst[0].m_bRunning; ++i) a.StepCharaFlows(0);
    }
    // Two identical entries, one per Start, although the failing statement runs on each of its 12
    // steps.
    EXPECT_EQ(stage.Errors(), (std::vector<std::string>(2, "0除算が行われました！(S3 = 10 / 0)")));
    // The second statement writes (5 + 1) * 7 = 42 into a's variable 2.
    EXPECT_EQ(a.m_vecVar[2], 42);
}

}  // namespace
