/*
 * Works out which pictures and which cell a graphic kind and number are drawn from, for callers
 * that blit from the filled GraphicSource. SelectGraphicSource clears the source, then lets the
 * kind's branch set the cell origin and a primary and a secondary picture. Each of those pictures
 * has a twin that trades places with it when the facing flips. It then copies into the chosen
 * fields whichever pair the video-stretch setting picks. DrawStatusIcon and DrawMark read the same
 * pictures, and SelectIconSheets repoints the three shared effect pictures from the device
 * settings.
 */
#include "stage/drawing/chara_graphic.h"

#include "draw/device.h"
#include "draw/surface_table.h"
#include "gamedata/global_data.h"
#include "shell/app_state.h"
#include "stage/drawing/draw_sink.h"
#include "stage/objects/stage_object.h"

// These keep the no-stretch pictures until SelectIconSheets repoints them from the device
// settings.
DDSURFACEDATA* MarkSheet = &SurfaceArray[44];
DDSURFACEDATA* EffectWork = &SurfaceArray[69];
DDSURFACEDATA* EffectWork2 = &SurfaceArray[71];

namespace {

// Shot sheets hold 30 cells down a column rather than kSheetCellsPerColumn, so shot numbers move
// to the next column pair every 30.
constexpr int kShotCellsPerColumn = 30;
constexpr int kCharaSheets = 9;  // pictures 4 to 21, two per sheet
// Without facing, a character column of 20 or more is read 20 columns back from the other picture
// of the pair: column 23 reads column 3 with right set.
constexpr int kMirroredColumn = 20;
// A dedicated picture is 16 base cells wide, so a multiplier m leaves 16 / m cells to a row.
constexpr int kDedicatedCells = 16;

bool VideoStretch() { return !DDSetting.bD3D && SystemIni.DD_VideoStretch; }

DDSURFACEDATA* Built(int index) { return &SurfaceArray[index]; }

void SetPair(GraphicSource& g, int primary, int secondary, int primaryTwin, int secondaryTwin) {
    g.lpPrimary = Built(primary);
    g.lpSecondary = Built(secondary);
    g.lpPrimaryTwin = Built(primaryTwin);
    g.lpSecondaryTwin = Built(secondaryTwin);
}

// An index outside the stage's dedicated pictures gives null, which SelectDedicated treats as a
// missing picture.
DDSURFACEDATA* Dedicated(int index) {
    return index >= 0 && index < StageBmpSurfaces.Count() ? &StageBmpSurfaces[index] : nullptr;
}

bool Outside(const DDSURFACEDATA* sd, int x, int y) { return x < 0 || y < 0 || x >= sd->nWidth || y >= sd->nHeight; }

void SelectChara(GraphicSource& g, int facingMode, int n, int column, const cObject* object, int columnOffset) {
    const int sheet = n / kSheetCellsPerColumn;
    int right = 0;
    if (facingMode == FacingMode::Facing) {
        right = object && object->m_nDirection ? 1 : 0;
        column += columnOffset;
    } else if (column >= kMirroredColumn) {
        right = 1;
        column -= kMirroredColumn;
    }
    g.sx = column * kSheetCell;
    g.sy = (n % kSheetCellsPerColumn) * kSheetCell;
    const bool known = n >= 0 && sheet < kCharaSheets;
    if (known) {
        // Sheet s uses pictures 4 + 2s and 5 + 2s, and the pictures 18 above those for the
        // secondary pair. Facing right swaps each picture with its twin, so sheet 1 facing right
        // gives primary 7, secondary 25 and twins 6 and 24.
        const int left = 4 + 2 * sheet;
        SetPair(g, left + right, left + 18 + right, left + 1 - right, left + 19 - right);
    }
    // A cell the sheet does not have shows the first cell of the first sheet.
    if (!known || Outside(g.lpPrimary, g.sx, g.sy)) {
        SetPair(g, 4, 22, 5, 23);
        g.sx = g.sy = 0;
    }
}

void SelectDedicated(GraphicSource& g, int facingMode, int n, int column, const cObject* object, int columnOffset) {
    int right = 0;
    if (facingMode == FacingMode::Facing) {
        right = object && object->m_nDirection ? 1 : 0;
        column += columnOffset;
    }
    // Entry n owns four consecutive dedicated pictures starting at 4n - 4, so entry 1 reads 0 to 3
    // and entry 2 reads 4 to 7.
    const int base = 4 * n - 4;
    g.lpPrimary = Dedicated(base + right);
    g.lpPrimaryTwin = Dedicated(base + 1 - right);
    g.lpSecondary = Dedicated(base + 2 + right);
    g.lpSecondaryTwin = Dedicated(base + 3 - right);
    // One missing picture leaves all four null, which is the state that callers test before
    // drawing.
    if (!g.lpPrimary || !g.lpSecondary || !g.lpPrimaryTwin || !g.lpSecondaryTwin) {
        g.lpPrimary = g.lpSecondary = g.lpPrimaryTwin = g.lpSecondaryTwin = nullptr;
        return;
    }
    const int m = DedicatedCellMultiplier(n);
    // A flagged entry stays custom-cell even when its size falls back to 1.
    g.bCustomCell = m != 1 || (n > 0 && n < Database.BmpCharaExc.Count() && Database.BmpCharaExc[n].m_nSizeFlag);
    g.nCellMul = m;
    // With m 2, perRow is 8, and column 10 lands at sx = 2 * kSheetCell * 2, sy = 1 * kSheetCell *
    // 2.
    const int perRow = kDedicatedCells / m;
    if (column < 0) column = 0;
    g.sx = (column % perRow) * kSheetCell * m;
    g.sy = (column / perRow) * kSheetCell * m;
}

}  // namespace

