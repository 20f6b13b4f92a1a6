/*
 * Handles a character's vertical motion and contact bookkeeping: gravity, landing, ceiling hits,
 * the end of an impact, touch flags with pushes from other objects, and saving and restoring the
 * position box. Land and HitCeiling snap the position to the 32-pixel block grid. They then call
 * AfterMoveY and fire the block contact triggers, with the hit trigger first.
 */
#include "gamedata/project/compat_switches.h"
#include "gamedata/project/system_data.h"
#include "gamedata/stage_file/stage_data.h"
#include "stage/movement/contact_triggers.h"
#include "stage/objects/chara.h"

void cChara::ApplyGravity() {
    // A rising impact (negative m_dImpactY) suspends gravity, as do flying, riding and the
    // no-gravity flag.
    if (m_bFly || m_bRiding || m_bNoGravity || m_dImpactY < 0.0) return;
    m_dSpeedY += LoadedStage.m_dGravityStep;
}

bool cChara::IsOnGround() const {
    // Riding counts as standing; otherwise the ground block must be solid for the character's
    // block group.
    if (m_bRiding) return true;
    return m_lpGroundBlock && IsSolidFor(*m_lpGroundBlock, m_nBlockGroup);
}

void cChara::Land() {
    m_dSpeedY = m_dAccelY = m_dPushBottom = 0.0;
    m_bTouchBottom = 1;
    m_nAirSteps = m_bAirLock = m_bJumping = m_bJumpEnd = m_bImpact = 0;
    // Only non-hero characters lose the ceiling flag on landing.
    if (m_nCharaKind != 0) m_bCeiling = 0;
    // The bottom goes to the last pixel row above the block.
    m_dY -= (static_cast<int>(m_dBottom) & 31) + 1;
    AfterMoveY();
    FireContactTrigger(*this, ContactTrigger::BlockHit);
    FireContactTrigger(*this, ContactTrigger::BlockAboveBelow);
    FireContactTrigger(*this, ContactTrigger::BlockBelow);
}

void cChara::HitCeiling() {
    m_bJumpEnd = m_bJumping = m_bTouchTop = m_bCeiling = 1;
    m_dSpeedY = m_dAccelY = 0.0;
    // Without the switch, a ceiling hit also ends the vertical impact.
    if (!SwitchOn(Switch::CeilingImpact)) ClearImpact();
    // The top goes to the first pixel row below the block.
    m_dY += 32 - (static_cast<int>(m_dY) & 31);
    AfterMoveY();
    FireContactTrigger(*this, ContactTrigger::BlockHit);
    FireContactTrigger(*this, ContactTrigger::BlockAboveBelow);
    FireContactTrigger(*this, ContactTrigger::BlockAbove);
}

void cChara::EndImpact(int flag) {
    m_bRiding = 0;
    // Vertical speed is zeroed only when no vertical impact remains.
    if (m_dImpactY == 0.0) m_dSpeedY = 0.0;
    if (flag) m_bImpactEnded = 1;
}

void cChara::TouchLeft(const cObject& other) {
    m_bTouchLeft = 1;
    // With the switch on, a side touch sets only the flag and records no push.
    if (!SwitchOn(Switch::TouchPush)) m_dPushLeft = other.m_dSpeedX;
}

void cChara::TouchRight(const cObject& other) {
    m_bTouchRight = 1;
    if (!SwitchOn(Switch::TouchPush)) m_dPushRight = other.m_dSpeedX;
}

void cChara::TouchTop(const cObject& other) {
    m_bTouchTop = 1;
    m_dPushTop = other.m_dSpeedY;
}

void cChara::TouchBottom(const cObject& other) {
    m_bTouchBottom = 1;
    m_dPushBottom = other.m_dSpeedY;
}

void cChara::SavePosition() {
    // The whole box is saved so RestorePosition can undo a move in full.
    m_dSavedX = m_dX;
    m_dSavedY = m_dY;
    m_dSavedRight = m_dRight;
    m_dSavedBottom = m_dBottom;
}

void cChara::RestorePosition() {
    m_dX = m_dSavedX;
    m_dY = m_dSavedY;
    m_dRight = m_dSavedRight;
    m_dBottom = m_dSavedBottom;
}
