/*
 * Turns a shot or summon command into cShotPlacement passes and places each object a formation
 * produces. PlaceShotSeries and the three summon entry points fill in the object size, direction
 * code, speed, angle and clone offsets, bring the needed screen rectangles up to date, and call
 * RunFormation. RunFormation calls back PlaceFormationObject for each object. That function either
 * appends a shot to the stage and links it to its target and owner, or hands a summon to the
 * spawner, which is SummonToStage unless SetSummonSpawner replaced it. BoxOf, DirectionAngle,
 * AngleToTarget and RotatedStart are the geometry the formations share.
 */
#include "stage/commands/shot_placement.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "foundation/strings.h"
#include "gamedata/definitions/common_palette.h"
#include "gamedata/flows/cmd_kinds.h"
#include "gamedata/flows/flow_cmd.h"
#include "gamedata/stage_file/stage_data.h"
#include "stage/commands/angle_units.h"
#include "stage/core/aiming.h"
#include "stage/core/flow_inst.h"
#include "stage/flow/current_input.h"
#include "stage/movement/target_search.h"
#include "stage/objects/chara.h"
#include "stage/objects/item.h"
#include "stage/objects/stage_chara.h"
#include "stage/objects/stage_spawning.h"
#include "stage/objects/stage_state.h"

namespace {

// Declared ahead so that g_spawner can start out holding it.
void SummonToStage(int kind, const cShotPlacement& p, cChara& shooter, const cEdShot& param);

// Called for each summoned object; SetSummonSpawner replaces it, and an empty one makes summons
// place nothing.
SummonSpawner g_spawner = SummonToStage;

// The direction selector's rows that depend on the facing.
namespace DirSelect {
// Selector rows that the facing turns; any value not listed is taken as a direction code itself.
enum : int { Forward = 0, Backward = 1, ForwardY = 4, BackwardY = 5, Input = 12 };
}

int ArrangedAngle(const cEdShot& param, const cChara& shooter, int angle) {
    // Mirroring comes before the random spread: angle 30 on a shooter with nonzero m_nDirection
    // becomes 330, and then the spread's offset is added.
    if (param.m_bMirrorAngle && shooter.m_nDirection) angle = 360 - angle;
    if (param.m_sSpread != 0) angle += RandomRange(-param.m_sSpread, param.m_sSpread);
    return angle;
}

void SetClone(cShotPlacement& p, const cEdShot& param, int index, int facing) {
    // nSeries records which copy this is; AngleToTarget uses it to step the speed.
    p.nSeries = static_cast<std::int16_t>(index);
    p.nCloneX = static_cast<int>(param.GetCloneOffsetX(index, facing));
    p.nCloneY = static_cast<int>(param.GetCloneOffsetY(index, facing));
}

// The characters whose boxes a placement reads are brought up to date.
void RefreshBoxes(cChara& shooter, const cEdShot& param) {
    // Only characters of kind 1 get their screen rectangle recomputed, for the shooter and for the
    // aim and move target slots; a move target that is also the aim target is refreshed once.
    if (shooter.m_nCharaKind == 1) shooter.UpdateScreenRect();
    cChara* aim = shooter.m_vecTarget[param.m_cFormTarget];
    cChara* move = shooter.m_vecTarget[param.m_cMoveTarget];
    if (aim && aim->m_nCharaKind == 1) aim->UpdateScreenRect();
    if (move && move != aim && move->m_nCharaKind == 1) move->UpdateScreenRect();
}

// The single pass of a summon, for an object of `size` pixels.
void PlaceSummon(cChara& shooter, cCmdInst& cmd, cEdShot& param, int size) {
    // Summons run a single pass with clone index 0, speed 1.0 and a null stage, so
    // PlaceFormationObject never appends a shot from here.
    cShotPlacement p;
    p.nWidth = p.nHeight = size;
    p.nDir = PlacementDirection(shooter, param);
    // Unlike RefreshBoxes, this updates the shooter's rectangle whatever its kind.
    shooter.UpdateScreenRect();
    p.dSpeed = 1.0;
    SetClone(p, param, 0, shooter.m_nDirection);
    RunFormation({nullptr, shooter, cmd, param}, p);
}

template <class Def>
const Def* PaletteEntry(const cVector<Def>& common, const cVector<Def>& stage, const cEdShot& param) {
    // Palette 0 is the common one and any other value the stage's; an index outside the list gives
    // null, which every caller checks.
    const cVector<Def>& list = param.m_cSummonPalette == 0 ? common : stage;
    const int index = param.m_sSummon;
    return index >= 0 && index < list.Count() ? &list[index] : nullptr;
}

// The stage's own spawners: the summoned object's top-left corner at the
// placement's position, facing as the shooter (or away from it).
void SummonToStage(int kind, const cShotPlacement& p, cChara& shooter, const cEdShot& param) {
    cStageState& stage = StageState();
    // The spawners take the placement's top-left corner as doubles.
    const double x = p.nX, y = p.nY;
    if (kind == FlowKind::SummonBlock) {
        const cBlockDef* block = PaletteEntry(CommonPalette.m_vPaletteBlocks, LoadedStage.m_vPaletteBlocks, param);
        BlockPlacement placement{param.m_cBlockMode, param.m_bRestoreBlock, param.m_bRestoreBlock2};
        if (block) SetBlock(stage, x, y, placement, *block);
    } else if (kind == FlowKind::SummonChara) {
        const cCharaDef* def = PaletteEntry(CommonPalette.m_vPaletteCharas, LoadedStage.m_vPaletteCharas, param);
        if (!def) return;
        SummonRequest request;
        request.nDirection = param.m_bReverseFacing ? !shooter.m_nDirection : shooter.m_nDirection;
        // m_cSummonSide 1 takes the shooter's side, 2 the command's own side, and anything else
        // the definition's side; a lifetime is given only when m_bUseRange is set, zero otherwise.
        request.nForce = param.m_cSummonSide == 1   ? shooter.m_Def.m_cSide
                         : param.m_cSummonSide == 2 ? param.m_cSide
                                                    : def->m_cSide;
        request.nLifeTime = param.m_bUseRange ? param.m_sRange : 0;
        request.bAttack = param.m_bAttackFlows;
        request.nAttackFilter = param.m_cAttackFlowId;
        // New characters take their id from m_nNextCharaId and items from m_nNextItemId; the
        // shooter is passed along with the request.
        SpawnChara(stage, CharaList, x, y, request, *def, stage.m_nNextCharaId, &shooter);
    } else if (kind == FlowKind::SummonItem) {
        const cItemDef* def = PaletteEntry(CommonPalette.m_vPaletteItems, LoadedStage.m_vPaletteItems, param);
        if (def) SpawnItem(ItemList, x, y, param.m_bUseRange ? param.m_sRange : 0, *def, stage.m_nNextItemId);
    }
}

}  // namespace

