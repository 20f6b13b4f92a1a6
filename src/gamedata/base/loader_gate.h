#pragma once
// The stage loader's gate, asked by every long pass of a load, whichever
// folder its records live in; the stage-file loader thread answers it.

// Asked by the stage reader between two placed objects: true once the
// game's end has stopped the load (the quit reached the caller waiting for
// it, or the close asked the loader thread itself to end), so the loader
// ends well before a forced stop and never goes on changing LoadedStage
// behind its caller. It is also the loader's gate for suspension around
// dialogs.
bool StageLoadStopRequested();

// The same gate alone, for long passes that must run to their end once
// started (the normalisation of every definition).
void StageLoaderGate();

// True when the last load on the loader thread was stopped by the game's
// end rather than refused: the file holds no fault, and its caller says
// nothing (no box, no fatal close), as the end is already under way. It
// stays so until the next load starts; a replay read meanwhile on another
// thread gives up the same way.
bool StageLoadStopped();
