#include <cmath>
#include <numbers>

#include "gamedata/stage_file/stage_data.h"
#include "stage/movement/target_search.h"
#include "stage/objects/player.h"
#include "stage/objects/shot.h"
#include "stage/objects/stage_state.h"

cChara* cShot::NearestInForce() {
    const int force = m_Param.m_cMoveKind == ShotMove::AimNearest ? m_Param.m_sMoveParam[1] : m_Param.m_sMoveParam[2];
    return FindNearestChara(AimCentreX(*this), AimCentreY(*this), StageState().m_vecForce[force],
                            ContactOnScreenOnly());
}

inline cChara* cShot::Hero() { return PlayerList.empty() ? nullptr : &PlayerList[0]; }

cChara* cShot::LiveTarget() { return m_lpTarget && !m_lpTarget->m_bDead ? m_lpTarget : nullptr; }

inline AimResult cShot::AimAt(cChara& target, const cShotPass& pass) {
    UpdateScreenRect(pass.view);
    AimResult aim;
    AimVelocity(aim, &target, AimCentreX(*this), AimCentreY(*this), AimCentreX(target), AimCentreY(target),
                m_dMoveSpeed, m_bScrollFollow != 0, true, false, pass.scroll);
    return aim;
}

// Aiming kinds: one aim when the shot has flown its course change, then
// straight on; without a target the aim is not retried.
template <class Find>
inline void cShot::AimOnce(Find find, const cShotPass& pass) {
    if (m_bMoveDone) return;
    if (m_nMoveCount == 0) {
        m_dMoveSpeed = MoveSpeed();
        if (m_Param.m_sMoveParam[0] != 0) m_nMoveStart = StepsFor(m_Param.m_sMoveParam[0]);
    }
    if (m_nMoveCount == m_nMoveStart) {
        if (cChara* target = find()) {
            const AimResult aim = AimAt(*target, pass);
            m_dOwnSpeedX = aim.vx;
            m_dOwnSpeedY = aim.vy;
            if (m_bAccel) SplitAccel(m_dAccelX, m_dAccelY, aim.vx, aim.vy);
        }
        m_bMoveDone = 1;
    }
    ++m_nMoveCount;
}

template <class Find>
inline void cShot::HomeWith(Find find, const cShotPass& pass) {
    if (m_bMoveDone) return;
    if (m_nMoveCount == 0) {
        m_dMoveSpeed = MoveSpeed();
        if (m_Param.m_sMoveParam[0] != 0) m_nMoveStart = StepsFor(m_Param.m_sMoveParam[0]);
        if (m_Param.m_sMoveParam[1] != 0) m_nMoveEnd = StepsFor(m_Param.m_sMoveParam[1]);
    }
    if (m_nMoveCount >= m_nMoveEnd) {
        m_bMoveDone = 1;
    } else if (m_nMoveCount >= m_nMoveStart) {
        if (cChara* target = find()) HomeOn(*target, pass);
    }
    ++m_nMoveCount;
}

// Without acceleration the shot turns onto the target at once; with it the
// shot steers by turning its acceleration toward the target.
inline void cShot::HomeOn(cChara& target, const cShotPass& pass) {
    const AimResult aim = AimAt(target, pass);
    if (!m_bAccel || m_nMoveCount == m_nMoveStart) {
        m_dOwnSpeedX = aim.vx;
        m_dOwnSpeedY = aim.vy;
    }
    if (m_bAccel) SplitAccel(m_dAccelX, m_dAccelY, aim.vx, aim.vy);
}

// Any other kind is reported as a bad index into the routines, and the shot
// flies straight on.
void cShot::RunMove(const cShotPass& pass) {
    const auto hero = [this] { return Hero(); };
    const auto nearest = [this] { return NearestInForce(); };
    const auto target = [this] { return LiveTarget(); };
    switch (m_Param.m_cMoveKind) {
        case ShotMove::Straight: break;
        case ShotMove::AimHero: AimOnce(hero, pass); break;
        case ShotMove::AimNearest: AimOnce(nearest, pass); break;
        case ShotMove::AimTarget: AimOnce(target, pass); break;
        case ShotMove::HomeHero: HomeWith(hero, pass); break;
        case ShotMove::HomeNearest:
        case ShotMove::HomeNearestRetarget: HomeWith(nearest, pass); break;
        case ShotMove::HomeTarget: HomeWith(target, pass); break;
        case ShotMove::Wave: Wave(); break;
        case ShotMove::Fall: Fall(); break;
        default:
            ReportBadIndex("err V[%d] ( %d , %d )", m_Param.m_cMoveKind, ShotMove::Count, sizeof(void(cShot::*)()));
            break;
    }
}

// A sine across the flight: its velocity is set once, then its
// acceleration bends the own velocity every sub-step.
void cShot::Wave() {
    const double n = LoadedStage.m_dSubSteps;
    const double width = m_Param.m_sMoveParam[1];
    if (m_nMoveCount == 0) {
        m_Param.m_sMoveParam[0] = static_cast<std::int16_t>(m_Param.m_sMoveParam[0] * 16);
        m_nMoveCount = 1;
        const double start = m_Param.m_sMoveParam[2] + (m_nDirection ? 0 : 180);
        // A wave speed of 0 never turns: the shot starts at the phase of
        // its start angle and flies straight on.
        m_dWavePhase = width != 0.0 ? n * (start / width) : 0.0;
        const double g = WaveVelocity(m_Param.m_sMoveParam[0], width, m_dWavePhase, 1, 0);
        double theta = std::atan2(m_dOwnSpeedY, m_dOwnSpeedX);
        if (theta < 0) theta += 2 * std::numbers::pi;
        theta -= std::numbers::pi / 2;
        m_dWaveCos = std::cos(theta);
        m_dWaveSin = std::sin(theta);
        m_dOwnSpeedX += g * m_dWaveCos;
        m_dOwnSpeedY += g * m_dWaveSin;
    } else {
        const double a = WaveAccel(m_Param.m_sMoveParam[0], width, m_dWavePhase, 1, 0);
        auto bend = [](double& v, double by) {
            const double before = v;
            v += by;
            if ((before < 0 && v > 0) || (before > 0 && v < 0)) v = 0;
        };
        bend(m_dOwnSpeedX, a * m_dWaveCos);
        bend(m_dOwnSpeedY, a * m_dWaveSin);
    }
    if (m_bAccel) SplitAccel(m_dAccelX, m_dAccelY, m_dOwnSpeedX, m_dOwnSpeedY);
}

void cShot::Fall() {
    if (m_bMoveDone) return;
    if (m_nMoveCount == 0) {
        m_dMoveSpeed = MoveSpeed();
        if (m_Param.m_sMoveParam[0] != 0) m_nMoveStart = StepsFor(m_Param.m_sMoveParam[0]);
    }
    if (m_nMoveCount >= m_nMoveStart) {
        m_dSpeedY = m_dOwnSpeedY;
        m_bFly = 0;
        m_bMoveDone = 1;
    }
    ++m_nMoveCount;
}
