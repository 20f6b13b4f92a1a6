/*
 * Sets up the hero from its definition and rebuilds its boxes whenever its move kind changes.
 * InitFromDef resets the character, binds the key state of its player number, and runs
 * ChangeGraphic with neither position flag. It then clears the jump, ground and change state and
 * replaces the flows. ChangeGraphic sizes the hit, body, shot and item boxes from the stage data,
 * scales them on request and rebuilds the markers. The hit-rect updates move the item box with the
 * other boxes.
 */
#include <algorithm>

#include "gamedata/project/compat_switches.h"
#include "gamedata/project/system_data.h"
#include "gamedata/stage_file/stage_data.h"
#include "shell/input/key_state.h"
#include "stage/objects/engine_hooks.h"
#include "stage/objects/player.h"

namespace {

// Frames a move-kind change takes to settle; set only when the kind really changes.
constexpr int kGraphicChangeFrames = 2;
constexpr int kMarkerColours[] = {208, 212, 216, 220, 224, 228, 232, 236};

// The hero alone has an item box.
BoxSize ItemBoxSize() { return {LoadedStage.m_nHeroBox2W, LoadedStage.m_nHeroBox2H, 0}; }

// Sub-steps per frame, taken as 1 when the stage gives zero or less, so divisions by it stay
// finite.
int SubSteps() { return LoadedStage.m_nSubSteps > 0 ? LoadedStage.m_nSubSteps : 1; }

}  // namespace

void cPlayer::HeroHitSize(int& gx, int& gy, int& w, int& h) const {
    // Index 1 of the graphic sizes while flying, 0 otherwise.
    const BoxSize size = LoadedStage.HeroBoxes().graphic[m_bFly != 0];
    w = size.w;
    h = size.h;
    PlaceInCell(size, gx, gy);
}

void cPlayer::InitFromDef(int id, cCharaDef& def, const std::array<int, 4>& place) {
    if (def.m_cScale == 0) def.m_cScale = 1;
    Reset(&def, place, 0);
    int gx = 0, gy = 0, w = 0, h = 0;
    HeroHitSize(gx, gy, w, h);
    // The graphic is the definition's picture cell; its animation set only
    // picks the frames (columns) of that cell's row.
    Init(id, def.m_cOperation, def.m_cPlayerNo, def.m_cSide, def.m_sCell, nullptr, 0, gx, gy, w, h, kBlockPixels,
         kBlockPixels, 1, 0, 0);
    // A player number outside KeyStates leaves the hero without a key state (null).
    m_lpKeyState = m_nPlayerNo >= 0 && m_nPlayerNo < KeyStates.Count() ? &KeyStates[m_nPlayerNo] : nullptr;
    ChangeGraphic(def.m_cFlying, 0, 0, 0);
    SetScale(Scale(), 1, 1);
    // Spreads a slip of 4 per frame over the sub-steps: 4 sub-steps give 1.0 each.
    m_dSlipRate = 4.0 / SubSteps();
    m_nDirection = m_nPrevDirection = def.m_cDirection;
    m_bChangePosSaved = m_bChangePosPending = m_bCeiling = 0;
    m_nGroundKind = m_nGroundSteps = 0;
    m_dGroundValue = 0.0;
    m_nItemBlockWait = m_nGroundSpare2 = m_nGroundSpare3 = 0;
    m_nJumpFrames = m_bJumpDone = m_bNoJumpGround = 0;
    m_nFlowSteps = m_nStepSpare = 0;
    m_bJumpReady = 1;
    BuildMarkers();
    m_listTouchedItems.clear();
    AddCharaFlows(*this, m_Def.m_vFlow, FlowAddMode::Replace, -1);
}

