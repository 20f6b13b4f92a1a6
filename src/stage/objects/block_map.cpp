/*
 * This holds the running stage's block map and two compact per-cell tables derived from it.
 * BuildBlockMap fills every cell with an empty block, copies the placed blocks in with the grid
 * margin added, and rebuilds both tables. Any later change to one cell must be followed by
 * RefreshCellSolidity for that index, or solidity and drawing tests read stale entries. The
 * optional condition test sits in a file-local pointer.
 */
#include "stage/objects/block_map.h"

#include "gamedata/stage_file/stage_data.h"
#include "stage/objects/stage_object.h"
#include "stage/objects/stage_state.h"

cVector<cTileCell> StageBlockDefs;
cVector<cCellSolidity> StageCellSolidity;
cVector<cCellDrawing> StageCellDrawing;

namespace {

BlockConditionTest g_conditionTest = nullptr;

}  // namespace

bool ConditionTestHolds(cTileCell& cell) { return g_conditionTest ? g_conditionTest(cell) : true; }

void SetBlockConditionTest(BlockConditionTest test) { g_conditionTest = test; }

int BlockCellIndex(int column, int row) {
    const cStageState& stage = StageState();
    return BlockCellIndexIn(stage.m_ScrollX, stage.m_ScrollY, column, row);
}

cTileCell* BlockCellAt(int column, int row) {
    const int index = BlockCellIndex(column, row);
    return index < 0 ? nullptr : &StageBlockDefs[index];
}

namespace {

cCellSolidity SolidityEntryOf(const cTileCell& cell) {
    cCellSolidity entry;
    entry.m_cContact = cell.m_Def.m_cContact;
    entry.m_cPassGroup = cell.m_Def.m_cPassGroup;
    // Cells with conditions are flagged so that SolidityAt falls back to the full cell, whose
    // answer can change without the entry changing.
    entry.m_bConditional = cell.m_Def.m_vCond.empty() ? 0 : 1;
    return entry;
}

cCellDrawing DrawingEntryOf(const cTileCell& cell) {
    cCellDrawing entry;
    entry.m_bShown = cell.m_Def.m_sCell != 0 && !cell.m_Def.m_bNoDraw ? 1 : 0;
    entry.m_cDrawPass = cell.m_Def.m_cDrawPass;
    entry.m_bConditional = cell.m_Def.m_vCond.empty() ? 0 : 1;
    return entry;
}

}  // namespace

void RefreshCellSolidity(int index) {
    StageCellSolidity[index] = SolidityEntryOf(StageBlockDefs[index]);
    StageCellDrawing[index] = DrawingEntryOf(StageBlockDefs[index]);
}

void RefreshAllCellSolidity() {
    // Both tables are cleared and rebuilt in the order of StageBlockDefs, so entry i matches cell
    // i.
    StageCellSolidity.clear();
    StageCellSolidity.reserve(StageBlockDefs.size());
    StageCellDrawing.clear();
    StageCellDrawing.reserve(StageBlockDefs.size());
    for (const cTileCell& cell : StageBlockDefs) {
        StageCellSolidity.push_back(SolidityEntryOf(cell));
        StageCellDrawing.push_back(DrawingEntryOf(cell));
    }
}

int FullCellSolidity(int index, int group) { return SolidityFor(StageBlockDefs[index], group); }

bool IsSolidCellFor(int column, int row, int group) {
    const int index = BlockCellIndex(column, row);
    return index >= 0 && SolidityAt(index, group) != 0;
}

void BuildBlockMap(const cStageData& stage) {
    const cStageState& state = StageState();
    cTileCell empty;
    empty.m_Def.m_sCell = 0;
    empty.m_Def.m_cContact = 0;
    empty.m_Def.m_bNoReplace = 0;
    // The size is rows times the x pitch, computed in long long; for example, 20 rows at pitch 64
    // give 1280 cells. A non-positive product leaves the map empty.
    const long long cells = static_cast<long long>(state.m_ScrollY.m_nGridCells) * state.m_ScrollX.m_nPitch;
    StageBlockDefs.assign(static_cast<std::size_t>(cells > 0 ? cells : 0), empty);
    for (const cBlockDef& block : stage.m_vPlacedBlocks) {
        // Placed block coordinates exclude the margin, so kGridMarginBlocks is added on both axes.
        // Blocks that land outside the grid are skipped.
        cTileCell* cell = BlockCellAt(block.m_sCellX + kGridMarginBlocks, block.m_sCellY + kGridMarginBlocks);
        if (!cell) continue;
        cell->m_Def = block;
        cell->m_bLatch = 0;
    }
    RefreshAllCellSolidity();
}
