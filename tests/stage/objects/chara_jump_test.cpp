#include <gtest/gtest.h>

#include <cmath>

#include "gamedata/global_data.h"
#include "gamedata/stage_file/stage_data.h"
#include "support/saved_globals.h"
#include "support/stage/stage_harness.h"

namespace {

// The rise of a jump as the play frame integrates it: each sub-step adds
// gravity to the speed, then moves by it.
double Rise(double speed, double gravity) {
    double y = 0.0, top = 0.0;
    for (int step = 0; step < 1000000; ++step) {
        speed += gravity;
        if (speed >= 0.0) break;
        y += speed;
        top = std::min(top, y);
    }
    return -top;
}

TEST(CharaJump, SpeedForHeightRisesToTheHeightAtEveryLevel) {
    for (int level : {1, 10, 11, 19}) {
        StageHarness stage({"H."}, {.hitCheckLevel = level});
        const double g = LoadedStage.m_dGravityStep;
        for (int hbl = 0; hbl <= 12; ++hbl) {
            const double rise = Rise(stage.Hero().JumpSpeedForHbl(hbl), g);
            // The discrete peak lies between the height and an eighth of a
            // sub-step's gravity above it.
            EXPECT_GE(rise, hbl * 16.0 - 1e-9) << "level " << level << " hbl " << hbl;
            EXPECT_LE(rise, hbl * 16.0 + g / 8 + 1e-9) << "level " << level << " hbl " << hbl;
        }
        // A height reached after a whole number of sub-steps is met exactly.
        const int m = 40;
        const double height = g * m * (m - 1) / 2;
        EXPECT_NEAR(Rise(stage.Hero().JumpSpeedForHeight(height), g), height, 1e-9 * height) << level;
    }
}

TEST(CharaJump, TimesAndConversions) {
    StageHarness stage({"H."});
    const double g = LoadedStage.m_dGravityStep;
    cChara& hero = stage.Hero();
    // Worked by hand for level 10 (10 sub-steps a frame) and gravity 0.4,
    // 0.004 a sub-step. The time of a jump is its sub-steps (one frame's
    // 10 plus the rise speed over the gravity) in frames, in sixths, plus 1.
    EXPECT_DOUBLE_EQ(hero.JumpSpeedForHeight(0.0), -g);
    // No height: speed 0.004, 10 + 1 = 11 sub-steps, 1 frame, 0 sixths.
    EXPECT_EQ(hero.JumpTimeForHbl(0), 1);
    EXPECT_EQ(cChara::HblToPixels(-3), -48);
    // 50 hundredths over 10 x 10 sub-steps.
    EXPECT_DOUBLE_EQ(cChara::StopToDecay(50), 0.005);
    // 4 hbl, 64 pixels: speed (0.004 + sqrt(0.004 x 512.004)) / 2 = 0.71754,
    // 10 + 179.39 = 189 sub-steps, 18 frames, 3 sixths.
    EXPECT_EQ(cChara::SpeedToFrames(hero.JumpSpeedForHbl(4)), 189);
    EXPECT_EQ(hero.JumpTimeForHbl(4), 4);
}

TEST(CharaJump, OldProjectsSlowTheHeroOnly) {
    SavedGlobals kept(SystemData);
    StageHarness stage({"Ha"});
    SystemData.m_bCompatJumpSpeed = 1;
    const double hero = stage.Hero().JumpSpeedForHbl(4);
    const double other = stage.Chara('a').JumpSpeedForHbl(4);
    SystemData.m_bCompatJumpSpeed = 0;
    EXPECT_DOUBLE_EQ(other, stage.Chara('a').JumpSpeedForHbl(4));
    EXPECT_DOUBLE_EQ(hero, other * (0.99 - 0.025 * 0.4));
}

TEST(CharaJump, NoDownwardGravityGivesDefinedValues) {
    for (double gravity : {0.0, -0.4}) {
        StageHarness stage({"H."}, {.gravity = gravity});
        cChara& hero = stage.Hero();
        for (int hbl : {-5, 0, 4, 127}) {
            const double v = hero.JumpSpeedForHbl(hbl);
            EXPECT_TRUE(std::isfinite(v)) << gravity << " " << hbl;
            EXPECT_EQ(v, 0.0) << "without gravity the jump does not start";
            // Without gravity a speed lasts one frame, its 10 sub-steps:
            // 1 frame, 0 sixths, plus 1 (worked by hand).
            EXPECT_EQ(hero.JumpTimeForHbl(hbl), 1);
        }
        EXPECT_EQ(cChara::SpeedToFrames(-1e300), 10) << "one frame's sub-steps at level 10";
    }
    {
        StageHarness tiny({"H."}, {.gravity = 1e-300});
        EXPECT_EQ(cChara::SpeedToFrames(-5.0), 2147483647) << "saturates instead of overflowing";
    }
    StageHarness normal({"H."});
    EXPECT_EQ(normal.Hero().JumpSpeedForHeight(-16.0), -LoadedStage.m_dGravityStep) << "a negative height is 0";
}

}  // namespace