void SetSummonSpawner(SummonSpawner spawner) { g_spawner = std::move(spawner); }

ShooterBox BoxOf(const cObject& o) {
    const cStageState& stage = StageState();
    // The scroll position is truncated to whole pixels, and the screen rectangle and graphic size
    // are copied as they stand, so callers refresh rectangles first.
    return {static_cast<int>(stage.m_ScrollX.m_dPos),
            static_cast<int>(stage.m_ScrollY.m_dPos),
            o.m_rcScreen.left,
            o.m_rcScreen.top,
            o.m_rcScreen.right,
            o.m_rcScreen.bottom,
            o.m_rcGraphic.w,
            o.m_rcGraphic.h};
}

int PlacementDirection(const cChara& shooter, const cEdShot& param) {
    // Any nonzero m_nDirection counts as facing right: Forward then gives Right and ForwardY gives
    // Down.
    const bool right = shooter.m_nDirection != 0;
    switch (param.m_cAnimeSel) {
        case DirSelect::Forward: return right ? DirCode::Right : DirCode::Left;
        case DirSelect::Backward: return right ? DirCode::Left : DirCode::Right;
        case DirSelect::ForwardY: return right ? DirCode::Down : DirCode::Up;
        case DirSelect::BackwardY: return right ? DirCode::Up : DirCode::Down;
        case DirSelect::Input: {
            // A combination of directions shoots forward, as no direction
            // does: a shot without a direction would stand on its shooter.
            const cFlowInst* flow = StageState().m_lpCurFlow;
            // Without a current flow the start direction is taken as 0.
            return InputDirToCode(flow ? flow->m_nStartDir : 0, 0, shooter.m_nDirection);
        }
        default: return param.m_cAnimeSel;
    }
}

