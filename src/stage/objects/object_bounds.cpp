/*
 * Relates an object's stage position to the view and the stage. It gives the view's edges from the
 * scroll axes, the object's screen rectangle, tests for being on screen or in the stage, the edges
 * of a range around the view, and a test of the object's corner cells against solid tiles. ClampX
 * and ClampY pass the object to the clamp templates as a cObject.
 */
#include <algorithm>

#include "stage/objects/block_map.h"
#include "stage/objects/object_clamp.h"
#include "stage/objects/stage_object.h"
#include "stage/objects/stage_state.h"

int cObject::ClampX(int mode) { return ClampObjectX(*this, mode); }

int cObject::ClampY(int mode) { return ClampObjectY(*this, mode); }

ViewEdges CurrentViewEdges() {
    const cStageState& stage = StageState();
    const cScrollAxis& ax = stage.m_ScrollX;
    const cScrollAxis& ay = stage.m_ScrollY;
    ViewEdges view;
    view.left = ax.m_dPos;
    view.top = ay.m_dPos;
    view.right = ax.m_dPos + kViewWidth;
    view.bottom = ay.m_dPos + kViewHeight;
    view.leftPixel = static_cast<int>(ax.m_dPos);
    view.topPixel = static_cast<int>(ay.m_dPos);
    // An axis counts as auto-scrolling only while it has an auto speed and has not reached its
    // limit.
    view.autoX = ax.m_dAutoSpeed != 0.0 && !ax.m_bAtLimit;
    view.autoY = ay.m_dAutoSpeed != 0.0 && !ay.m_bAtLimit;
    return view;
}

void cObject::UpdateScreenRect(const ViewEdges& view) {
    const auto trunc = [](double v) { return static_cast<int>(v); };
    // The branches differ in where the fraction is dropped: with x 100.2, view 10.7 and graphic x
    // 0, the first gives trunc(90.2) = 90, the auto-scroll branch trunc(89.5) = 89, and the last
    // 100 - 10 = 90.
    if (!m_bFly || (view.autoX && !m_bScrollFollow)) {
        m_rcScreen.left = trunc((m_dX - m_rcGraphic.x) - view.leftPixel);
    } else if (view.autoX) {
        m_rcScreen.left = trunc(m_dX - view.left) - m_rcGraphic.x;
    } else {
        m_rcScreen.left = trunc(m_dX) - view.leftPixel - m_rcGraphic.x;
    }
    m_rcScreen.right = m_rcScreen.left + m_rcGraphic.w - 1;
    if (m_bFly && view.autoY) {
        // This branch puts the top one pixel lower than the formula of the last branch would.
        m_rcScreen.top = trunc(m_dY - view.top) - m_rcGraphic.y + 1;
    } else if (!m_bFly) {
        m_rcScreen.top = trunc((m_dY - m_rcGraphic.y) - view.topPixel);
    } else {
        m_rcScreen.top = trunc(m_dY) - view.topPixel - m_rcGraphic.y;
    }
    m_rcScreen.bottom = m_rcScreen.top + m_rcGraphic.h - 1;
}

bool cObject::IsOnScreenAxes(bool skipX, bool skipY) const {
    const cStageState& stage = StageState();
    const double sx = stage.m_ScrollX.m_dPos;
    const double sy = stage.m_ScrollY.m_dPos;
    // The right and bottom edges are inclusive and the view's far edge is exclusive, so an object
    // ending exactly at the scroll position still counts as on screen.
    if (!skipX && (m_dRight < sx || m_dX >= sx + kViewWidth)) return false;
    if (!skipY && (m_dBottom < sy || m_dY >= sy + kViewHeight)) return false;
    return true;
}

bool cObject::IsInStage(int mode) const {
    const cStageState& stage = StageState();
    const cScrollAxis& ax = stage.m_ScrollX;
    const cScrollAxis& ay = stage.m_ScrollY;
    // Mode 0 tests against the outer stage bounds; any other mode tests against the whole grid
    // from 0.
    if (mode == 0) {
        return m_dX >= ax.m_nOuterMin && m_dRight < ax.m_nOuterMax && m_dY >= ay.m_nOuterMin &&
               m_dBottom < ay.m_nOuterMax;
    }
    return m_dX >= 0 && m_dRight < ax.m_nGridPixels && m_dY >= 0 && m_dBottom < ay.m_nGridPixels;
}

RangeEdges RangeEdgesOf(const cStageSetting& range) {
    const cStageState& stage = StageState();
    const double sx = stage.m_ScrollX.m_dPos;
    const double sy = stage.m_ScrollY.m_dPos;
    const auto trunc = [](double v) { return static_cast<int>(v); };
    RangeEdges edges;
    edges.left = range.m_bLeft != 0;
    edges.right = range.m_bRight != 0;
    edges.top = range.m_bTop != 0;
    edges.bottom = range.m_bBottom != 0;
    // Only the edges in use are worked out: the margins of an unused edge
    // are never read.
    if (edges.left) edges.leftX = trunc(sx - kBlockPixels * range.m_nLeft);
    if (edges.right) edges.rightX = trunc(sx + kBlockPixels * range.m_nRight + kViewWidth);
    if (edges.bottom) edges.bottomY = trunc(sy + kBlockPixels * range.m_nBottom + kViewHeight);
    if (edges.top) edges.topY = trunc(sy - kBlockPixels * range.m_nTop);
    // The last pixel index of the grid on each axis, set whatever edges are used.
    edges.lastX = stage.m_ScrollX.m_nGridPixels - 1;
    edges.lastY = stage.m_ScrollY.m_nGridPixels - 1;
    return edges;
}

bool cObject::TouchesSolidTile() const {
    // Only the four corner cells are tested; the cells between corners along an edge are not.
    const int corners[4][2] = {
        {m_nColLeft, m_nRowTop}, {m_nColLeft, m_nRowBottom}, {m_nColRight, m_nRowTop}, {m_nColRight, m_nRowBottom}};
    for (const auto& c : corners) {
        if (IsSolidCellFor(c[0], c[1], m_nBlockGroup)) return true;
    }
    return false;
}
