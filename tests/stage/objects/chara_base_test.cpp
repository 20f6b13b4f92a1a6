/*
 * Checks the character base: Reset loading a definition and clearing the last life, when the
 * animation set is rebuilt, and the deep copy that points flow instances at the copy's own
 * definition. It also covers placing and scaling around the feet, body-box offsets and centring on
 * a screen point. StageHarness rows mark the hero with 'H' and stage characters with lower-case
 * letters. SavedGlobals restores Database and SystemData after the tests that change them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "gamedata/database/database.h"
#include "gamedata/global_data.h"
#include "stage/objects/item.h"
#include "support/saved_globals.h"
#include "support/stage/stage_harness.h"

namespace {

// Two flows, the second with three commands and one key condition, give the copy test pointers to
// check inside the copied flow array.
cCharaDef BusyDefinition() {
    cCharaDef def;
    def.m_nMaxHp = 40;
    def.m_nMaxSp = 7;
    def.m_cSight = 3;
    def.m_sStopEase = 20;
    def.m_bScrollSync = 1;
    def.m_sAppearEffect = 2;
    def.m_cAppearEffectMode = 1;
    def.m_vFlow.resize(2);
    def.m_vFlow[1].m_cId = 4;
    def.m_vFlow[1].m_vCmd.resize(3);
    def.m_vFlow[1].m_vKeyCond.resize(1);
    return def;
}

TEST(CharaBase, ResetTakesTheDefinition) {
    StageHarness stage({"Ha"});
    cStageChara& c = stage.Chara('a');
    // Leftovers of a previous life that Reset must clear.
    c.m_vecVar[4] = 9;
    c.m_nInvincible = 30;
    c.m_bDead = 1;
    c.m_nWallSide = 1;
    c.m_listAnimLayer.emplace_front(1, 0, 0, 0, kNoFlowSerial);
    const cCharaDef def = BusyDefinition();
    // The four values land in m_nPlace in order, and 5 becomes the clone number.
    c.Reset(&def, {1, 2, 3, 4}, 5);
    EXPECT_EQ(c.m_nLife, 40);
    EXPECT_EQ(c.m_nSP, 7);
    // Sight 3 becomes 3 * 16 = 48 pixels, and a stop ease of 20 hundredths becomes a decay of
    // 0.002.
    EXPECT_EQ(c.m_nSightPx, 48);
    EXPECT_EQ(c.m_bScrollFollow, 1);
    EXPECT_DOUBLE_EQ(c.m_dAccelDecay, 20 * 0.01 / 100.0);
    EXPECT_EQ(c.m_nClone, 5);
    EXPECT_EQ(c.m_nPlace[3], 4);
    EXPECT_EQ(c.m_vecVar[4], 0);
    EXPECT_EQ(c.m_nInvincible, 0);
    EXPECT_EQ(c.m_bDead, 0);
    EXPECT_EQ(c.m_nWallSide, 0) << "the last wall touched belongs to the old life";
    EXPECT_EQ(c.m_bAirLock, 1);
    EXPECT_EQ(c.m_nPrevDirection, -1);
    EXPECT_TRUE(c.m_listAnimLayer.empty());
    EXPECT_TRUE(c.m_vecLink.empty()) << "links are not carried over";
    EXPECT_EQ(c.m_vecTarget[0], nullptr);
    EXPECT_EQ(c.m_EffectRun.nEffect, 2);
    EXPECT_EQ(c.m_Def.m_vFlow.Count(), 2);

    // Without a definition the copy stays, but life and SP are 0.
    c.Reset(nullptr, {0, 0, 0, 0}, 0);
    EXPECT_EQ(c.m_Def.m_nMaxHp, 40);
    EXPECT_EQ(c.m_nLife, 0);
    EXPECT_EQ(c.m_nSP, 0);
}

TEST(CharaBase, AnimeSetIsRebuiltOnlyWhenAskedOrChanged) {
    SavedGlobals kept(Database);
    StageHarness stage({"H."});
    Database.AnimeSet.resize(2);
    // Set 1 gets one motion of two frames, the second showing cell 7. Set 0 keeps what the harness
    // loaded, four animations.
    Database.AnimeSet[1].m_vMotions.resize(1);
    Database.AnimeSet[1].m_vMotions[0].m_vFrames.resize(2);
    Database.AnimeSet[1].m_vMotions[0].m_vFrames[1].m_nCell = 7;
    cChara& hero = stage.Hero();
    hero.SetAnimeSet(1, 0);
    EXPECT_EQ(hero.m_Anim.AnimCount(), 1);
    hero.m_Anim.Advance();
    // Seven advances in all move past the first frame to cell 7.
    for (int tick = 0; tick < 6; ++tick) hero.m_Anim.Advance();
    EXPECT_EQ(hero.m_Anim.GetFrame(), 7) << "each frame lasts its time x 6 frames";
    hero.SetAnimeSet(1, 0);
    EXPECT_EQ(hero.m_Anim.GetFrame(), 7) << "same set without force: untouched";
    hero.SetAnimeSet(1, 1);
    EXPECT_EQ(hero.m_Anim.GetFrame(), 0) << "forced: rebuilt from its first frame";
    hero.SetAnimeSet(0, 0);
    EXPECT_EQ(hero.m_Anim.AnimCount(), 4);
}

TEST(CharaBase, CopyIsDeepAndRelinksItsFlows) {
    StageHarness stage({"Ha"});
    cStageChara& src = stage.Chara('a');
    const cCharaDef def = BusyDefinition();
    src.Reset(&def, {0, 0, 0, 0}, 0);
    src.m_vecFlowInst.resize(2);
    src.m_vecFlowInst[1].m_vecCmdInst.resize(3);
    // RelinkFlows points src's flow and command instances and key conditions into src's own
    // definition. The copy must repoint them into its own.
    src.RelinkFlows();
    src.m_vecFlowInst[1].m_bRunning = 1;
    src.m_HeldItem.m_Def.m_strName = "key";
    cStageChara copy(src);
    EXPECT_EQ(copy.m_vecFlowInst[1].m_lpFlow, &copy.m_Def.m_vFlow[1]);
    EXPECT_EQ(copy.m_vecFlowInst[1].m_vecCmdInst[2].m_lpCmd, &copy.m_Def.m_vFlow[1].m_vCmd[2]);
    EXPECT_EQ(copy.m_vecFlowInst[1].m_vecKeyCond[0], &copy.m_Def.m_vFlow[1].m_vKeyCond[0]);
    EXPECT_EQ(copy.m_vecFlowInst[1].m_bRunning, 1);
    EXPECT_EQ(copy.m_nLife, 40);
    EXPECT_EQ(static_cast<cChara&>(copy).GetHeldItem()->m_Def.m_strName, "key");
    // Clearing the copy's flows leaves src's two, so the definition is not shared.
    copy.m_Def.m_vFlow.clear();
    EXPECT_EQ(src.m_Def.m_vFlow.Count(), 2);
    EXPECT_EQ(static_cast<cChara&>(stage.Hero()).GetHeldItem(), nullptr);
}

TEST(CharaBase, PlacementAndScaleKeepTheFeet) {
    SavedGlobals kept(SystemData);
    // A stage character: the hero's own bound would keep it inside this
    // small stage.
    StageHarness stage({"a...", "####"});
    cChara& chara = stage.Chara('a');
    chara.m_rcGraphicBase = {4, 6, 40, 38};
    chara.m_rcGraphic = chara.m_rcGraphicBase;
    // Stage column 1 lies 10 margin columns in. So x is 11 * 32 plus the graphic's left offset 4
    // and half a pixel, and y is row 10 times 32 plus the top offset 6.
    chara.PlaceAtCell(1, 0, 1);
    EXPECT_DOUBLE_EQ(chara.m_dX, 11 * 32 + 4 + 0.5);
    EXPECT_DOUBLE_EQ(chara.m_dY, 10 * 32 + 6);
    // Doubling the size: the cell rule keeps the cell's bottom, the box rule
    // the box's bottom.
    const double y = chara.m_dY;
    // The graphic box is 32 high (6 to 38), so doubling lifts y by 32 under either rule.
    chara.AnchorOnScale(2, 1, 1);
    EXPECT_DOUBLE_EQ(chara.m_dY, y + (6 - 38));
    chara.m_dY = y;
    chara.AnchorOnScale(2, 1, 0);
    EXPECT_DOUBLE_EQ(chara.m_dY, y - 32);
    chara.m_dY = y;
    SystemData.ScaleAnchorSetting = 1;
    SystemData.ScaleAnchorHitBox = 1;
    chara.AnchorOnScale(2, 1, 1);
    SystemData.ScaleAnchorSetting = 0;
    SystemData.ScaleAnchorHitBox = 0;
    EXPECT_DOUBLE_EQ(chara.m_dY, y - 32) << "old projects: the setting decides, not the call";
    chara.m_dY = y;
    // The same scale before and after leaves y where it was.
    chara.AnchorOnScale(3, 3, 1);
    EXPECT_DOUBLE_EQ(chara.m_dY, y);

    // With 1 the box sits on the cell's bottom, y = 32 - 6 - 24 = 2; with 0 it is centred, 16 - 6
    // - 12 = -2. x is centred both times, and width 21 halves to 10 just as 20 does.
    chara.SetBoxOffsets(1, 20, 24);
    EXPECT_EQ(chara.m_rcBodyBox.rc.x, 16 - 4 - 10);
    EXPECT_EQ(chara.m_rcBodyBox.rc.y, 32 - 6 - 24);
    chara.SetBoxOffsets(0, 21, 24);
    EXPECT_EQ(chara.m_rcBodyBox.rcBase.y, 16 - 6 - 12);
    EXPECT_EQ(chara.m_rcBodyBox.rcBase.x, 16 - 4 - 10);
}

TEST(CharaBase, CentreOnAScreenPoint) {
    // A stage character: the view would follow the chara.
    StageHarness stage({"a..."});
    cChara& chara = stage.Chara('a');
    chara.UpdateScreenRect();
    cCmdInst cmd;
    cmd.m_dWorkSpeedX = 3.0;
    cmd.m_dWorkSpeedY = -1.0;
    // ArriveAt puts the screen rect's centre, 16 pixels in, on the point and zeroes the command's
    // work speeds.
    chara.ArriveAt(300, 200, &cmd);
    chara.UpdateScreenRect();
    EXPECT_EQ(chara.m_rcScreen.left + 16, 300);
    EXPECT_EQ(chara.m_rcScreen.top + 16, 200);
    EXPECT_EQ(cmd.m_dWorkSpeedX, 0.0);
    EXPECT_EQ(cmd.m_dWorkSpeedY, 0.0);
}

}  // namespace
