#pragma once
// One running copy at a time.
#include "platform/process/process.h"

// The name of the single-instance lock.
extern const char* const kInstanceName;

// How the start of this copy settles with a copy already running.
enum class InstanceOutcome {
    kGoOn,      // no other copy, or it was ended at the user's yes
    kDeclined,  // the user said no: the running copy stays, this one ends
    kUnasked,   // no box could ask: the running copy stays, this one ends
    kNotEnded,  // the user said yes but the running copy could not be ended
};

// Takes the lock. When another copy holds it, asks whether to restart (the
// default answer, taken when nobody can answer, is no): No ends this copy;
// Yes stops the other copy (waiting at most 500 ms), sets endedCopy to its
// pid (else 0) and goes on; a copy that cannot be stopped is reported and
// ends this one. It writes no run report: the report this start would
// write may still be the running copy's. A headless run neither takes the
// lock nor ends anyone: it plays beside whatever copy the user runs.
InstanceOutcome SettleSingleInstance(platform::InstanceLock& lock, bool headless, int& endedCopy);

// From now on, a copy ended by another start notes that in the run report.
void NoteEndByAnotherCopy();
