/*
 * Places shots with PlaceShotSeries and summons with the PlaceCharaSummon, PlaceItemSummon and
 * PlaceBlockSummon functions on an open field where the hero stands level with and to the left of
 * character 'a'. The Formations fixture holds one stage, one shot command and its instance; each
 * test shapes the command's shot record through StraightShots and field writes, then calls Fire
 * with 'a' as the shooter. Shots reads the results back in creation order, and AngleOf and the
 * Centre helpers turn speeds and positions into angles and centre points for the checks. Tests
 * that fire more than once clear the shot list and every forced-shot group first, so that each
 * pass reads only its own shots.
 */
#include "stage/commands/shot_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "foundation/abort.h"
#include "gamedata/flows/cmd_kinds.h"
#include "gamedata/global_data.h"
#include "gamedata/stage_file/stage_data.h"
#include "stage/flow/current_input.h"
#include "stage/objects/item.h"
#include "support/saved_globals.h"
#include "support/stage/command_fixtures.h"
#include "support/stage/stage_harness.h"

namespace {

// The hero sits in column 10 and 'a' in column 20 of the same row, which the aimed and base-object
// tests depend on.
const std::vector<std::string> kOpenField = {
    "........................................", "........................................",
    "........................................", "........................................",
    "........................................", "........................................",
    "..........H.........a...................", "........................................",
    "........................................", "........................................",
};

StageOptions OneSubStep() {
    StageOptions o;
    o.hitCheckLevel = 11;  // one sub-step per frame: own speeds are per frame
    return o;
}

// Every shot of the stage in creation order.
std::vector<const cShot*> Shots(StageHarness& stage) {
    // The pointers point into the stage's shot list and stay valid only until that list is
    // cleared.
    std::vector<const cShot*> shots;
    for (const cShot& s : stage.State().m_lstShot) shots.push_back(&s);
    return shots;
}

// The flight angle of a shot (0 left, 90 up, 180 right, 270 down) in whole
// degrees 0..359.
int AngleOf(const cShot& s) {
    // Both speeds are negated so that a leftward flight (negative x) gives 0 and an upward one
    // (negative y on screen) gives 90; a speed of (0, -3) gives atan2(3, 0), which is 90.
    double a = std::atan2(-s.m_dOwnSpeedY, -s.m_dOwnSpeedX) * 180.0 / std::numbers::pi;
    if (a < 0) a += 360.0;
    // Rounding can give 360, for example from 359.6, and the modulo folds it back to 0.
    return static_cast<int>(std::lround(a)) % 360;
}

double CentreX(const cObject& o) { return static_cast<int>(o.m_dX) + o.m_nWidth / 2; }
double CentreY(const cObject& o) { return static_cast<int>(o.m_dY) + o.m_nHeight / 2; }

class Formations : public ::testing::Test {
protected:
    // inst is built from cmd, which is set up first because it is declared before inst.
    Formations() : stage(kOpenField, OneSubStep()), cmd(CommandOfKind(FlowKind::Shot)), inst(InstanceOf(cmd)) {}
    // Every shot the command places goes to the stage state the harness owns, with 'a' as the
    // shooter.
    void Fire() { PlaceShotSeries(stage.State(), shooter(), inst, *cmd.m_spShot); }
    cStageChara& shooter() { return stage.Chara('a'); }

