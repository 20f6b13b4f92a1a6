// Drawing a shot or a slash at its screen rectangle.
#include "draw/blit.h"
#include "draw/device.h"
#include "draw/surface_table.h"
#include "gamedata/database/database.h"
#include "shell/app_state.h"
#include "stage/drawing/blit_surface.h"
#include "stage/drawing/shot_blit.h"
#include "stage/drawing/stage_surfaces.h"
#include "stage/objects/shot.h"
#include "stage/objects/stage_object.h"

namespace {

// The shot sheet: one picture per facing, each graphic a column of two
// 16-pixel cells (one per animation frame), thirty graphics to a row.
constexpr int kShotSheetLeft = 20;
constexpr int kShotSheetRight = 21;
constexpr int kGraphicsPerRow = 30;

// Stretching reads the copy unless the blitter of the drawing path without
// textures stretches by itself.
int StretchTwin() { return DDSetting.bD3D || !SystemIni.DD_VideoStretch ? 1 : 0; }

// The screen rectangle has just been written field by field: a wider load
// over several fields, which the compiler would make of neighbouring
// reads, waits until those writes reach the cache instead of taking each
// from the store buffer. Each field is read alone.
int ReadAlone(const int& field) {
    int value = field;
    asm("" : "+r"(value));
    return value;
}

}  // namespace

bool PlanShotBlit(cShot& shot, int redraw, ShotBlit& blit) {
    const cEdShot& param = shot.m_Param;
    if (param.m_bHidden) return false;
    blit.x = ReadAlone(shot.m_rcScreen.left);
    blit.y = ReadAlone(shot.m_rcScreen.top);
    blit.w = shot.m_rcGraphic.w;
    blit.h = shot.m_rcGraphic.h;
    blit.bStretched = param.m_cScale > 1;
    if (shot.m_bShot) {
        if (!redraw) shot.m_Anim.Advance();
        const int frame = shot.m_Anim.GetFrame();
        const int g = shot.m_nGraphic;
        const int sheet = shot.m_nDirection ? kShotSheetRight : kShotSheetLeft;
        blit.lpSrc = &SurfaceArray[PickBlitSurface(sheet, blit.bStretched ? StretchTwin() : 0)];
        blit.sx = g % kGraphicsPerRow * kShotCell;
        blit.sy = (frame + g / kGraphicsPerRow * 2) * kShotCell;
        blit.sw = blit.sh = kShotCell;
        return true;
    }
    const int type = param.m_cMoveKind;
    if (type < 0 || type >= Database.SwordType.Count()) return false;
    const cVector<cSwordFrame>& frames = Database.SwordType[type].m_vFrames;
    if (shot.m_nSwordFrame < 0 || shot.m_nSwordFrame >= frames.Count()) return false;
    const cSwordFrame& f = frames[shot.m_nSwordFrame];
    const int picture = kSwordSurfacesPerEntry * type + (shot.m_nDirection ? 1 : 0);
    const int copy = blit.bStretched && StretchTwin() ? 2 : 0;
    blit.lpSrc = &SwordSurfaces[picture + copy];
    blit.sx = f.m_nSrcX;
    blit.sy = f.m_nSrcY;
    blit.sw = f.m_nWidth;
    blit.sh = f.m_nHeight;
    return true;
}

void DrawShotBlit(DDSURFACEDATA* surface, const ShotBlit& b) {
    if (b.bStretched) {
        DDBltStretch(surface, b.x, b.y, b.w, b.h, b.lpSrc, b.sx, b.sy, b.sw, b.sh, 1);
    } else {
        DDBlt(surface, b.x, b.y, b.sw, b.sh, b.lpSrc, b.sx, b.sy, 1);
    }
}

void cShot::Draw(DDSURFACEDATA* surface, int redraw) {
    if (ShotBlit blit; PlanShotBlit(*this, redraw, blit)) DrawShotBlit(surface, blit);
}
