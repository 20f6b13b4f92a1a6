#pragma once
// Loop commands are expanded when a character's flow instances are built:
// the block that follows a loop is written out as often as the loop repeats
// it, so the flow steps through plain commands only.
#include "foundation/checked_containers.h"
#include "gamedata/flows/flow_cmd.h"

// The most commands a flow may hold after expansion. Loops that would grow
// it beyond repeat their block as often as fits (a debug-log line says so).
constexpr int kMaxExpandedCommands = 10000;

// Every loop command is replaced by its repeated block, the first loop of
// the list at a time, so a loop inside a repeated block is copied with it
// and repeats in each copy. A loop whose block holds a copy of itself
// would copy itself for ever (an inner loop that reaches past the end of
// the outer block finds its own next copy there): from it on, the loops
// are expanded innermost first, and a debug-log line says so.
void ExpandLoopCommands(cVector<cFlowCmd>& commands);
