// The marks drawn around characters besides the characters themselves: the
// life and SP gauges, the hero's marker rectangles and, for the game's
// author, the areas of distance conditions.
#include "stage/drawing/chara_marks.h"

#include <vector>

#include "draw/device.h"
#include "draw/surface_table.h"
#include "gamedata/global_data.h"
#include "shell/app_state.h"
#include "stage/drawing/chara_effect_draw.h"
#include "stage/drawing/chara_graphic.h"
#include "stage/drawing/draw_sink.h"
#include "stage/objects/chara.h"
#include "stage/objects/message_sink.h"
#include "stage/objects/player.h"
#include "stage/objects/stage_state.h"

namespace {

constexpr int kCharaGaugeWidth = 50;
constexpr int kCharaGaugeHeight = 2;
// The counters wrap at 31, so counter / 8 runs from 0 to 3, giving four shades of 8 draws each;
// shade 208 at counter 25 gives 211.
constexpr int kBlinkMask = 31;
// The counter moves the colour one shade every 8 frames, through four.
constexpr int kFramesPerShade = 8;

// This advances once per DrawConditionAreas and is shared by every area's colour, so all areas
// blink together.
int g_areaCounter = 0;

// In 8-bit colour with colour cycling the palette itself blinks the
// shades, so the drawing keeps the first.
bool PaletteBlinks() { return !DDSetting.bD3D && DDSetting.nBpp == 8 && SystemData.m_bColourCycle; }

int Shade(int colour, int counter) { return PaletteBlinks() ? colour : colour + counter / kFramesPerShade; }

const CharaBox* MarkerBox(const cPlayer& hero, int anchor) {
    switch (anchor) {
        case MarkerAnchor::BodyBox: return &hero.m_rcBodyBox;
        case MarkerAnchor::ItemBox: return &hero.m_rcItemBox;
        case MarkerAnchor::ShotBox: return &hero.m_rcShotBox;
        default: return nullptr;
    }
}

void VerticalLine(DDSURFACEDATA* dst, int x, int colour) { SinkFill(dst, x, 0, 1, kViewHeight, colour); }
void HorizontalLine(DDSURFACEDATA* dst, int y, int colour) { SinkFill(dst, 0, y, kViewWidth, 1, colour); }

// A circle larger than the drawing path's own circles is drawn small in a
// work picture and stretched.
constexpr int kLargestCircle = 64;

// Up to radius 64, or under bD3D at any size, the device circle is drawn directly. Beyond that, a
// radius-64 circle is drawn in a cleared 129-pixel square and stretched over the 2d square around
// the centre: d 100 covers cx - 100 to cx + 100.
void CircleArea(DDSURFACEDATA* dst, int cx, int cy, int d, int colour) {
    if (DDSetting.bD3D || d <= kLargestCircle) {
        DrawCall call;
        call.op = DrawOp::CircleOutline;
        call.dst = dst;
        call.x = cx, call.y = cy;
        call.key = 0;
        call.p = {static_cast<double>(d), static_cast<double>(colour), 0, 0, 0};
        StageDrawSink().Draw(call);
        return;
    }
    DDSURFACEDATA* work = &SurfaceArray[SystemIni.DD_VideoStretch ? Picture::Work68 : Picture::Work69];
    constexpr int side = 2 * kLargestCircle + 1;
    SinkClear(work, 0, 0, side, side, 0);
    DrawCall call;
    call.op = DrawOp::CircleOutline;
    call.dst = work;
    call.x = call.y = kLargestCircle;
    call.key = 0;
    call.p = {kLargestCircle, static_cast<double>(colour), 0, 0, 0};
    StageDrawSink().Draw(call);
    SinkBlt(dst, cx - d, cy - d, 2 * d, 2 * d, work, 0, 0, side, side, 1);
}

// The characters in view with flows, kept from the first pass over the
// areas for the second: drawing moves no character and kills none, and the
// second pass then walks the few in view instead of every character again.
// Drawing runs on one thread at a time.
std::vector<cChara*> g_shownWithFlows;

template <class Each>
void ForEachShownChara(Each each) {
    const ViewEdges view = CurrentViewEdges();
    for (const cList<cChara*>& force : StageState().m_vecForce) {
        for (cChara* chara : force) {
            if (chara && !chara->m_bDead && chara->IsOnScreen(view)) each(*chara);
        }
    }
}

void DrawDistanceConds(cChara& chara, DDSURFACEDATA* dst, const cVector<cCond>& conds) {
    for (const cCond& cond : conds) {
        if (cond.m_cKind == CondKind::Distance) chara.DrawConditionArea(dst, cond);
    }
}

}  // namespace

