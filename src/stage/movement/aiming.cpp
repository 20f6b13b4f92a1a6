/*
 * Computes the velocity that carries a mover toward a point. AimVelocity aims along the straight
 * line, while AimX and AimY aim along one axis. Scroll carry speeds are folded in: added under the
 * speed-reset switch, subtracted for targets not carried by the scroll, and, for carried targets,
 * solved so the velocity relative to the scroll points at the target. Each returns 1 only when
 * arriveTest is set and the remaining distance is within one step of speed, else 0.
 */
#include "stage/core/aiming.h"

#include <cmath>

#include "gamedata/project/compat_switches.h"
#include "gamedata/project/system_data.h"
#include "stage/objects/chara.h"
#include "stage/objects/stage_state.h"

namespace {

// An axis counts as running while its carry speed is nonzero.
bool IsRunning(const cScrollAxis& axis) { return axis.CarrySpeed() != 0.0; }

// Direction codes: 1 for negative x, 2 for positive x, 0 for none.
int DirectionOf(double vx) { return vx < 0.0 ? 1 : vx > 0.0 ? 2 : 0; }

// A sign of +1 adds the carry and -1 removes it.
void AddScroll(AimResult& out, double sign, const AimScroll& scroll) {
    out.vx += sign * scroll.carryX;
    out.vy += sign * scroll.carryY;
}

// The escape of a negative speed: each component |speed| / sqrt 2, away
// from the target on its axis.
int Flee(AimResult& out, const cChara* target, double dx, double dy, double speed, bool scrollRule,
         const AimScroll& scroll) {
    // Speed -4 gives about 2.83 on each axis. With dx 0 the component comes out positive. Fleeing
    // never reports arrival.
    const double c = std::fabs(speed) / std::sqrt(2.0);
    out.vx = dx > 0.0 ? -c : c;
    out.vy = dy > 0.0 ? -c : c;
    out.direction = DirectionOf(out.vx);
    if (scroll.speedReset) {
        AddScroll(out, 1.0, scroll);
    } else if (target && scrollRule != (target->m_bScrollFollow != 0)) {
        AddScroll(out, -1.0, scroll);
    }
    return 0;
}

// The velocity v with |v| = m for which v - s points along `dir`: v = s +
// t dir with the larger root t of |s + t dir|^2 = m^2. False (v untouched)
// when no such velocity exists.
bool SolveAgainstScroll(AimResult& out, double dirX, double dirY, double m, const AimScroll& scroll) {
    // Example: scroll (1,0), dir (0,1) and m 2 give a=1, b=0, e=3 and t≈1.732, so v=(1, 1.732)
    // with |v|=2.
    const double sx = scroll.carryX;
    const double sy = scroll.carryY;
    const double a = dirX * dirX + dirY * dirY;
    // A zero direction, or a NaN one, has no solution.
    if (!(a > 0.0)) return false;
    const double b = sx * dirX + sy * dirY;
    const double e = b * b - a * (sx * sx + sy * sy - m * m);
    // A negative discriminant means no velocity of length m reaches the direction against this
    // scroll.
    if (!(e >= 0.0)) return false;
    const double t = (-b + std::sqrt(e)) / a;
    if (!std::isfinite(t)) return false;
    out.vx = sx + t * dirX;
    out.vy = sy + t * dirY;
    return true;
}

}  // namespace

// Snapshot of the speed-reset switch and both carry speeds. The overload that takes a scroll lets
// callers reuse one snapshot.
AimScroll CurrentAimScroll() {
    const cStageState& stage = StageState();
    return {SwitchOn(Switch::SpeedReset), stage.m_ScrollX.CarrySpeed(), stage.m_ScrollY.CarrySpeed()};
}

int AimVelocity(AimResult& out, const cChara* target, double fromX, double fromY, double toX, double toY, double speed,
                bool scrollRule, bool noFlee, bool arriveTest) {
    return AimVelocity(out, target, fromX, fromY, toX, toY, speed, scrollRule, noFlee, arriveTest, CurrentAimScroll());
}

int AimVelocity(AimResult& out, const cChara* target, double fromX, double fromY, double toX, double toY, double speed,
                bool scrollRule, bool noFlee, bool arriveTest, const AimScroll& scroll) {
    const double dx = toX - fromX, dy = toY - fromY;
    // Zeroed first so every path starts from a still velocity.
    out.vx = out.vy = 0.0;
    if (!noFlee && speed < 0.0) return Flee(out, target, dx, dy, speed, scrollRule, scroll);
    double r = std::sqrt(dx * dx + dy * dy);
    // With the mover at the point, r=1 avoids dividing by zero; dx and dy are 0, so the velocity
    // stays 0.
    if (r == 0.0) r = 1.0;
    // dx 3, dy 4 and speed 10 give r 5, so the velocity is (6, 8).
    out.vx = dx / r * speed;
    out.vy = dy / r * speed;
    if (scroll.speedReset) {
        AddScroll(out, 1.0, scroll);
    } else if (target) {
        const bool carried = target->m_bScrollFollow != 0;
        if (!carried) {
            AddScroll(out, -1.0, scroll);
        } else if (!scrollRule && (scroll.carryX != 0.0 || scroll.carryY != 0.0)) {
            const double m = std::sqrt(out.vx * out.vx + out.vy * out.vy);
            // Away from the point for a negative speed.
            const double sign = speed < 0.0 ? -1.0 : 1.0;
            // Without a solution the plain aimed velocity is kept and 0 is returned at once.
            if (!SolveAgainstScroll(out, sign * dx, sign * dy, m, scroll)) return 0;
        }
    }
    out.direction = DirectionOf(out.vx);
    // Arrival uses <=: speed 5 with dx 5 and dy 0 counts as arrived.
    if (arriveTest && std::fabs(dx) <= std::fabs(speed) && std::fabs(dy) <= std::fabs(speed)) return 1;
    return 0;
}

namespace {

// Full speed toward the point on one axis. The auto-scroll speed is added only for a
// scroll-following target under the switch while the axis runs. Arrival here uses a strict <.
int AimAxis(double& v, const cChara* target, const cScrollAxis& axis, double from, double to, double speed,
            bool noScroll, bool arriveTest) {
    v = from < to ? speed : -speed;
    if (!noScroll && target && target->m_bScrollFollow && SwitchOn(Switch::SpeedReset) && IsRunning(axis)) {
        v += axis.m_dAutoSpeed;
    }
    return arriveTest && std::fabs(from - to) < std::fabs(speed) ? 1 : 0;
}

}  // namespace

int AimX(AimResult& out, const cChara* target, double from, double to, double speed, bool noScroll, bool arriveTest) {
    out.vy = 0.0;
    // Equal positions count as moving left.
    out.direction = from < to ? 2 : 1;
    return AimAxis(out.vx, target, StageState().m_ScrollX, from, to, speed, noScroll, arriveTest);
}

int AimY(AimResult& out, const cChara* target, double from, double to, double speed, bool noScroll, bool arriveTest) {
    out.vx = 0.0;
    out.direction = 0;
    return AimAxis(out.vy, target, StageState().m_ScrollY, from, to, speed, noScroll, arriveTest);
}
