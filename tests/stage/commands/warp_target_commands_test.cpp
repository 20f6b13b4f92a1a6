/*
 * Checks the warp, set-target, status-operation-2 and vanish commands on small harness stages.
 * Each command runs through an instance on a character, and the test then reads its position,
 * target slots, flags or vanish marks. Warp and WarpTo fill the move record a warp reads, while
 * TargetCmd and Op2 fill parameter slots. HeldKeys sets the first key-state record so an
 * input-direction warp sees a chosen key. Test hooks such as the blocked-place test are set and
 * cleared inside the test that uses them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/flows/cmd_kinds.h"
#include "gamedata/stage_file/stage_data.h"
#include "shell/input/key_state.h"
#include "stage/commands/move_velocity.h"
#include "stage/commands/stage_commands.h"
#include "stage/core/item_commands.h"
#include "stage/objects/stage_spawning.h"
#include "support/saved_globals.h"
#include "support/stage/command_fixtures.h"
#include "support/stage/flow_builder.h"
#include "support/stage/stage_harness.h"

namespace {

const std::vector<std::string> kField = {
    "..........", "..........", "...a..b...", "..........", "##########",
};

// Values are narrowed to the widths of the move record's fields.
cFlowCmd Warp(int mode, int direction, int distance) {
    cFlowCmd cmd = CommandOfKind(FlowKind::Warp);
    cEdMove& m = *cmd.m_spMove;
    m.m_cMode = static_cast<std::int8_t>(mode);
    m.m_cDirection = static_cast<std::int8_t>(direction);
    m.m_sDistance = static_cast<std::int16_t>(distance);
    return cmd;
}

// Mode 5 places by coordinates; every WarpTo also switches on X mirroring and the use of both
// axes.
cFlowCmd WarpTo(int coord, int unit, int x, int y) {
    cFlowCmd cmd = Warp(5, 0, 0);
    cEdMove& m = *cmd.m_spMove;
    m.m_cCoord = static_cast<std::int8_t>(coord);
    m.m_cUnit = static_cast<std::int8_t>(unit);
    m.m_sTargetX = static_cast<std::int16_t>(x);
    m.m_sTargetY = static_cast<std::int16_t>(y);
    m.m_bMirrorX = 1;
    m.m_bUseX = m.m_bUseY = 1;
    return cmd;
}

TEST(WarpCommand, EachModeMovesByItsRule) {
    StageHarness stage(kField);
    cStageChara& a = stage.Chara('a');
    const double x0 = a.m_dX, y0 = a.m_dY;
    const double sx = stage.State().m_ScrollX.m_dPos, sy = stage.State().m_ScrollY.m_dPos;
    const int bx = stage.State().m_ScrollX.m_nBlockOffset, by = stage.State().m_ScrollY.m_nBlockOffset;
    struct Case {
        const char* what;
        cFlowCmd cmd;
        double x, y;
        int pinned;
    };
    // Distances count 16-pixel steps, so 2 up is 32 pixels and 1 forward is 16, and facing right
    // mirrors a relative x of 10 to -10. Absolute blocks add the scroll block offset before
    // multiplying by 32. Screen pixels add the scroll position and subtract 16 to centre. An x of
    // -5000 leaves the stage, so the position goes back.
    const std::vector<Case> cases = {
        {"up by two half blocks, walking", Warp(0, 6, 2), x0, y0 - 32, 0},
        {"forward, facing right", Warp(0, 0, 1), x0 + 16, y0, 0},
        {"relative pixels, mirrored when facing right", WarpTo(0, 1, 10, 4), x0 - 10, y0 + 4, 0},
        // Absolute and screen placements keep the half pixel they add.
        {"absolute blocks: onto the cell", WarpTo(1, 0, 2, 1), (bx + 2) * 32.0 + 0.5, (by + 1) * 32.0 + 0.5, 0},
        {"screen pixels, centred, pinned", WarpTo(2, 1, 100, 50), 100 + sx - 16 + 0.5, 50 + sy - 16 + 0.5, 1},
        {"out of the stage: undone", WarpTo(0, 1, -5000, 0), x0, y0, 0},
    };
    for (const Case& c : cases) {
        // Every case starts from the same place facing right (direction 1), which the forward and
        // mirrored cases depend on.
        a.m_dX = x0;
        a.m_dY = y0;
        a.ClampX(BoundMode::None);
        a.ClampY(BoundMode::None);
        a.m_nDirection = 1;
        cFlowCmd cmd = c.cmd;
        cCmdInst inst = InstanceOf(cmd);
        // 1 is expected even when the warp is undone.
        EXPECT_EQ(CmdWarp(a, inst), 1) << c.what;
        EXPECT_DOUBLE_EQ(a.m_dX, c.x) << c.what;
        EXPECT_DOUBLE_EQ(a.m_dY, c.y) << c.what;
        EXPECT_EQ(a.m_bPinScreenX, c.pinned) << c.what;
        EXPECT_EQ(a.m_nColLeft, BlockOf(a.m_dX)) << c.what << ": tile indices follow";
    }
}

TEST(WarpCommand, FromATargetCentresOnItAndABlockedSpotUndoesTheWarp) {
    StageHarness stage(kField);
    cStageChara& a = stage.Chara('a');
    cStageChara& b = stage.Chara('b');
    const double x0 = a.m_dX;
    cFlowCmd cmd = Warp(2, 7, 2);  // from target 2, down one block
    cCmdInst inst = InstanceOf(cmd);
    CmdWarp(a, inst);
    EXPECT_EQ(a.m_dX, x0) << "an empty slot does nothing";
    SetTarget(a, 1, &b, 1);
    CmdWarp(a, inst);
    EXPECT_EQ(a.m_dX, b.m_dX);
    EXPECT_EQ(a.m_dY, b.m_dY + 32);

    // Every placement now reports blocked, so the warp up must leave a where the target warp put
    // it.
    SetPlaceBlockedTest([](cChara&) { return true; });
    cFlowCmd up = Warp(0, 6, 2);
    cCmdInst upInst = InstanceOf(up);
    CmdWarp(a, upInst);
    // Cleared before the check so a failing expectation does not leave the hook set.
    SetPlaceBlockedTest(nullptr);
    EXPECT_EQ(a.m_dY, b.m_dY + 32);
}

// The direction the first input record holds, as a frame's poll leaves it;
// nothing held again at the end.
class HeldKeys {
public:
    // Starts with no direction held.
    HeldKeys() { Hold(0); }
    ~HeldKeys() { KeyStates[0] = cKeyState(); }
    void Hold(std::uint16_t direction) {
        KeyStates[0].m_wDirection = direction;
        KeyStates[0].UpdateRuns();
    }
};

// Direction code these tests use for a warp along the input direction.
constexpr int kInputDirection = 12;

// A warp along the input direction reads the key held as it warps: a
// flow started with nothing held, or no flow at all (an item).
TEST(WarpCommand, TheInputDirectionIsTheKeyHeldNow) {
    StageOptions oneSubStep;
    oneSubStep.hitCheckLevel = 1;
    StageHarness stage({"..........", "..........", ".H.a......", "..........", "##########"}, oneSubStep);
    HeldKeys keys;
    cStageChara& a = stage.Chara('a');
    const double x0 = a.m_dX, y0 = a.m_dY;
    // A one-frame wait comes first, so Up can be pressed after the flow starts and before the warp
    // runs.
    cFlow flow = MakeFlow(26, {{"wait", FlowKind::Wait, 1}, {"warp", FlowKind::Warp, 0}});
    flow.m_vCmd[1].m_spMove = Warp(0, kInputDirection, 2).m_spMove;
    a.m_Def.m_vFlow = cVector<cFlow>{flow};
    a.AddFlows(a.m_Def.m_vFlow, 0, -1);
    a.m_vecFlowInst[0].Start(a);
    // This step runs the wait with nothing held.
    a.StepCharaFlows(0);
    keys.Hold(KeyBit::Up);
    // Steps until the flow stops running, at most ten times.
    for (int step = 0; step < 10 && a.m_vecFlowInst[0].m_bRunning; ++step) a.StepCharaFlows(0);
    EXPECT_EQ(a.m_dX, x0);
    EXPECT_EQ(a.m_dY, y0 - 32) << "up, held after the flow started";

    cPlayer& hero = stage.Hero();
    const double heroY = hero.m_dY;
    cVector<cFlowCmd> item;
    item.push_back(ItemCommandOf(5));
    item.back().m_spMove = Warp(0, kInputDirection, 2).m_spMove;
    ExecItemCmds(hero, item);
    EXPECT_EQ(hero.m_dY, heroY - 32) << "up, from an item";

    // A movement goes on by the direction held when its flow started.
    cFlowInst started;
    started.m_nStartDir = 2;  // right
    stage.State().m_lpCurFlow = &started;
    // Up is still held, yet a positive vx shows that the direction stored when the flow started
    // decides.
    EXPECT_GT(DirVelocity(a, 1.0, kInputDirection).vx, 0.0);
    // Cleared because started lives only in this test.
    stage.State().m_lpCurFlow = nullptr;
}

cFlowCmd TargetCmd(int slot, int kind, int force, int whenNone) {
    cFlowCmd cmd = CommandOfKind(FlowKind::SetTarget);
    cmd.m_vParam[0] = slot;
    cmd.m_vParam[1] = kind;
    cmd.m_vParam[2] = force;
    cmd.m_vParam[4] = 1;  // anywhere
    cmd.m_vParam[15] = whenNone;
    return cmd;
}

TEST(SetTargetCommand, FindsEachKindAndKeepsOrEmptiesTheSlotWhenNothingIsFound) {
    StageHarness stage({"..........", ".H.a..b...", "##########"});
    cStageChara& a = stage.Chara('a');
    cStageChara& b = stage.Chara('b');
    // Links b under a; in these tests X.LinkToHero(&Y) makes X a child of Y.
    b.LinkToHero(&a);
    a.m_bExists = b.m_bExists = 1;  // present this frame
    const int force = b.m_nBlockGroup;
    struct Case {
        int kind;
        cChara* expected;
    };
    const std::vector<Case> found = {
        {0, &stage.Hero()}, {1, &b}, {2, &a}, {4, &a}, {8, &a},
    };
    // Slot 1 of b holds a before the searches.
    SetTarget(b, 1, &a, 1);
    for (const Case& c : found) {
        cFlowCmd cmd = TargetCmd(0, c.kind, force, 0);
        cmd.m_vParam[5] = 1;  // not itself
        cCmdInst inst = InstanceOf(cmd);
        CmdSetTarget(b, inst);
        EXPECT_EQ(b.m_vecTarget[0], c.expected) << "kind " << c.kind;
    }
    // No child: keep (1) or empty (0); other values do nothing.
    for (int whenNone : {1, 5, 0}) {
        // Slot 2 is refilled with a every round; kind 5 finds nothing for b, which has no child.
        SetTarget(b, 2, &a, 1);
        cFlowCmd cmd = TargetCmd(2, 5, force, whenNone);
        cCmdInst inst = InstanceOf(cmd);
        CmdSetTarget(b, inst);
        EXPECT_EQ(b.m_vecTarget[2], whenNone == 0 ? nullptr : &a) << whenNone;
    }
}

cFlowCmd Op2(int owner, int kind, int value) {
    cFlowCmd cmd = CommandOfKind(FlowKind::StatusOperation2);
    cmd.m_vParam[0] = owner;
    cmd.m_vParam[1] = kind;
    cmd.m_vParam[2] = value;
    return cmd;
}

TEST(StatusOperation2Command, ChangesTheCharacterOrTheStage) {
    SavedGlobals kept(LoadedStage);
    StageHarness stage({"..........", ".H.a..b...", "##########"});
    cStageChara& a = stage.Chara('a');
    cStageChara& b = stage.Chara('b');
    auto run = [&](cChara& c, cFlowCmd cmd) {
        cCmdInst inst = InstanceOf(cmd);
        CmdStatusOperation2(c, inst);
    };
    const std::int8_t flying = a.m_Def.m_cFlying;
    run(a, Op2(0, 3, 2));
    EXPECT_EQ(a.m_Def.m_cFlying, flying) << "move kind is the hero's only";
    run(a, Op2(0, 1, 1));
    run(a, Op2(0, 2, 1));
    run(a, Op2(0, 4, 2));
    run(a, Op2(0, 6, 1));
    // The four operations, kinds 1, 2, 4 and 6, are expected to leave these five fields at 1, 1,
    // 2, 1 and 1.
    EXPECT_EQ((std::vector<int>{a.m_Def.m_bTransparent, a.m_Def.m_bFixedDirection, a.m_Def.m_cInvincible,
                                a.m_Def.m_bScrollSync, a.m_bScrollFollow}),
              (std::vector<int>{1, 1, 2, 1, 1}));

    // Owner 1 acts on target slot 0, which is still empty here.
    run(a, Op2(1, 0, 0));
    EXPECT_EQ(b.m_bVanish, 0) << "an empty slot does nothing";
    SetTarget(a, 0, &b, 1);
    stage.State().m_bLifeCheck = 0;
    run(a, Op2(1, 0, 0));
    EXPECT_EQ(b.m_bVanish, 1);
    EXPECT_EQ(stage.State().m_bLifeCheck, 1);
    // On the hero, the same operation is expected to zero its life rather than mark it to vanish.
    SetTarget(a, 0, &stage.Hero(), 1);
    stage.Hero().m_nLife = 3;
    run(a, Op2(1, 0, 0));
    EXPECT_EQ(stage.Hero().m_nLife, 0);

    // Owner 5 acts on the stage: value 1 sets the horizontal scroll kind to 1 and starts a nonzero
    // auto speed from the scroll speed of 10, and value 0 stops it.
    LoadedStage.m_nScrollSpeedX = 10;
    run(a, Op2(5, 0, 1));
    EXPECT_EQ(LoadedStage.m_nScrollKindX, 1);
    EXPECT_NE(stage.State().m_ScrollX.m_dAutoSpeed, 0.0);
    run(a, Op2(5, 0, 0));
    EXPECT_EQ(stage.State().m_ScrollX.m_dAutoSpeed, 0.0);
}

TEST(VanishCommand, TakesTheForceInRangeAndTheChildrenWithTheirShots) {
    StageHarness stage({"..........", ".H.a.bc...", "##########"});
    cStageChara& a = stage.Chara('a');
    cStageChara& b = stage.Chara('b');
    cStageChara& c = stage.Chara('c');
    a.m_bExists = b.m_bExists = c.m_bExists = 1;  // present this frame
    b.m_bOnScreen = 1;
    c.m_bOnScreen = 0;
    cFlowCmd cmd = CommandOfKind(FlowKind::Vanish);
    // Range 0 with b's block group as the force: only b, which is on screen, is expected to
    // vanish.
    cmd.m_vParam = {0, b.m_nBlockGroup, 0};
    cCmdInst inst = InstanceOf(cmd);
    CmdVanish(stage.Hero(), inst);
    EXPECT_EQ(b.m_bVanish, 1);
    EXPECT_EQ(c.m_bVanish, 0) << "off screen stays in range 0";

    // a's child c, whose own child is b; shots only with the children's.
    c.m_bVanish = b.m_bVanish = 0;
    c.LinkToHero(&a);
    b.LinkToHero(&c);
    // Range 2 from a takes a's child c and c's child b, but not a itself.
    cmd.m_vParam = {2, 0, 0};
    CmdVanish(a, inst);
    EXPECT_EQ((std::vector<int>{a.m_bVanish, c.m_bVanish, b.m_bVanish}), (std::vector<int>{0, 1, 1}));
}

}  // namespace
