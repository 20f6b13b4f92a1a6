/*
 * Sets up a stage character from its definition and keeps its boxes right across placement and
 * scale changes. InitFromDef resets the character and sizes its graphic and hit boxes from the
 * stage's chara boxes, or to one whole cell for a no-box character. It then copies the carried
 * item, chooses which view axes to skip and installs the definition's flows. PlaceAtCell and
 * OnScaleChanged both end with AfterMoveX and AfterMoveY, so the box edges follow the new position
 * or size.
 */
#include "gamedata/stage_file/stage_data.h"
#include "stage/objects/engine_hooks.h"
#include "stage/objects/stage_chara.h"
#include "stage/objects/stage_state.h"

namespace {

void WholeCell(CharaBox& box) { box.rc = box.rcBase = {0, 0, kBlockPixels, kBlockPixels}; }

// Activity kinds: which axes the view test ignores.
struct ViewSkip {
    int x, y;
};
constexpr ViewSkip kActivitySkips[] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};

}  // namespace

void cStageChara::InitFromDef(int id, cCharaDef& def, const cItem* item, const std::array<int, 4>& place, int clone) {
    // A scale of 0 becomes 1 in def itself, so every later reader of this definition sees 1.
    if (def.m_cScale == 0) def.m_cScale = 1;
    Reset(&def, place, clone);
    const bool block = def.m_bNoBox != 0;
    const bool flying = def.m_cFlying != 0;
    const SideBoxes boxes = LoadedStage.CharaBoxes();
    int gx = 0, gy = 0, w = kBlockPixels, h = kBlockPixels;
    if (!block) {
        // The index is the flying flag: 1 picks the flying size, 0 the walking one.
        const BoxSize& size = boxes.graphic[flying];
        w = size.w;
        h = size.h;
        PlaceInCell(size, gx, gy);
    }
    // The graphic is the definition's picture cell; its animation set only
    // picks the frames (columns) of that cell's row.
    Init(id, def.m_cOperation, def.m_cPlayerNo, def.m_cSide, def.m_sCell, nullptr, 0, gx, gy, w, h, kBlockPixels,
         kBlockPixels, def.m_cDirection, def.m_cFlying, clone);
    if (block) {
        WholeCell(m_rcBodyBox);
        WholeCell(m_rcShotBox);
    } else {
        ChooseBodyBox(def.m_cHitKind, boxes.body[flying], boxes.shot, boxes.secondBody);
        PlaceBox(m_rcShotBox, 0, boxes.shot.w, boxes.shot.h);
    }
    // The old scale passed is 1, so a scale of 1 returns at once and keeps the sizes Init set.
    SetScale(Scale(), 1, 1);
    m_bAwake = m_nIconBlink = 0;
    if (item) {
        m_HeldItem = *item;
    } else {
        // With no item, the held copy keeps its earlier values except its cell, which becomes 0.
        m_HeldItem.m_Def.m_sCell = 0;
    }
    const int kind = def.m_cActiveRange;
    // Kinds 0 to 3 pick the skipped axes; for example, kind 2 ignores x only, and any other kind
    // skips neither axis.
    const ViewSkip skip = kind >= 0 && kind < 4 ? kActivitySkips[kind] : ViewSkip{0, 0};
    m_bSkipViewX = skip.x;
    m_bSkipViewY = skip.y;
    m_bWokenOnce = 0;
    m_Anim.SetAnim(flying ? 0 : 1, 1);
    AddCharaFlows(*this, m_Def.m_vFlow, FlowAddMode::Replace, -1);
}

void cStageChara::PlaceAtCell(int column, int row) {
    const cStageState& stage = StageState();
    // For example, column 2 with a scroll offset of 10 blocks and a base x of 4 gives 12*32+4+0.5
    // = 388.5. Only x gets the half pixel.
    m_dX = (column + stage.m_ScrollX.m_nBlockOffset) * kBlockPixels + m_rcGraphicBase.x + 0.5;
    m_dY = (row + stage.m_ScrollY.m_nBlockOffset) * kBlockPixels + m_rcGraphicBase.y;
    ApplyScaleAnchor(Scale(), 1, 1);
    AfterMoveX();
    AfterMoveY();
}

void cStageChara::OnScaleChanged(int scale) {
    if (IsBlockChara()) {
        // Others stand on a block character: all of it is solid to them.
        m_rcBodyBox.rc = m_rcShotBox.rc = {0, 0, m_nWidth, m_nHeight};
    } else {
        ScaleBox(m_rcBodyBox, scale);
        ScaleBox(m_rcShotBox, scale);
    }
    // The boxes changed size, so the edges and tile indices are recomputed from the current
    // position.
    AfterMoveX();
    AfterMoveY();
}
