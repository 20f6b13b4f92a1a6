#pragma once
// The block map of the running stage: one cell per 32 x 32 block of the
// grid, each a copy of the placed block with the latch of its existence
// conditions. Row r starts at index r << m_nPitchShift of the x scroll axis.
#include <cstddef>
#include <cstdint>

#include "foundation/checked_containers.h"
#include "gamedata/definitions/block_def.h"
#include "stage/objects/scroll_axis.h"

class cStageData;

struct cTileCell {
    cBlockDef m_Def;
    // The existence conditions held once (0 at every stage reset).
    std::int8_t m_bLatch = 0;
};

extern cVector<cTileCell> StageBlockDefs;

// What a tile hit reads of a cell, a few bytes per cell beside the full
// cells, so that the hit tests of every object in a sub-step stay in cache.
// A cell with existence conditions is looked up in full.
struct cCellSolidity {
    std::int8_t m_cContact = 0;
    std::int8_t m_cPassGroup = -1;
    std::int8_t m_bConditional = 0;
};
// One entry per cell of StageBlockDefs, kept in step by BuildBlockMap and
// RefreshCellSolidity.
extern cVector<cCellSolidity> StageCellSolidity;
// What the map blocks' drawing reads first of a cell, kept beside the full
// cells as the solidity is: the drawing passes over every cell in view
// twice a frame, and most of them hold no block to draw.
struct cCellDrawing {
    // The block has a cell to draw and is not hidden.
    std::int8_t m_bShown = 0;
    std::int8_t m_cDrawPass = 0;
    std::int8_t m_bConditional = 0;
};
// One entry per cell of StageBlockDefs, kept in step with StageCellSolidity.
extern cVector<cCellDrawing> StageCellDrawing;
// Brings the entries of cell `index` (solidity and drawing) up to date
// after the cell changed.
void RefreshCellSolidity(int index);
// Rebuilds every entry from the cells.
void RefreshAllCellSolidity();

// Index of cell (column, row) of the grid the two axes lay out, or -1 when
// the column or the row lies outside it: each is checked on its own, so a
// column past the last never reads the next row. Inline, as every object
// asks for its corner cells each sub-step.
inline int BlockCellIndexIn(const cScrollAxis& x, const cScrollAxis& y, int column, int row) {
    if (column < 0 || column >= x.m_nGridCells) return -1;
    if (row < 0 || row >= y.m_nGridCells) return -1;
    const long long index = (static_cast<long long>(row) << x.m_nPitchShift) + column;
    if (index >= StageBlockDefs.Count()) return -1;
    return static_cast<int>(index);
}
// The same in the grid of the current stage state.
int BlockCellIndex(int column, int row);
// The cell, or null outside the grid.
cTileCell* BlockCellAt(int column, int row);

// Whether a block's existence conditions hold; the condition engine installs
// its test here. Without one, conditions hold.
using BlockConditionTest = bool (*)(cTileCell& cell);
void SetBlockConditionTest(BlockConditionTest test);
// The installed test's answer for a cell with conditions.
bool ConditionTestHolds(cTileCell& cell);
// Whether a cell's existence conditions hold (always, for a cell without
// conditions).
inline bool BlockConditionsHold(cTileCell& cell) { return cell.m_Def.m_vCond.empty() || ConditionTestHolds(cell); }

// Solidity of a cell's block for an object of `group`: 0 when its existence
// conditions fail or the group passes it, else the block's solidity.
inline int SolidityFor(cTileCell& cell, int group) {
    if (!BlockConditionsHold(cell)) return 0;
    if (cell.m_Def.m_cPassGroup == group) return 0;
    return cell.m_Def.m_cContact;
}
inline bool IsSolidFor(cTileCell& cell, int group) { return SolidityFor(cell, group) != 0; }
// SolidityFor of the full cell `index`.
int FullCellSolidity(int index, int group);
// SolidityFor of cell `index` (a valid cell index), read from the compact
// entry unless the cell has conditions (or has no entry).
inline int SolidityAt(int index, int group) {
    const auto at = static_cast<std::size_t>(index);
    if (at >= StageCellSolidity.size() || StageCellSolidity.data()[at].m_bConditional) [[unlikely]] {
        return FullCellSolidity(index, group);
    }
    const cCellSolidity& entry = StageCellSolidity.data()[at];
    if (entry.m_cPassGroup == group) return 0;
    return entry.m_cContact;
}
// Whether cell (column, row) of the current grid is solid for `group`;
// false outside the grid.
bool IsSolidCellFor(int column, int row, int group);

// The map of `stage` at a reset: every cell an empty, passable, unprotected
// block, then the placed blocks copied into their cells. Needs the x and y
// scroll axes of the current stage state set up for the stage.
void BuildBlockMap(const cStageData& stage);
