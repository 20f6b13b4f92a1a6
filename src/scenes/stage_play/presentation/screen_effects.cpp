/*
 * Draws the stage's screen effect onto the frame each frame: the run's entry kind picks one of
 * fourteen handlers from a table. Most handlers copy the frame into a work picture, clear the
 * frame to the uncovered colour and draw the copy back moved, shaken, split, waved, rotated,
 * circled, zoomed, lensed or mosaicked. Unless noAdvance is set, a handler then steps the run and
 * returns nonzero when it is finished; the effect number is then cleared and the virtual back
 * buffer turned off. BeginScreenEffectFrame turns that buffer on for each frame an effect runs,
 * and RunScreenEffectCommand starts or resets a run.
 */
#include "scenes/stage_play/presentation/screen_effects.h"

#include <array>
#include <cmath>

#include "draw/blit.h"
#include "draw/device.h"
#include "draw/effects/band_blits.h"
#include "draw/effects/pixel_effects.h"
#include "draw/effects/transform_blits.h"
#include "draw/palette.h"
#include "draw/surface_table.h"
#include "stage/objects/player.h"

namespace {

// Every handler assumes a 640 x 480 frame.
constexpr int kWidth = 640, kHeight = 480;
constexpr DWORD kUncovered = 16;  // the palette colour of what no effect covers

struct Centre {
    // The default is the middle of the frame.
    int x = kWidth / 2, y = kHeight / 2;
};

// The centre of the hero's screen rectangle of this frame; the middle of
// the screen when the stage has no hero.
Centre HeroCentre() {
    if (PlayerList.empty()) return {};
    const ScreenRect& rc = PlayerList.front().m_rcScreen;
    // The rectangle is inclusive: left 100 and right 131 give a width of 32 and a centre of 116.
    return {rc.left + (rc.right - rc.left + 1) / 2, rc.top + (rc.bottom - rc.top + 1) / 2};
}

// The farther distance from a centre coordinate to the two screen edges.
int FartherEdge(int c, int size) { return c >= size / 2 ? c : size - c; }

// A count or roughness the data gives as 1 or more; a file's 0 or a
// negative value draws as 1 instead of nothing (or dividing by zero).
int AtLeastOne(int n) { return n < 1 ? 1 : n; }

void CopyFrame(const ScreenEffectTarget& t, DDSURFACEDATA* copy) {
    // The frame is copied out before it is cleared, so each handler draws from the copy.
    DDBlt(copy, 0, 0, kWidth, kHeight, t.lpFrame, 0, 0, 0);
}

void ClearFrame(const ScreenEffectTarget& t) { PalNumToRGB(t.lpFrame, 0, 0, kWidth, kHeight, kUncovered); }

// Whole frames are copied with the alpha operation off.
struct FrameCopyOps {
    // The constructor turns the alpha operation off and the destructor resets it, so the op is
    // restored when the block ends.
    FrameCopyOps() { DDSetAlphaOp(D3DTOP_DISABLE); }
    ~FrameCopyOps() { DDResetAlphaOp(); }
    FrameCopyOps(const FrameCopyOps&) = delete;
    FrameCopyOps& operator=(const FrameCopyOps&) = delete;
};

// The kinds that count tenths of a second step from 0 to the time.
int StepTime(cScreenEffectRun& run) { return run.Step(0, run.Param(0)); }
// Steps the run's value between parameters 1 and 2; nonzero means the run is finished.
int StepTween(cScreenEffectRun& run) { return run.Step(run.Param(1), run.Param(2)); }

using Handler = int (*)(cScreenEffectRun&, const ScreenEffectTarget&, int);

// Kind 0 only turns off a virtual back buffer and never finishes by itself.
int DrawNone(cScreenEffectRun&, const ScreenEffectTarget&, int) {
    if (lpDTCon && lpDTCon->bVirBackBuffer) DDSetVirBackBuffer(0);
    return 0;
}

int DrawMove(cScreenEffectRun& run, const ScreenEffectTarget& t, int noAdvance) {
    CopyFrame(t, t.lpCopy);
    ClearFrame(t);
    {
        FrameCopyOps ops;
        // Draws at the offsets worked out on the previous frame.
        DDBlt(t.lpFrame, run.nWorkA, run.nWorkB, kWidth, kHeight, t.lpCopy, 0, 0, 0);
    }
    if (noAdvance) return 0;
    // The time is at least 1, so the division below never divides by zero.
    const double time = AtLeastOne(run.Param(0));
    // A linear step from parameters 1-2 to 3-4: from 0 to 100 over time 10, a value of 5 gives 50.
    run.nWorkA = static_cast<int>(run.Param(1) + (run.Param(3) - run.Param(1)) / time * run.dValue);
    run.nWorkB = static_cast<int>(run.Param(2) + (run.Param(4) - run.Param(2)) / time * run.dValue);
    return StepTime(run);
}

// The shakes swing between -amplitude and +amplitude at a speed that makes
// the given number of swings in the effect's time.
void Shake(cScreenEffectRun& run) {
    const double amplitude = run.Param(1);
    // One swing runs from 0 to +amplitude, to -amplitude and back, four amplitudes long, so the
    // given swings fill TimeDivisor(time) frames, leaving aside the clamps.
    const double speed = amplitude * run.Param(2) * 4.0 / TimeDivisor(run.Param(0));
    // nWorkA is the direction: 1 moves down, anything else moves up, and it flips at each clamped
    // bound.
    if (run.nWorkA == 1) {
        run.dShake -= speed;
        if (!(run.dShake > -amplitude)) {
            run.dShake = -amplitude;
            run.nWorkA = 0;
        }
    } else {
        run.dShake += speed;
        if (run.dShake >= amplitude) {
            run.dShake = amplitude;
            run.nWorkA = 1;
        }
    }
}

int DrawShakeX(cScreenEffectRun& run, const ScreenEffectTarget& t, int noAdvance) {
    CopyFrame(t, t.lpCopy);
    const double o = run.dShake;
    // Only the strip the shift uncovers is cleared: an offset of -5 clears 6 columns from 635.
    if (o > 0) PalNumToRGB(t.lpFrame, 0, 0, static_cast<int>(o + 1), kHeight, kUncovered);
    if (o < 0) PalNumToRGB(t.lpFrame, static_cast<int>(o + kWidth), 0, static_cast<int>(1 - o), kHeight, kUncovered);
    {
        FrameCopyOps ops;
        DDBlt(t.lpFrame, static_cast<int>(o), 0, kWidth, kHeight, t.lpCopy, 0, 0, 0);
    }
    if (noAdvance) return 0;
    Shake(run);
    return StepTime(run);
}

int DrawShakeY(cScreenEffectRun& run, const ScreenEffectTarget& t, int noAdvance) {
    CopyFrame(t, t.lpCopy);
    ClearFrame(t);
    {
        FrameCopyOps ops;
        // The vertical shake clears the whole frame instead.
        DDBlt(t.lpFrame, 0, static_cast<int>(run.dShake), kWidth, kHeight, t.lpCopy, 0, 0, 0);
    }
    if (noAdvance) return 0;
    Shake(run);
    return StepTime(run);
}

// Strips of ceil(size / count) pixels.
int StripSize(int size, int count) { return (size + AtLeastOne(count) - 1) / AtLeastOne(count); }

int DrawSplit(cScreenEffectRun& run, const ScreenEffectTarget& t, int noAdvance, int vertical) {
    CopyFrame(t, t.lpCopy);
    ClearFrame(t);
    {
        FrameCopyOps ops;
        // 480 rows in 7 strips gives strips of 69 rows; a count below 1 counts as 1.
        const int strip = StripSize(vertical ? kWidth : kHeight, run.Param(3));
        DDBltSplit(t.lpFrame, 0, 0, kWidth, kHeight, strip, static_cast<int>(run.dValue), t.lpCopy, 0, 0, 0, vertical);
    }
    return noAdvance ? 0 : StepTween(run);
}
int DrawSplitX(cScreenEffectRun& run, const ScreenEffectTarget& t, int noAdvance) {
    return DrawSplit(run, t, noAdvance, 0);
}
int DrawSplitY(cScreenEffectRun& run, const ScreenEffectTarget& t, int noAdvance) {
    return DrawSplit(run, t, noAdvance, 1);
}

int DrawWave(cScreenEffectRun& run, const ScreenEffectTarget& t, int noAdvance, int vertical) {
    CopyFrame(t, t.lpCopy);
    ClearFrame(t);
    {
        FrameCopyOps ops;
        // nWorkA is the wave's phase, and the run's value is passed along with parameters 3 and 4.
        DDBltWave(t.lpFrame, 0, 0, kWidth, kHeight, run.Param(3), run.dValue, run.nWorkA, AtLeastOne(run.Param(4)),
                  t.lpCopy, 0, 0, 0, vertical);
    }
    if (noAdvance) return 0;
    // The phase wraps within 0 to 359.
    if (++run.nWorkA >= 360) run.nWorkA = 0;
    return StepTween(run);
}
int DrawWaveX(cScreenEffectRun& run, const ScreenEffectTarget& t, int noAdvance) {
    return DrawWave(run, t, noAdvance, 0);
}
int DrawWaveY(cScreenEffectRun& run, const ScreenEffectTarget& t, int noAdvance) {
    return DrawWave(run, t, noAdvance, 1);
}

int DrawBlink(cScreenEffectRun& run, const ScreenEffectTarget& t, int noAdvance) {
    // The background is drawn only while nWorkB is 0.
    if (run.nWorkB == 0 && t.drawBackground) t.drawBackground(t.lpFrame);
    // nWorkA counts frames and flips nWorkB each time it reaches parameter 1. The check follows
    // the drawing, so the frame that flips to 1 still draws the background.
    if (run.nWorkA >= run.Param(1)) {
        run.nWorkA = 0;
        run.nWorkB = !run.nWorkB;
    }
    if (noAdvance) return 0;
    ++run.nWorkA;
    return StepTime(run);
}

int DrawRotate(cScreenEffectRun& run, const ScreenEffectTarget& t, int noAdvance) {
    CopyFrame(t, t.lpCopyB);
    ClearFrame(t);
    {
        FrameCopyOps ops;
        // Rotates the second copy about the frame's centre by the run's value.
        DDBltRotate(t.lpFrame, kWidth / 2, kHeight / 2, kWidth, kHeight, kWidth / 2, kHeight / 2,
                    static_cast<int>(run.dValue), t.lpCopyB, 0, 0, 0);
    }
    return noAdvance ? 0 : StepTween(run);
}

int DrawCircle(cScreenEffectRun& run, const ScreenEffectTarget& t, int noAdvance) {
    const Centre c = HeroCentre();
    CopyFrame(t, t.lpCopy);
    ClearFrame(t);
    {
        FrameCopyOps ops;
        // The radii reach the farther edges so the circle can cover the frame: a hero at x 100
        // gives 540.
        DDBltCircle(t.lpFrame, c.x, c.y, FartherEdge(c.x, kWidth), FartherEdge(c.y, kHeight),
                    static_cast<int>(run.dValue), AtLeastOne(run.Param(3)), t.lpCopy, c.x, c.y, 0);
    }
    return noAdvance ? 0 : StepTween(run);
}

// The copy is clamped to the frame when zooming in; zooming out shows it
// smaller in the middle of an uncovered frame.
int DrawZoom(cScreenEffectRun& run, const ScreenEffectTarget& t, int noAdvance) {
    const Centre c = HeroCentre();
    // The value over 640: 640 gives 1 and 1280 gives 2.
    const double z = run.dValue * 0.0015625;
    CopyFrame(t, t.lpZoomCopy);
    {
        FrameCopyOps ops;
        if (z >= 1) {
            // At zoom 2 the source is 320 x 240 around the hero, moved back inside the frame: a
            // hero at x 100 gives sx -60, clamped to 0.
            const double w = kWidth / z, h = kHeight / z;
            int sx = static_cast<int>(c.x - w / 2);
            int sy = static_cast<int>(c.y - h / 2);
            if (sx + static_cast<int>(w) > kWidth - 1) sx = static_cast<int>(kWidth - w);
            else if (sx < 0) sx = 0;
            if (sy + static_cast<int>(h) > kHeight - 1) sy = static_cast<int>(kHeight - h);
            else if (sy < 0) sy = 0;
            DDBltStretch(t.lpFrame, 0, 0, kWidth, kHeight, t.lpZoomCopy, sx, sy, static_cast<int>(w),
                         static_cast<int>(h), 1);
        } else {
            ClearFrame(t);
            // Zoom 0.5 draws the whole copy as 320 x 240 at (160, 120).
            DDBltStretch(t.lpFrame, static_cast<int>((kWidth - z * kWidth) / 2),
                         static_cast<int>((kHeight - z * kHeight) / 2), static_cast<int>(z * kWidth),
                         static_cast<int>(z * kHeight), t.lpZoomCopy, 0, 0, kWidth, kHeight, 1);
        }
    }
    return noAdvance ? 0 : StepTween(run);
}

int DrawLens(cScreenEffectRun& run, const ScreenEffectTarget& t, int noAdvance) {
    const Centre hero = HeroCentre();
    const int ex = hero.x + run.Param(3), ey = hero.y + run.Param(4);
    // With the centre at (320, 240), the radius is 320 times the square root of 2, which truncates
    // to 452.
    const int radius = static_cast<int>(std::sqrt(2.0) * std::max(FartherEdge(ex, kWidth), FartherEdge(ey, kHeight)));
    // The cleared square of the copy is 4 times the radius wide at 16 bpp and 2 times otherwise.
    const int side = (DDSetting.nBpp == 16 ? 4 : 2) * radius;
    PalNumToRGB(t.lpCopyB, 0, 0, side, side, 0);
    CopyFrame(t, t.lpCopyB);
    ClearFrame(t);
    {
        FrameCopyOps ops;
        DDBltLens(t.lpFrame, ex, ey, radius, static_cast<int>(run.dValue), t.lpCopyB, ex, ey, 0, 0, nullptr);
    }
    return noAdvance ? 0 : StepTween(run);
}

int DrawMosaic(cScreenEffectRun& run, const ScreenEffectTarget& t, int noAdvance) {
    CopyFrame(t, t.lpCopyB);
    ClearFrame(t);
    {
        FrameCopyOps ops;
        // The value is at least 1, since a mosaic block of 0 draws nothing.
        DDPixelEffectB(t.lpFrame, 0, 0, kWidth, kHeight, AtLeastOne(static_cast<int>(run.dValue)), t.lpCopyB, 0, 0, 0,
                       nullptr);
    }
    return noAdvance ? 0 : StepTween(run);
}

// Indexed by the entry's kind, from 0 to 13 in this order.
constexpr std::array<Handler, 14> ScreenEffectTable = {
    DrawNone,  DrawMove,  DrawShakeX, DrawShakeY, DrawSplitX, DrawSplitY, DrawWaveX,
    DrawWaveY, DrawBlink, DrawRotate, DrawCircle, DrawZoom,   DrawLens,   DrawMosaic,
};

}  // namespace