// The entries lie 4 apart, so the four shades of one entry (208 to 211) never reach the next.
const int AreaColours[kAreaColourCount] = {208, 212, 216, 220, 224, 228, 232, 236};

int AreaCounter() { return g_areaCounter; }
void ResetAreaCounter() { g_areaCounter = 0; }

// nRemain counts the draws the gauge stays up; at 0, or for a dead character, nothing is drawn and
// nothing is counted down.
void cChara::DrawGauge(DDSURFACEDATA* dst, GaugeRecord& gauge, int which) {
    if (gauge.nRemain < 1 || m_bDead) return;
    DDSURFACEDATA* accessory = &SurfaceArray[Picture::Accessory];
    // The Accessory picture's height picks the row layout: if it is taller than 208, rows start at
    // 208 two pixels apart, else at 128 sixteen apart.
    const bool tall = accessory->nHeight > 208;
    const int base = tall ? 208 : 128;
    const int step = tall ? 2 : 16;
    const int sx = which ? 64 : 0;
    // The 50-pixel gauge is centred over the graphic; the SP gauge sits 4 pixels above the life
    // gauge and reads its strips 64 pixels across.
    const int x = m_rcScreen.left + m_rcGraphic.w / 2 - kCharaGaugeWidth / 2;
    const int y = m_rcScreen.top - (which ? 7 : 3);
    const int value = which ? m_nSP : m_nLife;
    const int maximum = which ? m_Def.m_nMaxSp : m_Def.m_nMaxHp;
    const int fill = gauge.nFill;
    auto strip = [&](int at, int width, int row) {
        if (width > 0) SinkBlt(dst, at, y, width, kCharaGaugeHeight, accessory, sx, row, width, kCharaGaugeHeight, 1);
    };
    strip(x, kCharaGaugeWidth, base);
    // CheckThreshold is asked with 2 for life and 3 for SP; a nonzero answer draws the fill from
    // the row one step lower.
    const bool warning = SystemData.CheckThreshold(which ? 3 : 2, value, maximum) != 0;
    strip(x, fill, base + (warning ? 2 : 1) * step);
    // A positive trail is drawn inside the end of the fill from row 4, and a negative one past it
    // from row 3. With fill 30, trail 5 covers x + 25 to x + 30 and trail -5 covers x + 30 to x +
    // 35; a zero width draws nothing.
    if (gauge.dTrail >= 0) {
        const int t = static_cast<int>(gauge.dTrail);
        strip(x + fill - t, t, base + 4 * step);
    } else {
        const int t = static_cast<int>(-gauge.dTrail);
        strip(x + fill, t, base + 3 * step);
    }
    --gauge.nRemain;
    // In the last 60 draws the trail is gone; before that it shrinks by dTrailStep each draw, so
    // 10 with step 2 becomes 8.
    if (gauge.nRemain < 60) gauge.dTrail = 0.0;
    else gauge.dTrail -= gauge.dTrailStep;
}

void cChara::DrawMarkerRects(DDSURFACEDATA* dst, int noAdvance) {
    // The character is drawn first so that the markers lie over it; only a cPlayer has markers.
    Draw(dst, noAdvance);
    auto* hero = dynamic_cast<cPlayer*>(this);
    if (!hero) return;
    for (MarkerRect& r : hero->m_vecMarker) {
        if (r.nStyle == 0) continue;
        // A marker is placed from the graphic's top left on screen and moved by its anchor's box
        // when the anchor names one.
        r.x = m_rcScreen.left + m_rcGraphic.x;
        r.y = m_rcScreen.top + m_rcGraphic.y;
        if (const CharaBox* box = MarkerBox(*hero, r.nAnchor)) {
            r.x += box->rc.x;
            r.y += box->rc.y;
        }
        const int colour = Shade(r.nColour, r.nBlink);
        // Style 0 was skipped above; style 1 is filled, and any other style is outlined one pixel
        // thick.
        if (r.nStyle == 1) {
            SinkFill(dst, r.x, r.y, r.w, r.h, colour);
        } else {
            DrawCall frame;
            frame.op = DrawOp::Frame;
            frame.dst = dst;
            frame.x = r.x, frame.y = r.y, frame.w = r.w, frame.h = r.h;
            frame.key = 0;
            frame.p[0] = colour;
            StageDrawSink().Draw(frame);
        }
        // The markers blink on every draw, a frozen one included: only the
        // hero's own animation stands still then.
        r.nBlink = (r.nBlink + 1) & kBlinkMask;
    }
}

