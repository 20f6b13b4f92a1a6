#pragma once
// Which objects take part in a sub-step: the existence conditions of the
// characters and items, whether each is on screen, and which stage
// characters are awake.
class cChara;
class cItem;
class cStageState;

// Existence conditions: a character's are measured against itself, an
// item's against the hero. A list checked once stays met once it held.
bool CheckCharaConditions(cChara& chara);
bool CheckItemConditions(cItem& item);

// At the start of every sub-step and after a stage reset. At the first
// sub-step of a frame (frameStart) the same walk also starts the frame of
// each stage character (StartCharaFrame): the existence tests read nothing
// that start writes, nor the other way round, so one walk serves both.
// True when a living block character is awake: without one, the sub-step's
// pass over the block characters has nothing to do.
bool UpdatePresence(cStageState& stage, bool frameStart = false);

// What the walk found of the block characters. Until the next walk no
// character becomes a live block character (present, not dead) that was
// not one at the walk: presence is set only here, a new character is not
// present until then, nothing revives the dead, and nothing makes an
// ordinary character a block character. So with none live, every search
// for one until then would walk every character for nothing.
struct PresenceSummary {
    bool blockCharaAwake = false;  // awake and living
    bool blockCharaLive = false;   // present and living, awake or not
};
PresenceSummary UpdatePresenceSummary(cStageState& stage, bool frameStart);
