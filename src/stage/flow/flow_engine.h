#pragma once
// Connects the flow engine to the stage objects: the building and removal
// of flow instances, trigger starts (block contacts, hits and deaths), the
// existence conditions of blocks and the executors the engine itself
// provides. Stage play installs it before a stage starts; installing again
// changes nothing.
#include <cstdint>

#include "gamedata/definitions/definition_base.h"
#include "stage/flow/conditions.h"

void InstallFlowEngine();

class cChara;
// The existence rule of blocks, characters and items: an empty list holds,
// a list that is checked once holds after it held once (`latch`), else the
// list decides for `subject` and a success sets the latch. Inline: every
// sub-step asks it of every character, item and block in view, and most
// have no conditions.
inline bool CheckExistenceConditions(const cDefinition& def, std::int8_t& latch, cChara& subject) {
    if (def.m_vCond.empty()) return true;
    if (def.m_bCondLatch && latch) return true;
    if (!CheckCondList(def.m_vCond, def.m_cCondMode, subject)) return false;
    latch = 1;
    return true;
}