void cPlayer::ChangeGraphic(int moveKind, int applyScale, int savePos, int restorePos) {
    // Read before it is overwritten, so the compare below sees a real change of kind.
    const int previousKind = m_Def.m_cFlying;
    const bool wasFlying = m_bFly != 0;
    m_Def.m_cFlying = static_cast<std::int8_t>(moveKind);
    SetMoveKind(moveKind);
    if (savePos) {
        m_bChangePosSaved = 1;
        m_dChangeX = m_dX;
        m_dChangeY = m_dY;
        m_dChangeRight = m_dRight;
        m_dChangeBottom = m_dBottom;
    }
    if (previousKind != moveKind) {
        m_nGraphicChange = kGraphicChangeFrames;
        if (restorePos) m_bChangePosPending = 1;
    }
    const bool flying = m_bFly != 0;
    // Landing from flight drops every speed and acceleration.
    if (wasFlying && !flying) m_dSpeedX = m_dSpeedY = m_dAccelX = m_dAccelY = 0.0;
    // Old projects let a hero that just took off start a jump at once.
    if (flying && !SwitchOn(Switch::FlyJump)) {
        m_bAirLock = 1;
        // Eight frames of sub-steps, e.g. 32 with 4 sub-steps.
        m_nAirSteps = 8 * SubSteps();
    }
    int gx = 0, gy = 0, w = 0, h = 0;
    HeroHitSize(gx, gy, w, h);
    m_nWidth = m_nBaseWidth = w;
    m_nHeight = m_nBaseHeight = h;
    m_rcGraphic = m_rcGraphicBase = {gx, gy, kBlockPixels, kBlockPixels};
    const SideBoxes boxes = LoadedStage.HeroBoxes();
    ChooseBodyBox(m_Def.m_cHitKind, boxes.body[flying], boxes.shot, boxes.secondBody);
    PlaceBox(m_rcShotBox, 0, boxes.shot.w, boxes.shot.h);
    PlaceBox(m_rcItemBox, 0, ItemBoxSize().w, ItemBoxSize().h);
    // Multiplies the base sizes by the current scale: a cell offset gx of 3 becomes 6 at scale 2.
    if (applyScale) {
        const int s = Scale();
        m_nWidth = m_nBaseWidth * s;
        m_nHeight = m_nBaseHeight * s;
        m_rcGraphic = {gx * s, gy * s, kBlockPixels * s, kBlockPixels * s};
        for (CharaBox* box : {&m_rcBodyBox, &m_rcShotBox, &m_rcItemBox}) ScaleBox(*box, s);
    }
    BuildMarkers();
}

void cPlayer::BuildMarkers() {
    m_vecMarker.clear();
    const cStageData& s = LoadedStage;
    const auto add = [&](int anchor, int w, int h) {
        // The colour index comes from the stage file: one outside the
        // table takes its nearest entry.
        const int colour = std::clamp(s.m_nHeroBoxKind[anchor], 0, 7);
        // Markers start at offset 0,0 with no blink; only their size comes from the box.
        m_vecMarker.push_back({anchor, s.m_nHeroBoxOrder[anchor], kMarkerColours[colour], 0, 0, w, h, 0});
    };
    add(MarkerAnchor::HitBox, m_nWidth, m_nHeight);
    add(MarkerAnchor::ItemBox, m_rcItemBox.rc.w, m_rcItemBox.rc.h);
    add(MarkerAnchor::BodyBox, m_rcBodyBox.rc.w, m_rcBodyBox.rc.h);
    add(MarkerAnchor::ShotBox, m_rcShotBox.rc.w, m_rcShotBox.rc.h);
    // The largest box is drawn first, so the smaller ones stay visible.
    std::stable_sort(m_vecMarker.begin(), m_vecMarker.end(), [](const MarkerRect& a, const MarkerRect& b) {
        // The product is taken in long long so large boxes cannot overflow int; stable_sort keeps
        // the add order among equal areas.
        return static_cast<long long>(a.w) * a.h > static_cast<long long>(b.w) * b.h;
    });
}

// Rescales the three extra boxes, then reruns both after-move hooks so the camera and the bound
// see the new size.
void cPlayer::OnScaleChanged(int scale) {
    for (CharaBox* box : {&m_rcBodyBox, &m_rcShotBox, &m_rcItemBox}) ScaleBox(*box, scale);
    AfterMoveX();
    AfterMoveY();
}

void cPlayer::UpdateHitRectX() {
    UpdateBoxEdgesX();
    // Keeps the item box on the new x position along with the character's own boxes.
    SetBoxEdgesX(m_rcItemBox, m_dX);
}

void cPlayer::UpdateHitRectY() {
    UpdateBoxEdgesY();
    SetBoxEdgesY(m_rcItemBox, m_dY);
}
