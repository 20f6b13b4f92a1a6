#pragma once
// What every stage character does at the start of a frame of play: a living
// one's flows may each start once again, and none is pinned to the screen.
class cStageChara;
void StartCharaFrame(cStageChara& chara);

// What every stage character does at the start of a sub-step of play: its
// invincibility counts down, its contacts are cleared, its position is
// saved and its screen rectangle follows where it is now.
struct ViewEdges;

void StartCharaSubStep(cStageChara& chara);
// The same with the view's edges worked out once for the whole walk, right
// after the sub-step's presence walk: that walk brought the rectangle of an
// awake character up to date at this view, and nothing since has moved it,
// so only the others' rectangles are worked out.
void StartCharaSubStep(cStageChara& chara, const ViewEdges& view);
