/*
 * Darkens the view around a character, leaving a lit square or circle of its sight radius.
 * DrawLightMask builds a mask surface larger than the view, dark except for a clear hole at its
 * centre, and records in g_made what it was built for. DrawSpotlight rebuilds the mask whenever
 * that record does not match the character, then blits a view-sized window of it, keyed, onto the
 * target, offset so the hole lies on the character.
 */
#include "scenes/stage_play/light_mask.h"

#include <algorithm>

#include "draw/blit.h"
#include "draw/effects/transform_blits.h"
#include "draw/palette.h"
#include "draw/surfaces.h"
#include "foundation/report.h"
#include "stage/objects/chara.h"
#include "stage/objects/stage_object.h"

namespace {

constexpr int kDarkColour = 16;
constexpr int kClearColour = 0;

// What the mask was last made for; a mask made for something else (or not
// at all) is never drawn.
struct MaskMade {
    const DDSURFACEDATA* mask = nullptr;
    int radius = -1;
    bool round = false;
};
MaskMade g_made;

// Negative sight counts as no light.
int LightRadius(const cChara& c) { return std::max(c.m_nSightPx, 0); }
bool IsRound(int kind) { return kind == LightKind::Round || kind == LightKind::RoundAhead; }

bool Matches(DDSURFACEDATA* mask, const cChara& c) {
    const int r = LightRadius(c);
    // A mask without pixels or of another size is also rebuilt.
    return g_made.mask == mask && g_made.radius == r && g_made.round == IsRound(c.m_Def.m_cSightShape) &&
           mask->Pixels() && mask->nWidth == 2 * r + kViewWidth * 2 && mask->nHeight == 2 * r + kViewHeight * 2;
}

}  // namespace

void DrawLightMask(DDSURFACEDATA* mask, DDSURFACEDATA* hole, const cChara& hero) {
    DDReleaseSurface(mask);
    DDReleaseSurface(hole);
    // Cleared before anything can fail, so a failed build leaves no record and nothing is drawn.
    g_made = MaskMade{};
    const int r = LightRadius(hero);
    const int kind = hero.m_Def.m_cSightShape;
    // The view doubled plus the diameter, so every offset the clamp allows still covers the view;
    // for example radius 8 with a 320 x 240 view gives 656 x 496.
    const int w = 2 * r + kViewWidth * 2, h = 2 * r + kViewHeight * 2;
    if (!DDCreateSurface(mask, w, h, 1, 1, DTMEMORYTYPE_VIDEO_RT, 0, 0)) {
        OutOfMemoryExit();
        return;
    }
    DDFillSurface(mask, kDarkColour);
    // Square light: a 2r square of the clear colour at the centre.
    if (r > 0 && !IsRound(kind)) PalNumToRGB(mask, w / 2 - r, h / 2 - r, 2 * r, 2 * r, kClearColour);
    if (r > 0 && IsRound(kind)) {
        // Keyed, so that its transparent colour stays transparent when the
        // device path copies it into the mask.
        if (!DDCreateSurface(hole, 2 * r, 2 * r, 1, 1, DTMEMORYTYPE_VIDEO_RT, 0, 0)) {
            OutOfMemoryExit();
            return;
        }
        DDFillSurface(hole, kClearColour);
        // Round light: a circle of radius r taken from the clear hole surface, centred in the
        // mask.
        DDBltCircle(mask, w / 2, h / 2, r, r, r, 1, hole, r, r, 0);
    }
    // Recorded only after every step succeeded.
    g_made = MaskMade{mask, r, IsRound(kind)};
}

void DrawSpotlight(DDSURFACEDATA* dst, const cChara& chara, DDSURFACEDATA* mask, DDSURFACEDATA* hole) {
    const int kind = chara.m_Def.m_cSightShape;
    if (!dst || !mask || kind == LightKind::None) return;
    if (!Matches(mask, chara)) DrawLightMask(mask, hole, chara);
    // Still no match after a rebuild means the build failed, so nothing is drawn.
    if (!Matches(mask, chara)) return;
    const ScreenRect& rc = chara.m_rcScreen;
    const int w = rc.right - rc.left + 1, h = rc.bottom - rc.top + 1;
    // Offsets that put the mask's centre on the middle of the character's screen rectangle.
    int sx = mask->nWidth / 2 - w / 2 - rc.left;
    int sy = mask->nHeight / 2 - h / 2 - rc.top;
    if (kind == LightKind::RoundAhead || kind == LightKind::SquareAhead) {
        // The light reaches 2r ahead, from the character's back edge.
        const int d = chara.m_nDirection ? 1 : -1;
        // With d = 1 the hole's centre moves to rc.left + r, so the light spans rc.left to rc.left
        // + 2r.
        sx += d * (w / 2) - d * LightRadius(chara);
    }
    // Clamped so the view-sized source rectangle stays inside the mask.
    sx = std::clamp(sx, 0, mask->nWidth - kViewWidth);
    sy = std::clamp(sy, 0, mask->nHeight - kViewHeight);
    DDBlt(dst, 0, 0, kViewWidth, kViewHeight, mask, sx, sy, 1);
}