void cChara::DrawConditionArea(DDSURFACEDATA* dst, const cCond& cond) {
    const int show = cond.m_cLeftKind;
    // Show kind 0 hides the area and 2 shows it only in TestPlay; a zero right kind needs the
    // character to exist, and a transparent character needs a right owner.
    if (show == 0 || (show == 2 && !TestPlay)) return;
    if (!cond.m_cRightKind && !m_bExists) return;
    // The screen rectangle is brought up to date before the centre and edges below read it.
    UpdateScreenRect();
    if (m_Def.m_bTransparent && !cond.m_cRightOwner) return;
    const int index = cond.m_cStatus >= 0 && cond.m_cStatus < kAreaColourCount ? cond.m_cStatus : 0;
    const int colour = Shade(AreaColours[index], g_areaCounter);
    // The reach is m_nValue units of 16 plus m_sRightIndex, so value 3 with index 5 gives 53
    // pixels.
    const int d = cond.m_nValue * 16 + cond.m_sRightIndex;
    const ScreenRect& r = m_rcScreen;
    const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    const bool right = m_nDirection != 0;
    auto vertical = [&](int a, int b) {
        VerticalLine(dst, a, colour);
        VerticalLine(dst, b, colour);
    };
    auto horizontal = [&](int a, int b) {
        HorizontalLine(dst, a, colour);
        HorizontalLine(dst, b, colour);
    };
    // Lines run across the full view. Directions 0 and 3 bound both sides at d beyond the
    // rectangle, and 6 draws a circle of radius d. Directions 1, 2, 4 and 5 bound one half from
    // the centre, with the side flipping with the facing: direction 1 facing right draws at cx and
    // right + d.
    switch (cond.m_cDirection) {
        case 0: vertical(r.left - d, r.right + d); break;
        case 1: right ? vertical(cx, r.right + d) : vertical(r.left - d, cx); break;
        case 2: right ? vertical(r.left - d, cx) : vertical(cx, r.right + d); break;
        case 3: horizontal(r.top - d, r.bottom + d); break;
        case 4: right ? horizontal(cy, r.bottom + d) : horizontal(r.top - d, cy); break;
        case 5: right ? horizontal(r.top - d, cy) : horizontal(cy, r.bottom + d); break;
        case 6: CircleArea(dst, cx, cy, d, colour); break;
        default: break;
    }
}

void cChara::DrawConditionAreas(DDSURFACEDATA* dst) {
    // The area counter stands still while the palette blinks the shades itself.
    if (!PaletteBlinks()) g_areaCounter = (g_areaCounter + 1) & kBlinkMask;
    SinkSimple(DrawOp::LineBatchReset);
    // A character with flows is kept even when its own conditions are latched, since its flows are
    // judged on their own in the second pass.
    g_shownWithFlows.clear();
    ForEachShownChara([&](cChara& chara) {
        if (!chara.m_Def.m_vFlow.empty()) g_shownWithFlows.push_back(&chara);
        if (chara.m_Def.m_bCondLatch && chara.m_bCondMet) return;
        DrawDistanceConds(chara, dst, chara.m_Def.m_vCond);
    });
    SinkSimple(DrawOp::LineBatchFlush);
    SinkSimple(DrawOp::LineBatchReset);
    for (cChara* chara : g_shownWithFlows) {
        for (const cFlow& flow : chara->m_Def.m_vFlow) {
            // A latched flow stops showing once the character's conditions have been met.
            if (flow.m_bCondLatch && chara->m_bCondMet) continue;
            DrawDistanceConds(*chara, dst, flow.m_vCond);
        }
    }
    SinkSimple(DrawOp::LineBatchFlush);
}

// Queues a 30-frame icon message anchored above the hero and owned by this character's id.
void cChara::ShowPickupIcon(int graphicKind, int graphicNumber, int column) {
    constexpr int kIconFrames = 30;
    MessageRequest icon;
    icon.nKind = MessageKind::Icon;
    icon.nGraphicKind = graphicKind;
    icon.nGraphicNo = graphicNumber;
    icon.nColumn = column;
    icon.nPlace = MessagePlace::AboveHero;
    icon.bAnchored = 1;
    icon.nTimeKind = MessageTime::Frames;
    icon.nRemain = kIconFrames;
    icon.nOwnerId = m_nId;
    StageState().AddMessage(icon);
}
