/*
 * Runs a flow command that changes one status value. It unpacks the command's integer parameters
 * into a fixed array and reads the operand through ReadStatusSource. It then applies the operator
 * to a target chosen by class and owner: a scope variable, a system value, or one of a character's
 * statuses. Character statuses are handled by a table indexed by status kind, and every write is
 * clamped to limits set per status. A missing operand or an out-of-range target leaves everything
 * unchanged, and the command returns 0 on every path.
 */
#include "stage/flow/status_operation.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "gamedata/flows/flow_cmd.h"
#include "gamedata/global_data.h"
#include "gamedata/stage_file/stage_data.h"
#include "gamedata/story/story_save.h"
#include "stage/core/flow_inst.h"
#include "stage/core/object_selector.h"
#include "stage/core/status_position.h"
#include "stage/core/status_values.h"
#include "stage/flow/status_operator.h"
#include "stage/flow/status_source.h"
#include "stage/objects/chara.h"
#include "stage/objects/stage_state.h"

namespace {

// Clamp bound used as ±999999 for variables, score, power and points, and as 0..999999 for life,
// SP and their maxima.
constexpr int kValueLimit = 999999;

// The command's parameters by their meaning.
namespace P {
// Slot numbers into the command's parameter list, 0 to 20; Count is 21.
enum : int {
    TargetClass = 0,
    TargetScope,
    TargetIndex,
    TargetOwner,
    TargetKind,
    Operator,
    Source,
    Constant,
    RandomA,
    RandomB,
    SourceScope,
    SourceIndex,
    SourceOwner,
    SourceKind,
    PercentOfCurrent,
    LifeMode,
    ShowChange,
    SkipInvincible,
    TargetCoord,
    SourceCoord,
    TargetPoint,
    SourcePoint,
    Count
};
}
using Params = std::array<int, P::Count>;

namespace LifeMode {
// Values read from the LifeMode slot, used only by the life and SP operations.
enum : int { Normal = 0, PercentOfMax = 1, PercentOfCurrent = 2 };
}

// Copies at most Count parameters. Slots the command lacks stay 0 from the value-initialised
// array, so a command with 5 parameters reads 0 in slots 5 to 20.
Params ParamsOf(const cFlowCmd& cmd) {
    Params p{};
    int i = 0;
    for (const std::int32_t v : cmd.m_vParam) {
        if (i == P::Count) break;
        p[static_cast<std::size_t>(i++)] = v;
    }
    return p;
}

// One operation: the operand, the operator and the percent-of-current flag.
struct Operation {
    // x is the operand, op is the operator code handed to ApplyOperator, and percent turns x into
    // a share of the current value before the operator runs.
    int x = 0;
    int op = 0;
    bool percent = false;
};

// Each overload matches a field's width, so the result is clamped into [min, max] and stored in
// the field's own type. Callers ignore the return value.
int Apply(int& v, const Operation& o, int min, int max) {
    return ApplyOperator(v, o.percent ? StatusPercentOf(v, o.x) : o.x, o.op, min, max);
}
int Apply(std::int16_t& v, const Operation& o, int min, int max) {
    return ApplyOperator16(v, o.percent ? StatusPercentOf(v, o.x) : o.x, o.op, min, max);
}
int Apply(std::int8_t& v, const Operation& o, int min, int max) {
    return ApplyOperator8(v, o.percent ? StatusPercentOf(v, o.x) : o.x, o.op, min, max);
}

// Kind 0 is time (0..999), 1 and 2 are scroll speeds (±480), 3 is stage score and 4 is lives
// (0..99). Any other kind does nothing.
void OperateSystem(int kind, const Operation& o) {
    switch (kind) {
        case 0: Apply(StageState().m_nTime, o, 0, 999); break;
        case 1:
            Apply(LoadedStage.m_nScrollSpeedX, o, -480, 480);
            // The axis is re-armed with the changed speed so the auto scroll follows the new
            // value.
            StageState().m_ScrollX.SetAutoScroll(LoadedStage.m_nScrollKindX, LoadedStage.m_nScrollSpeedX);
            break;
        case 2:
            Apply(LoadedStage.m_nScrollSpeedY, o, -480, 480);
            StageState().m_ScrollY.SetAutoScroll(LoadedStage.m_nScrollKindY, LoadedStage.m_nScrollSpeedY);
            break;
        case 3: Apply(StoryData.m_nStageScore, o, 0, kValueLimit); break;
        case 4:
            // The infinite-lives marker is left as it is, so an operator never turns it into a
            // count.
            if (StoryData.m_nLives != kInfiniteLives) Apply(StoryData.m_nLives, o, 0, 99);
            break;
        default: break;
    }
}

// Another character whose life ran out is checked by the stage right away.
void RequestLifeCheck(const cChara& target, const cChara& runner) {
    // Only a character other than the runner is flagged here.
    if (&target != &runner && target.m_nLife < 1) StageState().m_bLifeCheck = 1;
}

// Life and SP: the percent modes take the maximum or the current value as
// base; an unknown mode changes nothing (the change of 0 still applies).
bool LifeOperand(int mode, int max, int current, Operation& o) {
    // The life mode decides the base, so the generic percent-of-current flag is dropped; otherwise
    // the operand would be scaled twice.
    o.percent = false;
    switch (mode) {
        case LifeMode::Normal: return true;
        case LifeMode::PercentOfMax: o.x = StatusPercentOf(max, o.x); return true;
        case LifeMode::PercentOfCurrent: o.x = StatusPercentOf(current, o.x); return true;
        default: return false;
    }
}

// Member points into m_Def, and its type picks the Apply overload.
template <auto Member, int Min, int Max>
void OnDef(cChara& t, const cChara&, const Params&, Operation o) {
    Apply(t.m_Def.*Member, o, Min, Max);
}

void OnVariable(cChara& t, const cChara&, const Params& p, Operation o) {
    const int index = p[P::TargetIndex];
    // An index outside the character's variables is ignored.
    if (index >= 0 && index < t.m_vecVar.Count()) Apply(t.m_vecVar[index], o, -kValueLimit, kValueLimit);
}

void OnLife(cChara& t, const cChara& runner, const Params& p, Operation o) {
    // The operator works on a copy, and only the difference reaches ChangeLife. For example, life
    // 30 set to 10 gives ChangeLife(-20, 1, show).
    int n = t.m_nLife;
    if (LifeOperand(p[P::LifeMode], t.m_Def.m_nMaxHp, t.m_nLife, o)) Apply(n, o, 0, kValueLimit);
    t.ChangeLife(n - t.m_nLife, 1, p[P::ShowChange]);
    RequestLifeCheck(t, runner);
}

void OnSP(cChara& t, const cChara&, const Params& p, Operation o) {
    int n = t.m_nSP;
    if (LifeOperand(p[P::LifeMode], t.m_Def.m_nMaxSp, t.m_nSP, o)) Apply(n, o, 0, kValueLimit);
    t.ChangeSP(n - t.m_nSP, p[P::ShowChange]);
}

void OnMaxLife(cChara& t, const cChara& runner, const Params&, Operation o) {
    Apply(t.m_Def.m_nMaxHp, o, 0, kValueLimit);
    // Lowering the maximum trims life down to it: a maximum of 100 cut to 50 with life 80 leaves
    // life 50. Raising the maximum never raises life.
    if (t.m_Def.m_nMaxHp < t.m_nLife) t.m_nLife = t.m_Def.m_nMaxHp;
    RequestLifeCheck(t, runner);
}

void OnMaxSP(cChara& t, const cChara&, const Params&, Operation o) {
    Apply(t.m_Def.m_nMaxSp, o, 0, kValueLimit);
    if (t.m_Def.m_nMaxSp < t.m_nSP) t.m_nSP = t.m_Def.m_nMaxSp;
}

// Positions start from the screen centre and are written back through the
// warp in the command's coordinate kind.
void OnX(cChara& t, const cChara&, const Params& p, Operation o) {
    // The operand works on the screen centre, and the result is handed to the warp with the
    // command's coordinate kind.
    int v = t.m_rcScreen.left + t.m_rcGraphic.w / 2;
    Apply(v, o, -kPositionLimit, kPositionLimit);
    SetStatusX(v, t, p[P::TargetCoord]);
}

void OnY(cChara& t, const cChara&, const Params& p, Operation o) {
    int v = t.m_rcScreen.top + t.m_rcGraphic.h / 2;
    Apply(v, o, -kPositionLimit, kPositionLimit);
    SetStatusY(v, t, p[P::TargetCoord], p[P::TargetPoint]);
}

// Sight is the hero's: the darkness follows the new sight when it is drawn.
void OnSight(cChara& t, const cChara&, const Params&, Operation o) {
    // Non-hero characters are left unchanged. After the change the pixel radius is recomputed so
    // it stays in step with m_cSight.
    if (t.m_nCharaKind != 0) return;
    Apply(t.m_Def.m_cSight, o, 0, 40);
    t.m_nSightPx = cChara::HblToPixels(t.m_Def.m_cSight);
}

void OnStopEase(cChara& t, const cChara&, const Params&, Operation o) {
    Apply(t.m_Def.m_sStopEase, o, 0, 200);
    // The decay is derived from stop ease and must be recomputed whenever stop ease changes.
    t.m_dAccelDecay = cChara::StopToDecay(t.m_Def.m_sStopEase);
}

using CharaOperation = void (*)(cChara& target, const cChara& runner, const Params& p, Operation o);

// By character status kind.
const std::array<CharaOperation, StatusKind::Count> kCharaOperations{
    OnVariable,
    OnLife,
    OnSP,
    OnMaxLife,
    OnMaxSP,
    OnDef<&cCharaDef::m_cCharaId, 0, 99>,
    OnX,
    OnY,
    OnDef<&cCharaDef::m_cZ, 0, 7>,
    OnDef<&cCharaDef::m_sIconNo, 0, 119>,
    OnSight,
    OnDef<&cCharaDef::m_nPower, -kValueLimit, kValueLimit>,
    OnDef<&cCharaDef::m_cImpact, -20, 20>,
    OnDef<&cCharaDef::m_nDefence, 0, kValueLimit>,
    OnDef<&cCharaDef::m_cImpactResist, 0, 20>,
    OnStopEase,
    OnDef<&cCharaDef::m_nScore, -kValueLimit, kValueLimit>,
};

// The random bounds are sorted, so A=10 and B=3 give the range 3..10.
StatusSource SourceOf(const Params& p) {
    StatusSource s;
    s.nKind = p[P::Source];
    s.nConstant = p[P::Constant];
    s.nRandomA = std::min(p[P::RandomA], p[P::RandomB]);
    s.nRandomB = std::max(p[P::RandomA], p[P::RandomB]);
    // Owners past the system's are the running character itself.
    s.nOwner = p[P::SourceOwner] > ObjectSelector::System ? 0 : p[P::SourceOwner];
    s.nStatus = p[P::SourceKind];
    s.nScope = p[P::SourceScope];
    s.nIndex = p[P::SourceIndex];
    s.nCoord = p[P::SourceCoord];
    s.nPoint = p[P::SourcePoint];
    return s;
}

}  // namespace

