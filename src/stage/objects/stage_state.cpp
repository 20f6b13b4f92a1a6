/*
 * Keeps the pointer to the current stage state, forwards message calls when a sink is set, and
 * keeps shots and characters in per-block-group lists. A shot lives in m_lstShot and, after
 * JoinGroup, in its group's m_vecForceShot list. Its m_itGroup points at that entry, so
 * RemoveShotAt unlinks it without a search. RemoveShot instead searches every group and then the
 * whole shot list.
 */
#include "stage/objects/stage_state.h"

#include "stage/objects/chara.h"

namespace stage_state_detail {

cStageState* g_lpCurrent = nullptr;

cStageState& IdleState() {
    // This state is built on first use and lives until the program ends.
    static cStageState idle;
    return idle;
}

}  // namespace stage_state_detail

void SetStageState(cStageState* state) { stage_state_detail::g_lpCurrent = state; }

cStageState::cStageState() = default;

cStageState::~cStageState() {
    // A state being destroyed stops being current, so the pointer never refers to a dead state.
    if (stage_state_detail::g_lpCurrent == this) stage_state_detail::g_lpCurrent = nullptr;
}

void cStageState::AddMessage(const MessageRequest& message) {
    if (m_lpMessageSink) m_lpMessageSink->AddMessage(message);
}

cMessageSink::Key cStageState::AddHeldMessage(const MessageRequest& message) {
    // With no sink, nothing is held and the key returned is null.
    return m_lpMessageSink ? m_lpMessageSink->AddHeldMessage(message) : nullptr;
}

void cStageState::RemoveHeldMessage(cMessageSink::Key key) {
    if (m_lpMessageSink) m_lpMessageSink->RemoveHeldMessage(key);
}

void cStageState::RemoveAllMessages() {
    if (m_lpMessageSink) m_lpMessageSink->RemoveAllMessages();
}

void cStageState::RemoveMessageWithId(int id) {
    if (m_lpMessageSink) m_lpMessageSink->RemoveMessageWithId(id);
}

cShot& cStageState::AddShot(const cShot& shot) {
    cShot& added = m_lstShot.emplace_back(shot);
    // The walk learns of the new shot before the shot joins its group.
    m_ShotWalk.Appended(added);
    // Any added shot with m_bHit sets the mark; nothing here clears it.
    if (added.m_bHit) m_bShotMarked = 1;
    JoinGroup(added);
    return added;
}

void cStageState::JoinGroup(cShot& shot) {
    // The shot's block group must have an entry in m_vecForceShot.
    cList<cShot*>& group = m_vecForceShot[shot.m_nBlockGroup];
    shot.m_itGroup = group.insert(group.end(), &shot);
    shot.m_bInGroup = true;
}

void cStageState::RemoveShot(cShot& shot) {
    for (cList<cShot*>& group : m_vecForceShot) group.remove(&shot);
    for (auto it = m_lstShot.begin(); it != m_lstShot.end(); ++it) {
        if (&*it == &shot) {
            m_lstShot.erase(it);
            return;
        }
    }
}

cList<cShot>::iterator cStageState::RemoveShotAt(cList<cShot>::iterator at) {
    // Only a shot that joined a group has a usable m_itGroup; erasing through it avoids searching
    // the group.
    if (at->m_bInGroup) m_vecForceShot[at->m_nBlockGroup].erase(at->m_itGroup);
    return m_lstShot.erase(at);
}

void cStageState::AddToGroup(cChara& chara) { m_vecForce[chara.m_nBlockGroup].push_back(&chara); }

void cStageState::RemoveFromGroup(cChara& chara) {
    // Every group is searched, so the removal does not depend on the character's current
    // m_nBlockGroup.
    for (cList<cChara*>& group : m_vecForce) group.remove(&chara);
}
