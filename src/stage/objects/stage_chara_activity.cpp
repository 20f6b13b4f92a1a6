/*
 * Decides each frame whether a stage character is in view and awake, and places the blinking icon
 * of the item it carries. UpdateActive sets m_bInView from the view test on the axes not skipped,
 * and a wake-group member in view raises its group's area flag. IsAwake then reads m_bInView and
 * those flags, so a flag raised by another character's UpdateActive counts only if that call came
 * first. An awake character also has its screen rectangle placed.
 */
#include "stage/objects/stage_chara.h"

namespace {

// The icon shows for the last 32 counts of each 96-count cycle, counts 64 to 95.
constexpr int kIconShowFrom = 64;
constexpr int kIconPeriod = 96;

// A wake group number comes from the stage file: one without an area flag
// belongs to no group.
std::uint8_t* AreaFlag(cVector<std::uint8_t>& flags, int group) {
    return group >= 0 && group < flags.Count() ? &flags[group] : nullptr;
}

// On screen along the axes not skipped.
bool InViewAxes(const cObject& o, const ViewEdges& view, bool skipX, bool skipY) {
    // Edges touch inclusively on the left: a box whose m_dRight equals view.left still counts, but
    // one starting exactly at view.right does not.
    if (!skipX && (o.m_dRight < view.left || o.m_dX >= view.right)) return false;
    if (!skipY && (o.m_dBottom < view.top || o.m_dY >= view.bottom)) return false;
    return true;
}

}  // namespace

bool cStageChara::UpdateActive(cVector<std::uint8_t>& areaFlags, const ViewEdges& view) {
    m_bInView = InViewAxes(*this, view, m_bSkipViewX != 0, m_bSkipViewY != 0);
    if (m_bInView && m_Def.m_bGroupOnActive) {
        if (std::uint8_t* flag = AreaFlag(areaFlags, m_Def.m_sActiveGroup)) *flag = 1;
    }
    return m_bInView != 0;
}

bool cStageChara::IsAwake(const cVector<std::uint8_t>& areaFlags, const ViewEdges& view) {
    const int group = m_Def.m_sActiveGroup;
    const bool groupAwake = m_Def.m_bGroupOnActive && group >= 0 && group < areaFlags.Count() && areaFlags[group] != 0;
    // A walking character that was awake stays so while it falls.
    const bool falling = IsWalking() && (m_bJumping || (m_bWokenOnce && m_bAirLock));
    const bool awake = m_bInView || groupAwake || falling;
    if (awake) {
        m_bWokenOnce = 1;
        // Rule 1 makes the view test skip both axes from now on, so InViewAxes always passes and
        // the character stays in view once woken.
        if (m_Def.m_cActiveRule == 1) m_bSkipViewX = m_bSkipViewY = 1;
        UpdateScreenRect(view);
    }
    return awake;
}

bool cStageChara::Overlaps(double left, double top, double right, double bottom) const {
    return m_dX <= right && m_dRight >= left && m_dY <= bottom && m_dBottom >= top;
}

bool cStageChara::HeldItemIconAt(int& x, int& y) {
    if (!m_HeldItem.m_bHeld || !m_bOnScreen || m_Def.m_bTransparent || m_HeldItem.m_Def.m_bNoDraw) return false;
    // The counter advances only while the icon could show; for example, from 63 it steps to 64 and
    // the icon appears, and from 95 it wraps to 0.
    if (++m_nIconBlink >= kIconPeriod) m_nIconBlink = 0;
    const bool shown = m_nIconBlink >= kIconShowFrom;
    // The icon is centred on the character's graphic and shifted left by a quarter of the item's
    // width, with half its height above the screen top.
    x = m_rcScreen.left + m_rcGraphic.w / 2 - m_HeldItem.m_rcGraphic.w / 4;
    y = m_rcScreen.top - m_HeldItem.m_rcGraphic.h / 2;
    return shown;
}