// The operand is read first; without one, nothing changes. TargetClass 1 means a scope variable, 0
// means a system value or a character, and any other class is ignored.
int ExecStatusOperation(cChara& chara, const cFlowCmd& cmd) {
    const Params p = ParamsOf(cmd);
    const std::optional<int> operand = ReadStatusSource(SourceOf(p), chara);
    if (!operand) return 0;
    const Operation o{*operand, p[P::Operator], p[P::PercentOfCurrent] != 0};
    if (p[P::TargetClass] == 1) {
        if (int* v = ScopeVariable(p[P::TargetScope], p[P::TargetIndex])) Apply(*v, o, -kValueLimit, kValueLimit);
        return 0;
    }
    if (p[P::TargetClass] != 0) return 0;
    const int owner = p[P::TargetOwner];
    if (owner == ObjectSelector::System) {
        OperateSystem(p[P::TargetKind], o);
        return 0;
    }
    if (owner < 0 || owner > kTargetSlots) return 0;
    // Owner 0 is the running character, and 1..kTargetSlots pick m_vecTarget[owner-1]. An empty
    // slot does nothing.
    cChara* target = owner == 0 ? &chara : chara.m_vecTarget[owner - 1];
    if (!target) return 0;
    if (p[P::SkipInvincible] && target->m_Def.m_cInvincible != 0) return 0;
    const int kind = p[P::TargetKind];
    // Checking the kind before the table lookup keeps the index inside kCharaOperations.
    if (kind < 0 || kind >= StatusKind::Count) return 0;
    kCharaOperations[static_cast<std::size_t>(kind)](*target, chara, p, o);
    return 0;
}

int CmdStatusOperation(cChara& chara, cCmdInst& inst) {
    // A command instance without a command does nothing.
    return inst.m_lpCmd ? ExecStatusOperation(chara, *inst.m_lpCmd) : 0;
}