// Right gives 180, so FlyAt(180) flies right; Left and any code not listed give 0.
int DirectionAngle(int code) {
    switch (code) {
        case DirCode::Right: return 180;
        case DirCode::Up: return 90;
        case DirCode::Down: return 270;
        case DirCode::UpLeft: return 45;
        case DirCode::DownLeft: return 315;
        case DirCode::UpRight: return 135;
        case DirCode::DownRight: return 225;
        default: return 0;
    }
}

void PlaceShotSeries(cStageState& stage, cChara& shooter, cCmdInst& cmd, cEdShot& param) {
    cShotPlacement p;
    // Objects are 16 pixels per scale unit, at least 16; speed is in tenths of a pixel, so
    // m_sSpeed 25 gives 2.5.
    p.nWidth = p.nHeight = std::max<int>(param.m_cScale, 1) * 16;
    p.nDir = PlacementDirection(shooter, param);
    // Rectangles are refreshed before any formation reads them through BoxOf.
    RefreshBoxes(shooter, param);
    p.dSpeed = param.m_sSpeed * 0.1;
    p.nAngle = ArrangedAngle(param, shooter, param.m_sAngle);
    p.nRange = param.m_sRange;
    p.nLife = param.m_sLife;
    // Runs m_cCopies + 1 passes, copy 0 included. Speed, range and life accumulate their steps,
    // but the angle is rebuilt from the base each time, so the random spread is drawn afresh and
    // never adds up: angle 10 with step 5 gives 10, 15 and 20 before spread.
    for (int i = 0; i <= param.m_cCopies; ++i) {
        SetClone(p, param, i, shooter.m_nDirection);
        RunFormation({&stage, shooter, cmd, param}, p);
        p.dSpeed += param.m_sSpeedStep * 0.1;
        p.nAngle = ArrangedAngle(param, shooter, param.m_sAngle + param.m_sAngleStep * (i + 1));
        p.nRange += param.m_sRangeStep;
        p.nLife += param.m_sLifeStep;
    }
}

void PlaceCharaSummon(cChara& shooter, cCmdInst& cmd, cEdShot& param) {
    const cCharaDef* def = PaletteEntry(CommonPalette.m_vPaletteCharas, LoadedStage.m_vPaletteCharas, param);
    // Only computer-operated characters are summoned here; summon sizes are 32 pixels per scale
    // unit.
    if (!def || def->m_cOperation != CharaOperation::Computer) return;
    PlaceSummon(shooter, cmd, param, std::max<int>(def->m_cScale, 1) * 32);
}

void PlaceItemSummon(cChara& shooter, cCmdInst& cmd, cEdShot& param) {
    const cItemDef* def = PaletteEntry(CommonPalette.m_vPaletteItems, LoadedStage.m_vPaletteItems, param);
    if (!def) return;
    PlaceSummon(shooter, cmd, param, std::max<int>(def->m_cScale, 1) * 32);
}

void PlaceBlockSummon(cChara& shooter, cCmdInst& cmd, cEdShot& param) {
    if (!PaletteEntry(CommonPalette.m_vPaletteBlocks, LoadedStage.m_vPaletteBlocks, param)) return;
    // Block mode 2 starts from an empty list of toggled cells.
    if (param.m_cBlockMode == 2) StageState().m_vecToggledCell.clear();
    PlaceSummon(shooter, cmd, param, 32);
}

