/*
 * Drives the flows of a stage character step by step and checks which commands run, when flows
 * end, and what state each step leaves behind. The fixture builds a small stage holding characters
 * 'a' and 'b'. It routes kRec commands to CommandLog, so a test reads the names run since the last
 * Take, and each test can bind its own action to kOp. Give copies flows into the character's
 * definition, builds their instances from it and starts the chosen ones. StepsUntilEnd then steps
 * until a flow stops running, and tests that reuse a character drain the log between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/report.h"
#include "gamedata/database/database.h"
#include "gamedata/flows/arrangeable_params.h"
#include "gamedata/global_data.h"
#include "gamedata/stage_file/stage_data.h"
#include "stage/flow/flow_prep.h"
#include "support/saved_globals.h"
#include "support/stage/flow_builder.h"
#include "support/stage/stage_harness.h"
#include "support/temp_dir.h"

namespace {

using Names = std::vector<std::string>;

// The fixture swaps this kind's executor for CommandLog::Recorder, so a kRec command only logs its
// text.
constexpr int kRec = FlowKind::PlaySound;     // a command that records its name
// Tests bind their own lambda to this kind through swap.Install before they step.
constexpr int kOp = FlowKind::FlowOperation;  // a command with a test's own action

// One sub-step per frame, so a time of t tenths lasts 6 t steps.
StageOptions OneSubStep() {
    StageOptions options;
    options.hitCheckLevel = 1;
    return options;
}

class FlowRun : public ::testing::Test {
protected:
    // Three rows: empty air, a row holding 'a' and 'b', and a row of '#' blocks; stage.Chara looks
    // a character up by its letter.
    FlowRun() : stage({"..........", "...a..b...", "##########"}, OneSubStep()) {
        swap.Install(kRec, CommandLog::Recorder);
        // Drains whatever the setup logged, so every test starts from an empty log.
        CommandLog::Take();
    }

    // Gives the character these flows and starts the ones listed in `start`.
    void Give(cChara& c, cVector<cFlow> flows, std::initializer_list<int> start) {
        // The definition must hold the flows before AddFlows, since the instances built from it
        // point back into m_Def.m_vFlow, as the deletion test checks through m_lpFlow.
        c.m_Def.m_vFlow = std::move(flows);
        // With mode 0 and position -1, as used here, one instance per flow is built in list order,
        // so an index into `flows` is also an index into m_vecFlowInst.
        c.AddFlows(c.m_Def.m_vFlow, 0, -1);
        for (int i : start) c.m_vecFlowInst[i].Start(c);
    }
    // Steps until the flow has ended; the number of steps taken.
    int StepsUntilEnd(cChara& c, int flow, int limit = 1000) {
        int steps = 0;
        // The limit stops a flow that never ends, and the result then equals the limit; the count
        // includes the step in which the flow stopped.
        while (c.m_vecFlowInst[flow].m_bRunning && steps < limit) {
            c.StepCharaFlows(0);
            ++steps;
        }
        return steps;
    }

    StageHarness stage;
    ExecutorSwap swap;
};

TEST_F(FlowRun, CommandsRunInStepsByTheirWaitFlags) {
    struct Case {
        const char* what;
        cFlow flow;
        std::vector<Names> perStep;  // what the first steps run
        int steps;                   // steps until the flow has ended
    };
    // MakeFlow takes a trigger kind and commands of name, kind, time in tenths and an optional
    // no-wait flag. In case one, 'c' lasts 5 tenths (30 steps) and, being no-wait, starts with 'a'
    // and 'b' in step 1, so the steps log {a,b,c}, then {c}, then 28 more steps follow. In the
    // last case the wait lasts one tenth, 6 empty steps, and 'b' runs in step 7.
    const Case cases[] = {
        {"no-wait commands of time 0 and 0 run with the next in the first step",
         MakeFlow(26, {{"a", kRec, 0, 1}, {"b", kRec, 0, 1}, {"c", kRec, 5, 1}}),
         {{"a", "b", "c"}, {"c"}},
         30},
        {"a waiting command of time 0 runs once, the next starts a step later",
         MakeFlow(26, {{"a", kRec, 0}, {"b", kRec, 0}}),
         {{"a"}, {"b"}},
         2},
        {"a no-wait command runs beside later ones and stops with the last",
         MakeFlow(26, {{"a", kRec, 5, 1}, {"b", kRec, 0}, {"c", kRec, 0}}),
         {{"a", "b"}, {"a", "c"}},
         2},
        {"a wait holds the flow at its index", MakeFlow(26, {{"w", 1, 1}, {"b", kRec, 0}}), {{}, {}, {}}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cStageChara& a = stage.Chara('a');
        Give(a, {c.flow}, {0});
        for (const Names& want : c.perStep) {
            a.StepCharaFlows(0);
            EXPECT_EQ(CommandLog::Take(), want);
        }
        // Steps already taken plus those still needed until the end must give the case's total.
        EXPECT_EQ(StepsUntilEnd(a, 0) + static_cast<int>(c.perStep.size()), c.steps);
        // Every command instance's counter is back at 0 once its flow has ended.
        for (const cCmdInst& cmd : a.m_vecFlowInst[0].m_vecCmdInst) EXPECT_EQ(cmd.m_nCount, 0);
        // Drops the names logged during StepsUntilEnd, which are not checked, so the next case
        // starts with an empty log.
        CommandLog::Take();
    }
}

// Twice: (three times: A). The outer loop copies the inner loop with its
// command, and each copy repeats it three times.
TEST_F(FlowRun, ALoopOpeningTheBlockOfALoopRepeatsInEachRepetition) {
    cFlow flow = MakeFlow(26, {{"twice", FlowKind::Loop}, {"three times", FlowKind::Loop}, {"A", kRec, 0}});
    // The first parameter is the repetition count, and 2 outer times 3 inner gives the 6 runs of
    // A. The second is the size of the loop's block: two for the outer loop (the inner loop and A)
    // and one for the inner loop.
    flow.m_vCmd[0].m_vParam = cVector<std::int32_t>{2, 2};
    flow.m_vCmd[1].m_vParam = cVector<std::int32_t>{3, 1};
    cStageChara& a = stage.Chara('a');
    Give(a, {flow}, {0});
    // A is a waiting command of time 0, so each of its 6 runs takes one step.
    EXPECT_EQ(StepsUntilEnd(a, 0), 6);
    EXPECT_EQ(CommandLog::Take(), Names(6, "A"));
}

TEST_F(FlowRun, CurrentObjectsAreSetDuringAStepAndGivenBackAfterIt) {
    // Static so the lambda, which captures nothing, can read and set them.
    static cChara* s_other;
    static bool s_sawOwn;
    // The command steps another character's flows in the middle of its own.
    swap.Install(kOp, [](cChara& self, cCmdInst& cmd) {
        cStageState& st = StageState();
        // Saved before the nested step, so the check after it can tell whether b's step put a's
        // current flow back.
        cFlowInst* flow = st.m_lpCurFlow;
        s_other->StepCharaFlows(0);
        // All three current pointers must be a's again after b's nested StepCharaFlows has
        // returned.
        s_sawOwn = st.m_lpCurChara == &self && st.m_lpCurFlow == flow && st.m_lpCurCmd == &cmd;
        return 0;
    });
    cStageChara& a = stage.Chara('a');
    cStageChara& b = stage.Chara('b');
    s_other = &b;
    s_sawOwn = false;
    Give(a, {MakeFlow(26, {{"op", kOp, 1}})}, {0});
    Give(b, {MakeFlow(26, {{"b", kRec, 1}})}, {0});
    a.StepCharaFlows(0);
    EXPECT_TRUE(s_sawOwn);
    EXPECT_EQ(CommandLog::Take(), Names{"b"});
    // Outside any step, the current pointers are null again.
    EXPECT_EQ(StageState().m_lpCurChara, nullptr);
    EXPECT_EQ(StageState().m_lpCurFlow, nullptr);
    EXPECT_EQ(StageState().m_lpCurCmd, nullptr);

    // The early return of a character whose life ran out gives them back too.
    b.m_nLife = 0;
    // A character with no life left makes StepCharaFlows return 1 without running b's flow, and
    // the pointers are still cleared on that path.
    EXPECT_EQ(b.StepCharaFlows(0), 1);
    EXPECT_EQ(StageState().m_lpCurChara, nullptr);
    EXPECT_EQ(StageState().m_lpCurCmd, nullptr);
}

TEST_F(FlowRun, AFlowDeletedWhileItRunsGoesAfterTheStep) {
    static int s_commandsSeen;
    // Deletes its own flow (as a flow operation through a target slot that
    // holds the character itself), then reads its instance again.
    swap.Install(kOp, [](cChara& self, cCmdInst& cmd) {
        // The running instance is only marked: reading m_lpCurFlow's commands right after must
        // still see both commands of flow 1.
        self.DeleteFlow(StageState().m_lpCurFlow->m_nIndex);
        s_commandsSeen = StageState().m_lpCurFlow->m_vecCmdInst.Count();
        return cmd.m_nCount;
    });
    cStageChara& a = stage.Chara('a');
    // Only flow 1, whose first command deletes it, is started; the empty flow 2 shows how the
    // flows after it shift down.
    Give(a, {MakeFlow(26, {{"x", kRec, 0}}), MakeFlow(26, {{"del", kOp, 1}, {"y", kRec, 0}}), MakeFlow(26, {})}, {1});
    a.StepCharaFlows(0);
    EXPECT_EQ(s_commandsSeen, 2) << "the instance lived through its step";
    // After the step, flow 1 is gone and the former flow 2 sits at index 1, renumbered, with
    // m_lpFlow pointing at the shifted definition entry.
    ASSERT_EQ(a.m_vecFlowInst.Count(), 2);
    EXPECT_EQ(a.m_Def.m_vFlow.Count(), 2);
    EXPECT_EQ(a.m_vecFlowInst[1].m_nIndex, 1);
    EXPECT_EQ(a.m_vecFlowInst[1].m_lpFlow, &a.m_Def.m_vFlow[1]);
    // The pending flag is cleared once the removal has been done at the end of the step.
    EXPECT_EQ(a.m_bFlowDeletePending, 0);

    // Outside a step the removal is at once.
    a.DeleteFlow(0);
    // No step is running, so DeleteFlow removes the instance before it returns.
    EXPECT_EQ(a.m_vecFlowInst.Count(), 1);
}

TEST_F(FlowRun, AFlowRestartedByItsOwnCommandBeginsAgainAtItsFirstCommand) {
    // The flow operation "start" on the current flow.
    swap.Install(kOp, [](cChara& self, cCmdInst&) {
        cFlowInst& flow = *StageState().m_lpCurFlow;
        flow.End(self);
        flow.Start(self);
        // Ends this step's pass over the restarted flow, so its first command waits for the next
        // step.
        flow.m_bBreak = 1;
        return 0;
    });
    cStageChara& a = stage.Chara('a');
    Give(a, {MakeFlow(26, {{"a", kRec, 0}, {"again", kOp, 0}, {"b", kRec, 0}})}, {0});
    std::vector<std::string> ran;
    // Step 1 runs 'a', step 2 runs 'again', which restarts the flow and breaks, and step 3 runs
    // 'a' once more; five steps log three 'a'.
    for (int step = 0; step < 5; ++step) {
        a.StepCharaFlows(0);
        for (const std::string& n : CommandLog::Take()) ran.push_back(n);
    }
    EXPECT_EQ(ran, (Names{"a", "a", "a"})) << "b never runs, a runs on every second step";
    EXPECT_EQ(a.m_vecFlowInst[0].m_bRunning, 1);
}

TEST_F(FlowRun, LifeOutStopsTheOtherFlowsAndTheDeathStepRunsOnlyDeathFlows) {
    swap.Install(kOp, [](cChara& self, cCmdInst&) {
        self.m_nLife = 0;
        return 0;
    });
    cStageChara& a = stage.Chara('a');
    // All three flows are started; the first sets life to 0 in its command, and the third has
    // trigger kind 5.
    Give(a, {MakeFlow(26, {{"kill", kOp, 1}}), MakeFlow(26, {{"later", kRec, 1}}), MakeFlow(5, {{"death", kRec, 1}})},
         {0, 1, 2});
    // The step in which life runs out returns 1, and flow 1, after the killing flow, is not
    // stepped.
    EXPECT_EQ(a.StepCharaFlows(0), 1);
    EXPECT_EQ(CommandLog::Take(), Names{}) << "the flows after the killing one are not stepped";
    // Argument 1 asks for the death step, in which only the trigger-5 flow runs here.
    EXPECT_EQ(a.StepCharaFlows(1), 1);
    EXPECT_EQ(CommandLog::Take(), Names{"death"});
}

TEST_F(FlowRun, PendingArrangementsGoToTheNextCommandOrAreDroppedAtTheEnd) {
    // StoryData is restored when `kept` leaves scope, since the test writes common variable 1.
    SavedGlobals kept(StoryData);
    BuildCommandParamTable();
    // Database is not covered by `kept`, so these sounds are cleared by hand before the checks.
    Database.Sound.assign(10, cSound());
    StoryData.m_vVar[1] = 3;
    // Each arrangement adds common variable 1 to the sound of the next
    // sound command.
    swap.Install(FlowKind::Arrange, [](cChara&, cCmdInst&) {
        StageState().m_lpCurFlow->m_listArrange.push_back(cVector<int>{FlowKind::PlaySound, 0, 1, 0, 1});
        return 0;
    });
    cStageChara& a = stage.Chara('a');
    // Flow 0 has two arrangements before its sound command; flow 1 has one with no command after
    // it.
    Give(a,
         {MakeFlow(26, {{"arr", FlowKind::Arrange, 0}, {"arr", FlowKind::Arrange, 0}, {"sound", kRec, 0}}),
          MakeFlow(26, {{"arr", FlowKind::Arrange, 0}})},
         {0, 1});
    StepsUntilEnd(a, 0);
    Database.Sound.clear();
    // Both pending arrangements land on the sound command's definition: with common variable 1 at
    // 3, 0 + 3 + 3 = 6.
    EXPECT_EQ(a.m_Def.m_vFlow[0].m_vCmd[2].m_vParam[0], 6) << "an arrangement does not take the pending ones itself";
    // The list is emptied once its arrangements have been applied.
    EXPECT_TRUE(a.m_vecFlowInst[0].m_listArrange.empty());
    EXPECT_TRUE(a.m_vecFlowInst[1].m_listArrange.empty()) << "dropped when the flow ended";
}

TEST_F(FlowRun, GroupLocksHoldUntilTheStepInWhichTheirFlowEnded) {
    cStageChara& a = stage.Chara('a');
    // Trigger kind 0 with group 3; starting it in Give sets the group's lock and started entries.
    cFlow locked = MakeFlow(0, {{"g", kRec, 0}});
    locked.m_cGroup = 3;
    Give(a, {locked}, {0});
    EXPECT_EQ(a.m_vecGroupLock[3], 1);
    EXPECT_EQ(a.m_vecGroupStarted[3], 1);
    // Its single waiting command of time 0 runs, and the flow ends within this step.
    a.StepCharaFlows(0);
    EXPECT_EQ(a.m_vecFlowInst[0].m_bRunning, 0);
    EXPECT_EQ(a.m_vecGroupLock[3], 0) << "released at the end of the step that ended the flow";
    EXPECT_EQ(a.m_bGroupReleasePending, 0);
}

TEST_F(FlowRun, RemovingFlowsById) {
    cStageChara& a = stage.Chara('a');
    // Flows 1 and 2 share ID 7; the other two keep the ID MakeFlow gives them.
    cVector<cFlow> flows{MakeFlow(26, {}), MakeFlow(26, {}), MakeFlow(26, {}), MakeFlow(26, {})};
    flows[1].m_cId = flows[2].m_cId = 7;
    Give(a, flows, {});
    // Layers tied by serial to instances 1 and 3: one goes with ID 7, one stays.
    a.m_listAnimLayer.emplace_front(1, 1, 0, 0, a.m_vecFlowInst[1].m_nSerial);
    a.m_listAnimLayer.emplace_front(1, 1, 0, 0, a.m_vecFlowInst[3].m_nSerial);
    // Expected results: 1 when ID 7 matched, -1 for ID 9 with no match, and 0 for ID 0, which
    // empties the instances, the definition and the layers.
    EXPECT_EQ(a.RemoveFlowsById(7), 1);
    EXPECT_EQ(a.m_vecFlowInst.Count(), 2);
    EXPECT_EQ(a.m_listAnimLayer.size(), 1u) << "the layers of the removed flows go with them";
    EXPECT_EQ(a.RemoveFlowsById(9), -1);
    EXPECT_EQ(a.RemoveFlowsById(0), 0);
    EXPECT_TRUE(a.m_vecFlowInst.empty());
    EXPECT_TRUE(a.m_Def.m_vFlow.empty());
    EXPECT_TRUE(a.m_listAnimLayer.empty());
}

TEST_F(FlowRun, AddModeInsertsAtAPositionAndTakesNewSerials) {
    cStageChara& a = stage.Chara('a');
    Give(a, {MakeFlow(26, {{"a", kRec, 0}}), MakeFlow(26, {{"b", kRec, 0}})}, {});
    cVector<cFlow> extra{MakeFlow(26, {{"x", kRec, 0}})};
    extra[0].m_bKeyHold = 0;
    // Mode 1 inserts at position 1, before 'b', and the new instance takes serial 2, after the two
    // given earlier.
    a.AddFlows(extra, 1, 1);
    ASSERT_EQ(a.m_vecFlowInst.Count(), 3);
    EXPECT_EQ(a.m_vecFlowInst[1].m_vecCmdInst[0].m_lpCmd->m_strText, "x");
    EXPECT_EQ(a.m_vecFlowInst[2].m_vecCmdInst[0].m_lpCmd->m_strText, "b");
    EXPECT_EQ(a.m_vecFlowInst[1].m_nSerial, 2);
    // With m_bKeyHold at 0 in the added flow, its instance starts with the key condition already
    // met.
    EXPECT_EQ(a.m_vecFlowInst[1].m_bKeyWasMet, 1);
    // A position past the end appends, so after three instances the copy lands at index 3.
    a.AddFlows(extra, 1, 99);
    EXPECT_EQ(a.m_vecFlowInst[3].m_vecCmdInst[0].m_lpCmd->m_strText, "x");
}

TEST_F(FlowRun, AKindWithoutExecutorTakesItsTimeAndIsLoggedOnce) {
    TempDir dir;
    // Debug logging goes to a file in a temporary directory, so the test can read what was logged.
    SetDebugLog(1, dir.HostPath() + "/debug.txt");
    // With no executor for this kind, its commands must still take their time.
    swap.Install(FlowKind::ChangeBackground, nullptr);
    cStageChara& a = stage.Chara('a');
    Give(a, {MakeFlow(26, {{"bg", FlowKind::ChangeBackground, 1}, {"bg", FlowKind::ChangeBackground, 0}})}, {0});
    // One tenth (6 steps) for the first command plus one step for the second gives 7.
    EXPECT_EQ(StepsUntilEnd(a, 0), 7);
    // Logging is turned off before the file is read.
    SetDebugLog(0, "");
    const std::string log = dir.ReadHostFile("debug.txt");
    const std::string line = "command kind 34 has no executor";
    ASSERT_NE(log.find(line), std::string::npos);
    // A second search from just past the first hit finds nothing: the message appears once,
    // although two commands of the kind ran.
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos);
}

}  // namespace
