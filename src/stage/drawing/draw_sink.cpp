/*
 * Carries the stage's DrawCalls out on the drawing layer and routes them to whichever sink is
 * installed. DrawOnLayer looks the op up in a table indexed by DrawOp, and each entry unpacks the
 * call's rectangle, sources, key and p values into one device call. StageDrawSink gives back the
 * sink set by SetStageDrawSink, else a layer sink that forwards to DrawOnLayer. The Sink
 * shorthands build a call and send it there, except that SinkBlt calls the device directly while
 * no sink is installed.
 */
#include "stage/drawing/draw_sink.h"

#include "draw/device.h"
#include "draw/effects/band_blits.h"
#include "draw/effects/blend_blits.h"
#include "draw/effects/pixel_effects.h"
#include "draw/effects/transform_blits.h"
#include "draw/frames.h"
#include "draw/palette.h"
#include "draw/primitives.h"
#include "draw/sprite_batch.h"

namespace {

// Truncates toward zero, since the p values reach the device as ints.
int I(double v) { return static_cast<int>(v); }

const DDBLTCOLOR* TintOf(const DrawCall& c) { return c.tint ? &*c.tint : nullptr; }

// Operations that take no colour pair of their own get it set on the device
// around them.
class TintAround {
public:
    // The destructor resets only what the constructor set, so an untinted call leaves the device
    // state alone.
    explicit TintAround(const DrawCall& c) : m_bOn(c.tint.has_value()) {
        if (!m_bOn) return;
        DDSetVertexColor(c.tint->dwColor);
        DDSetColorOp(c.tint->dwColorOp);
    }
    ~TintAround() {
        if (!m_bOn) return;
        DDResetVertexColor();
        DDResetColorOp();
    }
    TintAround(const TintAround&) = delete;
    TintAround& operator=(const TintAround&) = delete;

private:
    bool m_bOn;
};

// Blt passes the tint pointer itself, null when the call has none.
void Blt(const DrawCall& c) {
    DDBltStretchOp(c.dst, c.x, c.y, c.w, c.h, c.src, c.sx, c.sy, c.sw, c.sh, c.key, TintOf(c));
}
void Burst(const DrawCall& c) {
    TintAround t(c);
    DDBltBurst(c.dst, c.x, c.y, c.w, c.h, c.src, c.sx, c.sy, I(c.p[0]), c.key);
}
void Split(const DrawCall& c) {
    TintAround t(c);
    DDBltSplit(c.dst, c.x, c.y, c.w, c.h, I(c.p[0]), I(c.p[1]), c.src, c.sx, c.sy, c.key, I(c.p[2]));
}
void Wave(const DrawCall& c) {
    TintAround t(c);
    DDBltWave(c.dst, c.x, c.y, c.w, c.h, I(c.p[0]), c.p[1], I(c.p[2]), I(c.p[3]), c.src, c.sx, c.sy, c.key, I(c.p[4]));
}
void Rotate(const DrawCall& c) {
    TintAround t(c);
    DDBltRotate(c.dst, c.x, c.y, c.w, c.h, I(c.p[0]), I(c.p[1]), I(c.p[2]), c.src, c.sx, c.sy, c.key);
}
void Turn(const DrawCall& c) {
    TintAround t(c);
    DDBltTurn(c.dst, c.x, c.y, c.w, c.h, c.src, c.sx, c.sy, c.src2, c.s2x, c.s2y, c.sw, c.sh, c.key, I(c.p[0]),
              I(c.p[1]));
}
void Circle(const DrawCall& c) {
    TintAround t(c);
    DDBltCircle(c.dst, c.x, c.y, I(c.p[0]), I(c.p[1]), I(c.p[2]), I(c.p[3]), c.src, c.sx, c.sy, c.key);
}
void Lens(const DrawCall& c) {
    DDBltLens(c.dst, c.x, c.y, I(c.p[0]), I(c.p[1]), c.src, c.sx, c.sy, c.key, I(c.p[2]), TintOf(c));
}
void Tint(const DrawCall& c) {
    DDBltTint(c.dst, c.x, c.y, c.w, c.h, c.src, c.sx, c.sy, c.key, PaletteWork, BlendTable, I(c.p[0]), I(c.p[1]),
              TintOf(c));
}
void Half(const DrawCall& c) {
    TintAround t(c);
    DDBltHalf(c.dst, c.x, c.y, c.w, c.h, c.src, c.sx, c.sy, c.key, BlendTable);
}
void Mosaic(const DrawCall& c) {
    DDPixelEffectB(c.dst, c.x, c.y, c.w, c.h, I(c.p[0]), c.src, c.sx, c.sy, c.key, TintOf(c));
}
void Blur(const DrawCall& c) {
    DDPixelEffectA(c.dst, c.x, c.y, c.w, c.h, I(c.p[0]), I(c.p[1]), c.src, c.sx, c.sy, c.key, TintOf(c));
}
// Fill, Clear, Frame and CircleOutline take no tint, so a tint on such a call is dropped.
void Fill(const DrawCall& c) { PalNumToRGB(c.dst, c.x, c.y, c.w, c.h, static_cast<DWORD>(c.p[0])); }
void Clear(const DrawCall& c) { DDFillRectColor(c.dst, c.x, c.y, c.w, c.h, static_cast<DWORD>(c.p[0])); }
void Frame(const DrawCall& c) { DDFrame(c.dst, c.x, c.y, c.w, c.h, 1, I(c.p[0])); }
void CircleOutline(const DrawCall& c) { DDCircle(c.dst, c.x, c.y, I(c.p[0]), static_cast<DWORD>(c.p[1])); }
void LineBatchReset(const DrawCall&) { DDFillBatchReset(); }
void LineBatchFlush(const DrawCall&) { DDFillBatchFlush(); }
void SpriteBatchOff(const DrawCall&) { DDSpriteBatchOff(); }
void SpriteBatchOn(const DrawCall&) { DDSpriteBatchOn(); }

// Indexed by DrawOp.
constexpr void (*kLayerOps[])(const DrawCall&) = {
    Blt,    Burst, Split, Wave,  Rotate, Turn,          Circle,         Lens,           Tint,           Half,
    Mosaic, Blur,  Fill,  Clear, Frame,  CircleOutline, LineBatchReset, LineBatchFlush, SpriteBatchOff, SpriteBatchOn,
};
// Only the count is checked; the list must follow DrawOp's order by hand, or an op runs another
// op's function.
static_assert(std::size(kLayerOps) == static_cast<std::size_t>(DrawOp::SpriteBatchOn) + 1);

class LayerSink : public cDrawSink {
public:
    // Hands each call straight to DrawOnLayer, for when no sink is installed.
    void Draw(const DrawCall& call) override { DrawOnLayer(call); }
};

LayerSink g_layer;
cDrawSink* g_sink = nullptr;

}  // namespace

