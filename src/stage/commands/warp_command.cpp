/*
 * Carries out the warp command: it moves a character along a direction, from a target's centre, or
 * to given coordinates. After moving, it checks the new place. A place outside the stage or a
 * blocked place puts the character back where it was. CmdWarpMode returns 0 only when there is no
 * move data or the source target slot is empty, and 1 otherwise, even after a rollback.
 */
#include <cmath>

#include "gamedata/flows/flow_cmd.h"
#include "gamedata/global_data.h"
#include "gamedata/project/compat_switches.h"
#include "stage/commands/move_velocity.h"
#include "stage/commands/stage_commands.h"
#include "stage/core/status_position.h"
#include "stage/objects/chara.h"
#include "stage/objects/chara_lookup.h"
#include "stage/objects/stage_spawning.h"
#include "stage/objects/stage_state.h"

namespace {

namespace WarpMode {
// Modes 1 to 4 warp from target slots 1 to 4.
enum : int { ByDirection = 0, FromTarget1 = 1, FromTarget4 = 4, ToCoordinates = 5 };
}
namespace WarpUnit {
enum : int { Blocks = 0, Pixels = 1 };
}

// A diagonal step of length d moves d times this factor on each axis. For example, d = 32 gives
// about 22.63 per axis, so the whole step stays 32 long.
const double kDiagonal = 1.0 / std::sqrt(2.0);

void MoveByX(cChara& c, double dx) {
    c.m_dX += dx;
    c.AfterMoveX();
}
void MoveByY(cChara& c, double dy) {
    c.m_dY += dy;
    c.AfterMoveY();
}

// The distance along a direction code; codes that are no direction stay.
void MoveAlong(cChara& c, int code, double d) {
    // Codes 2 and 3 move along x, 6 and 7 along y, and 8 to 11 diagonally.
    const double k = d * kDiagonal;
    switch (code) {
        case 2: MoveByX(c, -d); break;
        case 3: MoveByX(c, d); break;
        case 6: MoveByY(c, -d); break;
        case 7: MoveByY(c, d); break;
        case 8:
            MoveByX(c, -k);
            MoveByY(c, -k);
            break;
        case 9:
            MoveByX(c, -k);
            MoveByY(c, k);
            break;
        case 10:
            MoveByX(c, k);
            MoveByY(c, -k);
            break;
        case 11:
            MoveByX(c, k);
            MoveByY(c, k);
            break;
        default: break;
    }
}

// A warp reads the direction held as it happens. Walking characters keep
// diagonal input directions unless the project asks for the old folding.
int WarpDirection(const cChara& mover, const cEdMove& move) {
    // With the switch off, every mover is resolved as flying; with it on, the mover's own flag
    // decides.
    const bool flying = SwitchOn(Switch::WarpInput) ? mover.m_bFly != 0 : true;
    return ResolveMoveDir(mover, move.m_cDirection, true, false, flying);
}

double WarpDistance(const cChara& c, const cEdMove& move) {
    // The step grows with the clone number. For example, distance 2, step 1 and clone 3 give (2 +
    // 3) * 16 = 80.
    return (move.m_sDistance + move.m_sDistanceStep * c.m_nClone) * 16.0;
}

// Box edges and tile indices of the current position, nothing clamped.
void UpdateTiles(cChara& c) {
    c.ClampX(BoundMode::None);
    c.ClampY(BoundMode::None);
}

void FromTarget(cChara& c, const cChara& t, const cEdMove& move) {
    // Graphic centres coincide, then the distance is gone from there.
    c.m_dX = t.m_dX - t.m_rcGraphic.x + t.m_rcGraphic.w / 2 + c.m_rcGraphic.x - c.m_rcGraphic.w / 2;
    c.AfterMoveX();
    c.m_dY = t.m_dY - t.m_rcGraphic.y + t.m_rcGraphic.h / 2 + c.m_rcGraphic.y - c.m_rcGraphic.h / 2;
    c.AfterMoveY();
    // The direction is resolved for the target, not for the warped character.
    MoveAlong(c, WarpDirection(t, move), WarpDistance(c, move));
}

void ToCoordinates(cChara& c, const cEdMove& move, int mode) {
    const bool blocks = move.m_cUnit == WarpUnit::Blocks;
    const int scale = blocks ? 32 : 1;
    // In block units a coordinate is a block times 32 plus the dot offset. For example, block 3
    // with dot 5 gives 101.
    double X = move.m_sTargetDotX + move.m_sTargetX * scale;
    double Y = move.m_sTargetDotY + move.m_sTargetY * scale;
    const double h = blocks ? 16.0 : 0.0;
    const bool onX = move.m_bUseX != 0, onY = move.m_bUseY != 0;
    const cStageState& stage = StageState();
    const bool bottom = IsModeActive(move.m_cPoint, c.m_bFly);
    const double sx = stage.m_ScrollX.m_dPos, sy = stage.m_ScrollY.m_dPos;
    switch (move.m_cCoord) {
        case CoordKind::Relative:
            // Mirroring applies only while the character's direction is 1.
            if (c.m_nDirection == 1) {
                if (move.m_bMirrorX) X = -X;
                if (move.m_bMirrorY) Y = -Y;
            }
            if (onX) MoveByX(c, X);
            if (onY) MoveByY(c, Y);
            break;
        case CoordKind::Absolute:
            // With these switches on, the character is placed by block through PlaceX and PlaceY,
            // and the dot offsets are then added as a move.
            if (SwitchOn(Switch::Warp) || (mode == 1 && SwitchOn(Switch::StatusXY))) {
                if (onX) {
                    c.PlaceX(move.m_sTargetX);
                    MoveByX(c, move.m_sTargetDotX);
                }
                if (onY) {
                    c.PlaceY(move.m_sTargetY, 1);
                    MoveByY(c, move.m_sTargetDotY);
                }
                break;
            }
            if (onX) {
                // The point becomes the character's centre, measured from the scroll's block
                // offset. For example, offset 0, X 96, width 32 in blocks gives 96 - 16 + 16 + 0.5
                // = 96.5.
                c.m_dX = stage.m_ScrollX.m_nBlockOffset * 32 + X - c.m_nWidth / 2 + h + 0.5;
                c.AfterMoveX();
            }
            if (onY) {
                const double B = stage.m_ScrollY.m_nBlockOffset * 32 + Y;
                // Bottom placement lines up the character's bottom edge instead of its centre.
                c.m_dY = bottom ? B - c.m_nHeight + 16 + h + 0.5 : B - c.m_nHeight / 2 + h + 0.5;
                c.AfterMoveY();
            }
            break;
        case CoordKind::Screen:
            if (SwitchOn(Switch::Warp)) {
                if (onX) {
                    c.m_dX = X + c.m_rcGraphic.x + sx;
                    c.AfterMoveX();
                }
                if (onY) {
                    c.m_dY = Y + c.m_rcGraphic.y + sy;
                    c.AfterMoveY();
                }
                break;
            }
            if (onX) {
                c.m_dX = X + sx - c.m_nWidth / 2 + h + 0.5;
                c.AfterMoveX();
            }
            if (onY) {
                // The bottom lift is 32 with the switch on and 16 without it.
                const int lift = SwitchOn(Switch::WarpBottom) ? 32 : 16;
                c.m_dY = bottom ? Y + sy - c.m_nHeight + lift + h + 0.5 : Y + sy - c.m_nHeight / 2 + h + 0.5;
                c.AfterMoveY();
            }
            break;
        default: break;
    }
}

}  // namespace

