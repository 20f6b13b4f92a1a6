#include <algorithm>
#include <cmath>
#include <cstddef>

#include "gamedata/project/compat_switches.h"
#include "gamedata/project/system_data.h"
#include "gamedata/stage_file/stage_data.h"
#include "stage/objects/block_map.h"
#include "stage/objects/shot.h"
#include "stage/objects/shot_update.h"
#include "stage/objects/stage_state.h"

cShotPass ShotPassOf(const cStageState& stage) {
    cShotPass pass;
    pass.scroll = CurrentAimScroll();
    pass.dMaxSpeed = std::max(LoadedStage.m_dMaxSpeedStep, 0.0);
    pass.dGravity = LoadedStage.m_dGravityStep;
    pass.nGridPixelsX = stage.m_ScrollX.m_nGridPixels;
    pass.nGridPixelsY = stage.m_ScrollY.m_nGridPixels;
    pass.nGridCellsX = stage.m_ScrollX.m_nGridCells;
    pass.nGridCellsY = stage.m_ScrollY.m_nGridCells;
    pass.uGridCellsX = static_cast<unsigned>(std::max(pass.nGridCellsX, 0));
    pass.uGridCellsY = static_cast<unsigned>(std::max(pass.nGridCellsY, 0));
    pass.nPitchShift = stage.m_ScrollX.m_nPitchShift;
    pass.nCellCount = StageBlockDefs.Count();
    pass.view = CurrentViewEdges();
    return pass;
}

// Beside Step, so that the step is one call.
inline int cShot::StepLimits() {
    if (m_Param.m_bUseLife) {
        if (m_nLifeLeft <= 0) return 1;
        --m_nLifeLeft;
    }
    if (m_dSpeedX != 0.0) m_nDirection = m_dSpeedX > 0.0 ? 1 : 0;
    if (!m_Param.m_bUseRange) return 0;
    if (m_nRangeLeft > 0) {
        --m_nRangeLeft;
        return 0;
    }
    if (!m_Param.m_bStopAtRange) return 1;
    // Stopped for good: from now on only the scroll carries it, and an
    // acceleration kept would move it on.
    m_dOwnSpeedX = m_dOwnSpeedY = 0.0;
    m_dAccelX = m_dAccelY = 0.0;
    m_Param.m_cMoveKind = ShotMove::Straight;
    const cStageState& stage = StageState();
    if (!m_bScrollFollow) {
        m_dSpeedX = m_dSpeedY = 0.0;
        return 0;
    }
    if (!stage.m_ScrollX.m_bAtLimit) m_dSpeedX = stage.m_ScrollX.m_dAutoSpeed;
    if (m_bFly && !stage.m_ScrollY.m_bAtLimit) m_dSpeedY = stage.m_ScrollY.m_dAutoSpeed;
    return 0;
}

// A shot's speed is rebuilt every sub-step from the scroll it rides on and
// its own velocity; a falling shot keeps the vertical speed gravity built.
inline int cShot::Step(const cShotPass& pass) {
    if (!m_bShot) return StepSword();
    const bool carried = !pass.scroll.speedReset && m_bScrollFollow;
    m_dSpeedX = carried ? pass.scroll.carryX : 0.0;
    if (m_bFly) m_dSpeedY = carried ? pass.scroll.carryY : 0.0;
    if (m_Param.m_cMoveKind != ShotMove::Straight) RunMove(pass);
    if (m_bAccel) {
        m_dOwnSpeedX += m_dAccelX;
        (m_bFly ? m_dOwnSpeedY : m_dSpeedY) += m_dAccelY;
    }
    m_dSpeedX += m_dOwnSpeedX;
    if (m_bFly) m_dSpeedY += m_dOwnSpeedY;
    return StepLimits();
}

