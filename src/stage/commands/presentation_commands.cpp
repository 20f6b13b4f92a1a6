/*
 * Executors for the presentation commands of a flow: graphic and animation changes, effects,
 * screen colour and screen effects, background layers, sound, music and arrange records. Each
 * reads integer parameters with Param, returns 0, and does nothing when the instance has no
 * command. Screen-wide work goes through the hooks returned by ScenePresentation, and a command
 * does nothing when its hook is unset. EffectPos turns an effect's placement kind, unit and
 * offsets into a stage point for CmdRunEffect.
 */
#include "stage/commands/presentation_commands.h"

#include <cstdint>

#include "foundation/strings.h"
#include "gamedata/database/database.h"
#include "gamedata/flows/cmd_kinds.h"
#include "gamedata/flows/flow_cmd.h"
#include "gamedata/stage_file/stage_data.h"
#include "shell/requests/sound_requests.h"
#include "stage/commands/int_param.h"
#include "stage/commands/stage_commands.h"
#include "stage/objects/chara.h"
#include "stage/objects/player.h"
#include "stage/objects/stage_state.h"

namespace {

namespace EffectPlace {
// Placement kinds for an effect; the ones from ScreenTopLeft on read a position in blocks or
// pixels.
enum : int { ScreenCentre = 0, OnChara, OnHero, ScreenTopLeft, ScreenCentreAt, StageTopLeft, StageCentreAt };
}
namespace PosUnit {
enum : int { Blocks = 0, Pixels = 1 };
}

constexpr int kEffectWaitKind = 2;

double CentreX(const cChara& c) { return c.m_rcScreen.left + c.m_rcGraphic.w / 2; }
double CentreY(const cChara& c) { return c.m_rcScreen.top + c.m_rcGraphic.h / 2; }

// The character's screen centre plus scroll plus offset, minus (a, b) so the effect's own centre
// lands there.
EffectPoint OnCharacter(int a, int b, const cChara& c, int ox, int oy, double sx, double sy) {
    return {ox + CentreX(c) + sx - a, oy + CentreY(c) + sy - b};
}

// An effect that holds the game until it has played: its frames' time.
int EffectFrames(const cEffect& entry) {
    // Times are summed in tenths, then converted: frames of 3 and 2 tenths give 5 *
    // kFramesPerTenth.
    int tenths = 0;
    for (const cEffectFrame& frame : entry.m_vFrames) tenths += frame.m_nTime;
    return tenths * kFramesPerTenth;
}

}  // namespace

// One hook set for the whole program, built on first use; an unset hook makes its command do
// nothing.
ScenePresentationHooks& ScenePresentation() {
    static ScenePresentationHooks hooks;
    return hooks;
}

// a and b are the effect's half width and height. Screen kinds add the scroll position, and stage
// kinds add 32 pixels per scroll block offset. Example: StageTopLeft in blocks with x 2, bx 10 and
// no offset gives 64 + 320 = 384.
EffectPoint EffectPos(int a, int b, const cChara& c, int kind, int unit, int x, int y, int ox, int oy) {
    const cStageState& stage = StageState();
    const double sx = stage.m_ScrollX.m_dPos, sy = stage.m_ScrollY.m_dPos;
    const double bx = stage.m_ScrollX.m_nBlockOffset, by = stage.m_ScrollY.m_nBlockOffset;
    const bool pixels = unit == PosUnit::Pixels;
    // A unit that is neither blocks nor pixels sends the positioned kinds to the character's
    // centre.
    if (unit != PosUnit::Blocks && !pixels && kind >= EffectPlace::ScreenTopLeft) kind = EffectPlace::OnChara;
    switch (kind) {
        case EffectPlace::ScreenCentre: return {ox + sx + 320 - a, oy + sy + 240 - b};
        case EffectPlace::OnHero:
            // With no player, OnHero falls through to the acting character.
            if (!PlayerList.empty()) return OnCharacter(a, b, PlayerList[0], ox, oy, sx, sy);
            break;
        case EffectPlace::ScreenTopLeft:
            if (pixels) return {ox + sx + x, oy + y + sy};
            return {ox + sx + 32.0 * x, oy + 32.0 * y + sy};
        case EffectPlace::ScreenCentreAt:
            if (pixels) return {sx + x - a + ox, y + sy - b + oy};
            // The centred kinds add 16 in block units to reach the middle of a 32-pixel cell, then
            // take off the half size.
            return {ox + sx + 32.0 * x + 16 - a, oy + 32.0 * y + sy + 16 - b};
        case EffectPlace::StageTopLeft:
            if (pixels) return {x + 32 * bx + ox, y + oy + 32 * by};
            return {32.0 * x + 32 * bx + ox, oy + 32.0 * y + 32 * by};
        case EffectPlace::StageCentreAt:
            if (pixels) return {x + ox + 32 * bx - a, y + oy - b + 32 * by};
            return {32 * (x + bx) + ox - a + 16, 32 * (y + by) + oy - b + 16};
        default: break;
    }
    return OnCharacter(a, b, c, ox, oy, sx, sy);
}

