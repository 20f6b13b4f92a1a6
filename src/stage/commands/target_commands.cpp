/*
 * Holds the commands that fill a character's target slots, change a chosen character's status, and
 * take characters or shots out of play. FindTargetObject resolves what CmdSetTarget stores, using
 * a filter built from parameters 5 to 14. CmdStatusOperation2 and CmdVanish then act through those
 * slots, the force lists or the link lists. The vanish helpers avoid removing shots during the
 * stage's contact pass by marking them hit instead.
 */
#include <cmath>
#include <cstdint>

#include "gamedata/flows/flow_cmd.h"
#include "gamedata/global_data.h"
#include "gamedata/project/compat_switches.h"
#include "stage/commands/int_param.h"
#include "stage/commands/move_velocity.h"
#include "stage/commands/stage_commands.h"
#include "stage/core/object_selector.h"
#include "stage/movement/target_search.h"
#include "stage/objects/chara.h"
#include "stage/objects/player.h"
#include "stage/objects/stage_state.h"

namespace {

namespace TargetKind {
// Kinds 7 to 10 select target slots 1 to 4 directly, through index kind - 7.
enum : int { Hero = 0, Self, Nearest, ById, Parent, LastChild, ChildByFilter, Slot1 = 7, Slot4 = 10 };
}

// Parameter 10 is truncated to int8 and 12 to int16. For example, 300 in parameter 10 becomes ID
// 44.
CharaFilter FilterOf(const cFlowCmd& command, const cChara& c) {
    CharaFilter f;
    f.excludeSelf = Param(command, 5) != 0;
    f.selfId = c.m_nId;
    f.excludeInvulnerable = Param(command, 6) != 0;
    f.excludeShotProof = Param(command, 7) != 0;
    f.excludeBlock = Param(command, 8) != 0;
    f.useId = Param(command, 9) != 0;
    f.id = static_cast<std::int8_t>(Param(command, 10));
    f.varTest = Param(command, 11) != 0;
    f.varIndex = static_cast<std::int16_t>(Param(command, 12));
    f.value = Param(command, 13);
    f.op = Param(command, 14);
    return f;
}

// A force number outside the stage's force lists gives null, and callers treat that as "nothing
// found".
const cList<cChara*>* ForceList(int force) {
    const auto& forces = StageState().m_vecForce;
    return force >= 0 && force < forces.Count() ? &forces[force] : nullptr;
}

// Distance is measured from the character's screen centre, truncated to whole pixels. Parameter 2
// picks one force, a non-zero parameter 3 searches all forces instead, and parameter 4 is the
// range.
cChara* Nearest(const cChara& c, const cFlowCmd& command, const CharaFilter& filter) {
    const int x = static_cast<int>(ScreenCentreX(c)), y = static_cast<int>(ScreenCentreY(c));
    const int range = Param(command, 4);
    if (!Param(command, 3)) {
        const cList<cChara*>* list = ForceList(Param(command, 2));
        return list ? FindNearestCharaEx(x, y, *list, range, filter) : nullptr;
    }
    // The nearest of each force, then the nearest of those.
    cList<cChara*> candidates;
    // Each force's best candidate must pass the range and filter, and then the final pick checks
    // them again.
    for (const cList<cChara*>& list : StageState().m_vecForce) {
        if (list.empty()) continue;
        if (cChara* found = FindNearestCharaEx(x, y, list, range, filter)) candidates.push_back(found);
    }
    return FindNearestCharaEx(x, y, candidates, range, filter);
}

// With parameter 3 set, the first force in list order that has a match wins, not the closest.
cChara* ById(const cFlowCmd& command, const CharaFilter& filter) {
    if (!Param(command, 3)) {
        const cList<cChara*>* list = ForceList(Param(command, 2));
        return list ? FindChara(*list, filter) : nullptr;
    }
    for (const cList<cChara*>& list : StageState().m_vecForce) {
        if (cChara* found = FindChara(list, filter)) return found;
    }
    return nullptr;
}

cChara* FindTargetObject(cChara& c, const cFlowCmd& command) {
    const int kind = Param(command, 1);
    const CharaFilter filter = FilterOf(command, c);
    switch (kind) {
        // The hero is the first entry of PlayerList; with no players the result is null.
        case TargetKind::Hero: return PlayerList.empty() ? nullptr : &PlayerList[0];
        case TargetKind::Self: return &c;
        case TargetKind::Nearest: return Nearest(c, command, filter);
        case TargetKind::ById: return ById(command, filter);
        case TargetKind::Parent: return c.m_lpParent;
        case TargetKind::LastChild:
            // Walking backward returns the most recently linked child.
            for (auto it = c.m_vecLink.rbegin(); it != c.m_vecLink.rend(); ++it) {
                if (it->nKind == LinkKind::Child) return it->lpChara;
            }
            return nullptr;
        case TargetKind::ChildByFilter:
            return FindLinkedChara(c.m_vecLink, LinkKind::Child, Param(command, 2), Param(command, 3) != 0, filter);
        default:
            if (kind >= TargetKind::Slot1 && kind <= TargetKind::Slot4) return c.m_vecTarget[kind - TargetKind::Slot1];
            return nullptr;
    }
}

// Taking a character out of play: a stage character is removed by the
// stage, the hero loses its life; another character than the running one
// asks the stage for a life check.
void VanishChara(cChara& target, const cChara& runner) {
    if (target.m_nCharaKind == 0) {
        target.m_nLife = 0;
    } else {
        target.m_bVanish = 1;
    }
    // Only vanishing a character other than the running one raises the stage's life-check flag.
    if (&target != &runner) StageState().m_bLifeCheck = 1;
}

void VanishShot(cStageState& stage, cShot& shot) {
    // The contact pass walks the shot list: there the shot only marks
    // itself hit and the pass removes it.
    if (stage.m_bInShotPass) {
        stage.MarkShotHit(shot);
        return;
    }
    stage.RemoveShot(shot);
}

// Only child links to existing shots are removed. Other links stay, and during the shot pass even
// child shots stay linked and are only marked hit.
void VanishShots(cChara& c) {
    cStageState& stage = StageState();
    auto& links = c.m_vecShotLink;
    for (auto it = links.begin(); it != links.end();) {
        cShot* shot = it->lpShot;
        if (it->nKind != LinkKind::Child || !shot || !shot->m_bExists || stage.m_bInShotPass) {
            if (it->nKind == LinkKind::Child && shot && shot->m_bExists) stage.MarkShotHit(*shot);
            ++it;
            continue;
        }
        // The pair goes first; the walk goes on with the entry that moved
        // into its place.
        it = links.erase(it);
        stage.RemoveShot(*shot);
    }
}

// Bounds the recursion, so links deeper than 1000 levels are left alone instead of exhausting the
// stack.
constexpr int kMaxVanishDepth = 1000;

void VanishChildren(cChara& c, int depth, bool shots, const cChara& runner) {
    if (depth > kMaxVanishDepth) return;
    // The walk goes over a copy, so changes to c's links while vanishing cannot disturb it.
    const cVector<CharaLink> children = c.m_vecLink;
    for (const CharaLink& link : children) {
        if (link.nKind != LinkKind::Child || !link.lpChara || !link.lpChara->m_bExists) continue;
        cChara& d = *link.lpChara;
        // Bottom-up order: a child's shots go first, then its own children, and the child itself
        // last.
        if (shots) VanishShots(d);
        VanishChildren(d, depth + 1, shots, runner);
        VanishChara(d, runner);
    }
}

namespace VanishWhat {
enum : int { Charas = 0, Shots, Children, OwnShots, ChildrenAndAllShots, ChildrenAndTheirShots };
}

namespace Status2 {
enum : int { Vanish = 0, Transparent, FixedFacing, MoveKind, Invincible, Scale, ScrollFollow };
}

// Kind 0 sets the horizontal automatic scroll and kind 1 the vertical one. Any other kind is
// ignored.
void SystemStatus2(int kind, int value) {
    cStageState& stage = StageState();
    if (kind == 0) {
        LoadedStage.m_nScrollKindX = value;
        stage.m_ScrollX.SetAutoScroll(value, LoadedStage.m_nScrollSpeedX);
    } else if (kind == 1) {
        LoadedStage.m_nScrollKindY = value;
        stage.m_ScrollY.SetAutoScroll(value, LoadedStage.m_nScrollSpeedY);
    }
}

}  // namespace

