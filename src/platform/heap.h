#pragma once
// How the C library's heap treats what the program frees.

namespace platform {

// Contract: from now on, freed memory stays with the process for its next
// allocations instead of going back to the system, and blocks of up to 32 MB
// come from that memory. A stage loaded again, or the next one, then writes
// into pages the process already has rather than into fresh pages the
// system must zero first, which made a large stage's load cost more per
// byte than a small one's. The resident size stays at its peak.
void KeepFreedHeap();

}  // namespace platform
