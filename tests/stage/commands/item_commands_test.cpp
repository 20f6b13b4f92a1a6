/*
 * Tests ExecItemCmds, which runs an item's command list on the hero, and ChangeFlowCommand. The
 * executors a list reaches are swapped for Record, which logs each call in g_ran. The engine hooks
 * for adding and removing flows are swapped for loggers too. So the tests check which kinds ran,
 * with what first parameter, and which flow changes were asked for. Lists use item numbering,
 * while the logged kinds are flow numbering, each item kind plus kItemToFlowKind: 3 runs as 18, 18
 * as 33.
 */
#include "stage/core/item_commands.h"

#include <gtest/gtest.h>

#include <vector>

#include "gamedata/flows/arrangeable_params.h"
#include "gamedata/flows/cmd_kinds.h"
#include "stage/core/flow_cmd_dispatch.h"
#include "stage/core/flow_inst.h"
#include "stage/flow/status_operator.h"
#include "stage/objects/engine_hooks.h"
#include "support/stage/command_fixtures.h"
#include "support/stage/flow_builder.h"
#include "support/stage/stage_harness.h"

namespace {

// Item-numbered kinds of the commands the lists use.
constexpr int kStageClear = 2, kGameWait = 3, kMessage = 4, kScreenColour = 18, kArrange = 23;

// What the executors were asked: the flow kind, the first parameter and
// the item-message flag at the time.
struct Ran {
    int kind, param0, itemMessage;
    bool operator==(const Ran&) const = default;
};
std::vector<Ran> g_ran;
// At 0 or more, the screen-colour executor sets the hero's life to it, standing in for a command
// that takes the hero's life.
int g_lifeAfter = -1;

struct AddCall {
    int mode, position, flows;
    bool operator==(const AddCall&) const = default;
};
std::vector<AddCall> g_added;
std::vector<int> g_removed;

class ItemCommands : public ::testing::Test {
protected:
    void SetUp() override {
        BuildCommandParamTable();
        g_ran.clear();
        g_added.clear();
        g_removed.clear();
        g_lifeAfter = -1;
        for (int kind : kRecordedKinds) m_Executors.Install(kind, Record);
        Hooks().addFlows = [](cChara&, const cVector<cFlow>& flows, int mode, int position) {
            g_added.push_back({mode, position, flows.Count()});
        };
        Hooks().removeFlowsById = [](cChara&, int id) {
            g_removed.push_back(id);
            // Removing ID 4 answers 2, the position where the removed flows stood; any other ID
            // answers -1.
            return id == 4 ? 2 : -1;
        };
    }
    // The hooks are global, so each test puts the defaults back.
    void TearDown() override { Hooks() = EngineHooks(); }
    // Stands for the executors of the flow kinds an item's list reaches.
    static int Record(cChara& c, cCmdInst& inst) {
        const cFlowCmd& cmd = *inst.m_lpCmd;
        const int kind = cmd.FlowKindNumber();
        // A command with no parameters logs 0 as its first parameter.
        g_ran.push_back({kind, cmd.m_vParam.Count() ? cmd.m_vParam[0] : 0, StageState().m_bItemMessage});
        // The arrangement executor collects its record for the next command
        // of the hero's list.
        if (kind == FlowKind::Arrange) static_cast<cPlayer&>(c).m_listItemArrange.push_back(cmd.m_vParam);
        // The life is changed inside the command, so ExecItemCmds sees it before the next command
        // of the list.
        if (g_lifeAfter >= 0 && kind == FlowKind::ChangeScreenColor) c.m_nLife = g_lifeAfter;
        return 0;
    }
    static constexpr int kRecordedKinds[] = {FlowKind::StageClear, kGameWait + kItemToFlowKind, FlowKind::Message,
                                             FlowKind::ChangeScreenColor, FlowKind::Arrange};
    ExecutorSwap m_Executors;
};

TEST_F(ItemCommands, ListResults) {
    struct Case {
        const char* name;
        std::vector<cFlowCmd> list;
        int lifeAfter;
        int result;
        std::vector<int> kindsRun;
    };
    // A list returns 0 when it runs through, 1 when a stage clear stops it, and 2 when the hero's
    // life runs out. Commands after a stop do not run.
    const std::vector<Case> cases = {
        {"a plain list", {ItemCommandOf(kGameWait), ItemCommandOf(kScreenColour)}, -1, 0, {18, 33}},
        {"a stage clear stops the list",
         {ItemCommandOf(kGameWait), ItemCommandOf(kStageClear), ItemCommandOf(kScreenColour)},
         -1,
         1,
         {18, 17}},
        {"a command that takes the hero's life stops the list",
         {ItemCommandOf(kScreenColour), ItemCommandOf(kGameWait)},
         0,
         2,
         {33}},
        {"the empty command, an unknown kind and a loop run nothing",
         {ItemCommandOf(0), ItemCommandOf(24), ItemCommandOf(77), ItemCommandOf(kGameWait)},
         -1,
         0,
         {18}},
    };
    for (const Case& c : cases) {
        StageHarness stage({"H."});
        g_ran.clear();
        // 0 in the third case makes the screen-colour command take the hero's life.
        g_lifeAfter = c.lifeAfter;
        cVector<cFlowCmd> list;
        for (const cFlowCmd& cmd : c.list) list.push_back(cmd);
        EXPECT_EQ(ExecItemCmds(stage.Hero(), list), c.result) << c.name;
        std::vector<int> kinds;
        for (const Ran& r : g_ran) kinds.push_back(r.kind);
        EXPECT_EQ(kinds, c.kindsRun) << c.name;
    }
}

TEST_F(ItemCommands, MessagesOfOneListContinueTheFirst) {
    StageHarness stage({"H."});
    stage.State().m_bItemMessage = 1;
    cVector<cFlowCmd> list = {ItemCommandOf(kMessage), ItemCommandOf(kMessage)};
    EXPECT_EQ(ExecItemCmds(stage.Hero(), list), 0);
    // The flag set before the list is seen as 0 by the first message and as 1 by the second.
    EXPECT_EQ(g_ran, (std::vector<Ran>{{19, 0, 0}, {19, 0, 1}}));
}

TEST_F(ItemCommands, AnArrangementChangesTheNextCommandOfTheListForLater) {
    StageHarness stage({"H."});
    cPlayer& hero = stage.Hero();
    // The arrangement record names the kind, the parameter and the operation; variable 0 is what
    // gets added.
    hero.m_vecVar[0] = 77;
    // Add the hero's variable 0 to parameter 0 ("R") of the next
    // screen-colour command.
    cVector<cFlowCmd> list = {
        ItemCommandOf(kArrange, {FlowKind::ChangeScreenColor, 0, StatusOp::Add, 2, 0}),
        ItemCommandOf(kScreenColour, {5}),
        ItemCommandOf(kScreenColour, {5}),
    };
    EXPECT_EQ(ExecItemCmds(hero, list), 0);
    ASSERT_EQ(g_ran.size(), 3u);
    // 77 + 5 = 82 on the first screen-colour command only.
    EXPECT_EQ(g_ran[1].param0, 82);
    EXPECT_EQ(g_ran[2].param0, 5) << "only the first command after the arrangement";
    EXPECT_TRUE(hero.m_listItemArrange.empty());
    EXPECT_EQ(list[1].m_vParam[0], 82) << "the change is made to the list's command";
    EXPECT_EQ(list[2].m_vParam[0], 5);
    // Taken again, the list goes on from its changed command.
    g_ran.clear();
    hero.m_vecVar[0] = 9;
    ExecItemCmds(hero, list);
    ASSERT_EQ(g_ran.size(), 3u);
    // The stored 82 plus the new 9 gives 91, so the arrangement builds on the changed command.
    EXPECT_EQ(g_ran[1].param0, 91);
}

TEST_F(ItemCommands, ChangingFlows) {
    StageHarness stage({"H."});
    cPlayer& hero = stage.Hero();
    // Parameter 0 selects how flows change, and parameter 1 is the flow ID to remove; the two
    // flows in m_vFlow are the ones added.
    cFlowCmd change = ItemCommandOf(ItemKind::ChangeFlows, {0, 4});
    change.m_vFlow.resize(2);
    struct Case {
        int how;
        std::vector<AddCall> added;
        std::vector<int> removed;
    };
    // With how 0 the two flows go at the end (-1). With 1, ID 4 is removed and the flows are added
    // at position 2, which the removal answered. With 2 the flows are only removed, and with 3
    // nothing happens.
    const std::vector<Case> cases = {
        {0, {{FlowAddMode::Add, -1, 2}}, {}},
        {1, {{FlowAddMode::Add, 2, 2}}, {4}},  // at the first removed flow
        {2, {}, {4}},
        {3, {}, {}},
    };
    for (const Case& c : cases) {
        g_added.clear();
        g_removed.clear();
        change.m_vParam[0] = c.how;
        ChangeFlowCommand(hero, change, 0);
        EXPECT_EQ(g_added, c.added) << c.how;
        EXPECT_EQ(g_removed, c.removed) << c.how;
    }
    // While the hero's own flows are being stepped the change waits.
    g_added.clear();
    change.m_vParam[0] = 0;
    // With the hero being stepped, the change is stored in m_vecDeferredCmd instead of applied.
    // Running it later with 1 as the last argument applies it.
    stage.State().m_lpCurChara = &hero;
    cVector<cFlowCmd> list = {change};
    ExecItemCmds(hero, list);
    EXPECT_TRUE(g_added.empty());
    ASSERT_EQ(hero.m_vecDeferredCmd.Count(), 1);
    ChangeFlowCommand(hero, hero.m_vecDeferredCmd[0], 1);
    EXPECT_EQ(g_added, (std::vector<AddCall>{{FlowAddMode::Add, -1, 2}}));
    stage.State().m_lpCurChara = nullptr;
}

}  // namespace
