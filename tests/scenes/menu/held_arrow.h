#pragma once
// An arrow held on a menu as a person holds it: down on one frame, kept
// down for some frames after that one, then let go. Every menu reads the
// arrows through the auto-repeat (a row at once, then after 18 frames a
// row every 6), so a tap moves one row whatever its length and a long hold
// a row more every 6 frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "scenes/menu/cursor_stack.h"
#include "shell/input/key_state.h"
#include "shell/loop/scene.h"

struct HeldArrow {
    int framesAfterPress;  // frames the arrow stays down after its first
    int rows;              // rows the cursor moves
};
inline constexpr HeldArrow kHeldArrows[] = {{1, 1}, {2, 1}, {6, 1}, {17, 1}, {18, 2}, {24, 3}, {30, 4}};

// One frame of a menu, with the direction word the poll of that frame left.
using MenuFrame = std::function<void(std::uint16_t direction)>;

// A menu scene's frame: the poll's words, then the scene's own run, which
// applies the auto-repeat.
inline MenuFrame SceneFrame(cScene& scene) {
    return [&scene](std::uint16_t direction) {
        KeyStates[0].m_wDirection = direction;
        KeyStates[0].m_wButtons = 0;
        scene.Run();
    };
}

// The frames on which the top cursor moved (its row or its column) while
// `arrow` was held for its first frame and `framesAfterPress` more, and in
// the frame it was let go; a frame without the arrow comes first.
inline int CursorMovesOfHold(const MenuFrame& frame, std::uint16_t arrow, int framesAfterPress) {
    frame(0);
    int moves = 0;
    for (int i = 0; i <= framesAfterPress + 1; ++i) {
        const CursorState before = CursorStack.Top();
        frame(i <= framesAfterPress ? arrow : 0);
        const CursorState& after = CursorStack.Top();
        if (after.row != before.row || after.column != before.column) ++moves;
    }
    return moves;
}

// Every hold of the table on the menu that `open` puts in front of the
// cursor (a fresh one each time, so a list never runs out of rows).
inline void ExpectRowsOfHeldArrows(const std::function<MenuFrame()>& open, std::uint16_t arrow = KeyBit::Down) {
    for (const HeldArrow& held : kHeldArrows) {
        SCOPED_TRACE(testing::Message() << "held " << held.framesAfterPress << " frames after the press");
        EXPECT_EQ(CursorMovesOfHold(open(), arrow, held.framesAfterPress), held.rows);
    }
}
