/*
 * Checks the stage's block grid: how a column and row become a cell index, what solidity a cell
 * has for a pass group, whether an item's box touches a solid block, and that the compact solidity
 * and drawing tables match the full cells after the map is built and after each block change.
 * StageHarness builds the stage from text rows, with '#' solid and '.' empty, and fills the
 * globals these tests read. SavedGlobals puts LoadedStage back when a test that edits it ends.
 */
#include "stage/objects/block_map.h"

#include <gtest/gtest.h>

#include "gamedata/stage_file/stage_data.h"
#include "stage/objects/item.h"
#include "stage/objects/stage_spawning.h"
#include "support/saved_globals.h"
#include "support/stage/stage_harness.h"

namespace {

// The grid adds 20 margin columns and rows to the stage, giving 23 columns and 22 rows, but rows
// are 32 cells apart. So column and row must each be range-checked: a bound on the flat index
// alone would accept column 42 of row 0.
TEST(BlockMap, ColumnAndRowAreCheckedApart) {
    // 3 blocks wide: 23 grid columns in rows of 32 cells.
    StageHarness stage({"#.#", "..."});
    ASSERT_EQ(stage.State().m_ScrollX.m_nPitch, 32);
    EXPECT_EQ(BlockCellIndex(10, 10), 10 * 32 + 10);
    EXPECT_EQ(BlockCellIndex(22, 21), 21 * 32 + 22);
    EXPECT_EQ(BlockCellIndex(23, 0), -1) << "past the grid's last column";
    EXPECT_EQ(BlockCellIndex(42, 0), -1) << "would be cell 10 of the next row";
    EXPECT_EQ(BlockCellIndex(-1, 1), -1);
    EXPECT_EQ(BlockCellIndex(0, 22), -1);
    EXPECT_EQ(BlockCellIndex(0, -1), -1);
    EXPECT_EQ(BlockCellAt(42, 0), nullptr);
    // Cell takes stage coordinates, so (0, 0) is the first '#' and (-10, -10) lies in the margin.
    EXPECT_EQ(stage.Cell(0, 0).m_Def.m_cContact, 1);
    EXPECT_EQ(stage.Cell(1, 0).m_Def.m_cContact, 0);
    EXPECT_EQ(stage.Cell(1, 0).m_Def.m_sCell, 0) << "an empty cell has no block";
    EXPECT_EQ(stage.Cell(-10, -10).m_Def.m_cContact, 0) << "the margin is empty";
}

bool g_conditionsHold = true;
// Every cell's conditions give whatever g_conditionsHold holds, so each case picks the outcome.
bool TestConditions(cTileCell&) { return g_conditionsHold; }

struct SolidCase {
    const char* what;
    int solidity;
    int passGroup;
    bool hasConditions;
    bool conditionsHold;
    int group;
    int want;
};

TEST(BlockMap, SolidityForAGroup) {
    // Contact 0, 1 and 2 read as given unless the asking group equals the pass group or the
    // block's conditions fail, and either of those gives 0. For example, contact 1 with pass group
    // 3 gives 0 to group 3 but 1 to group 2.
    const SolidCase cases[] = {
        {"solid", 1, -1, false, true, 1, 1},
        {"deadly", 2, -1, false, true, 1, 2},
        {"passable", 0, -1, false, true, 1, 0},
        {"passable for its group", 1, 3, false, true, 3, 0},
        {"solid for another group", 1, 3, false, true, 2, 1},
        {"conditions hold", 1, -1, true, true, 1, 1},
        {"conditions fail: passable for every group", 2, -1, true, false, 5, 0},
    };
    // The hook is process-wide, so it is cleared at the end.
    SetBlockConditionTest(TestConditions);
    for (const SolidCase& c : cases) {
        cTileCell cell;
        cell.m_Def.m_cContact = static_cast<std::int8_t>(c.solidity);
        cell.m_Def.m_cPassGroup = static_cast<std::int8_t>(c.passGroup);
        if (c.hasConditions) cell.m_Def.m_vCond.resize(1);
        g_conditionsHold = c.conditionsHold;
        EXPECT_EQ(SolidityFor(cell, c.group), c.want) << c.what;
    }
    SetBlockConditionTest(nullptr);
}

TEST(BlockMap, AnyCornerOfTheBoxTouchesABlock) {
    // One solid block at stage (2, 2), pixels 384 .. 415 both ways.
    StageHarness stage({".....", ".....", "..#..", ".....", "....."});
    struct Corner {
        double x, y;
        bool want;
    };
    // A 32-pixel box at 353 spans 353..384 and reaches the block only at 384. At 352 it ends at
    // 383, and at 416 it starts past 415.
    const Corner corners[] = {
        {353.0, 353.0, true},   // bottom-right corner inside
        {414.0, 353.0, true},   // bottom-left
        {353.0, 414.0, true},   // top-right
        {414.0, 414.0, true},   // top-left
        {352.0, 400.0, false},  // right edge at 383: just left of it
        {416.0, 400.0, false},
    };
    for (const Corner& c : corners) {
        cItem o;
        o.m_nWidth = o.m_nHeight = 32;
        o.m_nBlockGroup = 1;
        o.m_dX = c.x;
        o.m_dY = c.y;
        o.ClampX(-1);
        o.ClampY(-1);
        EXPECT_EQ(o.TouchesSolidTile(), c.want) << c.x << ", " << c.y;
    }
}

// The compact entries the tile hits and the map drawing read agree with
// the full cells after the map is built and after every kind of block
// summon.
TEST(BlockMap, TileHitsFollowEveryBlockChange) {
    SavedGlobals kept(LoadedStage);
    StageHarness stage({"#.#", "...", "..."});
    LoadedStage.m_vPaletteBlocks.assign(1, cBlockDef());
    LoadedStage.m_vPaletteBlocks[0].m_sCell = 0;
    LoadedStage.m_vPaletteBlocks[0].m_cContact = 0;
    cBlockDef deadly;
    deadly.m_sCell = 5;
    deadly.m_cContact = 2;
    cBlockDef passedByGroup3 = deadly;
    passedByGroup3.m_cContact = 1;
    passedByGroup3.m_cPassGroup = 3;
    cBlockDef conditional = deadly;
    conditional.m_vCond.resize(1);
    struct Change {
        const char* what;
        int column, row, mode;
        const cBlockDef* block;
        int wantAtCell;  // SolidityFor group 0 at the changed cell
    };
    // The changes run in order on one stage. The first toggle turns the '#' at (2, 0) off, and the
    // second turns it on again as the deadly block.
    const Change changes[] = {
        {"built", 0, 0, -1, nullptr, 1},
        {"erased", 0, 0, BlockMode::Erase, &deadly, 0},
        {"placed", 1, 1, BlockMode::Place, &deadly, 2},
        {"placed, passed by a group", 1, 1, BlockMode::Place, &passedByGroup3, 1},
        {"toggled off", 2, 0, BlockMode::Toggle, &deadly, 0},
        {"toggled on", 2, 0, BlockMode::Toggle, &deadly, 2},
        {"placed with conditions", 0, 2, BlockMode::Place, &conditional, 2},
    };
    for (const Change& c : changes) {
        // Grid positions add the margin, and SetBlock takes pixels, so stage column 1 becomes (1 +
        // margin) * 32.
        const int column = c.column + kGridMarginBlocks, row = c.row + kGridMarginBlocks;
        if (c.block) {
            stage.State().m_vecToggledCell.clear();
            SetBlock(stage.State(), column * 32, row * 32, {c.mode, 0, 0}, *c.block);
        }
        EXPECT_EQ(IsSolidCellFor(column, row, 0), c.wantAtCell != 0) << c.what;
        ASSERT_EQ(StageCellSolidity.Count(), StageBlockDefs.Count()) << c.what;
        ASSERT_EQ(StageCellDrawing.Count(), StageBlockDefs.Count()) << c.what;
        int index = 0;
        // Each cell is checked, not only the changed one, for groups 0 and 3.
        for (cTileCell& cell : StageBlockDefs) {
            for (const int group : {0, 3}) {
                EXPECT_EQ(SolidityAt(index, group), SolidityFor(cell, group)) << c.what << ", cell " << index;
            }
            const cCellDrawing& drawing = StageCellDrawing[index];
            EXPECT_EQ(drawing.m_bShown != 0, cell.m_Def.m_sCell != 0 && !cell.m_Def.m_bNoDraw) << c.what;
            EXPECT_EQ(drawing.m_cDrawPass, cell.m_Def.m_cDrawPass) << c.what;
            EXPECT_EQ(drawing.m_bConditional != 0, !cell.m_Def.m_vCond.empty()) << c.what;
            ++index;
        }
        EXPECT_EQ(SolidityFor(*BlockCellAt(column, row), 0), c.wantAtCell) << c.what;
    }
}

}  // namespace
