/*
 * Tests the flow operation command, by which a character's flow acts on its own flows or on a
 * target character's flows, and the two summon commands. GiveFlows gives a character three running
 * one-wait flows. Run builds the command from four parameters (operation, scope, flow ID, whose
 * flows) and executes it with that character's first flow as the current one. Each flow instance
 * is read back through LookOf as its five flags, so a case lists the expected flags of every flow.
 */
#include <gtest/gtest.h>

#include <vector>

#include "gamedata/flows/cmd_kinds.h"
#include "gamedata/stage_file/stage_data.h"
#include "stage/commands/stage_commands.h"
#include "stage/objects/item.h"
#include "support/saved_globals.h"
#include "support/stage/command_fixtures.h"
#include "support/stage/flow_builder.h"
#include "support/stage/stage_harness.h"

namespace {

// What a flow instance looks like after an operation.
struct FlowLook {
    int running, paused, stopped, deleted, broken;
    bool operator==(const FlowLook&) const = default;
};

FlowLook LookOf(const cFlowInst& f) { return {f.m_bRunning, f.m_bPaused, f.m_bStopped, f.m_bDelete, f.m_bBreak}; }

class FlowOperation : public ::testing::Test {
protected:
    FlowOperation() : stage({"..........", "...a..b...", "##########"}) {}

    // Three running flows of IDs 5, 5 and 7; the first is the current one.
    void GiveFlows(cChara& c) {
        cVector<cFlow> flows;
        // Two flows share ID 5 so an operation by ID can be seen to reach every match.
        for (int id : {5, 5, 7}) {
            cFlow f = MakeFlow(0, {{"w", FlowKind::Wait, 10, 0}});
            f.m_cId = static_cast<std::int8_t>(id);
            flows.push_back(f);
        }
        c.m_Def.m_vFlow = flows;
        c.AddFlows(c.m_Def.m_vFlow, 0, -1);
        for (cFlowInst& f : c.m_vecFlowInst) f.Start(c);
    }

    void Run(cChara& c, int op, int scope, int id, int whose) {
        cFlowCmd cmd = CommandOfKind(FlowKind::FlowOperation);
        cmd.m_vParam = {op, scope, id, whose};
        cCmdInst inst = InstanceOf(cmd);
        // The current flow points into c's instances only while the command runs. It is cleared
        // afterwards so no later step sees it.
        stage.State().m_lpCurFlow = &c.m_vecFlowInst[0];
        CmdFlowOperation(c, inst);
        stage.State().m_lpCurFlow = nullptr;
    }

    // `a` (given the three flows) starts the flow of ID 9 of `b`, its
    // target in slot 1, whose only flow is `flow`; `a` stays the current
    // character afterwards.
    void StartTargetFlow(cChara& a, cChara& b, cFlow flow) {
        GiveFlows(a);
        flow.m_cId = 9;
        b.m_Def.m_vFlow = cVector<cFlow>{flow};
        b.AddFlows(b.m_Def.m_vFlow, 0, -1);
        SetTarget(a, 1, &b, 1);
        stage.State().m_lpCurChara = &a;
        // Operation 0 on scope 2 starts the flows of ID 9. The last argument 2 reaches b, which
        // was put in slot 1 above.
        Run(a, 0, 2, 9, 2);
    }