int DedicatedCellMultiplier(int entry) {
    if (entry <= 0 || entry >= Database.BmpCharaExc.Count()) return 1;
    const cBmpCharaExc& e = Database.BmpCharaExc[entry];
    if (!e.m_nSizeFlag) return 1;
    return e.m_nCellSize >= 1 && e.m_nCellSize <= kDedicatedCells ? e.m_nCellSize : 1;
}

// EffectWork2 follows bD3D alone, while the other two follow VideoStretch.
void SelectIconSheets() {
    const bool stretch = VideoStretch();
    MarkSheet = Built(stretch ? 43 : 44);
    EffectWork = Built(stretch ? 68 : 69);
    EffectWork2 = Built(DDSetting.bD3D ? 71 : 69);
}

void SelectGraphicSource(GraphicSource& g, int facingMode, int kind, int n, int column, const cObject* object,
                         int columnOffset) {
    // Clearing first means an unknown kind or a missing dedicated entry leaves null pictures and a
    // zero origin.
    g.lpPrimary = g.lpSecondary = g.lpPrimaryTwin = g.lpSecondaryTwin = nullptr;
    g.bCustomCell = 0;
    g.nCellMul = 1;
    g.sx = g.sy = 0;
    const int right = facingMode == FacingMode::Facing && object && object->m_nDirection ? 1 : 0;
    switch (kind) {
        case GraphicKind::Block:
            SetPair(g, 2, 3, 2, 3);
            g.sx = (n / kSheetCellsPerColumn) * kSheetCell;
            g.sy = (n % kSheetCellsPerColumn) * kSheetCell;
            break;
        case GraphicKind::Chara: SelectChara(g, facingMode, n, column, object, columnOffset); break;
        case GraphicKind::Item:
            SetPair(g, 40, 41, 40, 41);
            // Item cells step two cells across for each column, and only the Item mode moves
            // further across by columnOffset whole cells.
            g.sx = (n / kSheetCellsPerColumn) * 2 * kSheetCell +
                   (facingMode == FacingMode::Item ? columnOffset * kSheetCell : 0);
            g.sy = (n % kSheetCellsPerColumn) * kSheetCell;
            break;
        case GraphicKind::Shot:
            // Both pairs name the same picture, so the stretch choice below never changes a shot's
            // source.
            SetPair(g, 64 + right, 64 + right, 65 - right, 65 - right);
            g.sx = (n / kShotCellsPerColumn) * 2 * kSheetCell;
            g.sy = (n % kShotCellsPerColumn) * kSheetCell;
            break;
        case GraphicKind::Dedicated: SelectDedicated(g, facingMode, n, column, object, columnOffset); break;
        default: break;
    }
    const bool primaryPair = VideoStretch();
    g.lpChosen = primaryPair ? g.lpPrimary : g.lpSecondary;
    g.lpChosenTwin = primaryPair ? g.lpPrimaryTwin : g.lpSecondaryTwin;
}