    StageHarness stage;
    cFlowCmd cmd;
    cCmdInst inst;
};

TEST_F(Formations, StraightARowIsCentredAcrossTheFlightAndTouchesTheShooter) {
    // Speed 40 flies at 4 per frame: the shot speeds in these tests are a tenth of the given
    // value.
    cEdShot& s = StraightShots(cmd, 3, 40);
    s.m_sFormParam[0] = 1;
    shooter().m_nDirection = 0;
    Fire();
    const auto shots = Shots(stage);
    ASSERT_EQ(shots.size(), 3u);
    for (int j = 0; j < 3; ++j) {
        // A shot is 16 wide, so its rightmost column x + 15 meets the shooter's left edge when it
        // is fired to the left.
        EXPECT_EQ(shots[j]->m_dX + 15, static_cast<int>(shooter().m_dX)) << "shares the leftmost column";
        // With the first formation parameter 1, the three rows lie 32 apart at -32, 0 and +32
        // about the shooter's centre.
        EXPECT_EQ(CentreY(*shots[j]), CentreY(shooter()) + (j - 1) * 32) << j;
        EXPECT_DOUBLE_EQ(shots[j]->m_dOwnSpeedX, -4.0);
        EXPECT_DOUBLE_EQ(shots[j]->m_dOwnSpeedY, 0.0);
        EXPECT_EQ(shots[j]->m_nId, j);
    }
    // Ids count up from 0 in placement order, and the stage's next id moves past the last one.
    EXPECT_EQ(stage.State().m_nNextShotId, 3);
}

TEST_F(Formations, AnglesOfEachFormation) {
    struct Case {
        const char* what;
        int formation, count, param0, dir, angle, facing;
        std::vector<int> angles;
    };
    // A spread puts its first parameter between neighbours about the flight line: two at 30 give
    // 180 ± 15 and three at 20 give 70, 90 and 110. An explosion spaces its count evenly over the
    // circle. Selector 2 mirrors an angle of 30 to 330 when facing right.
    const Case cases[] = {
        {"spread of two, fired right", Formation::Spread, 2, 30, 0, 0, 1, {165, 195}},
        {"spread of three, fired up", Formation::Spread, 3, 20, 6, 0, 0, {70, 90, 110}},
        {"explosion of four, fired left", Formation::Explosion, 4, 0, 0, 0, 0, {0, 90, 180, 270}},
        {"mirrored angle 30 facing right", Formation::StraightA, 1, 0, 2, 30, 1, {330}},
        {"angle 30 facing left", Formation::StraightA, 1, 0, 2, 30, 0, {30}},
        {"diagonal down-right", Formation::StraightB, 2, 0, 11, 0, 0, {225, 225}},
    };
    for (const Case& c : cases) {
        stage.State().m_lstShot.clear();
        for (auto& group : stage.State().m_vecForceShot) group.clear();
        cEdShot& s = StraightShots(cmd, c.count, 50);
        s.m_cFormation = static_cast<std::int8_t>(c.formation);
        s.m_sFormParam[0] = static_cast<std::int16_t>(c.param0);
        s.m_cAnimeSel = static_cast<std::int8_t>(c.dir);
        s.m_sAngle = static_cast<std::int16_t>(c.angle);
        shooter().m_nDirection = c.facing;
        Fire();
        std::vector<int> angles;
        for (const cShot* shot : Shots(stage)) angles.push_back(AngleOf(*shot));
        EXPECT_EQ(angles, c.angles) << c.what;
    }
}

TEST_F(Formations, EncircleConvergesOnTheBaseObject) {
    cEdShot& s = StraightShots(cmd, 4, 30);
    s.m_cFormation = Formation::Encircle;
    s.m_sFormParam[0] = 6;
    s.m_cOrigin = 1;  // the hero
    s.m_cAnimeSel = 2;
    stage.Hero().UpdateScreenRect();  // as every frame's drawing leaves it
    Fire();
    const auto shots = Shots(stage);
    ASSERT_EQ(shots.size(), 4u);
    const double hx = CentreX(stage.Hero()), hy = CentreY(stage.Hero());
    // A first parameter of 6 half-blocks is a radius of 96, and the four shots sit at 0, 90, 180
    // and 270 degrees, counted with y down.
    const double expected[4][2] = {{96, 0}, {0, 96}, {-96, 0}, {0, -96}};
    for (int j = 0; j < 4; ++j) {
        EXPECT_NEAR(CentreX(*shots[j]) - hx, expected[j][0], 1.0) << j;
        EXPECT_NEAR(CentreY(*shots[j]) - hy, expected[j][1], 1.0) << j;
        // Flying toward the hero.
        EXPECT_LT(shots[j]->m_dOwnSpeedX * expected[j][0] + shots[j]->m_dOwnSpeedY * expected[j][1], 0) << j;
    }
}

TEST_F(Formations, LightningComesFromTheOppositeScreenEdgeInRowsAndColumns) {
    SavedGlobals kept(SystemData);
    for (int noGap : {0, 1}) {
        SystemData.m_bCompatLightningNoGap = noGap;
        stage.State().m_lstShot.clear();
        for (auto& group : stage.State().m_vecForceShot) group.clear();
        cEdShot& s = StraightShots(cmd, 3, 30);
        s.m_cFormation = Formation::Lightning;
        // Three rows of two columns make the six shots checked below.
        s.m_sFormParam = {1, 2, 2};  // gap 1 hbl, two columns 2 hbl apart
        s.m_cOrigin = 1;
        s.m_cAnimeSel = 2;
        stage.Hero().UpdateScreenRect();
        Fire();
        const auto shots = Shots(stage);
        ASSERT_EQ(shots.size(), 6u);
        const int sx = static_cast<int>(stage.State().m_ScrollX.m_dPos);
        // The one-half-block gap adds 16 between rows only while the compatibility flag is 0. Row
        // 2 stands at sx + 624 - 64 with the gap and sx + 624 - 32 without it.
        const int rowStep = 16 + (noGap ? 0 : 16);
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 2; ++column) {
                const cShot& shot = *shots[static_cast<std::size_t>(row * 2 + column)];
                // Shots flying left start at the right edge of the 640-wide view, less their
                // 16-pixel width.
                EXPECT_EQ(shot.m_dX, sx + 640 - 16 - row * rowStep) << row << column;
                // Two columns 32 apart, centred on the hero's line.
                EXPECT_EQ(CentreY(shot), CentreY(stage.Hero()) - 16 + column * 32) << row << column;
                EXPECT_DOUBLE_EQ(shot.m_dOwnSpeedX, -3.0);
            }
        }
    }
}