// Parameter 0 is a zero-based slot. Parameter 15 must be 0 or 1 and is passed inverted, so 0
// becomes 1; any other value cancels the command.
int CmdSetTarget(cChara& c, cCmdInst& cmd) {
    if (!cmd.m_lpCmd) return 0;
    const cFlowCmd& command = *cmd.m_lpCmd;
    const int slot = Param(command, 0);
    if (slot < 0 || slot >= kTargetSlots) return 0;
    const int whenNone = Param(command, 15);
    if (whenNone != 0 && whenNone != 1) return 0;
    SetTarget(c, slot, FindTargetObject(c, command), whenNone == 0 ? 1 : 0);
    return 0;
}

// Parameter 0 chooses the system, 0 the running character, or 1..kTargetSlots a target slot.
// Parameter 1 is the status and parameter 2 the value.
int CmdStatusOperation2(cChara& c, cCmdInst& cmd) {
    if (!cmd.m_lpCmd) return 0;
    const cFlowCmd& command = *cmd.m_lpCmd;
    const int owner = Param(command, 0), kind = Param(command, 1), value = Param(command, 2);
    if (owner == ObjectSelector::System) {
        SystemStatus2(kind, value);
        return 0;
    }
    cChara* target = owner == 0 ? &c : (owner >= 1 && owner <= kTargetSlots ? c.m_vecTarget[owner - 1] : nullptr);
    if (!target) return 0;
    cChara& t = *target;
    // The definition fields take the value truncated to int8, so 200 stores -56.
    const auto byte = static_cast<std::int8_t>(value);
    switch (kind) {
        case Status2::Vanish: VanishChara(t, c); break;
        case Status2::Transparent: t.m_Def.m_bTransparent = byte; break;
        case Status2::FixedFacing: t.m_Def.m_bFixedDirection = byte; break;
        case Status2::Invincible: t.m_Def.m_cInvincible = byte; break;
        case Status2::MoveKind:
            // Only character kind 0 is cast to the player class, using parameters 3 and 4. Other
            // kinds ignore this status.
            if (t.m_nCharaKind == 0)
                static_cast<cPlayer&>(t).ChangeGraphic(value, 1, Param(command, 3), Param(command, 4));
            break;
        case Status2::Scale: {
            const int old = t.Scale();
            // The graphic-change flag is set only when the anchor switch is off and the scale
            // really changes.
            if (SwitchOn(Switch::ScaleAnchorSetting) == 0 && value != old) t.m_nGraphicChange = 2;
            t.SetScale(value, old, 0);
            t.m_Def.m_cScale = byte;
            if (t.m_nCharaKind == 0) static_cast<cPlayer&>(t).BuildMarkers();
            break;
        }
        case Status2::ScrollFollow:
            t.m_Def.m_bScrollSync = byte;
            // The runtime flag keeps the full value, while the definition stores its byte.
            t.m_bScrollFollow = value;
            break;
        default: break;
    }
    return 0;
}