int CmdWarpMode(cChara& c, cFlowCmd& command, int mode) {
    if (!command.m_spMove) return 0;
    const cEdMove& move = *command.m_spMove;
    const int warpMode = move.m_cMode;
    cChara* from = nullptr;
    if (warpMode >= WarpMode::FromTarget1 && warpMode <= WarpMode::FromTarget4) {
        from = c.m_vecTarget[warpMode - WarpMode::FromTarget1];
        if (!from) return 0;
    }
    // Screen pins are cleared on every warp and set again only after a screen-coordinate warp.
    c.m_bPinScreenX = c.m_bPinScreenY = 0;
    // The old edges are saved so that a failed warp can restore them exactly.
    const double x = c.m_dX, y = c.m_dY, right = c.m_dRight, bottom = c.m_dBottom;
    if (warpMode == WarpMode::ByDirection) {
        MoveAlong(c, WarpDirection(c, move), WarpDistance(c, move));
    } else if (from) {
        FromTarget(c, *from, move);
    } else if (warpMode == WarpMode::ToCoordinates) {
        ToCoordinates(c, move, mode);
    }
    UpdateTiles(c);
    // A rollback restores y and then x, and recomputes the tiles. The command still counts as
    // done.
    if (!c.IsInStage(0) || IsPlaceBlocked(c)) {
        c.m_dY = y;
        c.m_dBottom = bottom;
        c.AfterMoveY();
        c.m_dX = x;
        c.m_dRight = right;
        c.AfterMoveX();
        UpdateTiles(c);
        return 1;
    }
    // A walking character's vertical speed is dropped at the new place.
    if (c.IsWalking()) c.m_dSpeedY = 0.0;
    if (warpMode == WarpMode::ToCoordinates && move.m_cCoord == CoordKind::Screen) {
        c.UpdateScreenRect();
        c.m_nPinScreenX = c.m_rcScreen.left;
        c.m_nPinScreenY = c.m_rcScreen.top;
        c.m_bPinScreenX = c.m_bPinScreenY = 1;
    }
    return 1;
}

// The flow command always uses mode 0, so the StatusXY switch never applies here.
int CmdWarp(cChara& c, cCmdInst& cmd) { return cmd.m_lpCmd ? CmdWarpMode(c, *cmd.m_lpCmd, 0) : 0; }
