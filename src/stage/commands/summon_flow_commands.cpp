/*
 * Runs the summon commands and the flow-operation command for a character's running flows. Each
 * summon kind shares Summon, which counts sub-steps in the command's work area and hands the
 * command's shot data to a kind-specific placer on step 0 only. CmdFlowOperation picks an owner
 * character and a matching rule, then either deletes the matching flows through DeleteMatching or
 * applies one operation to each of them through Operate. Every command here returns 0.
 */
#include "gamedata/flows/flow_cmd.h"
#include "gamedata/stage_file/stage_data.h"
#include "shell/requests/sound_requests.h"
#include "stage/commands/int_param.h"
#include "stage/commands/move_velocity.h"
#include "stage/commands/shot_placement.h"
#include "stage/commands/stage_commands.h"
#include "stage/flow/conditions.h"
#include "stage/objects/chara.h"
#include "stage/objects/stage_state.h"

namespace {

using SummonPlacer = void (*)(cChara&, cCmdInst&, cEdShot&);

// A summon places again every tenth of a second while its time runs.
int Summon(cChara& c, cCmdInst& cmd, SummonPlacer place) {
    // The counter is the command's own work slot, so it starts at 0 with each command start. A
    // summon with no command data or no shot data still advances it, but places nothing.
    int& step = cmd.m_nWork[MoveWork::Step];
    if (step == 0 && cmd.m_lpCmd && cmd.m_lpCmd->m_spShot) {
        const cFlowCmd& command = *cmd.m_lpCmd;
        // A sound marked for in-view use plays only while the character is on screen; otherwise it
        // plays on every placement.
        if (!command.m_bSoundInView || c.m_bOnScreen) PlayDatabaseSound(command.m_sSound);
        place(c, cmd, *command.m_spShot);
    }
    // The counter wraps to 0, so with m_nSubStepsX6 at 6 placement happens on calls 1, 7, 13 and
    // so on.
    if (++step >= LoadedStage.m_nSubStepsX6) step = 0;
    return 0;
}

namespace FlowOp {
enum : int { Start = 0, End, Pause, Resume, Delete, StopForever };
}
namespace FlowScope {
enum : int { This = 0, AllOthers, ById };
}

// Flows and their layers are matched by the flow's serial. Start ends the flow first, so it always
// restarts from the beginning. Every operation except Resume sets m_bBreak. Delete and unknown
// codes do nothing here.
void Operate(cChara& owner, cFlowInst& f, int op) {
    switch (op) {
        case FlowOp::Start:
            f.End(owner);
            owner.RemoveLayersOfFlow(f.m_nSerial);
            f.Start(owner);
            f.m_bBreak = 1;
            break;
        case FlowOp::End:
            f.End(owner);
            owner.RemoveLayersOfFlow(f.m_nSerial);
            f.m_bBreak = 1;
            break;
        case FlowOp::Pause:
            f.Pause();
            owner.PauseLayersOfFlow(f.m_nSerial);
            f.m_bBreak = 1;
            break;
        case FlowOp::Resume:
            f.Resume();
            owner.ResumeLayersOfFlow(f.m_nSerial);
            break;
        case FlowOp::StopForever:
            f.StopForever(owner);
            owner.RemoveLayersOfFlow(f.m_nSerial);
            f.m_bBreak = 1;
            break;
        default: break;
    }
}

// Deleting on the running character only flags the flow: its step may be
// the one running this command. Another character's flows go at once,
// walked from the end so that consecutive matches are all removed.
void DeleteMatching(cChara& owner, bool self, const std::function<bool(const cFlowInst&)>& matches) {
    if (self) {
        for (cFlowInst& f : owner.m_vecFlowInst) {
            if (!matches(f)) continue;
            f.m_bDelete = 1;
            f.m_bBreak = 1;
            // The owner's pending flag lets the flagged flows be removed later, once stepping no
            // longer uses them.
            owner.m_bFlowDeletePending = 1;
        }
        return;
    }
    for (int i = owner.m_vecFlowInst.Count() - 1; i >= 0; --i) {
        if (matches(owner.m_vecFlowInst[i])) owner.DeleteFlow(i);
    }
}

}  // namespace

// The three summon kinds differ only in the placer that puts the shot's object into the stage.
int CmdSummonBlock(cChara& c, cCmdInst& cmd) { return Summon(c, cmd, PlaceBlockSummon); }
int CmdSummonChara(cChara& c, cCmdInst& cmd) { return Summon(c, cmd, PlaceCharaSummon); }
int CmdSummonItem(cChara& c, cCmdInst& cmd) { return Summon(c, cmd, PlaceItemSummon); }

// Parameters are 0 the operation, 1 the scope, 2 a flow ID and 3 a target slot number. Nothing
// happens when an enabled condition list fails.
int CmdFlowOperation(cChara& c, cCmdInst& cmd) {
    if (!cmd.m_lpCmd) return 0;
    const cFlowCmd& command = *cmd.m_lpCmd;
    if (const cCondList* conds = command.m_spCondList.get();
        conds && conds->m_bEnabled && !CheckCondList(conds->m_vCond, conds->m_cMode, c)) {
        return 0;
    }
    const int op = Param(command, 0), scope = Param(command, 1), id = Param(command, 2), whose = Param(command, 3);
    cChara* owner = &c;
    // The slot parameter counts from 1 and is read only in ID scope. A value outside
    // 1..kTargetSlots leaves the running character as owner, and an empty slot cancels the
    // command.
    if (scope == FlowScope::ById && whose >= 1 && whose <= kTargetSlots) {
        owner = c.m_vecTarget[whose - 1];
        if (!owner) return 0;
    }
    cFlowInst* current = StageState().m_lpCurFlow;
    std::function<bool(const cFlowInst&)> matches;
    switch (scope) {
        // This and AllOthers compare addresses with the stage's current flow, so on another owner
        // This matches only if that flow is the current one.
        case FlowScope::This: matches = [current](const cFlowInst& f) { return &f == current; }; break;
        case FlowScope::AllOthers: matches = [current](const cFlowInst& f) { return &f != current; }; break;
        case FlowScope::ById:
            // An ID of 0 matches no flow, and neither does a flow instance without flow data.
            matches = [id](const cFlowInst& f) { return id != 0 && f.m_lpFlow && f.m_lpFlow->m_cId == id; };
            break;
        default: return 0;
    }
    // Deletion changes the owner's flow list, so it is kept apart from the in-place walk below.
    if (op == FlowOp::Delete) {
        DeleteMatching(*owner, owner == &c, matches);
        return 0;
    }
    for (cFlowInst& f : owner->m_vecFlowInst) {
        if (matches(f)) Operate(*owner, f, op);
    }
    return 0;
}