void DrawOnLayer(const DrawCall& call) {
    const auto op = static_cast<std::size_t>(call.op);
    // An op past the end of the table is dropped without drawing.
    if (op < std::size(kLayerOps)) kLayerOps[op](call);
}

// With no sink installed, the layer sink answers.
cDrawSink& StageDrawSink() { return g_sink ? *g_sink : g_layer; }

void SetStageDrawSink(cDrawSink* sink) { g_sink = sink; }

void SinkBlt(DDSURFACEDATA* dst, int x, int y, int w, int h, DDSURFACEDATA* src, int sx, int sy, int sw, int sh,
             int key, const std::optional<DDBLTCOLOR>& tint) {
    // On the drawing layer the blit is drawn as the layer's Blt draws it,
    // without building the call for the layer to dispatch: the characters'
    // cells and marks are drawn every frame.
    if (!g_sink) {
        DDBltStretchOp(dst, x, y, w, h, src, sx, sy, sw, sh, key, tint ? &*tint : nullptr);
        return;
    }
    DrawCall c;
    c.op = DrawOp::Blt;
    c.dst = dst;
    c.x = x, c.y = y, c.w = w, c.h = h;
    c.src = src;
    c.sx = sx, c.sy = sy, c.sw = sw, c.sh = sh;
    c.key = key;
    // The tint is copied into the call, so a recorder sees the same colour pair the layer would
    // use.
    c.tint = tint;
    StageDrawSink().Draw(c);
}

namespace {

// Area ops carry their single value in p0 with key 0; Clear's DWORD passes through the double
// exactly, as every 32-bit value does.
void SinkArea(DrawOp op, DDSURFACEDATA* dst, int x, int y, int w, int h, double value) {
    DrawCall c;
    c.op = op;
    c.dst = dst;
    c.x = x, c.y = y, c.w = w, c.h = h;
    c.key = 0;
    c.p[0] = value;
    StageDrawSink().Draw(c);
}

}  // namespace

void SinkClear(DDSURFACEDATA* dst, int x, int y, int w, int h, DWORD value) {
    SinkArea(DrawOp::Clear, dst, x, y, w, h, value);
}

void SinkFill(DDSURFACEDATA* dst, int x, int y, int w, int h, int colour) {
    SinkArea(DrawOp::Fill, dst, x, y, w, h, colour);
}

// Only the op is set; the batch ops read nothing else, and a recorder sees the call's defaults.
void SinkSimple(DrawOp op) {
    DrawCall c;
    c.op = op;
    StageDrawSink().Draw(c);
}
