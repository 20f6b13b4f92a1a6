#include "stage/objects/shot_update.h"

#include "gamedata/stage_file/stage_data.h"
#include "stage/objects/stage_state.h"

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

// cObject::IsOutOfRange with the edges converted once.
bool IsOutOfRange(const cShot& shot, const ShotRange& edges) {
    if (shot.m_bOnScreen) return false;
    if (edges.left && shot.m_dRight <= edges.leftX) return true;
    if (edges.right && shot.m_dX >= edges.rightX) return true;
    if (edges.bottom && shot.m_dY >= edges.bottomY) return true;
    if (edges.top && shot.m_dBottom <= edges.topY) return true;
    return shot.m_dX <= 0 || shot.m_dRight >= edges.lastX || shot.m_dY <= 0 || shot.m_dBottom >= edges.lastY;
}

// The range edges of both rules; the view does not scroll while shots move.
struct ShotRanges {
    ShotRange group0, others;
};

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
        PrefetchBytes(walk.Visit(), -kListLinkBytes, sizeof(cShot));
        if (Ends(*it, pass, firstSubStep ? &ranges : nullptr)) {
            it = stage.RemoveShotAt(it);
        } else {
            walk.Keep(*it);
            ++it;
        }
    }
}
