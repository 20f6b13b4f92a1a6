/*
 * Owns three of the four worker thread objects and drives all four as a group: suspend and resume
 * in one order, exit in another, and an end in two rounds that waits after each round for threads
 * stopped by force to unwind.
 */
#include "shell/worker_threads.h"

#include <array>

#include "platform/threads/threads.h"

cThread thGame;
cThread thPause;
cThread thRanking;
// thLoader belongs to the stage loader (gamedata), which starts it.

namespace {
const std::array<cThread*, 4> kWorkers = {&thGame, &thPause, &thRanking, &thLoader};
const std::array<cThread*, 4> kStopOrder = {&thLoader, &thPause, &thRanking, &thGame};
}  // namespace

void SuspendWorkers() {
    for (cThread* t : kWorkers) t->Suspend();
}

void ResumeWorkers() {
    for (cThread* t : kWorkers) t->Resume();
}

void StopWorkers() {
    for (cThread* t : kStopOrder) t->Exit();
}

bool EndWorkers(DWORD graceMs) {
    StopWorkers();
    if (!platform::WaitForStoppedThreads(graceMs)) return false;
    StopWorkers();
    return platform::WaitForStoppedThreads(graceMs);
}