// Beside Move, which they are part of.
inline void cShot::ClampGridY(int gridPixels, int gridCells) {
    // A shot as tall as the grid margin or taller is left where it is.
    if (m_nHeight < kGridMarginPixels) {
        if (m_dY < 0) {
            m_dY = 0;
        } else if (m_dY + m_nHeight - 1 >= gridPixels) {
            m_dY = gridPixels - m_nHeight;
        }
    }
    m_dBottom = m_dY + m_nHeight - 1;
    UpdateHitRectY();
    m_nRowTop = GridBlockOf(m_dY, gridCells);
    m_nRowBottom = GridBlockOf(m_dBottom, gridCells);
}

inline int cShot::ClampGridX(int gridPixels) {
    int code = BoundCode::Inside;
    if (m_nWidth < kGridMarginPixels) {
        if (m_dX < 0) {
            m_dX = 0;
            code = BoundCode::ClampedToGrid;
        } else if (m_dX + m_nWidth - 1 >= gridPixels) {
            m_dX = gridPixels - m_nWidth;
            code = BoundCode::ClampedToGrid;
        }
    }
    m_dRight = m_dX + m_nWidth - 1;
    UpdateHitRectX();
    m_nColLeft = static_cast<int>(m_dX) / kBlockPixels;
    m_nColRight = static_cast<int>(m_dRight) / kBlockPixels;
    return code;
}

int cShot::ClampX() { return ClampGridX(StageState().m_ScrollX.m_nGridPixels); }

[[gnu::always_inline]] inline void cShot::Move(const cShotPass& pass) {
    if (!m_bFly) m_dSpeedY += pass.dGravity;
    // Vertical first. The move's own grid clamp leaves nothing for a second
    // one to change.
    m_dSpeedY += m_dAccelY;
    if (m_dSpeedY != 0.0) {
        m_dSpeedY = std::clamp(m_dSpeedY, -pass.dMaxSpeed, pass.dMaxSpeed);
        m_dY += m_dSpeedY;
        ClampGridY(pass.nGridPixelsY, pass.nGridCellsY);
    }
    m_dSpeedX += m_dAccelX;
    if (m_dSpeedX != 0.0) {
        m_dSpeedX = std::clamp(m_dSpeedX, -pass.dMaxSpeed, pass.dMaxSpeed);
        m_dX += m_dSpeedX;
        ClampGridX(pass.nGridPixelsX);
    }
}

namespace {

// BlockCellIndexIn with the grid of the pass, then SolidityAt.
inline bool SolidCell(const cShotPass& pass, int column, int row, int group) {
    if (static_cast<unsigned>(column) >= pass.uGridCellsX || static_cast<unsigned>(row) >= pass.uGridCellsY) {
        return false;
    }
    const long long index = (static_cast<long long>(row) << pass.nPitchShift) + column;
    return index < pass.nCellCount && SolidityAt(static_cast<int>(index), group) != 0;
}

// SolidCell from the compact entries alone, which calls nothing: 1 solid,
// 0 not, -1 when only the full cell can tell (it has conditions or no
// entry).
struct QuickCells {
    const cShotPass& pass;
    const cCellSolidity* entries;
    std::size_t count;
    int group;

    int operator()(int column, int row) const {
        if (static_cast<unsigned>(column) >= pass.uGridCellsX || static_cast<unsigned>(row) >= pass.uGridCellsY) {
            return 0;
        }
        const long long index = (static_cast<long long>(row) << pass.nPitchShift) + column;
        if (index >= pass.nCellCount) return 0;
        const auto at = static_cast<std::size_t>(index);
        if (at >= count || entries[at].m_bConditional) return -1;
        return entries[at].m_cPassGroup != group && entries[at].m_cContact != 0 ? 1 : 0;
    }
};

}  // namespace

