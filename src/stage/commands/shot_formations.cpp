/*
 * Lays out the objects of one shot or summon pass in one of six formations and hands each object
 * to PlaceFormationObject. RunFormation picks the routine by the parameter's formation number. The
 * routine reads the shooter's or base object's box through BoxOf and writes the start, row step
 * and velocity into the shared cShotPlacement. It then sets nX and nY for each object before
 * placing it. The caller must already have filled in the object size, direction code, speed, angle
 * and clone offsets, and all angles follow FlyAt's convention, the one DirectionAngle and
 * AngleToTarget return.
 */
#include <cmath>
#include <numbers>

#include "gamedata/project/compat_switches.h"
#include "gamedata/project/system_data.h"
#include "stage/commands/angle_units.h"
#include "stage/commands/shot_placement.h"
#include "stage/flow/current_input.h"
#include "stage/objects/chara.h"
#include "stage/objects/player.h"

namespace {

// cos 45°, scaling each axis of a diagonal so its length is kept: with speed 2, FlyAlong gives
// each axis 1.414, and the velocity's length is still 2.
constexpr double K = std::numbers::sqrt2 / 2;

// True for every code from UpLeft to DownRight inclusive; FormLightning uses it to choose how its
// columns are centred.
bool Diagonal(int code) { return code >= DirCode::UpLeft && code <= DirCode::DownRight; }

// The velocity of speed s at `angle` degrees: 0 left, 90 up.
void FlyAt(cShotPlacement& p, double angle) {
    // Both axes are negated so that 90 gives dVelY = -s, upward; 180 then flies right and 270
    // down, matching DirectionAngle.
    p.dVelX = -p.dSpeed * std::cos(angle * kDegree);
    p.dVelY = -p.dSpeed * std::sin(angle * kDegree);
}

// Velocity straight along a direction code without trigonometry; any code outside the eight listed
// gives zero velocity, so the object stands still.
void FlyAlong(cShotPlacement& p, int code) {
    const double s = p.dSpeed, k = K * s;
    switch (code) {
        case DirCode::Left: p.dVelX = -s, p.dVelY = 0; break;
        case DirCode::Right: p.dVelX = s, p.dVelY = 0; break;
        case DirCode::Up: p.dVelX = 0, p.dVelY = -s; break;
        case DirCode::Down: p.dVelX = 0, p.dVelY = s; break;
        case DirCode::UpLeft: p.dVelX = -k, p.dVelY = -k; break;
        case DirCode::DownLeft: p.dVelX = -k, p.dVelY = k; break;
        case DirCode::UpRight: p.dVelX = k, p.dVelY = -k; break;
        case DirCode::DownRight: p.dVelX = k, p.dVelY = k; break;
        default: p.dVelX = p.dVelY = 0; break;
    }
}

// The first object touching the shooter's drawn box on the side it flies
// to, centred across the flight.
void StartByDirection(cShotPlacement& p, const ShooterBox& s) {
    // Straight directions put the object against the matching box edge, centred on the other axis;
    // diagonals move out from the centre by K times half the box plus half the object along each
    // axis.
    const int w = p.nWidth, h = p.nHeight;
    const double cx = s.CentreX(), cy = s.CentreY();
    // The diagonal offsets are computed once for all four diagonal cases; w / 2 and h / 2 are
    // integer divisions, so an odd size loses half a pixel.
    const double diagUpY = cy - K * (s.gh / 2 + h / 2) - h / 2;
    const double diagDownY = cy + K * (s.b - s.t + 1 - s.gh / 2 + h / 2) - h / 2;
    const double diagLeftX = cx + K * (1 - s.gw / 2 - w / 2) - w / 2;
    const double diagRightX = cx + K * (s.r - s.l + 1 - s.gw / 2 + w / 2) - w / 2;
    double x = 0, y = 0;
    switch (p.nDir) {
        case DirCode::Left: x = s.sx + s.l + 1 - w, y = cy - h / 2; break;
        case DirCode::Right: x = s.sx + s.r + 1, y = cy - h / 2; break;
        case DirCode::Up: x = cx - w / 2, y = s.sy + s.t - h; break;
        case DirCode::Down: x = cx - w / 2, y = s.sy + s.b + 1; break;
        case DirCode::UpLeft: x = diagLeftX, y = diagUpY; break;
        case DirCode::DownLeft: x = diagLeftX, y = diagDownY; break;
        case DirCode::UpRight: x = diagRightX, y = diagUpY; break;
        case DirCode::DownRight: x = diagRightX, y = diagDownY; break;
        default: x = s.CentreX() - w / 2, y = s.CentreY() - h / 2; break;
    }
    // The double positions are truncated toward zero into the integer start.
    p.nStartX = static_cast<int>(x);
    p.nStartY = static_cast<int>(y);
}

// A row of n objects across the direction, centred on the single start.
void RowAcross(cShotPlacement& p, int sp, int n) {
    const int w = p.nWidth, h = p.nHeight;
    // across and down are half the row's length, used to pull the start back so the row straddles
    // it: n = 3, sp = 16, w = 16 give across = 32 and a step of 32, so the objects stand at -32, 0
    // and +32.
    const int across = (n - 1) * (sp / 2 + w / 2), down = (n - 1) * (sp / 2 + h / 2);
    int mx = 0, my = 0;
    p.nRowDx = p.nRowDy = 0;
    // The row runs across the flight: vertical for Left and Right, horizontal for Up and Down, and
    // along the other diagonal for diagonal flight.
    switch (p.nDir) {
        case DirCode::Left:
        case DirCode::Right: p.nRowDy = sp + h, my = -down; break;
        case DirCode::Up:
        case DirCode::Down: p.nRowDx = sp + w, mx = -across; break;
        case DirCode::UpLeft:
        case DirCode::DownRight:
            p.nRowDx = sp + w, p.nRowDy = -(sp + h);
            // For UpLeft and DownRight the row steps up-right, so the start moves down-left by K
            // times the half length.
            mx = static_cast<int>(-K * across), my = static_cast<int>(K * down);
            break;
        case DirCode::DownLeft:
        case DirCode::UpRight:
            p.nRowDx = sp + w, p.nRowDy = sp + h;
            mx = static_cast<int>(-K * across), my = static_cast<int>(-K * down);
            break;
        // Any other code leaves step and offset at zero, so all n objects stand on the start.
        default: break;
    }
    p.nStartX += mx;
    p.nStartY += my;
}

void AddClone(cShotPlacement& p) {
    // Clone offsets are added after the row is centred, shifting the whole row together.
    p.nStartX += p.nCloneX;
    p.nStartY += p.nCloneY;
}

// n objects from the start along the row step, each with the velocity set.
void CreateRow(const FormationCall& call, cShotPlacement& p, int n) {
    // The row always restarts from nStartX and nStartY, and every object shares the velocity
    // already in p; n of zero or below places nothing.
    p.nX = p.nStartX;
    p.nY = p.nStartY;
    for (int j = 0; j < n; ++j) {
        PlaceFormationObject(call, p);
        p.nX += p.nRowDx;
        p.nY += p.nRowDy;
    }
}

// Centre of the first object, using the integer half size; the aim angles are measured from here.
double CentreOfStartX(const cShotPlacement& p) { return p.nStartX + p.nWidth / 2; }
double CentreOfStartY(const cShotPlacement& p) { return p.nStartY + p.nHeight / 2; }

void FormStraightA(const FormationCall& call, cShotPlacement& p) {
    const cEdShot& param = call.param;
    // sp is m_sFormParam[0] in 16-pixel units: a value of 2 leaves 32 pixels between neighbours.
    const int sp = param.m_sFormParam[0] * 16, n = param.m_cCount;
    const ShooterBox s = BoxOf(call.shooter);
    // Without shot option 1, or with neither an angle nor aiming, the row stands at the box edge
    // and only the velocity turns; otherwise RotatedStart carries the whole row round the shooter.
    if (!param.m_cShotOption1 || (p.nAngle == 0 && !param.m_bAim)) {
        StartByDirection(p, s);
        RowAcross(p, sp, n);
        AddClone(p);
        if (p.nAngle == 0 && !param.m_bAim) {
            FlyAlong(p, p.nDir);
        } else {
            // Aiming is measured from the first object's centre after centring and clone offset,
            // and all objects share that one velocity.
            const int c =
                param.m_bAim ? AngleToTarget(CentreOfStartX(p), CentreOfStartY(p), call, p) : DirectionAngle(p.nDir);
            FlyAt(p, c + p.nAngle);
        }
        CreateRow(call, p, n);
        return;
    }
    // The row turns with the angle around the shooter.
    int c = (param.m_bAim ? AngleToTarget(s.CentreX() + p.nCloneX, s.CentreY() + p.nCloneY, call, p)
                          : DirectionAngle(p.nDir)) +
            p.nAngle;
    // c already includes nAngle here, so RotatedStart places the start on the side the row will
    // fly to.
    RotatedStart(p, call.shooter, c);
    if (param.m_bAim) {
        // RotatedStart's start has no clone offset yet, so the offset is added before aiming again
        // from the rotated position.
        c = AngleToTarget(CentreOfStartX(p) + p.nCloneX, CentreOfStartY(p) + p.nCloneY, call, p) + p.nAngle;
    }
    const double sn = std::sin(c * kDegree), cs = std::cos(c * kDegree);
    const int w = p.nWidth, h = p.nHeight;
    const double half = sp / 2;
    // The row steps along (sn, -cs) times sign, across the flight, and sign flips it where sin and
    // cos differ in sign. For both c = 0 and c = 180 the step is (0, -(sp + h)), upward, and the
    // start moves down by (half + h / 2) * (n - 1), so the row is centred.
    const double sign = (sn >= 0) == (cs >= 0) ? 1.0 : -1.0;
    p.nStartX += static_cast<int>(-sign * sn * (half + w / 2) * (n - 1));
    p.nStartY += static_cast<int>(sign * cs * (half + h / 2) * (n - 1));
    p.nRowDx = static_cast<int>(sign * sn * (sp + w));
    p.nRowDy = static_cast<int>(-sign * cs * (sp + h));
    AddClone(p);
    // The scrolling case of AngleToTarget may have replaced dSpeed before this velocity is set.
    FlyAt(p, c);
    CreateRow(call, p, n);
}

// A column standing on the shooter's floor line, growing upward.
void FormStraightB(const FormationCall& call, cShotPlacement& p) {
    const cEdShot& param = call.param;
    const int sp = param.m_sFormParam[0] * 16;
    const ShooterBox s = BoxOf(call.shooter);
    // The column stands on the left for any leftward code, and for Up or Down when the shooter's
    // m_nDirection is zero; otherwise it stands on the right.
    const bool leftSide = p.nDir == DirCode::Left || p.nDir == DirCode::UpLeft || p.nDir == DirCode::DownLeft ||
                          ((p.nDir == DirCode::Up || p.nDir == DirCode::Down) && !call.shooter.m_nDirection);
    p.nStartX = leftSide ? s.sx + s.l + 1 - p.nWidth : s.sx + s.r + 1;
    // The first object's bottom row is the box's bottom row, and each next object sits sp pixels
    // above the one before.
    p.nStartY = s.sy + s.b - p.nHeight + 1;
    p.nRowDx = 0;
    p.nRowDy = -(sp + p.nHeight);
    AddClone(p);
    // Unlike FormStraightA there is no rotated start: the column stays put and only the velocity
    // turns.
    if (p.nAngle != 0 || param.m_bAim) {
        const int c =
            param.m_bAim ? AngleToTarget(CentreOfStartX(p), CentreOfStartY(p), call, p) : DirectionAngle(p.nDir);
        FlyAt(p, c + p.nAngle);
    } else {
        FlyAlong(p, p.nDir);
    }
    CreateRow(call, p, param.m_cCount);
}

// A fan from one start, symmetric about the aimed direction.
void FormSpread(const FormationCall& call, cShotPlacement& p) {
    const cEdShot& param = call.param;
    const ShooterBox s = BoxOf(call.shooter);
    const int n = param.m_cCount;
    // Same choice of start as FormStraightA, but no row is laid: every object of the fan starts at
    // the same point.
    if (!param.m_cShotOption1 || (p.nAngle == 0 && !param.m_bAim)) {
        StartByDirection(p, s);
    } else {
        const int c = param.m_bAim ? AngleToTarget(s.CentreX() + p.nCloneX, s.CentreY() + p.nCloneY, call, p)
                                   : DirectionAngle(p.nDir);
        RotatedStart(p, call.shooter, c + p.nAngle);
    }
    AddClone(p);
    // The fan's centre angle is taken again from the start just chosen, clone offset included.
    const int c = param.m_bAim ? AngleToTarget(CentreOfStartX(p), CentreOfStartY(p), call, p) : DirectionAngle(p.nDir);
    // f is the spacing in degrees between neighbours: n = 3 and f = 15 give offsets -15, 0 and +15
    // around c + nAngle, and n = 2 gives -7.5 and +7.5.
    const double f = param.m_sFormParam[0];
    p.nX = p.nStartX;
    p.nY = p.nStartY;
    for (int j = 0; j < n; ++j) {
        FlyAt(p, c + p.nAngle - f * (n - 1) / 2 + j * f);
        PlaceFormationObject(call, p);
    }
}

// The object that 落雷 and 包囲 are laid out around; none for an empty slot.
// The base object is taken where the placement's refresh (or, for the hero,
// the last drawing) left its screen rectangle: the hero's rectangle has a
// formula of its own, which a refresh here would replace.
cChara* BaseObject(const FormationCall& call) {
    // Origin 0 takes the shooter's form target slot, which may be empty; 1 takes the first player;
    // any other value takes the shooter itself.
    switch (call.param.m_cOrigin) {
        case 0: return call.shooter.m_vecTarget[call.param.m_cFormTarget];
        case 1: return PlayerList.empty() ? nullptr : &PlayerList[0];
        default: return &call.shooter;
    }
}

// Rows follow the flight away from the edge; columns stand across it.
struct EdgeStart {
    int x, y;          // top-left of the first object, screen pixels
    int rowDx, rowDy;  // row step
    int colDx, colDy;  // column step
};

// Where the first object of a 落雷 row stands: on the screen edge opposite
// to the flight, on the line through the base object's centre.
EdgeStart LightningEdge(int code, int cxs, int cys, int w, int h, int g, int cs) {
    // Diagonal steps are the spacings times K, truncated, so a 45° step covers about the same
    // distance as a straight one.
    const int kw = static_cast<int>(K * (w + g)), kh = static_cast<int>(K * (h + g)), kc = static_cast<int>(K * cs);
    switch (code) {
        // Straight flights start on the opposite view edge, in line with the base centre: flying
        // Left starts at kViewWidth - w and steps left by w + g per row, with columns cs apart
        // downward.
        case DirCode::Left: return {kViewWidth - w, cys - h / 2, -(w + g), 0, 0, cs};
        case DirCode::Right: return {0, cys - h / 2, w + g, 0, 0, cs};
        case DirCode::Up: return {cxs - w / 2, kViewHeight - h, 0, -(h + g), cs, 0};
        case DirCode::Down: return {cxs - w / 2, 0, 0, h + g, cs, 0};
        default: break;
    }
    const bool right = code == DirCode::UpLeft || code == DirCode::DownLeft;  // starts at the right
    const bool bottom = code == DirCode::UpLeft || code == DirCode::UpRight;  // starts at the bottom
    // H and V are the distances from the centre to the side edge and to the top or bottom edge the
    // line runs back to, and the line meets whichever is nearer. For UpLeft with the centre 100
    // pixels from the right edge and 300 from the bottom, H < V, so the start is on the right edge
    // at py = cys + 100.
    const int H = right ? kViewWidth - cxs : cxs;
    const int V = bottom ? kViewHeight - cys : cys;
    int px = 0, py = 0;
    if (H < V) {
        px = right ? kViewWidth : 0;
        py = bottom ? cys + H : cys - H;
    } else {
        px = right ? cxs + V : cxs - V;
        py = bottom ? kViewHeight : 0;
    }
    // The object is pulled back by its own size from a right or bottom edge so it stays inside the
    // view; rows step along the flight.
    EdgeStart e{right ? px - w : px, bottom ? py - h : py, right ? -kw : kw, bottom ? -kh : kh, kc, 0};
    // Columns step across the flight: up-right for UpLeft and DownRight, down-right for the other
    // two diagonals.
    e.colDy = (code == DirCode::UpLeft || code == DirCode::DownRight) ? -kc : kc;
    return e;
}

void FormLightning(const FormationCall& call, cShotPlacement& p) {
    // With no base object, as for an empty target slot or no player, nothing is placed.
    cChara* base = BaseObject(call);
    if (!base) return;
    const cEdShot& param = call.param;
    const ShooterBox b = BoxOf(*base);
    // The base centre in the same coordinates as kViewWidth, without scroll; the scroll held in
    // b.sx and b.sy is added to the edge start below.
    const int cxs = b.l + b.gw / 2, cys = b.t + b.gh / 2;
    // g is the gap along a row, 16 pixels per unit, or zero when the LightningNoGap switch is on;
    // columns is at least 1 and cs is the column spacing.
    const int g = SwitchOn(Switch::LightningNoGap) ? 0 : param.m_sFormParam[0] * 16;
    const int columns = std::max<int>(param.m_sFormParam[1], 1), cs = param.m_sFormParam[2] * 16;
    const EdgeStart e = LightningEdge(p.nDir, cxs, cys, p.nWidth, p.nHeight, g, cs);
    int startX = b.sx + e.x, startY = b.sy + e.y;
    int colDx = 0, colDy = 0;
    if (columns >= 2) {
        colDx = e.colDx;
        colDy = e.colDy;
        // Columns centred on the base object's line.
        if (Diagonal(p.nDir)) {
            // A diagonal column step moves each axis by about K * cs, so half the columns' spread
            // on each axis is K * (columns - 1) * cs / 2: three columns at cs = 32 give back = 22,
            // one step.
            const int back = static_cast<int>(K * (columns - 1) * cs / 2);
            startX -= colDx > 0 ? back : colDx < 0 ? -back : 0;
            startY -= colDy > 0 ? back : colDy < 0 ? -back : 0;
        } else {
            // Integer halving: three columns 32 apart move the start back 32, and two move it back
            // 16.
            startX -= colDx * (columns - 1) / 2;
            startY -= colDy * (columns - 1) / 2;
        }
    }
    p.nStartX = startX + p.nCloneX;
    p.nStartY = startY + p.nCloneY;
    // Every object of the grid shares this velocity.
    if (p.nAngle != 0) {
        FlyAt(p, DirectionAngle(p.nDir) + p.nAngle);
    } else {
        FlyAlong(p, p.nDir);
    }
    // m_cCount rows along the flight times columns across it; each object is placed by its row and
    // column index from the start.
    for (int row = 0; row < param.m_cCount; ++row) {
        for (int column = 0; column < columns; ++column) {
            p.nX = p.nStartX + row * e.rowDx + column * colDx;
            p.nY = p.nStartY + row * e.rowDy + column * colDy;
            PlaceFormationObject(call, p);
        }
    }
}

// Every object from the shooter's centre, evenly around the circle.
void FormExplosion(const FormationCall& call, cShotPlacement& p) {
    const ShooterBox s = BoxOf(call.shooter);
    const int n = call.param.m_cCount;
    // Every object starts at the same point, the shooter's centre plus the clone offset.
    p.nX = p.nStartX = s.CentreX() - p.nWidth / 2 + p.nCloneX;
    p.nY = p.nStartY = s.CentreY() - p.nHeight / 2 + p.nCloneY;
    for (int j = 0; j < n; ++j) {
        // The angles are evenly spaced from the direction plus nAngle: n = 4 gives offsets 0, 90,
        // 180 and 270; n of zero places nothing, so the division is never reached.
        FlyAt(p, DirectionAngle(p.nDir) + p.nAngle + j * 360.0 / n);
        PlaceFormationObject(call, p);
    }
}

// A ring around the base object, every object flying at its centre.
void FormEncircle(const FormationCall& call, cShotPlacement& p) {
    cChara* base = BaseObject(call);
    if (!base) return;
    const ShooterBox b = BoxOf(*base);
    const int n = call.param.m_cCount;
    // d is the ring's radius, 16 pixels per unit of m_sFormParam[0].
    const double d = call.param.m_sFormParam[0] * 16;
    p.nStartX = b.CentreX() - p.nWidth / 2 + p.nCloneX;
    p.nStartY = b.CentreY() - p.nHeight / 2 + p.nCloneY;
    for (int j = 0; j < n; ++j) {
        const double u = DirectionAngle(p.nDir) + p.nAngle + j * 360.0 / n;
        // Positions use +cos and +sin while FlyAt negates both, so each object flies toward the
        // centre: at u = 0 it stands d pixels to the right and flies left.
        p.nX = p.nStartX + static_cast<int>(d * std::cos(u * kDegree) + 0.5);
        p.nY = p.nStartY + static_cast<int>(d * std::sin(u * kDegree) + 0.5);
        FlyAt(p, u);
        PlaceFormationObject(call, p);
    }
}

using FormationRoutine = void (*)(const FormationCall&, cShotPlacement&);

}  // namespace

void RunFormation(const FormationCall& call, cShotPlacement& placement) {
    // Built once on the first call; the formation number indexes it directly, from 0 for
    // FormStraightA to 5 for FormEncircle.
    static const cVector<FormationRoutine> table = {FormStraightA, FormStraightB, FormSpread,
                                                    FormLightning, FormExplosion, FormEncircle};
    table[call.param.m_cFormation](call, placement);
}
