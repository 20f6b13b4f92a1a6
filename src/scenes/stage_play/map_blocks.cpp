#include "scenes/stage_play/map_blocks.h"

#include "draw/blit.h"
#include "draw/sprite_batch.h"
#include "draw/surface_table.h"
#include "gamedata/definitions/block_def.h"
#include "stage/objects/block_map.h"
#include "stage/objects/stage_object.h"
#include "stage/objects/stage_state.h"

namespace {

constexpr int kBlockPicture = 2;
constexpr int kViewColumns = 21;
constexpr int kViewRows = 16;

bool BlockSheetOnly(int kind, int number, int, BlockGraphic& out) {
    if (kind != SheetKind::Block) return false;
    out.picture = &SurfaceArray[kBlockPicture];
    out.sx = number / kSheetCellsPerColumn * kBlockPixels;
    out.sy = number % kSheetCellsPerColumn * kBlockPixels;
    return true;
}

BlockGraphicSource g_source = BlockSheetOnly;

bool Drawn(cTileCell& cell, int key) {
    const cBlockDef& def = cell.m_Def;
    return def.m_sCell != 0 && def.m_cDrawPass == key && !def.m_bNoDraw && BlockConditionsHold(cell);
}

// Drawn, with a cell that holds no block of the pass (most of a view)
// told apart by its drawing entry alone; the full cell is read for the
// conditions and the graphic only of a block the pass draws.
bool Drawn(int index, int key) {
    const auto at = static_cast<std::size_t>(index);
    if (at < StageCellDrawing.size()) {
        const cCellDrawing& entry = StageCellDrawing.data()[at];
        if (!entry.m_bShown || entry.m_cDrawPass != key) return false;
        if (!entry.m_bConditional) return true;
    }
    return Drawn(StageBlockDefs[index], key);
}

// Blits of one cell: the block, then its mark over it.
template <class Blit>
void DrawCell(Blit&& blit, const cBlockDef& def, int x, int y) {
    BlockGraphic graphic;
    if (g_source(def.m_cSheet, def.m_sCell, def.m_sSheetSub, graphic) && graphic.picture)
        blit(x, y, graphic.picture, graphic.sx, graphic.sy);
    if (def.m_bShowIcon == 1) {
        const int mark = def.m_sIconNo;
        blit(x, y, &SurfaceArray[kMarkPicture], mark / kSheetCellsPerColumn * kBlockPixels,
             mark % kSheetCellsPerColumn * kBlockPixels);
    }
}

template <class Blit>
void DrawCells(int key, const cStageState& state, Blit&& blit) {
    const int vx = static_cast<int>(state.m_ScrollX.m_dPos);
    const int vy = static_cast<int>(state.m_ScrollY.m_dPos);
    const int firstColumn = vx >> 5, firstRow = vy >> 5;
    // The grid the cells are looked up in, taken once for the whole view
    // instead of once a cell.
    const cStageState& grid = StageState();
    for (int r = 0; r < kViewRows; ++r) {
        const int row = firstRow + r;
        if (row < 0 || row >= state.m_ScrollY.m_nGridCells) continue;
        for (int c = 0; c < kViewColumns; ++c) {
            const int index = BlockCellIndexIn(grid.m_ScrollX, grid.m_ScrollY, firstColumn + c, row);
            if (index < 0) continue;
            if (!Drawn(index, key)) continue;
            DrawCell(blit, StageBlockDefs[index].m_Def, c * kBlockPixels - (vx & 31), r * kBlockPixels - (vy & 31));
        }
    }
}

}  // namespace

void SetBlockGraphicSource(BlockGraphicSource source) { g_source = source ? source : BlockSheetOnly; }

void DrawMapBlocks(DDSURFACEDATA* dst, int key, const cStageState& state) {
    // Each cell covers its own square of the view and its mark only that
    // square, so the order the cells are drawn in changes no pixel: unless
    // an open batch is to take them, they are drawn at once, without a
    // batch of their own to sort and replay.
    if (!DDCollectingSpriteBatch()) {
        DDSameSizeBlits blits(dst, 1);
        DrawCells(key, state, [&blits](int x, int y, DDSURFACEDATA* src, int sx, int sy) {
            blits.Blt(x, y, kBlockPixels, kBlockPixels, src, sx, sy);
        });
        return;
    }
    DDSpriteBatchOpen(1);
    DDTextureCacheAddAll(&SurfaceArray[kMarkPicture]);
    DrawCells(key, state, [dst](int x, int y, DDSURFACEDATA* src, int sx, int sy) {
        DDBlt(dst, x, y, kBlockPixels, kBlockPixels, src, sx, sy, 1);
    });
    DDSpriteBatchFlush();
}