void PlaceFormationObject(const FormationCall& call, const cShotPlacement& placement) {
    // A missing command gives kind -1, which places nothing.
    const int kind = call.cmd.m_lpCmd ? call.cmd.m_lpCmd->FlowKindNumber() : -1;
    // Shots need a stage; summons pass a null one and fall through to the spawner.
    if (kind == FlowKind::Shot && call.stage) {
        cStageState& stage = *call.stage;
        // The command's record keeps the size a shot corrects in it.
        if (call.param.m_cScale == 0) call.param.m_cScale = 1;
        // Init reads the appended copy's own parameters, and the shot id counter advances once per
        // shot.
        cShot& added = stage.AppendShot(call.param);
        added.Init(stage.m_nNextShotId++, call.shooter, kind, added.m_Param, placement);
        stage.JoinGroup(added);
        const int move = added.m_Param.m_cMoveKind;
        // Only aiming or homing moves keep a target and link to it; every other move drops the
        // target.
        if (move == ShotMove::AimTarget || move == ShotMove::HomeTarget) {
            if (added.m_lpTarget) added.LinkTo(*added.m_lpTarget, LinkKind::Target);
        } else {
            added.m_lpTarget = nullptr;
        }
        // The owner, when set, gets the shot as a child link.
        if (added.m_lpOwner) added.LinkTo(*added.m_lpOwner, LinkKind::Child);
        return;
    }
    const bool summon = kind == FlowKind::SummonBlock || kind == FlowKind::SummonChara || kind == FlowKind::SummonItem;
    if (summon && g_spawner) g_spawner(kind, placement, call.shooter, call.param);
}

int AngleToTarget(double x, double y, const FormationCall& call, cShotPlacement& placement) {
    const cChara* target = call.shooter.m_vecTarget[call.param.m_cFormTarget];
    // Without a target the angle is straight ahead: 180 when facing right, 0 when facing left.
    if (!target) return call.shooter.m_nDirection ? 180 : 0;
    const cStageState& stage = StageState();
    // An axis counts as scrolling while it has an automatic speed and has not reached its limit.
    auto running = [](const cScrollAxis& a) { return a.m_dAutoSpeed != 0.0 && !a.m_bAtLimit; };
    const ShooterBox box = BoxOf(*target);
    if ((running(stage.m_ScrollX) || running(stage.m_ScrollY)) && !call.param.m_bDirectAim && target->m_bScrollFollow) {
        // Aimed in the scrolling view's frame, where the target stands still.
        const double n = LoadedStage.m_dSubSteps;
        // The speed is rebuilt from the command and the series index rather than read from dSpeed,
        // which an earlier copy's aim may have replaced. It is divided into the stage's substeps,
        // and the aimed speed is multiplied back below.
        const double speed = (call.param.m_sSpeed + placement.nSeries * call.param.m_sSpeedStep) * 0.1 / n;
        AimResult aim;
        AimVelocity(aim, target, x - box.sx, y - box.sy, AimCentreX(*target), AimCentreY(*target), speed, false, true,
                    false);
        placement.dSpeed = std::sqrt(aim.vx * aim.vx + aim.vy * aim.vy) * n;
        // atan2 gives the velocity's own angle, and adding 180 turns it into FlyAt's convention: a
        // target straight to the right gives 0 + 180 = 180. This branch truncates, while the one
        // below rounds.
        return static_cast<int>(std::atan2(aim.vy, aim.vx) / kDegree + 180);
    }
    // Centre to centre, in the same coordinates as x and y.
    const double dx = box.CentreX() - x, dy = box.CentreY() - y;
    return static_cast<int>(std::atan2(dy, dx) / kDegree + 180 + 0.5);
}

void RotatedStart(cShotPlacement& p, cChara& shooter, int angle) {
    const cStageState& stage = StageState();
    const ScreenRect& s = shooter.m_rcScreen;
    const int gw = shooter.m_rcGraphic.w, gh = shooter.m_rcGraphic.h;
    // The start goes round the shooter's centre on an ellipse whose axes grow with the box and
    // object sizes. With q equal to r, angle 0 puts the object's centre (w / 2 + s.right - s.left
    // - gw / 2 + 1) pixels left of the shooter's centre and level with it, and angle 90 puts it
    // the same distance above.
    const double theta = (angle + 225) * kDegree;
    const double k = std::numbers::sqrt2 / 2;
    const double q = k * (p.nWidth / 2 + s.right - s.left - gw / 2 + 1);
    const double r = k * (p.nHeight / 2 + s.bottom - s.top - gh / 2 + 1);
    // Scroll is added so the start is in the same coordinates as BoxOf's sx plus screen positions.
    p.nStartX = static_cast<int>(s.left + gw / 2 + stage.m_ScrollX.m_dPos + r * std::sin(theta) + q * std::cos(theta) -
                                 p.nWidth / 2);
    p.nStartY = static_cast<int>(s.top + gh / 2 + stage.m_ScrollY.m_dPos + q * std::sin(theta) - r * std::cos(theta) -
                                 p.nHeight / 2);
}
