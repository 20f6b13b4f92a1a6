/*
 * Reads operand values for status operations: system values, story- and stage-scope variables, and
 * character statuses. ReadStatusSource dispatches on the source kind. An empty result means no
 * value could be read, and ExecStatusOperation then skips the command. The asSource flag marks
 * reads used as operands, where some missing values become 0 instead of empty.
 */
#include "stage/flow/status_source.h"

#include "foundation/strings.h"
#include "gamedata/global_data.h"
#include "gamedata/project/compat_switches.h"
#include "gamedata/project/system_data.h"
#include "gamedata/stage_file/stage_data.h"
#include "gamedata/story/story_save.h"
#include "stage/core/object_selector.h"
#include "stage/core/status_position.h"
#include "stage/core/status_values.h"
#include "stage/objects/chara.h"
#include "stage/objects/stage_state.h"

namespace {

// Lives as conditions see them: unlimited ones count as 100, or as nothing
// for projects that kept the old reading.
std::optional<int> ConditionLives() {
    // A finite count is returned as it is. Infinite lives read as empty when the switch is on, and
    // as 100 otherwise.
    if (StoryData.m_nLives != kInfiniteLives) return StoryData.m_nLives;
    if (SwitchOn(Switch::UnlimitedLives)) return std::nullopt;
    return 100;
}

}  // namespace

// As a source, time reads 0 on stages without a time limit, empty lives read 0, and unknown kinds
// give 0 rather than empty.
std::optional<int> SystemStatusValue(int kind, bool asSource) {
    switch (kind) {
        case 0: return asSource && StageState().m_bNoTimeLimit ? 0 : StageState().m_nTime;
        case 1: return LoadedStage.m_nScrollSpeedX;
        case 2: return LoadedStage.m_nScrollSpeedY;
        case 3: return StoryData.m_nStageScore;
        case 4:
            if (asSource) return ConditionLives().value_or(0);
            return ConditionLives();
        default: return asSource ? std::optional<int>(0) : std::nullopt;
    }
}

int* ScopeVariable(int scope, int index) {
    // Scope 0 is the story's variables and 1 is the stage's. Any other scope, or an index out of
    // range, gives null.
    cVector<int>* vars = scope == 0 ? &StoryData.m_vVar : scope == 1 ? &StageState().m_vecStageVar : nullptr;
    if (!vars || index < 0 || index >= vars->Count()) return nullptr;
    return &(*vars)[index];
}

// Var and the two positions are read here. Every other kind goes through the character-value
// mapping of CharaVarOfStatus.
std::optional<int> CharaStatusValue(cChara& c, int kind, int index, int coord, int point, cChara& runner) {
    int v = 0;
    switch (kind) {
        case StatusKind::Var:
            if (index < 0 || index >= c.m_vecVar.Count()) return std::nullopt;
            return c.m_vecVar[index];
        case StatusKind::X: return GetStatusX(&c, coord, &runner, v) ? std::optional<int>(v) : std::nullopt;
        case StatusKind::Y: return GetStatusY(&c, coord, point, &runner, v) ? std::optional<int>(v) : std::nullopt;
        default: return ReadCharaValue(c, CharaVarOfStatus(kind));
    }
}

std::optional<int> ReadStatusSource(const StatusSource& s, cChara& asking) {
    switch (s.nKind) {
        case StatusSourceKind::Constant: return s.nConstant;
        // The bounds arrive already sorted by SourceOf.
        case StatusSourceKind::Random: return RandomRange(s.nRandomA, s.nRandomB);
        case StatusSourceKind::Status: {
            if (s.nOwner == ObjectSelector::System) return SystemStatusValue(s.nStatus, true);
            // Owners 1..kTargetSlots pick a target slot, and anything else picks the asking
            // character. An empty slot gives no value.
            cChara* source = s.nOwner >= 1 && s.nOwner <= kTargetSlots ? asking.m_vecTarget[s.nOwner - 1] : &asking;
            if (!source) return std::nullopt;
            // An unknown status reads 0, not empty, so the operation still runs with operand 0.
            if (s.nStatus < 0 || s.nStatus >= StatusKind::Count) return 0;
            // Sight is the hero's alone.
            if (s.nStatus == StatusKind::Sight && source->m_nCharaKind != 0) return std::nullopt;
            // Reading stop ease also refreshes the source's decay from it, just as writing stop
            // ease does.
            if (s.nStatus == StatusKind::StopEase)
                source->m_dAccelDecay = cChara::StopToDecay(source->m_Def.m_sStopEase);
            return CharaStatusValue(*source, s.nStatus, s.nIndex, s.nCoord, s.nPoint, asking);
        }
        case StatusSourceKind::Variable: {
            const int* v = ScopeVariable(s.nScope, s.nIndex);
            return v ? std::optional<int>(*v) : std::nullopt;
        }
        // Unknown source kinds read 0.
        default: return 0;
    }
}
