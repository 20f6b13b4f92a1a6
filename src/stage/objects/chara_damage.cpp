/*
 * Keeps a character's protection after a hit, its life and SP, and the gauges shown when they
 * change. A hit starts a general invincibility count and a per-attacker cooldown, both counted in
 * sub-steps; CountDownInvincibility lowers them and IsInvincibleTo reads them. ChangeLife and
 * ChangeSP keep their values within 0 .. maximum and may start a gauge, which StartGauge sizes in
 * pixels.
 */
#include <algorithm>

#include "gamedata/stage_file/stage_data.h"
#include "stage/objects/chara.h"

namespace {

constexpr int kGaugeFrames = 120;
constexpr int kGaugePixels = 50;
constexpr int kGaugeTrailFrames = 60;

bool IsHero(const cChara& c) { return c.m_nCharaKind == 0; }

int SubSteps() { return LoadedStage.m_nSubSteps > 0 ? LoadedStage.m_nSubSteps : 1; }

void StartGauge(GaugeRecord& gauge, int value, int maximum, int delta) {
    if (delta == 0 || maximum <= 0) return;
    gauge.nRemain = kGaugeFrames;
    // Worked in 64 bits so a large value times 50 cannot overflow; life 30 of 60 fills 25 pixels,
    // and a change of -12 gives a trail of -10 pixels that shrinks by a sixtieth each frame.
    gauge.nFill = static_cast<int>(static_cast<long long>(value) * kGaugePixels / maximum);
    gauge.dTrail = static_cast<double>(static_cast<long long>(delta) * kGaugePixels) / maximum;
    gauge.dTrailStep = gauge.dTrail / kGaugeTrailFrames;
}

// A positive delta fills at most up to the maximum.
int LimitGain(int delta, int value, int maximum) {
    // With value 90 of 100, a gain of 20 becomes 10; a value already at or above the maximum gains
    // 0, and losses pass through unchanged.
    return delta > 0 ? std::min(delta, std::max(maximum - value, 0)) : delta;
}

}  // namespace

void cChara::StartInvincibility() {
    // The stage's frame counts are multiplied by the sub-steps, because the countdown runs once
    // per sub-step.
    m_nInvincible = SubSteps() * (IsHero(*this) ? LoadedStage.m_nInvincibleHero : LoadedStage.m_nInvincibleOther);
}

void cChara::StartHitCooldown(int attacker) {
    StartInvincibility();
    const int frames = IsHero(*this) ? LoadedStage.m_nCooldownHero : LoadedStage.m_nCooldownOther;
    m_lstCooldown.push_back({attacker, SubSteps() * frames});
}

void cChara::CountDownCooldowns() {
    for (HitCooldown& cd : m_lstCooldown) --cd.nSteps;
    // Entries are dropped only after their decrement, so a cooldown of 1 step ends at its first
    // countdown.
    m_lstCooldown.remove_if([](const HitCooldown& cd) { return cd.nSteps <= 0; });
}

bool cChara::IsInvincibleTo(int attacker) const {
    if (IsInvincible()) return true;
    return std::any_of(m_lstCooldown.begin(), m_lstCooldown.end(),
                       [attacker](const HitCooldown& cd) { return cd.nAttacker == attacker; });
}

bool cChara::ChangeLife(int delta, int force, int gauge) {
    const int maximum = m_Def.m_nMaxHp;
    delta = LimitGain(delta, m_nLife, maximum);
    // A gain capped to 0 also counts here, so a character with the definition's invincible flag
    // returns false before any change.
    if (!force && delta <= 0 && m_Def.m_cInvincible != 0) return false;
    m_nLife = static_cast<int>(
        std::clamp(static_cast<long long>(m_nLife) + delta, 0LL, static_cast<long long>(std::max(maximum, 0))));
    // A life of 0 returns at once and starts no gauge.
    if (m_nLife <= 0) {
        m_nLife = 0;
        return true;
    }
    if (gauge) StartLifeGauge(delta);
    return false;
}

void cChara::ChangeSP(int delta, int gauge) {
    const int maximum = m_Def.m_nMaxSp;
    delta = LimitGain(delta, m_nSP, maximum);
    m_nSP = static_cast<int>(
        std::clamp(static_cast<long long>(m_nSP) + delta, 0LL, static_cast<long long>(std::max(maximum, 0))));
    if (gauge) StartSPGauge(delta);
}

void cChara::StartLifeGauge(int delta) { StartGauge(m_LifeGauge, m_nLife, m_Def.m_nMaxHp, delta); }

void cChara::StartSPGauge(int delta) { StartGauge(m_SpGauge, m_nSP, m_Def.m_nMaxSp, delta); }