    StageHarness stage;
};

TEST_F(FlowOperation, EachOperationOnEachScope) {
    // A started flow that no operation touched; the cases expect this for flows that must stay
    // alone.
    const FlowLook untouched{1, 0, 0, 0, 0};
    struct Case {
        int op, scope, id;
        std::vector<FlowLook> expected;
    };
    // Scope 0 acts on the current first flow, scope 1 on the other two, and scope 2 on the flows
    // of the given ID. Every flow whose state changes also gets its broken flag. Resuming flow 7,
    // which was never paused, changes nothing.
    const std::vector<Case> cases = {
        // start: ended and started again
        {0, 0, 0, {{1, 0, 0, 0, 1}, untouched, untouched}},
        {1, 0, 0, {{0, 0, 0, 0, 1}, untouched, untouched}},
        {1, 1, 0, {untouched, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 1}}},
        {2, 2, 5, {{1, 1, 0, 0, 1}, {1, 1, 0, 0, 1}, untouched}},
        {3, 2, 7, {untouched, untouched, untouched}},
        {4, 2, 7, {untouched, untouched, {1, 0, 0, 1, 1}}},
        {5, 0, 0, {{1, 0, 1, 0, 1}, untouched, untouched}},
        // a flow ID of 0 names no flow
        {1, 2, 0, {untouched, untouched, untouched}},
    };
    for (const Case& c : cases) {
        cStageChara& a = stage.Chara('a');
        GiveFlows(a);
        Run(a, c.op, c.scope, c.id, 0);
        std::vector<FlowLook> looks;
        for (const cFlowInst& f : a.m_vecFlowInst) looks.push_back(LookOf(f));
        EXPECT_EQ(looks, c.expected) << "operation " << c.op << " scope " << c.scope;
        // The deleted flow stays in a's list, still running, until then.
        if (c.op == 4) { EXPECT_EQ(a.m_bFlowDeletePending, 1) << "its own flows go after the step"; }
    }
}

TEST_F(FlowOperation, PausedFlowResumesAndAnotherCharactersFlowsGoAtOnce) {
    cStageChara& a = stage.Chara('a');
    cStageChara& b = stage.Chara('b');
    GiveFlows(a);
    GiveFlows(b);
    Run(a, 2, 0, 0, 0);
    Run(a, 3, 0, 0, 0);
    EXPECT_EQ(a.m_vecFlowInst[0].m_bPaused, 0);

    SetTarget(a, 1, &b, 1);
    Run(a, 4, 2, 5, 2);
    ASSERT_EQ(b.m_vecFlowInst.Count(), 1) << "both consecutive flows of the ID are removed";
    EXPECT_EQ(b.m_vecFlowInst[0].m_lpFlow->m_cId, 7);

    // An empty target slot does nothing.
    Run(a, 1, 2, 7, 3);
    // Slot 3 holds no target, so b's flow keeps running.
    EXPECT_EQ(b.m_vecFlowInst[0].m_bRunning, 1);
    Run(a, 1, 2, 7, 2);
    EXPECT_EQ(b.m_vecFlowInst[0].m_bRunning, 0);
}

// A character starting a flow of another one locks that character's group,
// which is the one the flow's end releases; the starter's own flows of the
// same group stay free.
TEST_F(FlowOperation, StartingAnotherCharactersFlowLocksThatCharactersGroup) {
    FlowEngineScope engine;
    cStageChara& a = stage.Chara('a');
    cStageChara& b = stage.Chara('b');
    cFlow grouped = MakeFlow(0, {{"w", FlowKind::Wait, 1, 0}});
    grouped.m_cGroup = 3;
    StartTargetFlow(a, b, grouped);
    stage.State().m_lpCurChara = nullptr;
    ASSERT_EQ(b.m_vecFlowInst[0].m_bRunning, 1);
    EXPECT_EQ(b.m_vecGroupLock[3], 1) << "the group of the flow that started";
    EXPECT_EQ(a.m_vecGroupLock[3], 0) << "not the starter's";

    // The flow is stepped at most 100 times, so a flow that never ends fails the assertion below
    // instead of hanging.
    for (int i = 0; i < 100 && b.m_vecFlowInst[0].m_bRunning; ++i) b.StepCharaFlows(0);
    ASSERT_EQ(b.m_vecFlowInst[0].m_bRunning, 0);
    EXPECT_EQ(b.m_vecGroupLock[3], 0) << "released by the flow's end";
    EXPECT_EQ(a.m_vecGroupLock[3], 0);
}