// The hero as the base object stands where its own screen rectangle puts
// it: with a fractional scroll and position that is a pixel left of where
// the rectangle of the other objects would put it.
TEST_F(Formations, TheHeroAsBaseObjectKeepsItsOwnScreenRectangle) {
    cPlayer& hero = stage.Hero();
    stage.State().m_ScrollX.m_dPos = 100.5;
    hero.m_dX = 320.25;
    hero.UpdateScreenRect();
    ASSERT_EQ(hero.m_rcScreen.left, 219) << "trunc(320.25 - 100.5)";
    // The truncated scroll 100 plus the rectangle's 219 is used here. Working from the whole parts
    // instead, 320 - 100 = 220, would put the line one pixel right.
    const int heroCentreX = 100 + 219 + hero.m_rcGraphic.w / 2;
    struct Case {
        int formation;
        int dir;
        int count;
    };
    for (const Case c : {Case{Formation::Lightning, 6, 1}, Case{Formation::Encircle, 6, 2}}) {
        stage.State().m_lstShot.clear();
        for (auto& group : stage.State().m_vecForceShot) group.clear();
        cEdShot& s = StraightShots(cmd, c.count, 30);
        s.m_cFormation = static_cast<std::int8_t>(c.formation);
        // The same parameters serve both formations; each pass fires straight up, direction 6.
        s.m_sFormParam = {0, 1, 0};
        s.m_cOrigin = 1;
        s.m_cAnimeSel = static_cast<std::int8_t>(c.dir);
        Fire();
        const auto shots = Shots(stage);
        ASSERT_EQ(shots.size(), static_cast<std::size_t>(c.count)) << c.formation;
        // Lightning upward and the encircling pair (at 90 and 270 degrees)
        // all stand on the hero's vertical centre line.
        for (const cShot* shot : shots) EXPECT_EQ(CentreX(*shot), heroCentreX) << c.formation;
    }
    // Placing shots about the hero must not rewrite the rectangle the test set up.
    EXPECT_EQ(hero.m_rcScreen.left, 219) << "the formation left the hero's rectangle as it was";
}

// The input direction of a flow started by a combination of directions
// (both left and right, say) is no direction: the shots go forward.
TEST_F(Formations, AKeyCombinationShootsForward) {
    cEdShot& s = StraightShots(cmd, 1, 30);
    s.m_cAnimeSel = 12;  // the input direction
    cFlowInst flow;
    stage.State().m_lpCurFlow = &flow;
    struct Case {
        int startDir, facing;
        double vx, vy;
    };
    // Start direction 9 gives the same shot as 0, straight ahead by the facing, while 3 fires
    // upward whatever the facing.
    for (const Case c : {Case{9, 1, 3.0, 0.0}, Case{9, 0, -3.0, 0.0}, Case{0, 1, 3.0, 0.0}, Case{3, 0, 0.0, -3.0}}) {
        stage.State().m_lstShot.clear();
        for (auto& group : stage.State().m_vecForceShot) group.clear();
        flow.m_nStartDir = c.startDir;
        shooter().m_nDirection = c.facing;
        Fire();
        ASSERT_EQ(Shots(stage).size(), 1u);
        const cShot& shot = *Shots(stage)[0];
        SCOPED_TRACE(testing::Message() << "input " << c.startDir << ", facing " << c.facing);
        EXPECT_NEAR(shot.m_dOwnSpeedX, c.vx, 1e-9);
        EXPECT_NEAR(shot.m_dOwnSpeedY, c.vy, 1e-9);
        // It starts outside the shooter, on the side it flies to.
        if (c.vx > 0) { EXPECT_GT(shot.m_dX, shooter().m_dX + shooter().m_nWidth - 1); }
        if (c.vx < 0) { EXPECT_LT(shot.m_dX + shot.m_nWidth - 1, shooter().m_dX); }
    }
    // The flow is a local, so the stage must stop pointing at it before the test returns.
    stage.State().m_lpCurFlow = nullptr;
}

