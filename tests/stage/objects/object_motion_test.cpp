/*
 * Checks the per-sub-step motion helpers shared by stage objects: the speed limit and bounds of
 * MoveStep, acceleration decay, gravity by move kind, screen rectangle rounding, the wave routines
 * and the scroll axis's limits and auto-scroll. Most tests build a StageHarness first, since the
 * sub-step count (from hitCheckLevel) and the stage sizes they read come from the loaded stage. A
 * last test checks that a shot's hit rectangle follows its box, position and scale.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "gamedata/stage_file/stage_data.h"
#include "stage/objects/item.h"
#include "stage/objects/shot.h"
#include "support/stage/stage_harness.h"

namespace {

TEST(ObjectMotion, MoveStepLimitsTheSpeedPerSubStep) {
    // Speeds are capped at the stage's 30 per sub-step: x speed 45 becomes 30 and moves 500 to
    // 530; y speed -31 moves only 30, to 370.
    StageHarness stage(std::vector<std::string>(10, std::string(10, '.')), {.hitCheckLevel = 12});  // 2 sub-steps
    const double limit = LoadedStage.m_dMaxSpeedStep;
    ASSERT_DOUBLE_EQ(limit, 30.0);
    cItem o;
    o.m_nWidth = o.m_nHeight = 32;
    o.m_dX = 500.0;
    o.m_dY = 400.0;
    o.m_dSpeedX = 45.0;
    o.m_dSpeedY = -31.0;
    EXPECT_EQ(o.MoveStepX(BoundMode::Grid), BoundCode::Inside);
    EXPECT_EQ(o.MoveStepY(BoundMode::Grid), BoundCode::Inside);
    EXPECT_DOUBLE_EQ(o.m_dSpeedX, 30.0);
    EXPECT_DOUBLE_EQ(o.m_dX, 530.0);
    EXPECT_DOUBLE_EQ(o.m_dY, 370.0);
    // The right column comes from the truncated right edge: (530 + 31) >> 5 = 561 / 32 = 17.
    EXPECT_EQ(o.m_nColRight, (530 + 31) >> 5);
    // Moving 330 by -20 gives 310, left of the stage area's 320, so StageArea mode pushes it back
    // to 320 and still reports Inside.
    o.m_dSpeedX = -20.0;
    o.m_dX = 330.0;
    EXPECT_EQ(o.MoveStepX(BoundMode::StageArea), BoundCode::Inside) << "pushed back: no report";
    EXPECT_DOUBLE_EQ(o.m_dX, 320.0);
}

// Decay steps the value toward zero by m_dAccelDecay (0.25), snaps to 0 when its size is below the
// step (0.1 gives 0), and does nothing when the flag is 0.
TEST(ObjectMotion, AccelerationDecaysTowardZero) {
    cItem o;
    o.m_dAccelDecay = 0.25;
    const double cases[][3] = {
        // accel, flag, result
        {1.0, 1, 0.75}, {0.1, 1, 0.0}, {-1.0, 1, -0.75}, {-0.1, 1, 0.0}, {0.0, 1, 0.0}, {1.0, 0, 1.0},
    };
    for (const auto& c : cases) {
        double accel = c[0];
        o.DecayAccel(accel, static_cast<int>(c[1]));
        EXPECT_DOUBLE_EQ(accel, c[2]) << c[0] << " flag " << c[1];
    }
}

TEST(ObjectMotion, GravityOnlyForWalkers) {
    // At hit check level 11 one gravity step adds 0.4 to a walker's vertical speed.
    StageHarness stage({"H."}, {.hitCheckLevel = 11});
    cItem o;
    o.SetMoveKind(0);
    o.ApplyGravity();
    EXPECT_DOUBLE_EQ(o.m_dSpeedY, 0.4);
    // Move kind 2 is flying, so a second gravity call leaves the speed at 0.4.
    o.SetMoveKind(2);
    o.ApplyGravity();
    EXPECT_DOUBLE_EQ(o.m_dSpeedY, 0.4);
    // A default-constructed item reports a direction sign of -1.
    EXPECT_EQ(o.DirSign(), -1);
}

struct ScreenCase {
    const char* what;
    int fly;
    int follow;
    double autoSpeed;
    int wantLeft;
    int wantTop;
};

// The horizontal position is x minus scroll minus the graphic offset 4, truncated either after
// subtracting the whole-pixel scroll (501.3 - 400 - 4 = 97.3, giving 97) or after subtracting the
// exact scroll (96.7, giving 96). Only the flying object that follows the scroll takes the exact
// path.
TEST(ObjectMotion, ScreenRectangleRoundsByMoveKindAndAutoScroll) {
    StageHarness stage(std::vector<std::string>(30, std::string(40, '.')));
    cScrollAxis& x = stage.State().m_ScrollX;
    cScrollAxis& y = stage.State().m_ScrollY;
    // x 501.3 against the scroll 400.6: the whole-pixel scroll gives 97,
    // the exact difference 100.7 gives 96.
    const ScreenCase cases[] = {
        {"walking", 0, 0, 0.0, 97, 44},
        {"flying, no auto-scroll", 1, 0, 0.0, 97, 44},
        {"flying with auto-scroll, following", 1, 1, 0.5, 96, 45},
        {"flying with auto-scroll, not following", 1, 0, 0.5, 97, 45},
    };
    for (const ScreenCase& c : cases) {
        x.m_dPos = 400.6;
        y.m_dPos = 320.0;
        // The axes are shared by every case, so speed and limit flags are reset each time.
        x.m_dAutoSpeed = y.m_dAutoSpeed = c.autoSpeed;
        x.m_bAtLimit = y.m_bAtLimit = 0;
        cItem o;
        o.m_rcGraphic = {4, 6, 40, 44};
        o.m_bFly = c.fly;
        o.m_bScrollFollow = c.follow;
        o.m_dX = 501.3;
        o.m_dY = 370.0;
        o.UpdateScreenRect();
        EXPECT_EQ(o.m_rcScreen.left, c.wantLeft) << c.what;
        EXPECT_EQ(o.m_rcScreen.right, c.wantLeft + 39) << c.what;
        EXPECT_EQ(o.m_rcScreen.top, c.wantTop) << c.what;
        // Right and bottom are inclusive: left + 40 - 1 and top + 44 - 1 for the 40 x 44 graphic.
        EXPECT_EQ(o.m_rcScreen.bottom, c.wantTop + 43) << c.what;
    }
}

// With 2 sub-steps the phase advances by one sub-step per call and wraps every 360 frames x 2 =
// 720: 719.5 + 1 = 720.5 becomes 0.5.
TEST(ObjectMotion, WaveRoutinesTurnOncePerPeriod) {
    StageHarness stage({"H."}, {.hitCheckLevel = 12});  // 2 sub-steps
    double phase = 0.0;
    // A period of 1 degree per frame: velocity peak amplitude x k / n.
    const double k = 3.141592653589793 / 180.0;
    // One degree per frame spread over 2 sub-steps: the velocity peak is amplitude x k / 2, and
    // the phase moves from 0 to 1.
    EXPECT_DOUBLE_EQ(WaveVelocity(10.0, 1.0, phase, 1.0, 0.0), 10.0 * k / 2.0);
    EXPECT_DOUBLE_EQ(phase, 1.0);
    phase = 719.5;
    WaveAccel(10.0, 1.0, phase, 1.0, 0.0);
    EXPECT_DOUBLE_EQ(phase, 0.5) << "wraps at 360 frames of 2 sub-steps";
    phase = 180.0;  // 90 frames: the sine's peak
    // Phase 180 is 90 frames, the sine's peak, so the acceleration is -10 x k^2 / 4 (k squared,
    // over the square of the 2 sub-steps).
    EXPECT_NEAR(WaveAccel(10.0, 1.0, phase, 0.0, 0.0), -10.0 * k * k / 4.0, 1e-15);
    EXPECT_DOUBLE_EQ(StepFromPerSecond(120.0), 1.0);
}

// Each result is compared bit for bit with a freshly computed sine. The asks repeat an angle after
// a different one, so a result must depend only on the angle asked, whatever came before.
TEST(ObjectMotion, WaveAccelGivesTheSineOfEveryAngleAskedInTurn) {
    StageHarness stage({"H."}, {.hitCheckLevel = 12});  // 2 sub-steps
    const double k = 7.0 * 3.141592653589793 / 180.0;
    const auto want = [k](double phase, double offset) {
        return -3.0 * k * k * std::sin(k * (phase / 2.0 + offset)) / 4.0;
    };
    // An angle twice, another, the first again; then +0 and -0, which
    // compare equal but have sines of opposite signs.
    const std::pair<double, double> asks[] = {{10.0, 0.0}, {10.0, 0.0},  {11.0, 0.0}, {10.0, 0.0},
                                              {0.0, 0.0},  {-0.0, -0.0}, {0.0, 0.0},  {3.0, 0.5}};
    for (const auto& [start, offset] : asks) {
        double phase = start;
        const double got = WaveAccel(3.0, 7.0, phase, 0.0, offset);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want(start, offset)))
            << "phase " << start << ", offset " << offset;
    }
}

struct AxisCase {
    const char* what;
    double pos;
    double wantPos;
    int wantAtLimit;
};

// The axis derives pitch, cell count and outer maximum from the 40-block stage. Inner limits are
// block indices: first block 2 gives 320 + 2 x 32 = 384, and last block 29 gives 320 + 30 x 32 =
// 1280 as the right edge.
TEST(ScrollAxis, ClampAndLimits) {
    StageHarness stage(std::vector<std::string>(15, std::string(40, '.')));
    cScrollAxis& x = stage.State().m_ScrollX;
    EXPECT_EQ(x.m_nPitch, 64);
    EXPECT_EQ(x.m_nGridCells, 60);
    EXPECT_EQ(x.m_nOuterMax, 50 * 32);
    x.SetInnerLimits(2, 29, 1, 1);
    EXPECT_EQ(x.m_nMin, 320 + 64);
    EXPECT_EQ(x.m_nMax, 320 + 30 * 32);
    // The view is 640 wide, so the largest position is 1280 - 640 = 640; the at-limit flag is set
    // on either bound, including when the position sits exactly on it.
    const AxisCase cases[] = {
        {"before the first block", 300.0, 384.0, 1},
        {"at the first block", 384.0, 384.0, 1},
        {"inside", 500.0, 500.0, 0},
        {"view ends one before the last", 639.0, 639.0, 0},
        {"view reaches the last", 640.0, 640.0, 1},
        {"beyond", 900.0, 640.0, 1},
    };
    for (const AxisCase& c : cases) {
        x.m_dPos = c.pos;
        x.Clamp();
        EXPECT_DOUBLE_EQ(x.m_dPos, c.wantPos) << c.what;
        EXPECT_EQ(x.m_bAtLimit, c.wantAtLimit) << c.what;
    }
    x.SetInnerLimits(5, 6, 1, 1);
    x.m_dPos = 700.0;
    x.Clamp();
    // Blocks 5..6 span less than 640 pixels, so the start is kept instead of the end.
    EXPECT_DOUBLE_EQ(x.m_dPos, x.m_nMin) << "a range narrower than the view stays at its start";
    x.SetInnerLimits(10, 2, 1, 1);
    EXPECT_EQ(x.m_nMax, x.m_nMin) << "last before first";
    // All-zero limits reset the axis to its outer range before auto-scroll is tested.
    x.SetInnerLimits(0, 0, 0, 0);
    x.SetAutoScroll(1, 15);
    // The per-second setting 15 becomes 1.5 per frame, divided across the stage's sub-steps.
    EXPECT_DOUBLE_EQ(x.m_dAutoSpeed, 1.5 / LoadedStage.m_dSubSteps);
    x.m_dPos = 400.0;
    x.Advance();
    EXPECT_DOUBLE_EQ(x.m_dPos, 400.0 + 0.15);
    x.SetAutoScroll(0, 15);
    EXPECT_EQ(x.m_bAutoScroll, 0);
    // Switching auto-scroll off also clears its speed.
    EXPECT_EQ(x.m_dAutoSpeed, 0.0);
}

}  // namespace

namespace {

// Hit edges are the truncated position plus the box offset, with inclusive right and bottom: 500 +
// 2 = 502, 502 + 12 - 1 = 513, 400 + 3 = 403, 403 + 10 - 1 = 412.
TEST(ShotBox, HitRectangleFollowsTheBoxAndTheScale) {
    StageHarness stage(std::vector<std::string>(10, std::string(10, '.')));
    cShot shot;
    shot.m_nWidth = shot.m_nBaseWidth = 16;
    shot.m_nHeight = shot.m_nBaseHeight = 16;
    shot.m_rcShotBoxBase = {2, 3, 12, 10};
    shot.m_rcShotBox = shot.m_rcShotBoxBase;
    shot.m_dX = 500.7;
    shot.m_dY = 400.2;
    shot.ClampX(BoundMode::Grid);
    shot.ClampY(BoundMode::Grid);
    EXPECT_DOUBLE_EQ(shot.m_rcHit.left, 502.0);
    EXPECT_DOUBLE_EQ(shot.m_rcHit.right, 513.0);
    EXPECT_DOUBLE_EQ(shot.m_rcHit.top, 403.0);
    EXPECT_DOUBLE_EQ(shot.m_rcHit.bottom, 412.0);
    // Doubling a 16 x 16 shot grows it by 16, so it moves back by 8 to keep its centre; the box
    // offset doubles to 4, giving a hit left of trunc(492.7) + 4.
    shot.SetScale(2, 1, 0);
    EXPECT_EQ(shot.m_rcShotBox.w, 24);
    EXPECT_DOUBLE_EQ(shot.m_dX, 500.7 - 8) << "the centre stays";
    EXPECT_DOUBLE_EQ(shot.m_dY, 400.2 - 8);
    EXPECT_DOUBLE_EQ(shot.m_rcHit.left, 492.0 + 4);
}

}  // namespace
