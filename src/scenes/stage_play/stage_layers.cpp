/*
 * Draws the stage's background layers and moves their auto-scroll. ScrollLayers moves the
 * auto-scroll offsets of the first kDrawnLayerCount layers, keeping each one within its picture's
 * size. DrawBackground then tiles every shown layer of the requested key over the view. Its start
 * point comes from the view's scroll, the layer's ratio and that offset. Layer i reads surface
 * kFirstLayerPicture + i, and fill layers paint one palette colour over the whole view.
 */
#include "scenes/stage_play/stage_layers.h"

#include <cmath>

#include "draw/blit.h"
#include "draw/palette.h"
#include "draw/sprite_batch.h"
#include "draw/surface_table.h"
#include "gamedata/stage_file/stage_data.h"
#include "stage/objects/stage_object.h"
#include "stage/objects/stage_state.h"

namespace {

// Caps the rows and the columns of one layer's tiling, so the blits per layer stay bounded even
// for a picture only a pixel wide.
constexpr int kMaxTiles = 1000;
constexpr int kEmptyColour = 16;

// Null unless the surface has pixels and a positive width and height, so callers can take the size
// as a divisor.
DDSURFACEDATA* LayerPicture(int layer) {
    DDSURFACEDATA& sd = SurfaceArray[kFirstLayerPicture + layer];
    return sd.Pixels() && sd.nWidth > 0 && sd.nHeight > 0 ? &sd : nullptr;
}

// An offset moved by a speed stays within [0, size), however fast it moves.
void AdvanceOffset(double& offset, double speed, int size) {
    // A zero or negative size leaves the offset untouched.
    if (size <= 0) return;
    offset -= speed;
    // Wraps in one step. With size 320, offset 10 and speed 25, the offset becomes -15, then -15 -
    // (-1 * 320) = 305.
    if (offset < 0.0 || offset >= size) offset -= std::floor(offset / size) * size;
    // Rounding in the wrap can leave the offset exactly at size, which counts as 0.
    if (offset >= size) offset = 0.0;
}

// Where in the picture the frame's top-left corner falls on one axis.
int TileStart(const cScrollAxis& axis, double factor, int autoScroll, double autoOffset, int size) {
    // The view position is rounded to the nearest pixel, the block margin is removed, and the
    // result is scaled by the layer's ratio.
    double origin = (static_cast<int>(axis.m_dPos + 0.5) - axis.m_nBlockOffset * kBlockPixels) * factor;
    if (autoScroll) origin += autoOffset;
    // Reduced before the truncation, so that a factor from the stage file
    // too large for an int still lands inside the picture.
    const double within = std::fmod(origin, size);
    // A non-finite origin or ratio starts the tiling at 0.
    const int start = std::isfinite(within) ? static_cast<int>(within) : 0;
    // fmod keeps the sign. With size 320, within -30.7 truncates to -30 and becomes 290, so the
    // start always lies in [0, size).
    return start < 0 ? start + size : start;
}

// Only the first row and column are partial tiles (w - sx wide, h - sy high). Every later tile
// starts at the picture's edge.
void TileLayer(DDSURFACEDATA* dst, DDSURFACEDATA* picture, int sx, int sy, int keyed) {
    const int w = picture->nWidth, h = picture->nHeight;
    int y = 0, srcY = sy;
    for (int row = 0; y < kViewHeight && row < kMaxTiles; ++row) {
        const int tileH = h - srcY;
        int x = 0, srcX = sx;
        for (int column = 0; x < kViewWidth && column < kMaxTiles; ++column) {
            const int tileW = w - srcX;
            DDBlt(dst, x, y, tileW, tileH, picture, srcX, srcY, keyed);
            x += tileW;
            srcX = 0;
        }
        y += tileH;
        srcY = 0;
    }
}

// Tests only the shown flag, for either key.
bool AnyShown(const cStageData& stage) {
    int i = 0;
    for (const cStageLayer& layer : stage.m_vLayers) {
        if (i++ >= kDrawnLayerCount) break;
        if (layer.m_bShow) return true;
    }
    return false;
}

}  // namespace

void ScrollLayers(cStageData& stage, int paused) {
    // While paused, every offset stays where it is.
    if (paused) return;
    int i = 0;
    for (cStageLayer& layer : stage.m_vLayers) {
        if (i >= kDrawnLayerCount) break;
        // The index advances before the skip, so picture numbers keep matching layer positions.
        const DDSURFACEDATA* picture = LayerPicture(i++);
        if (!picture) continue;
        if (layer.m_bAutoX) AdvanceOffset(layer.m_dAutoPosX, layer.m_dAutoSpeedX, picture->nWidth);
        if (layer.m_bAutoY) AdvanceOffset(layer.m_dAutoPosY, layer.m_dAutoSpeedY, picture->nHeight);
    }
}

void DrawBackground(DDSURFACEDATA* dst, int key, const cStageState& state, const cStageData& stage) {
    // This shortcut applies only to the back pass when no layer at all is shown.
    if (key == 0 && !AnyShown(stage)) {
        PalNumToRGB(dst, 0, 0, kViewWidth, kViewHeight, kEmptyColour);
        return;
    }
    int drawn = 0;
    int i = 0;
    for (const cStageLayer& layer : stage.m_vLayers) {
        if (i >= kDrawnLayerCount) break;
        const int index = i++;
        // The index is taken before any skip, so the picture matches the layer.
        if (layer.m_nFront != key || !layer.m_bShow) continue;
        if (layer.m_bFill) {
            PalNumToRGB(dst, 0, 0, kViewWidth, kViewHeight, static_cast<DWORD>(layer.m_nFillColor));
            // A fill counts as drawn, so every picture layer after it is drawn keyed.
            ++drawn;
            continue;
        }
        DDSURFACEDATA* picture = LayerPicture(index);
        if (!picture) continue;
        const int sx = TileStart(state.m_ScrollX, layer.m_dRatioX, layer.m_bAutoX, layer.m_dAutoPosX, picture->nWidth);
        const int sy = TileStart(state.m_ScrollY, layer.m_dRatioY, layer.m_bAutoY, layer.m_dAutoPosY, picture->nHeight);
        // The first back layer covers the whole frame, so it needs no key.
        const int keyed = key != 0 || drawn > 0 ? 1 : 0;
        // Each layer's blits are grouped between an open and a flush of the sprite batch.
        DDSpriteBatchOpen(0);
        TileLayer(dst, picture, sx, sy, keyed);
        DDSpriteBatchFlush();
        ++drawn;
    }
    // This also catches a back pass whose shown layers were all front layers or had no usable
    // picture.
    if (key == 0 && drawn == 0) PalNumToRGB(dst, 0, 0, kViewWidth, kViewHeight, kEmptyColour);
}
