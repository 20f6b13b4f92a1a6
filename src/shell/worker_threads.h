#pragma once
// The four worker threads of the game and their suspension around every
// modal dialog of the window thread.
#include "foundation/thread.h"
#include "platform/win_types.h"

extern cThread thGame;     // the frame loop
extern cThread thPause;    // stage play's nested frame loop
extern cThread thRanking;  // the ranking display after a result
extern cThread thLoader;   // the stage loader (defined with it in gamedata)

// Suspend / resume thGame, thPause, thRanking and thLoader in this order;
// objects without a thread are skipped. Window thread only.
void SuspendWorkers();
void ResumeWorkers();

// Stops thLoader, thPause, thRanking and then thGame, the order of the
// close: the game thread may be waiting for one of the others.
void StopWorkers();

// Before shut-down frees what the workers use: stops them all, waiting at
// most graceMs each time for those stopped by force to unwind, and stops
// again what one of them started before it did. false when a worker stopped
// by force still runs: then nothing it may use can be freed.
bool EndWorkers(DWORD graceMs);
