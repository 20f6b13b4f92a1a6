/*
 * Holds the contact rules' shared hooks and installs the item pick-up and the placement test into
 * the stage objects.
 */
#include "scenes/stage_play/rules/contact_hooks.h"

#include "scenes/stage_play/rules/block_chara_contacts.h"
#include "scenes/stage_play/rules/item_touch.h"
#include "stage/objects/engine_hooks.h"
#include "stage/objects/stage_spawning.h"
#include "stage/objects/stage_state.h"

ContactRuleHooks& ContactHooks() {
    // One set of hooks for the whole program, built on the first call.
    static ContactRuleHooks hooks;
    return hooks;
}

int KillChara(cChara& chara) { return ContactHooks().killChara ? ContactHooks().killChara(chara) : 0; }

void InstallContactRules() {
    // Wraps TouchEvent, which takes the item by pointer.
    Hooks().touchEvent = [](cItem& item, cPlayer& hero) { return TouchEvent(&item, hero); };
    // A place counts as blocked when it is blocked against CharaList.
    SetPlaceBlockedTest([](cChara& chara) { return IsPlaceBlocked(CharaList, chara); });
}