ScreenEffectTarget StageScreenEffectTarget(DDSURFACEDATA* zoomCopy) {
    ScreenEffectTarget t;
    t.lpFrame = &BackBuffer;
    // Two fixed work pictures; the zoom copy comes from the caller.
    t.lpCopy = &SurfaceArray[68];
    t.lpCopyB = &SurfaceArray[69];
    t.lpZoomCopy = zoomCopy;
    return t;
}

void BeginScreenEffectFrame(const cScreenEffectRun& run) {
    // The virtual back buffer is turned on for each frame an effect runs.
    if (run.nEffect != 0) DDSetVirBackBuffer(1);
}

void RunScreenEffectCommand(cScreenEffectRun& run, int number, int mode, int loop) {
    if (number == 0) {
        // Number 0 replaces the run with a default-constructed one.
        run = cScreenEffectRun();
    } else {
        run.Start(number, mode, loop);
    }
    // When no effect is left running, a virtual back buffer that is still on is turned off.
    if (run.nEffect == 0 && lpDTCon && lpDTCon->bVirBackBuffer) DDSetVirBackBuffer(0);
}

void DrawScreenEffect(cScreenEffectRun& run, const ScreenEffectTarget& target, int noAdvance) {
    if (run.nEffect == 0) return;
    // A run without an entry draws as kind 0.
    const int kind = run.lpEntry ? run.lpEntry->m_nKind : 0;
    // A kind no table entry draws (a damaged file) ends the effect.
    const bool known = kind >= 0 && kind < static_cast<int>(ScreenEffectTable.size());
    const int finished = known ? ScreenEffectTable[static_cast<std::size_t>(kind)](run, target, noAdvance) : 1;
    if (!finished) return;
    run.nEffect = 0;
    DDSetVirBackBuffer(0);
}