// The four corners of a shot at most a block wide; corners that share a
// cell are looked at once. The corners are tested from their compact
// entries first: a corner that needs its full cell sends the shot through
// HitTilesFull, which tests them all again in the same order (the compact
// tests have no effect to repeat).
inline int cShot::HitTiles(const cShotPass& pass) const {
    if (m_Param.m_bThroughBlocks == 1) return 0;
    if (m_nWidth > kBlockPixels) [[unlikely]] { return HitTilesWide(pass); }
    const QuickCells quick{pass, StageCellSolidity.data(), StageCellSolidity.size(), m_nBlockGroup};
    const bool oneColumn = m_nColLeft == m_nColRight, oneRow = m_nRowTop == m_nRowBottom;
    int hit = quick(m_nColLeft, m_nRowTop);
    if (hit == 0 && !oneRow) hit = quick(m_nColLeft, m_nRowBottom);
    if (hit == 0 && !oneColumn) hit = quick(m_nColRight, m_nRowTop);
    if (hit == 0 && !oneColumn && !oneRow) hit = quick(m_nColRight, m_nRowBottom);
    if (hit < 0) [[unlikely]] { return HitTilesFull(pass); }
    return hit;
}

[[gnu::noinline]] int cShot::HitTilesFull(const cShotPass& pass) const {
    const int group = m_nBlockGroup;
    const bool oneColumn = m_nColLeft == m_nColRight, oneRow = m_nRowTop == m_nRowBottom;
    return SolidCell(pass, m_nColLeft, m_nRowTop, group) ||
           (!oneRow && SolidCell(pass, m_nColLeft, m_nRowBottom, group)) ||
           (!oneColumn && SolidCell(pass, m_nColRight, m_nRowTop, group)) ||
           (!oneColumn && !oneRow && SolidCell(pass, m_nColRight, m_nRowBottom, group));
}

// A wide shot is tested at points a block apart over its whole box, and at
// its last row and column.
[[gnu::noinline]] int cShot::HitTilesWide(const cShotPass& pass) const {
    const int x = static_cast<int>(m_dX), y = static_cast<int>(m_dY);
    for (int dy = 0;; dy = std::min(dy + kBlockPixels, m_nHeight - 1)) {
        for (int dx = 0;; dx = std::min(dx + kBlockPixels, m_nWidth - 1)) {
            if (SolidCell(pass, (x + dx) / kBlockPixels, (y + dy) / kBlockPixels, m_nBlockGroup)) return 1;
            if (dx >= m_nWidth - 1) break;
        }
        if (dy >= m_nHeight - 1) break;
    }
    return 0;
}

void cShot::SplitAccel(double& ax, double& ay, double vx, double vy) const {
    ax = ay = 0.0;
    if (vx != 0.0 && vy != 0.0) {
        const double length = std::sqrt(vx * vx + vy * vy);
        ax = StepFromPerSecond(m_dAccel * vx / length);
        ay = StepFromPerSecond(m_dAccel * vy / length);
    } else if (vx != 0.0) {
        ax = (vx > 0.0 ? 1.0 : -1.0) * StepFromPerSecond(m_dAccel);
    } else if (vy != 0.0) {
        ay = (vy > 0.0 ? 1.0 : -1.0) * StepFromPerSecond(m_dAccel);
    }
}

double cShot::MoveSpeed() const {
    return (m_Param.m_sSpeed + m_Param.m_sSpeedStep * m_nClone) * 0.1 / LoadedStage.m_dSubSteps;
}

int cShot::StepsFor(int hbl) const {
    const double v = MoveSpeed();
    return v == 0.0 ? 0 : static_cast<int>(hbl * 16 / v);
}