TEST_F(Formations, AimedShotsFlyAtTheTargetAndEmptySlotsFallBack) {
    cEdShot& s = StraightShots(cmd, 1, 30);
    s.m_bAim = 1;
    // Target 0 reads the shooter's first target slot, which holds the hero here.
    s.m_cFormTarget = 0;              // the hero, in slot 1
    shooter().m_nDirection = 1;       // facing away from the hero
    stage.Hero().UpdateScreenRect();  // as every frame's drawing leaves it
    Fire();
    ASSERT_EQ(Shots(stage).size(), 1u);
    // The hero stands level and to the left, so the aimed shot flies at 0 degrees even though the
    // shooter faces right.
    EXPECT_EQ(AngleOf(*Shots(stage)[0]), 0) << "the hero stands level to the left";
    // No target: straight ahead by the facing; the base-object formations
    // place nothing.
    shooter().m_vecTarget[0] = nullptr;
    Fire();
    EXPECT_EQ(AngleOf(*Shots(stage)[1]), 180);
    s.m_cFormation = Formation::Encircle;
    s.m_cOrigin = 0;
    // Origin 0 bases the encircle on the emptied target slot, so the count stays at the two shots
    // placed before.
    Fire();
    EXPECT_EQ(Shots(stage).size(), 2u);
}

TEST_F(Formations, SeriesPassesAdvanceSpeedAngleAndCloneOffsets) {
    cEdShot& s = StraightShots(cmd, 1, 20);
    s.m_cCopies = 2;
    s.m_sSpeedStep = 10;
    // Each copy adds the steps to the one before: speeds 2, 3 and 4 and y offsets 0, -20 and -40.
    s.m_sOffsetStepY = -20;
    s.m_bMirrorOffsetX = 0;
    s.m_cScale = 0;
    shooter().m_nDirection = 0;
    Fire();
    EXPECT_EQ(s.m_cScale, 1) << "a size of 0 is corrected in the command's record";
    const auto shots = Shots(stage);
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0]->m_nWidth, 16);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(shots[i]->m_dOwnSpeedX, -(2.0 + i)) << i;
        EXPECT_EQ(shots[i]->m_dY - shots[0]->m_dY, -20 * i) << i;
        EXPECT_EQ(shots[i]->m_nClone, i);
    }
}

TEST_F(Formations, OwnerAndTargetKeepTheirLinksAndABadFormationIsReported) {
    cEdShot& s = StraightShots(cmd, 2, 20);
    s.m_cMoveKind = 3;  // aims at its target
    s.m_cMoveTarget = 0;
    Fire();
    // Each of the two shots links to both its owner and its movement target, so each side holds
    // two links.
    EXPECT_EQ(shooter().m_vecShotLink.Count(), 2);
    EXPECT_EQ(stage.Hero().m_vecShotLink.Count(), 2);
    stage.State().m_lstShot.clear();  // the shots take their pairs with them
    for (auto& group : stage.State().m_vecForceShot) group.clear();
    EXPECT_TRUE(shooter().m_vecShotLink.empty());
    EXPECT_TRUE(stage.Hero().m_vecShotLink.empty());

    // Formation 6 is read past the formation table. The abort flag is cleared before and after so
    // that only this call's report is seen and later tests start clean.
    s.m_cFormation = 6;
    AbortFlag.store(0);
    Fire();
    EXPECT_NE(AbortFlag.load(), 0) << "a formation outside the table is the checked access's fatal close";
    AbortFlag.store(0);
}