// A flow that runs before the stage, started by another character's flow
// operation, runs its commands on its own character.
TEST_F(FlowOperation, ABeforeStageFlowStartedByAnotherCharacterRunsOnItsOwn) {
    // The executor lambda captures nothing, so it records into a static list. That list keeps its
    // contents across runs, hence the clear.
    static std::vector<cChara*> ranOn;
    ranOn.clear();
    ExecutorSwap swap;
    swap.Install(FlowKind::Warp, [](cChara& c, cCmdInst&) {
        ranOn.push_back(&c);
        return 0;
    });
    cStageChara& a = stage.Chara('a');
    cStageChara& b = stage.Chara('b');
    // b's flow is a single warp command, whose executor now records the character it runs on.
    StartTargetFlow(a, b, MakeFlow(25, {{"warp", FlowKind::Warp, 0, 1}}));
    EXPECT_EQ(stage.State().m_lpCurChara, &a) << "the starter is the current character again";
    stage.State().m_lpCurChara = nullptr;
    EXPECT_EQ(ranOn, std::vector<cChara*>{&b});
    EXPECT_EQ(b.m_vecFlowInst[0].m_bRunning, 0) << "it ran once and ended";
}

TEST_F(FlowOperation, ASwitchedOnConditionListThatFailsStopsTheOperation) {
    cStageChara& a = stage.Chara('a');
    GiveFlows(a);
    cFlowCmd cmd = CommandOfKind(FlowKind::FlowOperation);
    cmd.m_vParam = {1, 1, 0, 0};
    cmd.m_spCondList = std::make_shared<cCondList>();
    cmd.m_spCondList->m_bEnabled = 1;
    cmd.m_spCondList->m_cMode = 1;  // "any" of an empty list never holds
    cCmdInst inst = InstanceOf(cmd);
    // With the list switched on and failing, operation 1 on scope 1 leaves flow 1 running.
    // Switched off, the same instance stops it.
    CmdFlowOperation(a, inst);
    EXPECT_EQ(a.m_vecFlowInst[1].m_bRunning, 1);
    cmd.m_spCondList->m_bEnabled = 0;
    CmdFlowOperation(a, inst);
    EXPECT_EQ(a.m_vecFlowInst[1].m_bRunning, 0);
}

}  // namespace

namespace {

TEST(SummonCommands, PlaceEveryTenthOfASecondWithTheSoundEachTime) {
    SavedGlobals kept(LoadedStage);
    StageHarness stage({"..........", "...a......", "##########"});
    cCharaDef minion;
    minion.m_cOperation = CharaOperation::Computer;
    // Palette character 1 is the computer-operated one summoned below.
    LoadedStage.m_vPaletteCharas = {cCharaDef(), minion};
    LoadedStage.m_vPaletteItems = {cItemDef()};
    cStageChara& a = stage.Chara('a');
    a.UpdateScreenRect();
    a.m_bOnScreen = 1;
    struct Case {
        int kind;
        int (*exec)(cChara&, cCmdInst&);
        std::int16_t index;
        std::size_t (*count)();
    };
    const std::vector<Case> cases = {
        {FlowKind::SummonChara, CmdSummonChara, 1, [] { return CharaList.size(); }},
        {FlowKind::SummonItem, CmdSummonItem, 0, [] { return ItemList.size(); }},
    };
    for (const Case& c : cases) {
        cFlowCmd cmd = CommandOfKind(c.kind);
        cmd.m_sSound = 2;
        cEdShot& s = *cmd.m_spShot;
        s.m_cCount = 1;
        s.m_cSummonPalette = 1;
        s.m_sSummon = c.index;
        cCmdInst inst = InstanceOf(cmd);
        const std::size_t before = c.count();
        const std::size_t sounds = stage.Sounds().size();
        const int steps = LoadedStage.m_nSubStepsX6;
        // The 2 × steps + 1 calls span two full periods of steps calls, and three summons are
        // expected, each with its sound.
        for (int i = 0; i < 2 * steps + 1; ++i) c.exec(a, inst);
        EXPECT_EQ(c.count(), before + 3) << "kind " << c.kind;
        EXPECT_EQ(stage.Sounds().size(), sounds + 3) << "kind " << c.kind;
    }
    LoadedStage.m_vPaletteCharas.clear();
    LoadedStage.m_vPaletteItems.clear();
}

}  // namespace