namespace {

// Shots of group 0 and of every other group leave by their own range rules.
constexpr int kRangeGroup0Shots = 3;
constexpr int kRangeOtherShots = 4;

// A shot's step reads most of it, and takes long enough for a shot two
// places ahead to arrive.
constexpr std::size_t kShotsAhead = 2;

// An allowed range's edges as the shots' coordinates compare with them.
struct ShotRange {
    bool left = false, right = false, top = false, bottom = false;
    double leftX = 0.0, rightX = 0.0, topY = 0.0, bottomY = 0.0;
    double lastX = 0.0, lastY = 0.0;
};

ShotRange ShotRangeOf(const cStageSetting& setting) {
    const RangeEdges e = RangeEdgesOf(setting);
    return {e.left,
            e.right,
            e.top,
            e.bottom,
            static_cast<double>(e.leftX),
            static_cast<double>(e.rightX),
            static_cast<double>(e.topY),
            static_cast<double>(e.bottomY),
            static_cast<double>(e.lastX),
            static_cast<double>(e.lastY)};
}

// cObject::IsOutOfRange with the edges converted once. The tests have no
// effects, so they are all made and joined without a branch each.
bool IsOutOfRange(const cShot& shot, const ShotRange& edges) {
    if (shot.m_bOnScreen) return false;
    const bool beyondEdge =
        (edges.left & (shot.m_dRight <= edges.leftX)) | (edges.right & (shot.m_dX >= edges.rightX)) |
        (edges.bottom & (shot.m_dY >= edges.bottomY)) | (edges.top & (shot.m_dBottom <= edges.topY));
    const bool offGrid =
        (shot.m_dX <= 0) | (shot.m_dRight >= edges.lastX) | (shot.m_dY <= 0) | (shot.m_dBottom >= edges.lastY);
    return beyondEdge | offGrid;
}

// The range edges of both rules; the view does not scroll while shots move.
struct ShotRanges {
    ShotRange group0, others;
};

// The parts of a shot that a step reads: the list links and the object's
// fields before its animation, the shot's flight and its boxes, and the
// movement flags of its record.
FIELD_PLACES_BEGIN
constexpr std::ptrdiff_t kStepObjectEnd = FIELD_END(cShot, m_nBlockGroup);
constexpr std::ptrdiff_t kStepShotBegin = FIELD_BEGIN(cShot, m_bShot);
constexpr std::ptrdiff_t kStepShotEnd = FIELD_END(cShot, m_rcShotBox);
constexpr std::ptrdiff_t kStepParamBegin = FIELD_BEGIN(cShot, m_Param.m_cMoveKind);
constexpr std::ptrdiff_t kStepParamEnd = FIELD_END(cShot, m_Param.m_bThroughBlocks);
FIELD_PLACES_END

// Asks for the parts of the shot at `ahead` that a step reads.
[[gnu::always_inline]] inline void PrefetchStep(const void* ahead) {
    PrefetchBytes(ahead, -kListLinkBytes, kStepObjectEnd);
    PrefetchBytes(ahead, kStepShotBegin, kStepShotEnd);
    PrefetchBytes(ahead, kStepParamBegin, kStepParamEnd);
}

bool Ends(cShot& shot, const cShotPass& pass, const ShotRanges* ranges) {
    if (shot.Step(pass)) return true;
    shot.Move(pass);
    if (ranges && shot.m_bShot && IsOutOfRange(shot, shot.m_nBlockGroup == 0 ? ranges->group0 : ranges->others)) {
        return true;
    }
    return shot.HitTiles(pass) != 0;
}

}  // namespace

void StepShots(cStageState& stage, bool firstSubStep) {
    // Left the allowed range: tested on the first sub-step of a frame only.
    ShotRanges ranges;
    if (firstSubStep) {
        ranges.group0 = ShotRangeOf(LoadedStage.m_Remove[static_cast<std::size_t>(kRangeGroup0Shots)]);
        ranges.others = ShotRangeOf(LoadedStage.m_Remove[static_cast<std::size_t>(kRangeOtherShots)]);
    }
    const cShotPass pass = ShotPassOf(stage);
    // The shots lie apart in memory: the one a few places ahead is fetched
    // while this one runs.
    cWalkAhead<cShot>::Walk walk(stage.m_ShotWalk, kShotsAhead);
    for (auto it = stage.m_lstShot.begin(); it != stage.m_lstShot.end();) {
        PrefetchStep(walk.Visit());
        if (Ends(*it, pass, firstSubStep ? &ranges : nullptr)) {
            it = stage.RemoveShotAt(it);
        } else {
            walk.Keep(*it);
            ++it;
        }
    }
}
