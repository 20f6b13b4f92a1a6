#pragma once
// The bound modes of ClampX and ClampY and the moves that end in them, as
// templates on the object's class: a class that no other derives from gets
// its box-edge update inline instead of a virtual call, which the moves of
// every character make twice per sub-step. cObject's own ClampX, ClampY,
// MoveStepX and MoveStepY are these on a cObject.
#include <algorithm>

#include "gamedata/stage_file/stage_data.h"
#include "stage/objects/stage_object.h"
#include "stage/objects/stage_state.h"

template <class Object>
inline int ClampObjectX(Object& o, int mode) {
    const cScrollAxis& a = StageState().m_ScrollX;
    const double right = o.m_dX + o.m_nWidth - 1;
    int code = BoundCode::Inside;
    switch (mode) {
        case BoundMode::ScrollRange:
            if (o.m_dX < a.m_nMin) {
                o.m_dX = a.m_nMin;
            } else if (right >= a.m_nMax) {
                o.m_dX = a.m_nMax - o.m_nWidth;
            }
            break;
        case BoundMode::StageArea:
            if (o.m_dX < a.m_nOuterMin) {
                o.m_dX = a.m_nOuterMin;
            } else if (right >= a.m_nOuterMax) {
                o.m_dX = a.m_nOuterMax - o.m_nWidth;
            } else if (o.m_dX < a.m_nMin || right >= a.m_nMax) {
                code = BoundCode::OutOfScroll;
            }
            break;
        case BoundMode::Grid:
            if (o.m_dX < 0) {
                o.m_dX = 0;
                code = BoundCode::ClampedToGrid;
            } else if (right >= a.m_nGridPixels) {
                o.m_dX = a.m_nGridPixels - o.m_nWidth;
                code = BoundCode::ClampedToGrid;
            } else if (o.m_dX < a.m_nOuterMin || right >= a.m_nOuterMax) {
                code = BoundCode::OutOfStage;
            } else if (o.m_dX < a.m_nMin || right >= a.m_nMax) {
                code = BoundCode::OutOfScroll;
            }
            break;
        default: break;
    }
    o.m_dRight = o.m_dX + o.m_nWidth - 1;
    o.UpdateHitRectX();
    o.m_nColLeft = GridBlockOf(o.m_dX, a.m_nGridCells);
    o.m_nColRight = GridBlockOf(o.m_dRight, a.m_nGridCells);
    return code;
}

template <class Object>
inline int ClampObjectY(Object& o, int mode) {
    const cScrollAxis& a = StageState().m_ScrollY;
    const double bottom = o.m_dY + o.m_nHeight - 1;
    int code = BoundCode::Inside;
    switch (mode) {
        case BoundMode::ScrollRange:
            if (o.m_dY < a.m_nMin) {
                o.m_dY = a.m_nMin;
            } else if (bottom >= a.m_nMax) {
                o.m_dY = a.m_nMax - o.m_nHeight;
            }
            break;
        case BoundMode::StageArea:
            if (o.m_dY < a.m_nOuterMin) {
                o.m_dY = a.m_nOuterMin;
            } else if (bottom >= a.m_nOuterMax) {
                o.m_dY = a.m_nOuterMax - o.m_nHeight;
            } else if (o.m_dY < a.m_nMin) {
                code = BoundCode::OutOfScroll;
            } else if (bottom >= a.m_nMax) {
                code = BoundCode::BelowScroll;
            }
            break;
        case BoundMode::Grid:
            // An object as tall as the grid margin or taller is left where
            // it is: pushing it back would put it into the stage.
            if (o.m_dY < 0) {
                if (o.m_nHeight < kGridMarginPixels) {
                    o.m_dY = 0;
                    code = BoundCode::ClampedToGrid;
                }
            } else if (bottom >= a.m_nGridPixels) {
                if (o.m_nHeight < kGridMarginPixels) {
                    o.m_dY = a.m_nGridPixels - o.m_nHeight;
                    code = BoundCode::ClampedToGridFoot;
                }
            } else if (o.m_dY < a.m_nOuterMin) {
                code = BoundCode::OutOfStage;
            } else if (bottom >= a.m_nOuterMax) {
                code = BoundCode::BelowStage;
            } else if (o.m_dY < a.m_nMin) {
                code = BoundCode::OutOfScroll;
            } else if (bottom >= a.m_nMax) {
                code = BoundCode::BelowScroll;
            }
            break;
        default: break;
    }
    o.m_dBottom = o.m_dY + o.m_nHeight - 1;
    o.UpdateHitRectY();
    o.m_nRowTop = GridBlockOf(o.m_dY, a.m_nGridCells);
    o.m_nRowBottom = GridBlockOf(o.m_dBottom, a.m_nGridCells);
    return code;
}

// Speed limited to the stage's maximum per sub-step, then moved and
// clamped; the clamp's code is returned.
template <class Object>
inline int MoveObjectStepX(Object& o, int mode) {
    const double limit = std::max(LoadedStage.m_dMaxSpeedStep, 0.0);
    o.m_dSpeedX = std::clamp(o.m_dSpeedX, -limit, limit);
    o.m_dX += o.m_dSpeedX;
    return ClampObjectX(o, mode);
}

template <class Object>
inline int MoveObjectStepY(Object& o, int mode) {
    const double limit = std::max(LoadedStage.m_dMaxSpeedStep, 0.0);
    o.m_dSpeedY = std::clamp(o.m_dSpeedY, -limit, limit);
    o.m_dY += o.m_dSpeedY;
    return ClampObjectY(o, mode);
}
