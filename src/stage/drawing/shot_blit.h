#pragma once
// A shot's blit worked out apart from the blit itself: the layered frame
// takes every shot's blit in the one walk over the shots it makes anyway,
// and its layer passes then draw from that short array without reading the
// shots again.
#include "draw/blit.h"
#include "draw/surface.h"

class cShot;

struct ShotBlit {
    DDSURFACEDATA* lpSrc = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    bool bStretched = false;
};

// What the shot draws at its screen rectangle as it stands, written into
// `blit` (false, with `blit` of no use, for a hidden shot and for a slash
// whose type or frame the database lacks); the animation of a shot
// advances here unless `redraw`. The blit is written in place rather than
// returned: the frame's walk plans into its array, and a returned blit would
// be read back whole before its field-by-field writes had left the store
// buffer, a stall each shot.
bool PlanShotBlit(cShot& shot, int redraw, ShotBlit& blit);
void DrawShotBlit(DDSURFACEDATA* surface, const ShotBlit& blit);

// Many shots' blits onto one surface in a row, with nothing else drawn in
// between: the same pictures as DrawShotBlit one by one, with the
// surface's part of each blit looked up once.
class ShotBlitter {
public:
    explicit ShotBlitter(DDSURFACEDATA* surface) : m_lpSurface(surface), m_Blits(surface, 1) {}
    // Inline, as the run's blit is: a layer's shots come here one by one.
    void Draw(const ShotBlit& b) {
        if (b.bStretched) {
            DDBltStretch(m_lpSurface, b.x, b.y, b.w, b.h, b.lpSrc, b.sx, b.sy, b.sw, b.sh, 1);
        } else {
            m_Blits.Blt(b.x, b.y, b.sw, b.sh, b.lpSrc, b.sx, b.sy);
        }
    }

private:
    DDSURFACEDATA* m_lpSurface;
    DDSameSizeBlits m_Blits;
};
