/*
 * Reads and writes a character's position as a status value in three coordinate kinds: relative to
 * the running character, absolute in the stage, or on screen. Reads use the graphic's centre, or
 * for Y the feet line when the reference point asks for it, and absolute reads add the scroll
 * offset. Writes never move the character directly. They build a one-axis warp-to-coordinates
 * command and pass it to the runner registered with SetWarpRunner, so writes do nothing until a
 * runner is set. A compatibility switch selects the older encoding of the target value.
 */
#include "stage/core/status_position.h"

#include <algorithm>
#include <memory>

#include "gamedata/flows/cmd_kinds.h"
#include "gamedata/flows/flow_cmd.h"
#include "gamedata/project/system_data.h"

#include "gamedata/project/compat_switches.h"
#include "stage/objects/chara.h"
#include "stage/objects/stage_state.h"

namespace {

// Integer halving truncates: left 100 and width 33 give 116.
int CentreX(const cChara& c) { return c.m_rcScreen.left + c.m_rcGraphic.w / 2; }
int CentreY(const cChara& c) { return c.m_rcScreen.top + c.m_rcGraphic.h / 2; }
// The bottom sits 15 pixels above the box's lower edge, where the feet are drawn.
int BottomY(const cChara& c) { return c.m_rcScreen.bottom - 15; }

// Bottom always uses the feet line; BottomWhenWalking uses it only when the character is not
// flying.
bool UsesBottom(int refPoint, int flying) {
    return refPoint == YRefPoint::Bottom || (refPoint == YRefPoint::BottomWhenWalking && !flying);
}

// Null until SetWarpRunner; Warp checks it before every call.
WarpRunner g_warp = nullptr;

constexpr int kWarpToCoordinates = 5;
constexpr int kWarpPlaces = 1;

namespace WarpUnit {
enum : int { Blocks = 0, Pixels = 1 };
}

// Older projects wrote the value as an offset, 16 pixels off for absolute
// and screen coordinates.
int CompatOffset(int value, int kind) {
    // An absolute or screen value of 100 becomes 84, while a relative value of 100 stays 100.
    return value - (kind == CoordKind::Absolute || kind == CoordKind::Screen ? 16 : 0);
}

// A warp to coordinates on one axis, no mirroring, everything else 0.
cFlowCmd WarpCommand(int kind, bool onX) {
    // The command owns its move data through a shared pointer. Callers fill in one target field
    // and then pass the command to Warp.
    cFlowCmd cmd;
    cmd.m_cKind = static_cast<std::int8_t>(FlowKind::Warp);
    auto move = std::make_shared<cEdMove>();
    move->SetDefaults();
    move->m_cMode = kWarpToCoordinates;
    move->m_cUnit = WarpUnit::Pixels;
    move->m_cPoint = 0;
    move->m_bUseX = onX ? 1 : 0;
    move->m_bUseY = onX ? 0 : 1;
    move->m_bMirrorX = move->m_bMirrorY = 0;
    move->m_sTargetX = move->m_sTargetY = move->m_sTargetDotX = move->m_sTargetDotY = 0;
    move->m_cCoord = static_cast<std::int8_t>(kind);
    cmd.m_spMove = move;
    return cmd;
}

void Warp(cChara& chara, cFlowCmd& cmd) {
    if (g_warp) g_warp(chara, cmd, kWarpPlaces);
}

// Scroll position in pixels minus the block offset at 32 pixels per block: 1000.7 and 10 give 680.
int StageOffset(const cScrollAxis& axis) { return static_cast<int>(axis.m_dPos) - axis.m_nBlockOffset * 32; }

}  // namespace

// Returns false only for a null character, or for the relative kind without a runner. An unknown
// kind returns true and leaves value untouched.
bool GetStatusX(const cChara* chara, int kind, const cChara* runner, int& value) {
    if (!chara) return false;
    switch (kind) {
        case CoordKind::Relative:
            if (!runner) return false;
            value = CentreX(*chara) - CentreX(*runner);
            return true;
        case CoordKind::Absolute: value = StageOffset(StageState().m_ScrollX) + CentreX(*chara); return true;
        case CoordKind::Screen: value = CentreX(*chara); return true;
        default: return true;
    }
}

// Relative Y always compares centres and ignores the reference point; absolute and screen Y use
// the feet line or the centre.
bool GetStatusY(const cChara* chara, int kind, int refPoint, const cChara* runner, int& value) {
    if (!chara) return false;
    const int y = UsesBottom(refPoint, chara->m_bFly) ? BottomY(*chara) : CentreY(*chara);
    switch (kind) {
        case CoordKind::Relative:
            if (!runner) return false;
            value = CentreY(*chara) - CentreY(*runner);
            return true;
        case CoordKind::Absolute: value = StageOffset(StageState().m_ScrollY) + y; return true;
        case CoordKind::Screen: value = y; return true;
        default: return true;
    }
}

void SetWarpRunner(WarpRunner runner) { g_warp = runner; }

void SetStatusX(int value, cChara& chara, int kind) {
    // The value is clamped to ±kPositionLimit, then narrowed to the 16-bit warp fields.
    const auto v = static_cast<std::int16_t>(std::clamp(value, -kPositionLimit, kPositionLimit));
    cFlowCmd cmd = WarpCommand(kind, true);
    // With the switch on, the value goes offset into the dot field; otherwise it is written as the
    // plain pixel target.
    if (SwitchOn(Switch::StatusXY)) {
        cmd.m_spMove->m_sTargetDotX = static_cast<std::int16_t>(CompatOffset(v, kind));
    } else {
        cmd.m_spMove->m_sTargetX = v;
    }
    Warp(chara, cmd);
}

void SetStatusY(int value, cChara& chara, int kind, int refPoint) {
    const auto v = static_cast<std::int16_t>(std::clamp(value, -kPositionLimit, kPositionLimit));
    cFlowCmd cmd = WarpCommand(kind, false);
    if (SwitchOn(Switch::StatusXY)) {
        // The older Y encoding also switches the unit to blocks. The newer one passes the
        // reference point on to the warp instead.
        cmd.m_spMove->m_cUnit = WarpUnit::Blocks;
        cmd.m_spMove->m_sTargetDotY = static_cast<std::int16_t>(CompatOffset(v, kind));
    } else {
        cmd.m_spMove->m_cPoint = static_cast<std::int8_t>(refPoint);
        cmd.m_spMove->m_sTargetY = v;
    }
    Warp(chara, cmd);
}