// Parameter 0 says what goes, parameter 1 the force, and parameter 2 equal to 1 means everywhere.
// Any other value limits the command to objects on screen.
int CmdVanish(cChara& c, cCmdInst& cmd) {
    if (!cmd.m_lpCmd) return 0;
    const cFlowCmd& command = *cmd.m_lpCmd;
    const int what = Param(command, 0), force = Param(command, 1);
    const bool everywhere = Param(command, 2) == 1;
    cStageState& stage = StageState();
    switch (what) {
        case VanishWhat::Charas:
            if (const cList<cChara*>* list = ForceList(force)) {
                // Copies of the force lists are walked, so removals during the walk leave the
                // iteration intact.
                const cList<cChara*> members = *list;
                for (cChara* d : members) {
                    if (d->m_bExists && (everywhere || d->m_bOnScreen)) VanishChara(*d, c);
                }
            }
            break;
        case VanishWhat::Shots:
            if (force >= 0 && force < stage.m_vecForceShot.Count()) {
                const cList<cShot*> members = stage.m_vecForceShot[force];
                for (cShot* s : members) {
                    if (s->m_bExists && (everywhere || s->m_bOnScreen)) VanishShot(stage, *s);
                }
            }
            break;
        case VanishWhat::Children: VanishChildren(c, 0, false, c); break;
        case VanishWhat::OwnShots: VanishShots(c); break;
        // Unlike the last kind, this one also removes the running character's own child shots.
        case VanishWhat::ChildrenAndAllShots:
            VanishShots(c);
            VanishChildren(c, 0, true, c);
            break;
        case VanishWhat::ChildrenAndTheirShots: VanishChildren(c, 0, true, c); break;
        default: break;
    }
    return 0;
}
