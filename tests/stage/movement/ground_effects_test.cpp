/*
 * Tests ApplyGroundEffect and StickToGround: how the block under the hero, once read, changes its
 * motion through jump pads, no-jump ground, speed-change ground and conveyors, and how the hero is
 * pulled onto the ground when an effect ends. The helpers set a cell's foot effect kind and value,
 * stand the hero on a block, and run one sub-step as play does, the ground effect first and then
 * the move. The last test switches each SystemData compatibility flag on and off to compare
 * current and older rules, and TearDown clears those flags since they are globals.
 */
#include "stage/movement/ground_effects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gamedata/global_data.h"
#include "gamedata/stage_file/stage_data.h"
#include "stage/movement/tile_contacts.h"
#include "support/saved_globals.h"
#include "support/stage/stage_harness.h"

namespace {

// The sound id the harness records for a jump pad launch; counting it shows how many launches
// happened.
constexpr int kJumpPadSound = 10;

class GroundEffects : public ::testing::Test {
protected:
    void TearDown() override {
        SystemData.m_bCompatStickToGround = 0;
        SystemData.m_bCompatTouchPush = 0;
        SystemData.m_bCompatLandRising = 0;
    }
};

// The kind is narrowed to int8_t to fit the foot effect field; the value is stored whole, so a
// value such as 0x104 reaches ApplyGroundEffect unchanged.
void SetGround(cTileCell& cell, int kind, int value) {
    cell.m_Def.m_cFootEffect = static_cast<std::int8_t>(kind);
    cell.m_Def.m_nFootValue = value;
}

// Stands the hero on the block under it, as the landing leaves it.
void StandOn(cPlayer& hero, cTileCell& ground) {
    // Both the current and the last ground block point at the cell, and the air lock is cleared,
    // the state a landing leaves.
    hero.m_lpGroundBlock = hero.m_lpLastGroundBlock = &ground;
    hero.m_bAirLock = 0;
}

// One sub-step of the hero as play runs it: the ground effect, then the
// move and the block contacts; the ground effect's result.
int HeroSubStep(StageHarness& stage) {
    // The effect runs before the move so that the speed it sets is used by this same sub-step's
    // move.
    const int result = ApplyGroundEffect(stage.Hero());
    stage.MoveOneSubStep();
    return result;
}

// A jump pad launches the hero to its height in half blocks, the low byte
// of its value read as signed; it launches again on landing.
TEST_F(GroundEffects, JumpPadsLaunchTheHeroToTheirHeight) {
    struct Case {
        int value;
        double rise;
    };
    // Value 2 rises 32 pixels, so one half block is 16; 0x104 keeps only its low byte 4 and rises
    // 64; 0xFF read as signed is -1 and rises 0.
    const std::vector<Case> cases = {{2, 32.0}, {4, 64.0}, {6, 96.0}, {0x104, 64.0}, {0xFF, 0.0}};
    for (const Case& c : cases) {
        // One sub-step a frame with a speed limit high enough for the pad.
        StageHarness stage({".", ".", ".", ".", ".", ".", "H", "#"}, {.hitCheckLevel = 11, .gravity = 0.5});
        cPlayer& hero = stage.Hero();
        SetGround(stage.Cell(0, 7), GroundKind::JumpPad, c.value);
        while (!hero.m_lpGroundBlock) stage.MoveOneSubStep();
        const double start = hero.m_dY;
        // The jump state set by the pad matches a normal jump: jumping, already ended, not ready,
        // and a frame count derived from the launch speed.
        EXPECT_EQ(ApplyGroundEffect(hero), 0) << c.value;
        EXPECT_EQ(hero.m_dSpeedY, hero.JumpSpeedForHbl(static_cast<std::int8_t>(c.value))) << c.value;
        EXPECT_EQ(hero.m_bJumping, 1) << c.value;
        EXPECT_EQ(hero.m_bJumpEnd, 1) << c.value;
        EXPECT_EQ(hero.m_bJumpReady, 0) << c.value;
        EXPECT_EQ(hero.m_nJumpFrames, cChara::SpeedToFrames(hero.m_dSpeedY)) << c.value;
        // The first move lifts the hero off the pad, so the loop below runs until the next
        // landing.
        stage.MoveOneSubStep();
        double top = hero.m_dY;
        // The 200-step cap keeps a launch that never lands from looping forever.
        for (int steps = 0; !hero.m_lpGroundBlock && steps < 200; ++steps) {
            HeroSubStep(stage);
            top = std::min(top, hero.m_dY);
        }
        // The 1 pixel tolerance allows the apex to fall between two sub-steps.
        EXPECT_NEAR(start - top, c.rise, 1.0) << c.value;
        // Landing on the pad again launches once more; since HeroSubStep also called
        // ApplyGroundEffect in the air, two sounds show none played while airborne.
        ApplyGroundEffect(hero);
        const int launches = static_cast<int>(std::count(stage.Sounds().begin(), stage.Sounds().end(), kJumpPadSound));
        EXPECT_EQ(launches, 2) << c.value << ": launched again on landing, not in the air";
    }
}

TEST_F(GroundEffects, NoJumpGroundHoldsWhileTheHeroStandsOnIt) {
    StageHarness stage({"H", "#"}, {.hitCheckLevel = 1});
    cPlayer& hero = stage.Hero();
    cTileCell& ground = stage.Cell(0, 1);
    StandOn(hero, ground);
    SetGround(ground, GroundKind::NoJump, 0);
    ApplyGroundEffect(hero);
    EXPECT_EQ(hero.m_bNoJumpGround, 1);
    // A null ground block means airborne: the flag is neither set nor cleared there, and only
    // standing on plain ground clears it.
    hero.m_lpGroundBlock = nullptr;
    ApplyGroundEffect(hero);
    EXPECT_EQ(hero.m_bNoJumpGround, 1) << "nothing read in the air";
    StandOn(hero, ground);
    SetGround(ground, GroundKind::None, 0);
    ApplyGroundEffect(hero);
    EXPECT_EQ(hero.m_bNoJumpGround, 0);
}

// Speed changes and conveyors are read once and then applied on every
// sub-step of a frame, whether the hero still stands on the block or not.
TEST_F(GroundEffects, SpeedGroundAndConveyorsApplyForAFrame) {
    struct Case {
        const char* name;
        int kind, value;
        double speedX, accelX;
        double expectedSpeedX, expectedAccelX;
    };
    // Two sub-steps a frame: a conveyor of value 10 moves 0.5 a sub-step.
    const std::vector<Case> cases = {
        {"speed 50 %", GroundKind::SpeedChange, 50, 8.0, 0.25, 4.0, 0.25},
        {"conveyor left", GroundKind::ConveyorLeft, 10, 0.0, 0.25, -0.5, 0.0},
        {"conveyor left, running left", GroundKind::ConveyorLeft, 10, -1.0, -0.25, -1.5, -0.25},
        {"conveyor right", GroundKind::ConveyorRight, 10, 0.0, -0.25, 0.5, 0.0},
        {"conveyor right, running right", GroundKind::ConveyorRight, 10, 1.0, 0.25, 1.5, 0.25},
        {"plain ground", GroundKind::None, 10, 1.0, 0.25, 1.0, 0.25},
        {"unknown kind", 9, 10, 1.0, 0.25, 1.0, 0.25},
    };
    for (const Case& c : cases) {
        StageHarness stage({"H", "#"}, {.hitCheckLevel = 2});
        cPlayer& hero = stage.Hero();
        SetGround(stage.Cell(0, 1), c.kind, c.value);
        StandOn(hero, stage.Cell(0, 1));
        // From the second sub-step on the hero has no ground block, yet the effect read at the
        // start still applies for the rest of the frame.
        for (int subStep = 1; subStep <= 2; ++subStep) {
            hero.m_dSpeedX = c.speedX;
            hero.m_dAccelX = c.accelX;
            EXPECT_EQ(ApplyGroundEffect(hero), 0) << c.name;
            EXPECT_EQ(hero.m_dSpeedX, c.expectedSpeedX) << c.name << " " << subStep;
            EXPECT_EQ(hero.m_dAccelX, c.expectedAccelX) << c.name << " " << subStep;
            hero.m_lpGroundBlock = nullptr;
        }
        // The count of effect sub-steps is used up after the frame's two sub-steps.
        EXPECT_EQ(hero.m_nGroundSteps, 0) << c.name;
        hero.m_dSpeedX = c.speedX;
        ApplyGroundEffect(hero);
        EXPECT_EQ(hero.m_dSpeedX, c.speedX) << c.name << ": over, and not read again in the air";
    }
}

TEST_F(GroundEffects, ConveyorCarriesTheHeroItsValueInTenthsOfAPixelPerFrame) {
    StageHarness stage({"....H", "#####"}, {.hitCheckLevel = 2, .gravity = 0.5});
    cPlayer& hero = stage.Hero();
    // Every column is a left conveyor of value 20, 2 pixels a frame, so the hero stays on one
    // while it moves.
    for (int column = 0; column < 5; ++column) SetGround(stage.Cell(column, 1), GroundKind::ConveyorLeft, 20);
    while (!hero.m_lpGroundBlock) stage.MoveOneSubStep();
    const double start = hero.m_dX;
    for (int subStep = 0; subStep < 20; ++subStep) {
        // The hero's flows set its own speed again at every step.
        hero.m_dSpeedX = 0.0;
        EXPECT_EQ(HeroSubStep(stage), 0);
    }
    // 20 sub-steps at two a frame are 10 frames, each moving 2 pixels left.
    EXPECT_DOUBLE_EQ(hero.m_dX, start - 20.0) << "10 frames at 2 pixels";
}

// The ground 4 pixels below the feet pulls a walking hero down when a
// ground effect ends; old projects add 1 to any speed that does not rise.
TEST_F(GroundEffects, StickToGroundPullsAWalkerOntoTheGroundBelow) {
    SavedGlobals kept(SystemData);
    struct Case {
        const char* name;
        int compat;
        double speedX, speedY;
        int riding, airLock;
        double expected;
    };
    // Two sub-steps a frame: pulled at 7 / 2.
    const std::vector<Case> cases = {
        {"standing", 0, 0.0, 0.0, 0, 0, 3.5},
        {"sinking slowly", 0, 0.0, 0.5, 0, 0, 3.5},
        {"falling", 0, 0.0, 0.75, 0, 0, 0.75},
        {"rising", 0, 0.0, -0.25, 0, 0, -0.25},
        {"riding", 0, 0.0, 0.0, 1, 0, 0.0},
        {"long in the air", 0, 0.0, 0.0, 0, 1, 0.0},
        {"walking off the ledge", 0, 32.0, 0.0, 0, 0, 0.0},
        {"old projects", 1, 0.0, 0.0, 1, 1, 1.0},
        {"old projects, falling", 1, 32.0, 0.75, 0, 0, 1.75},
        {"old projects, rising", 1, 0.0, -0.25, 0, 0, -0.25},
    };
    for (const Case& c : cases) {
        SystemData.m_bCompatStickToGround = c.compat;
        // Ground lies only under the hero, so moving 32 pixels right leaves nothing 4 pixels below
        // the feet.
        StageHarness stage({"H.", "#."}, {.hitCheckLevel = 2});
        cPlayer& hero = stage.Hero();
        hero.m_dSpeedX = c.speedX;
        hero.m_dSpeedY = c.speedY;
        hero.m_bRiding = c.riding;
        hero.m_bAirLock = c.airLock;
        StickToGround(hero);
        EXPECT_EQ(hero.m_dSpeedY, c.expected) << c.name;
    }
}

TEST_F(GroundEffects, TheEndOfAnEffectSticksTheHeroToTheGround) {
    SavedGlobals kept(SystemData);
    for (const int compat : {0, 1}) {
        SystemData.m_bCompatStickToGround = compat;
        StageHarness stage({"H", "#"}, {.hitCheckLevel = 2});
        cPlayer& hero = stage.Hero();
        SetGround(stage.Cell(0, 1), GroundKind::ConveyorRight, 10);
        StandOn(hero, stage.Cell(0, 1));
        // The first of the frame's two sub-steps leaves the vertical speed alone; at the second
        // the effect ends and the pull applies, 3.5 now or 0 + 1 under the old rule.
        ApplyGroundEffect(hero);
        EXPECT_EQ(hero.m_dSpeedY, 0.0) << compat << ": still running";
        ApplyGroundEffect(hero);
        EXPECT_EQ(hero.m_dSpeedY, compat ? 1.0 : 3.5) << compat;
    }
}

TEST_F(GroundEffects, AFlyingHeroFeelsNoGround) {
    StageHarness stage({"H", "#"}, {.hitCheckLevel = 1});
    cPlayer& hero = stage.Hero();
    SetGround(stage.Cell(0, 1), GroundKind::JumpPad, 4);
    StandOn(hero, stage.Cell(0, 1));
    // Flying skips the ground read entirely: no launch speed and no sound.
    hero.m_bFly = 1;
    EXPECT_EQ(ApplyGroundEffect(hero), 0);
    EXPECT_EQ(hero.m_dSpeedY, 0.0);
    EXPECT_TRUE(stage.Sounds().empty());
}

// Each project switch of these rules, off and on: what the character does.
TEST_F(GroundEffects, CompatibilitySwitchesSelectTheOlderRules) {
    struct Case {
        const char* name;
        // A pointer to a SystemData member lets one table switch a different flag for each case.
        int cSystemData::*compat;
        std::function<double()> run;
        double current, older;
    };
    const std::vector<Case> cases = {
        {"a rising character lands (y after the feet rule)", &cSystemData::m_bCompatLandRising,
         [] {
             StageHarness stage({"a", "#"}, {.hitCheckLevel = 1});
             cStageChara& a = stage.Chara('a');
             a.m_dY += 2.0;
             a.m_dSpeedY = -1.0;
             a.AfterMoveY();
             ResolveFootTiles(a);
             return a.m_dY;
         },
         322.0, 320.0},
        {"no tenths of a pixel out of a wall on the right (x)", &cSystemData::m_bCompatTouchPush,
         [] {
             StageHarness stage({"a#"}, {.hitCheckLevel = 1});
             cStageChara& a = stage.Chara('a');
             a.m_dX = 322.25;
             a.AfterMoveX();
             ResolveRightTiles(a);
             return a.m_dX;
         },
         320.95, 320.25},
        {"the end of a ground effect adds 1 (vertical speed)", &cSystemData::m_bCompatStickToGround,
         [] {
             StageHarness stage({"H", "#"}, {.hitCheckLevel = 1});
             cPlayer& hero = stage.Hero();
             SetGround(stage.Cell(0, 1), GroundKind::SpeedChange, 100);
             StandOn(hero, stage.Cell(0, 1));
             hero.m_dSpeedY = 0.5;
             ApplyGroundEffect(hero);
             return hero.m_dSpeedY;
         },
         7.0, 1.5},
    };
    for (const Case& c : cases) {
        for (const int on : {0, 1}) {
            SystemData.*c.compat = on;
            EXPECT_NEAR(c.run(), on ? c.older : c.current, 1e-9) << c.name << (on ? ", older" : ", current");
            // Cleared after each run so the next case starts from the current rules.
            SystemData.*c.compat = 0;
        }
    }
}

}  // namespace