// Each kind's cell is shrunk into a 16 x 16 square; icons have no facing and are drawn without
// tint.
void DrawStatusIcon(DDSURFACEDATA* dst, int x, int y, int kind, int n, int column) {
    constexpr int kIcon = 16;
    GraphicSource g;
    switch (kind) {
        case GraphicKind::Block:
            SelectGraphicSource(g, FacingMode::None, kind, n, column, nullptr, 0);
            SinkBlt(dst, x, y, kIcon, kIcon, g.lpPrimary, g.sx, g.sy, kSheetCell, kSheetCell, 1);
            break;
        case GraphicKind::Chara:
            SelectGraphicSource(g, FacingMode::None, kind, n, column, nullptr, 0);
            SinkBlt(dst, x, y, kIcon, kIcon, g.lpSecondary, g.sx, g.sy, kSheetCell, kSheetCell, 1);
            break;
        case GraphicKind::Item:
            SinkBlt(dst, x, y, kIcon, kIcon, Built(Picture::ItemMini), (n / kSheetCellsPerColumn) * kSheetCell,
                    (n % kSheetCellsPerColumn) * kIcon, kIcon, kIcon, 1);
            break;
        case GraphicKind::Shot:
            SelectGraphicSource(g, FacingMode::None, kind, n, column, nullptr, 0);
            SinkBlt(dst, x, y, kIcon, kIcon, g.lpPrimary, g.sx, g.sy, kSheetCell, kSheetCell, 1);
            break;
        case GraphicKind::Dedicated: {
            SelectGraphicSource(g, FacingMode::None, kind, n, column, nullptr, 0);
            if (!g.lpSecondary) break;
            // A custom-size dedicated cell is nCellMul base cells on a side, and all of it is
            // shrunk into the icon.
            const int side = kSheetCell * g.nCellMul;
            SinkBlt(dst, x, y, kIcon, kIcon, g.lpSecondary, g.sx, g.sy, side, side, 1);
            break;
        }
        default: break;
    }
}

// At scale 1 or less the mark comes unscaled from Picture::Mark; above that it comes from
// whichever sheet SelectIconSheets chose.
void DrawMark(DDSURFACEDATA* dst, int mark, const cObject& object, int scale) {
    constexpr int kMarksPerColumn = 15;
    if (mark < 0) return;
    const int sx = (mark / kMarksPerColumn) * kSheetCell;
    const int sy = (mark % kMarksPerColumn) * kSheetCell;
    const int x = object.m_rcScreen.left, y = object.m_rcScreen.top;
    if (scale <= 1) {
        SinkBlt(dst, x, y, kSheetCell, kSheetCell, &SurfaceArray[Picture::Mark], sx, sy, kSheetCell, kSheetCell, 1);
    } else {
        SinkBlt(dst, x, y, object.m_rcGraphic.w, object.m_rcGraphic.h, MarkSheet, sx, sy, object.m_rcGraphicBase.w,
                object.m_rcGraphicBase.h, 1);
    }
}
