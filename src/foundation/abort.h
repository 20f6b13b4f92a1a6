#pragma once
#include <atomic>
#include <string>

// Process-wide flag of the fatal-error close: 0 at start, set to 1 by every
// fatal path and never cleared. While it is 1 scenes stop updating, no data
// file is written and the window closes without asking.
extern std::atomic<int> AbortFlag;

// The fatal-error close: AbortFlag := 1, then WM_CLOSE posted to the main
// window (kept until the window exists when raised earlier). `what` says in
// a few English words (UTF-8) what failed; the first close's is kept, as the
// later ones mostly follow from it.
void FatalClose(const std::string& what);

// What the first fatal close named; empty while there was none.
std::string FatalCloseReason();

// The words a fatal close or a failed start uses for a file (internal path)
// that failed: "the stage file data/stg4/a.stg4 could not be loaded".
std::string FileFailure(const std::string& kind, const std::string& path,
                        const std::string& failure = "could not be loaded");
