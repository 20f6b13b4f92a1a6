#pragma once
// Runs the stage loader: LoadStageProc on the loader thread while the calling
// thread keeps its window messages moving. false when the game's end stopped
// the load (StageLoadStopped): a quit taken by the wait (the loader is
// stopped and the quit is posted again, so the caller's own loop still
// ends), or the loader asked to end by the close, or stopped by force, or
// the end under way (foundation/game_end.h) seen by the loader, or already
// under way when the load was asked for: then no loader starts. A load that
// starts says so in the run report.
#include "foundation/thread.h"
#include "gamedata/base/loader_gate.h"

// The stage-loader thread; the main window's close stops it first.
extern cThread thLoader;

bool RunStageLoader();

// A new load begins: the stop of the last one no longer counts (also for
// tests).
void ForgetStageLoadStop();

// Asked before a load is prepared: true, and the load counts as stopped for
// the end, once the game's end is under way; nothing of it may start then.
bool StageLoadRefusedForEnd();

// Runs on the loader thread at each of its stop checks, before the check
// itself (tests: an end met at a known point of a load). nullptr: none.
void SetStageLoaderGateHook(void (*hook)());
