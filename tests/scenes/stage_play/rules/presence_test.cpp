/*
 * Tests UpdatePresence and UpdatePresenceSummary, which set each object's m_bExists, m_bOnScreen
 * and m_bAwake from its existence conditions, the view and its wake group. UpdatePresence returns
 * whether a living block character is awake; the summary reports whether one is live and whether
 * one is awake. Passing true to UpdatePresence marks the first sub-step of a frame, when living
 * characters' per-frame flow, group and pin flags are cleared and dead characters lose only their
 * pins. Positions come from the pictures, where columns 0 to 19 are in view.
 */
#include <gtest/gtest.h>

#include "contact_fixture.h"
#include "scenes/stage_play/rules/presence.h"
#include "stage/objects/item.h"
#include "support/stage/stage_harness.h"

namespace {

// Stage variable 0 equals 1.
cCond StageVarIsOne() {
    cCond c;
    c.m_cKind = CondKind::StageVar;
    c.m_sIndex = 0;
    c.m_nValue = 1;
    return c;
}

class Presence : public ContactRulesTest {};

// Columns 0 to 19 are in the view; column 25 is not.
const std::vector<std::string> kWide = {"H.a......................b..", "............................"};

TEST_F(Presence, ObjectsOnAndOffScreen) {
    StageHarness stage(kWide);
    cStageChara& a = stage.Chara('a');
    cStageChara& b = stage.Chara('b');
    // The shot lies over b, out of view; the item below is given a's box so it is in view.
    cShot& far = AddShotOver(stage.State(), b, 1, nullptr);
    cItem& near = ItemList.emplace_back();
    near.CopyFromEntry(0, cItemDef(), 0);
    near.m_dX = a.m_dX;
    near.m_dRight = a.m_dRight;
    near.m_dY = a.m_dY;
    near.m_dBottom = a.m_dBottom;
    // The hero's flags are cleared first to show the call sets them again.
    stage.Hero().m_bExists = stage.Hero().m_bOnScreen = 0;
    UpdatePresence(stage.State());
    EXPECT_EQ(stage.Hero().m_bExists, 1);
    EXPECT_EQ(stage.Hero().m_bOnScreen, 1);
    EXPECT_EQ(a.m_bExists, 1);
    EXPECT_EQ(a.m_bOnScreen, 1);
    EXPECT_EQ(b.m_bExists, 1);
    EXPECT_EQ(b.m_bOnScreen, 0);
    EXPECT_EQ(near.m_bExists, 1);
    EXPECT_EQ(near.m_bOnScreen, 1);
    EXPECT_EQ(far.m_bExists, 1);
    EXPECT_EQ(far.m_bOnScreen, 0);
}

TEST_F(Presence, ExistenceConditionsAndTheirOnceOnlyLatch) {
    for (int once : {0, 1}) {
        cCharaDef def;
        def.m_vCond.push_back(StageVarIsOne());
        def.m_bCondLatch = static_cast<std::int8_t>(once);
        StageOptions options;
        options.charas['a'] = def;
        StageHarness stage({"Ha"}, options);
        cStageChara& a = stage.Chara('a');
        cItem& item = ItemList.emplace_back();
        cItemDef itemDef;
        itemDef.m_vCond.push_back(StageVarIsOne());
        itemDef.m_bCondLatch = static_cast<std::int8_t>(once);
        item.CopyFromEntry(0, itemDef, 0);
        std::vector<int> exists;
        // Variable 0 goes 0, 1, 0: without the latch a disappears again, with it a stays once it
        // has appeared.
        for (int var : {0, 1, 0}) {
            stage.State().m_vecStageVar[0] = var;
            UpdatePresence(stage.State());
            exists.push_back(a.m_bExists);
            EXPECT_EQ(item.m_bExists, a.m_bExists) << "the item's conditions are the hero's";
            if (!a.m_bExists) {
                EXPECT_EQ(a.m_bOnScreen, 0);
                EXPECT_EQ(a.m_bAwake, 0);
            }
        }
        EXPECT_EQ(exists, (std::vector<int>{0, 1, once})) << "once " << once;
    }
}

TEST_F(Presence, ACharacterWakesByTheAreaOfOneLaterInTheList) {
    cCharaDef sleeper;
    sleeper.m_bGroupOnActive = 1;
    sleeper.m_sActiveGroup = 3;
    StageOptions options;
    options.charas['a'] = sleeper;
    options.charas['b'] = sleeper;
    // a is at column 25, out of view; b on row 1 is in view and later in the list, and both share
    // active group 3.
    StageHarness stage({"H........................a..", "b..........................."}, options);
    UpdatePresence(stage.State());
    EXPECT_EQ(stage.Chara('b').m_bAwake, 1);
    EXPECT_EQ(stage.Chara('a').m_bOnScreen, 0);
    EXPECT_EQ(stage.Chara('a').m_bAwake, 1) << "woken by b's area, b being later in the list";
}

// Marks a flow of `chara` started once, a group started and a pin set.
void MarkFrameFlags(cStageChara& chara) {
    chara.m_vecFlowInst.push_back(cFlowInst());
    chara.m_vecFlowInst[0].m_bOnce = 1;
    chara.m_vecFlowInst[0].m_bStartedNow = 1;
    chara.m_vecGroupStarted[2] = 1;
    chara.m_bPinScreenX = chara.m_bPinScreenY = 1;
}

TEST_F(Presence, TheFirstSubStepsWalkStartsTheCharactersFrame) {
    StageHarness stage({"Hab"});
    cStageChara& a = stage.Chara('a');
    cStageChara& b = stage.Chara('b');
    MarkFrameFlags(a);
    MarkFrameFlags(b);
    b.m_bDead = 1;
    UpdatePresence(stage.State());
    // A call without true keeps the frame's flags.
    EXPECT_EQ(a.m_vecFlowInst[0].m_bOnce, 1) << "a later sub-step keeps the frame's flags";
    EXPECT_EQ(a.m_bPinScreenX, 1);
    UpdatePresence(stage.State(), true);
    EXPECT_EQ(a.m_vecFlowInst[0].m_bOnce, 0);
    EXPECT_EQ(a.m_vecFlowInst[0].m_bStartedNow, 0);
    EXPECT_EQ(a.m_vecGroupStarted[2], 0);
    EXPECT_EQ(a.m_bPinScreenX + a.m_bPinScreenY, 0);
    EXPECT_EQ(a.m_bExists, 1) << "and the walk still tests its presence";
    EXPECT_EQ(b.m_vecFlowInst[0].m_bOnce, 1) << "a dead character's flows are left as they are";
    EXPECT_EQ(b.m_vecGroupStarted[2], 1);
    // A dead character's flow and group flags stay, but its pins are still cleared.
    EXPECT_EQ(b.m_bPinScreenX + b.m_bPinScreenY, 0) << "but its pins are dropped";
}

TEST_F(Presence, ToldWhetherALivingBlockCharacterIsAwake) {
    cCharaDef block;
    block.m_bNoBox = 1;
    StageOptions options;
    options.charas['k'] = block;
    StageHarness stage({"Ha.......................k.."}, options);
    cStageChara& k = stage.Chara('k');
    // k at column 25 is out of view and asleep, so the call returns false.
    EXPECT_FALSE(UpdatePresence(stage.State())) << "the block character is out of view, asleep";
    // With m_bSkipViewX set, k wakes though out of view.
    k.m_bSkipViewX = 1;
    EXPECT_TRUE(UpdatePresence(stage.State()));
    EXPECT_EQ(k.m_bAwake, 1);
    k.m_bDead = 1;
    EXPECT_FALSE(UpdatePresence(stage.State())) << "a dead one does not count";
    k.m_bDead = 0;
    k.m_Def.m_bNoBox = 0;
    // Once k is an ordinary character it stays awake, but the result is false again.
    EXPECT_FALSE(UpdatePresence(stage.State())) << "nor an awake ordinary one";
    EXPECT_EQ(k.m_bAwake, 1);
}

TEST_F(Presence, ToldWhetherAnyBlockCharacterIsPresentAndLiving) {
    cCharaDef block;
    block.m_bNoBox = 1;
    StageOptions options;
    options.charas['k'] = block;
    options.charas['n'] = cCharaDef();
    StageHarness stage({"Han......................k.."}, options);
    cStageChara& k = stage.Chara('k');
    PresenceSummary seen = UpdatePresenceSummary(stage.State(), false);
    // Live and awake are reported apart: k out of view is live but not awake.
    EXPECT_TRUE(seen.blockCharaLive) << "asleep out of view, it is still there to be stood on";
    EXPECT_FALSE(seen.blockCharaAwake);
    k.m_bDead = 1;
    EXPECT_FALSE(UpdatePresenceSummary(stage.State(), false).blockCharaLive) << "a dead one is not";
    k.m_bDead = 0;
    k.m_Def.m_vCond.push_back(StageVarIsOne());
    seen = UpdatePresenceSummary(stage.State(), false);
    // A failing condition clears m_bExists, and k no longer counts as live.
    EXPECT_EQ(k.m_bExists, 0);
    EXPECT_FALSE(seen.blockCharaLive) << "nor one whose existence conditions fail";
    k.m_Def.m_vCond.clear();
    k.m_Def.m_bNoBox = 0;
    EXPECT_FALSE(UpdatePresenceSummary(stage.State(), false).blockCharaLive) << "nor ordinary ones";
}

}  // namespace
