/*
 * Keeps surface records and their table entries in step inside the program's own containers. A
 * push appends or inserts an empty record and a matching entry, then creates the record where it
 * stands. An erase releases a record and removes the entry at the same position. The release
 * helpers free the parts of every record but leave the records in the container. Records and
 * entries pair only by position, so changing one side alone shifts every later pairing.
 */
#include "draw/surfaces.h"

#include <algorithm>
#include <iterator>

#include "draw/surface_table.h"

void DDReleaseSurfaceVector(cVector<DDSURFACEDATA>& surfaces) {
    for (int i = 0; i < surfaces.Count(); ++i) DDReleaseSurface(&surfaces[i]);
}

void DDReleaseSurfaceList(cList<DDSURFACEDATA>& surfaces) {
    for (DDSURFACEDATA& sd : surfaces) DDReleaseSurface(&sd);
}

namespace {
// Only the creation arguments are set; value-initialisation leaves the file name empty and every
// other field zero.
SURFACETABLEENTRY PushedEntry(int colorKey, int ddMemory, int memoryType, int share) {
    SURFACETABLEENTRY e{};
    e.nColorKey = colorKey;
    e.nDDMemory = ddMemory;
    e.nMemoryType = memoryType;
    e.nShare = share;
    return e;
}
}  // namespace

namespace {
// Appends an empty record and its entry, then creates the record.
template <class Surfaces, class Entries>
bool PushSurface(Surfaces& surfaces, Entries& entries, int width, int height, int colorKey, int ddMemory,
                 int memoryType, int share) {
    // Record and entry go in before creation, so a false return still leaves an uncreated record
    // and its entry in the containers.
    surfaces.emplace_back();
    entries.push_back(PushedEntry(colorKey, ddMemory, memoryType, share));
    return DDCreateSurface(&surfaces.back(), width, height, colorKey, ddMemory, memoryType, share, 0);
}
}  // namespace

bool DDPushSurface(cVector<DDSURFACEDATA>& surfaces, cVector<SURFACETABLEENTRY>& entries, int width, int height,
                   int colorKey, int ddMemory, int memoryType, int share) {
    return PushSurface(surfaces, entries, width, height, colorKey, ddMemory, memoryType, share);
}

bool DDPushSurfaceList(cList<DDSURFACEDATA>& surfaces, cList<SURFACETABLEENTRY>& entries, int width, int height,
                       int colorKey, int ddMemory, int memoryType, int share) {
    return PushSurface(surfaces, entries, width, height, colorKey, ddMemory, memoryType, share);
}

bool DDPushSurfaceListAt(cList<DDSURFACEDATA>& surfaces, cList<SURFACETABLEENTRY>& entries, int index, int width,
                         int height, int colorKey, int ddMemory, int memoryType, int share) {
    // A negative index inserts at the front; an index at or past the count appends, e.g. index 5
    // in a list of 3.
    if (index < 0) index = 0;
    if (index >= surfaces.Count()) {
        return DDPushSurfaceList(surfaces, entries, width, height, colorKey, ddMemory, memoryType, share);
    }
    surfaces.emplace(std::next(surfaces.begin(), index));
    // The entry list may be shorter than the record list; its position is cut to its own count, so
    // index 4 with 2 entries appends the entry.
    entries.insert(std::next(entries.begin(), std::min(index, entries.Count())),
                   PushedEntry(colorKey, ddMemory, memoryType, share));
    return DDCreateSurface(&surfaces[index], width, height, colorKey, ddMemory, memoryType, share, 0);
}

// Finds the record by address, releases its parts before removing it, and removes the entry at the
// same position when there is one; 1 when found, 0 otherwise.
int DDEraseSurfaceList(cList<DDSURFACEDATA>& surfaces, cList<SURFACETABLEENTRY>& entries, DDSURFACEDATA* sd) {
    int pos = 0;
    for (auto it = surfaces.begin(); it != surfaces.end(); ++it, ++pos) {
        if (&*it != sd) continue;
        DDReleaseSurface(sd);
        surfaces.erase(it);
        if (pos < entries.Count()) entries.erase(std::next(entries.begin(), pos));
        return 1;
    }
    return 0;
}