TEST(ShotPlacement, DirectionSelectorsFollowTheFacing) {
    cChara shooter;
    cEdShot s;
    struct Case {
        int selector, facing, code;
    };
    // Selector 0 follows the facing and 1 takes its opposite. Selector 4 gives up when facing left
    // and down when facing right, selector 5 up when facing right. Selector 12 with no current
    // flow falls back to the facing.
    for (const Case& c : {Case{0, 0, DirCode::Left}, Case{0, 1, DirCode::Right}, Case{1, 1, DirCode::Left},
                          Case{4, 0, DirCode::Up}, Case{4, 1, DirCode::Down}, Case{5, 1, DirCode::Up},
                          Case{9, 1, DirCode::DownLeft}, Case{12, 1, DirCode::Right}}) {
        s.m_cAnimeSel = static_cast<std::int8_t>(c.selector);
        shooter.m_nDirection = c.facing;
        EXPECT_EQ(PlacementDirection(shooter, s), c.code) << c.selector << " facing " << c.facing;
    }
}

}  // namespace

namespace {

TEST(Summons, PlaceCharactersAndItemsOfThePaletteAndNothingOutsideIt) {
    SavedGlobals kept(LoadedStage);
    StageHarness stage(kOpenField, OneSubStep());
    cCharaDef minion;
    minion.m_cOperation = CharaOperation::Computer;
    minion.m_cFlying = 1;
    cCharaDef heroKind;
    heroKind.m_cOperation = CharaOperation::Player;
    // Palette index 1 is an ordinary computer character and index 2 a player kind.
    LoadedStage.m_vPaletteCharas = {cCharaDef(), minion, heroKind};
    LoadedStage.m_vPaletteItems = {cItemDef(), cItemDef()};
    cStageChara& a = stage.Chara('a');
    a.UpdateScreenRect();

    cFlowCmd summon = CommandOfKind(FlowKind::SummonChara);
    cCmdInst inst = InstanceOf(summon);
    cEdShot& s = *summon.m_spShot;
    s.m_cCount = 2;
    s.m_sFormParam[0] = 1;
    s.m_cSummonPalette = 1;
    s.m_cSummonSide = 2;
    s.m_cSide = 5;
    s.m_bReverseFacing = 1;
    a.m_nDirection = 0;
    const std::size_t before = CharaList.size();
    // Of the four indices only 1 places characters, two each time from the count of 2. Index 2 is
    // a player kind and 3 and -1 lie outside the three entries.
    for (int index : {1, 2, 3, -1}) {
        s.m_sSummon = static_cast<std::int16_t>(index);
        PlaceCharaSummon(a, inst, s);
    }
    ASSERT_EQ(CharaList.size(), before + 2) << "only the ordinary character of the palette, twice";
    for (auto it = std::next(CharaList.begin(), static_cast<long>(before)); it != CharaList.end(); ++it) {
        // The summon's side value 5 becomes the block group of every character it places.
        EXPECT_EQ(it->m_nBlockGroup, 5);
        EXPECT_EQ(it->m_lpParent, &a);
        EXPECT_LT(it->m_dX, a.m_dX) << "summoned on the side it faces";
    }

    cFlowCmd item = CommandOfKind(FlowKind::SummonItem);
    cCmdInst itemInst = InstanceOf(item);
    item.m_spShot->m_cCount = 1;
    item.m_spShot->m_cSummonPalette = 1;
    item.m_spShot->m_sSummon = 1;
    const std::size_t items = ItemList.size();
    PlaceItemSummon(a, itemInst, *item.m_spShot);
    EXPECT_EQ(ItemList.size(), items + 1);

    // A block summon that toggles starts a new set of toggled cells.
    stage.State().m_vecToggledCell = {7};
    cFlowCmd block = CommandOfKind(FlowKind::SummonBlock);
    cCmdInst blockInst = InstanceOf(block);
    block.m_spShot->m_cBlockMode = 2;
    LoadedStage.m_vPaletteBlocks = {cBlockDef()};
    block.m_spShot->m_cSummonPalette = 1;
    block.m_spShot->m_sSummon = 0;
    block.m_spShot->m_cCount = 0;
    PlaceBlockSummon(a, blockInst, *block.m_spShot);
    EXPECT_TRUE(stage.State().m_vecToggledCell.empty());
}

}  // namespace