// Sheet and cell go to both the definition copy and the live fields; the sub-sheet goes only to
// the definition.
int CmdChangeGraphic(cChara& c, cCmdInst& cmd) {
    if (!cmd.m_lpCmd) return 0;
    const cFlowCmd& command = *cmd.m_lpCmd;
    c.m_Def.m_cSheet = static_cast<std::int8_t>(Param(command, 0));
    c.m_nGraphicKind = c.m_Def.m_cSheet;
    // The definition copy keeps the cell too: the hero's kept status takes
    // it into the next stage.
    c.m_Def.m_sCell = static_cast<std::int16_t>(Param(command, 1));
    c.m_nGraphic = c.m_Def.m_sCell;
    c.m_Def.m_sSheetSub = static_cast<std::int16_t>(Param(command, 2));
    return 0;
}

int CmdChangeAnimeSet(cChara& c, cCmdInst& cmd) {
    if (cmd.m_lpCmd) c.SetAnimeSet(static_cast<std::uint16_t>(Param(*cmd.m_lpCmd, 0)), 0);
    return 0;
}

int CmdRunAnime(cChara& c, cCmdInst& cmd) {
    if (!cmd.m_lpCmd) return 0;
    const int anim = Param(*cmd.m_lpCmd, 0);
    // A nonzero second parameter removes that animation's layers instead of adding one.
    if (Param(*cmd.m_lpCmd, 1) != 0) {
        c.RemoveLayersOfAnim(anim);
        return 0;
    }
    const cFlowInst* flow = StageState().m_lpCurFlow;
    // The new layer goes to the front, tagged with the running flow's serial, or kNoFlowSerial
    // outside a flow.
    cAnimLayer& layer = c.m_listAnimLayer.emplace_front(anim, 0, 0, 0, flow ? flow->m_nSerial : kNoFlowSerial);
    BuildLayerSequence(layer, 0);
    return 0;
}

int CmdRunEffect(cChara& c, cCmdInst& cmd) {
    cStageState& stage = StageState();
    if (!cmd.m_lpCmd || stage.m_bQuit) return 0;
    const cFlowCmd& command = *cmd.m_lpCmd;
    const int number = Param(command, 0);
    // Effect number 0 clears every running effect instead of starting one.
    if (number == 0) {
        stage.m_lstEffect.clear();
        return 0;
    }
    const cEffect& entry = Database.Effect[number];
    // Parameter 6 scales both cell sizes by percent; their halves place the effect's centre.
    const int width = PercentOf(entry.m_nCellWidth, Param(command, 6));
    const int height = PercentOf(entry.m_nCellHeight, Param(command, 6));
    const EffectPoint at = EffectPos(width >> 1, height >> 1, c, Param(command, 1), Param(command, 8),
                                     Param(command, 2), Param(command, 3), Param(command, 4), Param(command, 5));
    const int holds = Param(command, 7);
    stage.m_lstEffect.emplace_back(number, at.x, at.y, width, height, holds);
    // A holding effect starts a wait of kEffectWaitKind lasting its frame total and enters
    // RunNestedWait.
    if (holds) {
        InitRequest(stage.m_Wait, kEffectWaitKind, 0, EffectFrames(entry), 0);
        RunNestedWait(stage);
    }
    return 0;
}

