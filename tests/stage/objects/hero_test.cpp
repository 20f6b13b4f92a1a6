/*
 * Checks how the hero builds its graphic offsets and its body, shot and item boxes from the loaded
 * stage's sizes and its own definition, and how those boxes follow position, scale and changes
 * between walking and flying. Each test builds a fresh StageHarness from a text picture, then
 * edits LoadedStage sizes or the definition before calling InitFromDef, because the boxes are
 * derived there and again by ChangeGraphic. Camera bounds, screen rounding, marker order, picture
 * cell choice and touched-item links are checked the same way on the harness's hero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gamedata/global_data.h"
#include "gamedata/project/system_data.h"
#include "gamedata/stage_file/stage_data.h"
#include "support/saved_globals.h"
#include "support/stage/stage_harness.h"

namespace {

// 40 x 16 blocks: the stage area is x 320..1599, y 320..831.
std::vector<std::string> WideStage() {
    // Fifteen empty rows of 40 columns over a solid floor row; the 'H' at column 5 of the last
    // empty row puts the hero standing on the floor.
    std::vector<std::string> rows(15, std::string(40, '.'));
    rows.push_back(std::string(40, '#'));
    rows[14][5] = 'H';
    return rows;
}

// Hit box 20 x 28 on the cell's bottom when walking, 24 x 12 centred when
// flying; body box 10 x 20 on the bottom / 14 x 6 centred; shot box 12 x 8,
// item box 16 x 16, second body box 18 x 22.
void SetHeroSizes() {
    // Editing LoadedStage only takes effect on the next InitFromDef or ChangeGraphic, so callers
    // run this between building the harness and initialising the hero.
    cStageData& s = LoadedStage;
    s.m_nHeroW = 20, s.m_nHeroH = 28, s.m_bHeroBottom = 1;
    s.m_nHeroW2 = 24, s.m_nHeroH2 = 12, s.m_bHeroBottom2 = 0;
    s.m_nHeroHitW = 10, s.m_nHeroHitH = 20, s.m_bHeroHitBottom = 1;
    s.m_nHeroHitW2 = 14, s.m_nHeroHitH2 = 6, s.m_bHeroHitBottom2 = 0;
    s.m_nHeroBox1W = 12, s.m_nHeroBox1H = 8;
    s.m_nHeroBox2W = 16, s.m_nHeroBox2H = 16;
    s.m_nShotBox[0] = 18, s.m_nShotBox[1] = 22;
}

// Only the move kind (0 walking, 1 or 2 flying), the body box source and the scale differ from the
// default hero; each is narrowed to int8_t, so values must fit in -128..127.
cCharaDef HeroDefOf(int moveKind, int bodySource, int scale = 1) {
    cCharaDef def = StageOptions::DefaultHero();
    def.m_cFlying = static_cast<std::int8_t>(moveKind);
    def.m_cHitKind = static_cast<std::int8_t>(bodySource);
    def.m_cScale = static_cast<std::int8_t>(scale);
    return def;
}

// Body box sources by case: 0 the state's own body box, 1 the shot box, 2 the second body box
// (m_nShotBox 18 x 22), 3 the whole 32 x 32 cell at the negative graphic offsets. Walking body box
// 10 x 20 on the bottom: (16 - 6 - 5, 32 - 4 - 20) = (5, 8); flying 14 x 6 centred: (16 - 4 - 7,
// 16 - 10 - 3) = (5, 3).
TEST(Hero, BoxesWhileWalkingAndFlying) {
    struct Case {
        const char* name;
        int moveKind, bodySource;
        OffsetRect graphic;  // graphic cell offsets and hit size
        OffsetRect body, shot, item;
    };
    // Walking: gx = (32 - 20) / 2 = 6, gy = 32 - 28 = 4. A centred box of
    // (w, h) sits at (16 - gx - w/2, 16 - gy - h/2); a bottom one at y
    // 32 - gy - h. Flying: gx = (32 - 24) / 2 = 4, gy = (32 - 12) / 2 = 10.
    const std::vector<Case> cases = {
        {"walking, body box of the state", 0, 0, {6, 4, 20, 28}, {5, 8, 10, 20}, {4, 8, 12, 8}, {2, 4, 16, 16}},
        {"walking, body box = shot box", 0, 1, {6, 4, 20, 28}, {4, 8, 12, 8}, {4, 8, 12, 8}, {2, 4, 16, 16}},
        {"walking, second body box", 0, 2, {6, 4, 20, 28}, {1, 1, 18, 22}, {4, 8, 12, 8}, {2, 4, 16, 16}},
        {"walking, whole cell", 0, 3, {6, 4, 20, 28}, {-6, -4, 32, 32}, {4, 8, 12, 8}, {2, 4, 16, 16}},
        {"flying, body box of the state", 2, 0, {4, 10, 24, 12}, {5, 3, 14, 6}, {6, 2, 12, 8}, {4, -2, 16, 16}},
        {"flying, whole cell", 1, 3, {4, 10, 24, 12}, {-4, -10, 32, 32}, {6, 2, 12, 8}, {4, -2, 16, 16}},
    };
    // Each case gets its own harness so sizes, position and fly state from the previous case
    // cannot carry over.
    for (const Case& c : cases) {
        StageHarness stage(WideStage());
        SetHeroSizes();
        cCharaDef def = HeroDefOf(c.moveKind, c.bodySource);
        cPlayer& hero = stage.Hero();
        hero.InitFromDef(0, def, {0, 0, 0, 0});
        EXPECT_EQ(hero.m_rcGraphic.x, c.graphic.x) << c.name;
        EXPECT_EQ(hero.m_rcGraphic.y, c.graphic.y) << c.name;
        EXPECT_EQ(hero.m_nWidth, c.graphic.w) << c.name;
        EXPECT_EQ(hero.m_nHeight, c.graphic.h) << c.name;
        const auto same = [](const OffsetRect& a, const OffsetRect& b) {
            return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
        };
        EXPECT_TRUE(same(hero.m_rcBodyBox.rc, c.body)) << c.name;
        EXPECT_TRUE(same(hero.m_rcShotBox.rc, c.shot)) << c.name;
        EXPECT_TRUE(same(hero.m_rcItemBox.rc, c.item)) << c.name;
        // Any nonzero move kind, 1 or 2, must set the fly flag.
        EXPECT_EQ(hero.m_bFly != 0, c.moveKind != 0) << c.name;
        // The box edges follow the position: left = trunc(x) + offset.
        hero.m_dX = 700.75;
        hero.m_dY = 500.5;
        // Grid mode clamping is used here only for its side effect of recomputing the box edges
        // from the new position.
        hero.ClampX(BoundMode::Grid);
        hero.ClampY(BoundMode::Grid);
        EXPECT_EQ(hero.m_rcItemBox.dLeft, 700 + c.item.x) << c.name;
        EXPECT_EQ(hero.m_rcItemBox.dRight, 700 + c.item.x + c.item.w - 1) << c.name;
        EXPECT_EQ(hero.m_rcBodyBox.dTop, 500 + c.body.y) << c.name;
        EXPECT_EQ(hero.m_rcShotBox.dBottom, 500 + c.shot.y + c.shot.h - 1) << c.name;
    }
}

// Scale 2 doubles every box from its base: width 20 to 40, height 28 to 56, body x 5 to 10, body
// height 20 to 40, item width 16 to 32, while rcBase keeps the scale-1 values for later rebuilds.
TEST(Hero, ScaleMultipliesTheBoxesFromTheirBase) {
    StageHarness stage(WideStage());
    SetHeroSizes();
    cCharaDef def = HeroDefOf(0, 0, 2);
    cPlayer& hero = stage.Hero();
    hero.InitFromDef(0, def, {0, 0, 0, 0});
    EXPECT_EQ(hero.m_nWidth, 40);
    EXPECT_EQ(hero.m_nHeight, 56);
    EXPECT_EQ(hero.m_rcBodyBox.rc.x, 10);
    EXPECT_EQ(hero.m_rcBodyBox.rc.h, 40);
    EXPECT_EQ(hero.m_rcItemBox.rc.w, 32);
    EXPECT_EQ(hero.m_rcItemBox.rcBase.w, 16) << "the base stays at scale 1";
    // A graphic change that applies the scale gives the same boxes again.
    hero.ChangeGraphic(0, 1, 0, 0);
    EXPECT_EQ(hero.m_nWidth, 40);
    EXPECT_EQ(hero.m_rcGraphic.w, 64);
    EXPECT_EQ(hero.m_rcShotBox.rc.y, 16);
    // Without it the boxes are those of scale 1.
    hero.ChangeGraphic(0, 0, 0, 0);
    EXPECT_EQ(hero.m_nWidth, 20);
    EXPECT_EQ(hero.m_rcShotBox.rc.y, 8);
}

TEST(Hero, ChangingBetweenWalkingAndFlying) {
    // SystemData is restored when the test ends because m_bCompatFlyJump is changed below.
    SavedGlobals kept(SystemData);
    // A hit check level of 3 gives 3 sub-steps per frame, which the expected air step count below
    // relies on.
    StageHarness stage(WideStage(), {.hitCheckLevel = 3});
    cCharaDef def = HeroDefOf(2, 0);
    cPlayer& hero = stage.Hero();
    hero.InitFromDef(0, def, {0, 0, 0, 0});
    hero.m_dSpeedX = 2.0, hero.m_dSpeedY = -1.0, hero.m_dAccelX = 0.5, hero.m_dAccelY = 0.25;
    // Going from move kind 2 to 0 is a landing: the change code is 2, and all four speed and
    // acceleration values are cleared, not just the vertical ones.
    hero.ChangeGraphic(0, 0, 0, 0);
    EXPECT_EQ(hero.m_nGraphicChange, 2);
    for (double v : {hero.m_dSpeedX, hero.m_dSpeedY, hero.m_dAccelX, hero.m_dAccelY}) {
        EXPECT_EQ(v, 0.0) << "a hero that lands from flying stops dead";
    }
    hero.m_bAirLock = 0;
    hero.m_dSpeedX = 2.0;
    // Taking off sets the air lock and 8 frames x 3 sub-steps = 24 air steps, while the horizontal
    // speed is left alone.
    hero.ChangeGraphic(2, 0, 0, 0);
    EXPECT_EQ(hero.m_bAirLock, 1) << "taking off blocks a jump start";
    EXPECT_EQ(hero.m_nAirSteps, 24) << "8 frames of 3 sub-steps";
    EXPECT_EQ(hero.m_dSpeedX, 2.0) << "taking off keeps the speed";

    SystemData.m_bCompatFlyJump = 1;
    // Landing first makes the next call a real change of move kind; otherwise the take-off would
    // count as no change.
    hero.ChangeGraphic(0, 0, 0, 0);
    hero.m_bAirLock = 0;
    hero.m_nAirSteps = 0;
    // With the compat flag set, taking off must leave the air lock and air steps as they were set
    // just above.
    hero.ChangeGraphic(2, 0, 0, 0);
    EXPECT_EQ(hero.m_bAirLock, 0) << "old projects jump at once after taking off";
    EXPECT_EQ(hero.m_nAirSteps, 0);
}

// The last two ChangeGraphic arguments ask for the current position to be kept and put back on the
// next RestoreChangePos.
TEST(Hero, AGraphicChangePutsTheSavedPositionBackOnce) {
    StageHarness stage(WideStage());
    cCharaDef def = HeroDefOf(0, 0);
    cPlayer& hero = stage.Hero();
    hero.InitFromDef(0, def, {0, 0, 0, 0});
    EXPECT_FALSE(hero.RestoreChangePos()) << "no change is settling";
    hero.m_dX = 500.0, hero.m_dY = 600.0;
    hero.ClampX(BoundMode::Grid);
    hero.ClampY(BoundMode::Grid);
    // Same move kind as the current one: nothing is recorded, so nothing is pending.
    hero.ChangeGraphic(0, 0, 1, 1);
    EXPECT_EQ(hero.m_nGraphicChange, 0) << "the same move kind is no change";
    EXPECT_EQ(hero.m_bChangePosPending, 0);
    // Walking to flying records (500, 600); the moves below stand for motion that happens before
    // the restore runs.
    hero.ChangeGraphic(2, 0, 1, 1);
    hero.m_dX = 530.0, hero.m_dY = 640.0;
    EXPECT_TRUE(hero.RestoreChangePos());
    EXPECT_EQ(hero.m_dX, 500.0);
    EXPECT_EQ(hero.m_dY, 600.0);
    hero.m_dX = 530.0;
    // The second call still reports a pending change but must not move the hero again.
    EXPECT_TRUE(hero.RestoreChangePos()) << "still settling";
    EXPECT_EQ(hero.m_dX, 530.0) << "put back only once";
}

// Marker order: boxes sorted by area, largest first, equal areas keeping anchor order. Anchors are
// 0 hit, 1 body, 2 item, 3 shot, going by the areas in the comment below.
TEST(Hero, MarkersLargestFirst) {
    StageHarness stage(WideStage());
    SetHeroSizes();
    cStageData& s = LoadedStage;
    for (int anchor = 0; anchor < 4; ++anchor) {
        // Anchors 0 and 2 get order 1 and anchors 1 and 3 order 2; kinds are 0..3, with anchor 3
        // then set out of range.
        s.m_nHeroBoxOrder[anchor] = 1 + anchor % 2;
        s.m_nHeroBoxKind[anchor] = anchor;
    }
    s.m_nHeroBoxKind[3] = 99;  // out of the colour table
    cCharaDef def = HeroDefOf(0, 0);
    cPlayer& hero = stage.Hero();
    hero.InitFromDef(0, def, {0, 0, 0, 0});
    // Areas: hit 20 x 28 = 560, item 256, body 200, shot 96.
    std::vector<int> anchors;
    for (const MarkerRect& m : hero.m_vecMarker) anchors.push_back(m.nAnchor);
    EXPECT_EQ(anchors, (std::vector<int>{0, 2, 1, 3}));
    // The first marker is anchor 0 with kind 0 and order 1, and its order shows up as the style.
    EXPECT_EQ(hero.m_vecMarker[0].nColour, 208);
    EXPECT_EQ(hero.m_vecMarker[0].nStyle, 1);
    EXPECT_EQ(hero.m_vecMarker[1].nColour, 216);
    // The out-of-range kind of anchor 3 must still give a colour rather than fail.
    EXPECT_EQ(hero.m_vecMarker[3].nColour, 236);

    // A shot box larger than the hit box comes first; the item and body
    // boxes of equal area keep their order.
    s.m_nHeroBox1W = 30, s.m_nHeroBox1H = 30;
    s.m_nHeroHitW = 16, s.m_nHeroHitH = 16;
    // The rebuild picks up the new sizes: shot 30 x 30 = 900, hit 16 x 16 = 256, item 256, body
    // 200. Hit and item tie at 256 and stay in anchor order, 0 before 2.
    hero.ChangeGraphic(0, 0, 0, 0);
    anchors.clear();
    for (const MarkerRect& m : hero.m_vecMarker) anchors.push_back(m.nAnchor);
    EXPECT_EQ(anchors, (std::vector<int>{3, 0, 2, 1}));
}

// The view follows the hero so that it stays centred: scroll = x - (320 - 8), half the view less
// half the 16-wide hero, clamped to 320..960. The hero is clamped to 320..1584.
TEST(Hero, CameraAndBound) {
    struct Case {
        const char* name;
        int moveKind;
        double x;
        double scroll;  // the view's left edge after the move
        double heroX;   // after the bound
    };
    // The view is 640 wide on a stage area of 320..1599 (the grid is
    // 0..1919); the walking hero (16 wide) is held in the stage area, the
    // flying one in the scroll range, here the same.
    const std::vector<Case> cases = {
        {"centred", 0, 900.0, 900.0 - (320 - 8), 900.0},
        {"near the left: the view at its minimum", 0, 400.0, 320.0, 400.0},
        {"past the right: the view at its maximum", 0, 1590.0, 1600.0 - 640.0, 1600.0 - 16.0},
        {"left of the stage area, walking", 0, 300.0, 320.0, 320.0},
        {"left of the stage area, flying", 2, 300.0, 320.0, 320.0},
    };
    for (const Case& c : cases) {
        StageHarness stage(WideStage());
        cCharaDef def = HeroDefOf(c.moveKind, 0);
        cPlayer& hero = stage.Hero();
        hero.InitFromDef(0, def, {0, 0, 0, 0});
        hero.m_dX = c.x;
        hero.AfterMoveX();
        // Example: for the centred case 900 - 312 = 588; 400 - 312 = 88 falls below 320 and is
        // raised to it.
        EXPECT_EQ(stage.State().m_ScrollX.m_dPos, c.scroll) << c.name;
        EXPECT_EQ(hero.m_dX, c.heroX) << c.name;
    }
    // With an inner limit the flying hero is held by the scroll range, the
    // walking one only by the stage area.
    for (int moveKind : {0, 2}) {
        StageHarness stage(WideStage());
        cCharaDef def = HeroDefOf(moveKind, 0);
        cPlayer& hero = stage.Hero();
        hero.InitFromDef(0, def, {0, 0, 0, 0});
        // Inner limits of blocks 4..30 give a scroll range of 448..1311; 448 = 320 + 4 x 32.
        stage.State().m_ScrollX.SetInnerLimits(4, 30, 1, 1);  // 448 .. 1311
        hero.m_dX = 400.0;
        hero.AfterMoveX();
        EXPECT_EQ(stage.State().m_ScrollX.m_dPos, 448.0);
        // Only the flying hero is pushed up to the inner minimum 448; the walking one keeps 400
        // inside the stage area.
        EXPECT_EQ(hero.m_dX, moveKind ? 448.0 : 400.0) << moveKind;
    }
}

TEST(Hero, ScreenRectWithAndWithoutAutoScroll) {
    StageHarness stage(WideStage());
    cCharaDef def = HeroDefOf(0, 0);
    cPlayer& hero = stage.Hero();
    // The default hero is 16 x 16 in a 32 cell, hence the graphic offset 8 and the 32-pixel-wide
    // rectangle (right = left + 31).
    hero.InitFromDef(0, def, {0, 0, 0, 0});  // graphic offsets (8, 8)
    cScrollAxis& x = stage.State().m_ScrollX;
    hero.m_dX = 500.75;
    x.m_dPos = 400.5;
    hero.UpdateScreenRect();
    EXPECT_EQ(hero.m_rcScreen.left, 92) << "trunc(500.75 - 400.5 - 8) = 92";
    EXPECT_EQ(hero.m_rcScreen.right, 92 + 31);
    // With auto-scroll, position and scroll are truncated separately before subtracting, so
    // fractional parts no longer combine.
    x.m_bAutoScroll = 1;
    hero.UpdateScreenRect();
    EXPECT_EQ(hero.m_rcScreen.left, 92) << "500 - 400 - 8";
    hero.m_dX = 500.25;
    x.m_dPos = 400.75;
    hero.UpdateScreenRect();
    EXPECT_EQ(hero.m_rcScreen.left, 92) << "with auto-scroll each is truncated alone";
    x.m_bAutoScroll = 0;
    hero.UpdateScreenRect();
    // Both fractions in play: 500.25 - 400.75 - 8 = 91.5 truncates to 91, while truncating each
    // first gives 500 - 400 - 8 = 92.
    EXPECT_EQ(hero.m_rcScreen.left, 91) << "trunc(500.25 - 400.75 - 8) = 91";
}

TEST(Hero, ShowsThePictureCellOfItsDefinitionNotItsAnimationSet) {
    // Database is restored afterwards because its animation set table is resized to make set 3 a
    // valid index.
    SavedGlobals kept(Database);
    StageHarness stage(WideStage());
    Database.AnimeSet.resize(4);
    cCharaDef def = HeroDefOf(0, 0);
    def.m_sCell = 17;
    def.m_sAnimeSet = 3;
    cPlayer& hero = stage.Hero();
    hero.InitFromDef(0, def, {0, 0, 0, 0});
    EXPECT_EQ(hero.m_nGraphic, 17) << "the drawing reads its sheet row from this number";
    EXPECT_EQ(hero.m_Def.m_sAnimeSet, 3);
}

// Unlink drops every matching id from the touched-item list, and the facing comes from the
// definition.
TEST(Hero, TouchedItemsAndFacing) {
    StageHarness stage(WideStage());
    cCharaDef def = HeroDefOf(0, 0);
    def.m_cDirection = 0;
    cPlayer& hero = stage.Hero();
    hero.InitFromDef(0, def, {0, 0, 0, 0});
    EXPECT_EQ(hero.m_nDirection, 0);
    EXPECT_EQ(hero.m_nPrevDirection, 0);
    // The duplicate 7 checks that one Unlink call removes both copies, not only the first.
    hero.m_listTouchedItems = {7, 3, 7};
    EXPECT_FALSE(hero.IsNotLinked(7));
    hero.Unlink(7);
    EXPECT_TRUE(hero.IsNotLinked(7)) << "one Unlink removes every occurrence";
    EXPECT_FALSE(hero.IsNotLinked(3));
    // The default definition gives a slip rate of 0.4.
    EXPECT_DOUBLE_EQ(hero.m_dSlipRate, 4.0 / 10.0);
}

}  // namespace
