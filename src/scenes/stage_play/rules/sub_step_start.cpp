/*
 * Resets each stage character at the start of a frame and of each sub-step; the sub-step form can
 * skip the screen-rectangle refresh when the rectangle is known to be current.
 */
#include "scenes/stage_play/rules/sub_step_start.h"

#include "gamedata/project/compat_switches.h"
#include "stage/objects/stage_chara.h"

void StartCharaFrame(cStageChara& chara) {
    // A dead character keeps its once-flags.
    if (!chara.m_bDead) chara.ResetFlowOnceFlags();
    chara.m_bPinScreenX = chara.m_bPinScreenY = 0;
}

namespace {

void StartCharaSubStepAt(cStageChara& chara, const ViewEdges& view, bool rectCurrent) {
    chara.CountDownInvincibility();
    chara.ClearContacts();
    chara.SavePosition();
    // Skipped when the rectangle is current, or when the NoRectRefresh switch is on.
    if (!rectCurrent && !SwitchOn(Switch::NoRectRefresh)) chara.UpdateScreenRect(view);
}

}  // namespace

// Without given view edges, the edges are worked out here and the rectangle is always refreshed.
void StartCharaSubStep(cStageChara& chara) { StartCharaSubStepAt(chara, CurrentViewEdges(), false); }

void StartCharaSubStep(cStageChara& chara, const ViewEdges& view) {
    StartCharaSubStepAt(chara, view, chara.m_bAwake != 0);
}