int CmdRunCharaEffect(cChara& c, cCmdInst& cmd) {
    if (!cmd.m_lpCmd) return 0;
    const cFlowCmd& command = *cmd.m_lpCmd;
    c.m_EffectRun.Start(static_cast<std::int16_t>(Param(command, 0)), Param(command, 1), Param(command, 2));
    return 0;
}

int CmdRunScreenEffect(cChara&, cCmdInst& cmd) {
    if (!cmd.m_lpCmd || !ScenePresentation().runScreenEffect) return 0;
    const cFlowCmd& command = *cmd.m_lpCmd;
    ScenePresentation().runScreenEffect(static_cast<std::int16_t>(Param(command, 0)), Param(command, 1),
                                        Param(command, 2));
    return 0;
}

int CmdChangeScreenColor(cChara&, cCmdInst& cmd) {
    if (cmd.m_lpCmd && ScenePresentation().setScreenTone) ScenePresentation().setScreenTone(*cmd.m_lpCmd);
    return 0;
}

int CmdChangeBackground(cChara&, cCmdInst& cmd) {
    if (!cmd.m_lpCmd) return 0;
    // Parameter 0 is 1-based, so 0 or a number past the layer count does nothing. Parameter 1: 0
    // shows, 1 hides, 2 toggles.
    const int layer = Param(*cmd.m_lpCmd, 0) - 1;
    if (layer < 0 || layer >= LoadedStage.m_vLayers.Count()) return 0;
    std::int32_t& shown = LoadedStage.m_vLayers[layer].m_bShow;
    switch (Param(*cmd.m_lpCmd, 1)) {
        case 0: shown = 1; break;
        case 1: shown = 0; break;
        case 2: shown = shown ? 0 : 1; break;
        default: break;
    }
    return 0;
}

// Like every command, a sound or music command with a time runs on each
// sub-step of it, and asks for its sound or music each time: games were
// tuned to hear it so.
int CmdPlaySound(cChara& c, cCmdInst& cmd) {
    if (!cmd.m_lpCmd) return 0;
    const cFlowCmd& command = *cmd.m_lpCmd;
    // With the in-view flag the sound is asked for only while the character is on screen.
    if (command.m_bSoundInView && !c.m_bOnScreen) return 0;
    PlayDatabaseSound(static_cast<std::int16_t>(Param(command, 0)));
    return 0;
}

int CmdPlayBgm(cChara&, cCmdInst& cmd) {
    if (!cmd.m_lpCmd) return 0;
    PlayStageBgm(Param(*cmd.m_lpCmd, 0), Param(*cmd.m_lpCmd, 1));
    return 0;
}

int CmdArrange(cChara&, cCmdInst& cmd) {
    if (!cmd.m_lpCmd) return 0;
    const cFlowCmd& command = *cmd.m_lpCmd;
    cList<cVector<int>>* pending = nullptr;
    // Item tables queue the record on the first player; others queue it on the running flow, and
    // with neither the command does nothing.
    if (IsItemTable(command.m_cTable)) {
        if (!PlayerList.empty()) pending = &PlayerList[0].m_listItemArrange;
    } else if (cFlowInst* flow = StageState().m_lpCurFlow) {
        pending = &flow->m_listArrange;
    }
    if (!pending) return 0;
    cVector<int> record;
    // The record is always the first five parameters, in order.
    for (int i = 0; i < 5; ++i) record.push_back(Param(command, i));
    pending->push_back(std::move(record));
    return 0;
}
