#include "scenes/stage_play/rules/presence.h"

#include <algorithm>

#include "scenes/stage_play/rules/sub_step_start.h"
#include "stage/flow/flow_engine.h"
#include "stage/objects/item.h"
#include "stage/objects/player.h"
#include "stage/objects/stage_chara.h"
#include "stage/objects/stage_state.h"

bool CheckCharaConditions(cChara& chara) { return CheckExistenceConditions(chara.m_Def, chara.m_bCondMet, chara); }

bool CheckItemConditions(cItem& item) {
    static cChara nobody;
    cChara& subject = PlayerList.empty() ? nobody : PlayerList[0];
    return CheckExistenceConditions(item.m_Def, item.m_bCondMet, subject);
}

namespace {

// Nothing the walk does moves the view, so its edges are worked out once.
void SetPresence(cObject& object, bool exists, const ViewEdges& view) {
    object.m_bExists = exists;
    object.m_bOnScreen = exists && object.IsOnScreen(view);
}

// The shots are many and small pieces of work each: the walk asks for the
// shots far ahead of it, their links and the fields up to the presence
// flags, so that it does not wait on each one in turn.
constexpr std::size_t kShotsAhead = 16;
FIELD_PLACES_BEGIN
constexpr std::ptrdiff_t kPresenceEnd = FIELD_END(cShot, m_bOnScreen);
FIELD_PLACES_END

void WalkShots(cStageState& stage, const ViewEdges& view) {
    cWalkAhead<cShot>::Walk walk(stage.m_ShotWalk, kShotsAhead);
    for (cShot& shot : stage.m_lstShot) {
        PrefetchBytes(walk.Visit(), -kListLinkBytes, kPresenceEnd);
        SetPresence(shot, true, view);
        walk.Keep(shot);
    }
}

}  // namespace

bool UpdatePresence(cStageState& stage, bool frameStart) {
    return UpdatePresenceSummary(stage, frameStart).blockCharaAwake;
}

PresenceSummary UpdatePresenceSummary(cStageState& stage, bool frameStart) {
    for (cPlayer& hero : PlayerList) {
        hero.m_bExists = 1;
        hero.m_bOnScreen = 1;
    }
    std::fill(stage.m_vecAreaFlag.begin(), stage.m_vecAreaFlag.end(), std::uint8_t{0});
    const ViewEdges view = CurrentViewEdges();
    for (cStageChara& chara : CharaList) {
        if (frameStart) StartCharaFrame(chara);
        SetPresence(chara, CheckCharaConditions(chara), view);
        if (chara.m_bExists) chara.UpdateActive(stage.m_vecAreaFlag, view);
    }
    // A second walk, so that a character woken by the area flag of one later
    // in the list wakes in the same sub-step.
    PresenceSummary summary;
    for (cStageChara& chara : CharaList) {
        chara.m_bAwake = chara.m_bExists && chara.IsAwake(stage.m_vecAreaFlag, view);
        if (!chara.m_bExists || chara.m_bDead || !chara.IsBlockChara()) continue;
        summary.blockCharaLive = true;
        if (chara.m_bAwake) summary.blockCharaAwake = true;
    }
    for (cItem& item : ItemList) SetPresence(item, CheckItemConditions(item), view);
    WalkShots(stage, view);
    return summary;
}
