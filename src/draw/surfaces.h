/*
 * Declarations only: every function here works on a DDSURFACEDATA record or on a cVector or cList
 * of them, and the Push, PushAt and Erase variants keep each surface container in step with a
 * parallel container of SURFACETABLEENTRY. Creation and loading take the same colour-key, memory,
 * share and restore switches. SurfaceList is a reference to one list of texture records, which
 * callers share.
 */
#pragma once
// Creating, loading, mirroring and releasing surfaces in either path.
#include <list>
#include <vector>

#include "draw/surface.h"
#include "foundation/checked_containers.h"

// Only named here, which is enough because every use below is a reference to a container of it.
struct SURFACETABLEENTRY;

// Every Direct3D texture this layer created (shared records hold none).
// Never destroyed: records of any lifetime may leave it during exit.
extern std::list<DDTEXTUREDATA*>& SurfaceList;

bool DDCreateSurface(DDSURFACEDATA* sd, int width, int height, int colorKey, int ddMemory, int memoryType, int share,
                     int restore);
int DDCreateSurfaceFromFile(DDSURFACEDATA* sd, const char* file, int colorKey, int depth, int ddMemory, int memoryType,
                            int share, int convert, int mirrorWidth, int mirrorHeight, int restore);
bool DDSurfaceErrorMessage(int code);
void DDReleaseSurface(DDSURFACEDATA* sd);
void DDReleaseSurfaceVector(cVector<DDSURFACEDATA>& surfaces);
void DDReleaseSurfaceList(cList<DDSURFACEDATA>& surfaces);
// Appends a new surface to the surfaces container together with an entry in the parallel entries
// container; the List form does the same on cList, and the At form inserts at a given index.
bool DDPushSurface(cVector<DDSURFACEDATA>& surfaces, cVector<SURFACETABLEENTRY>& entries, int width, int height,
                   int colorKey, int ddMemory, int memoryType, int share);
bool DDPushSurfaceList(cList<DDSURFACEDATA>& surfaces, cList<SURFACETABLEENTRY>& entries, int width, int height,
                       int colorKey, int ddMemory, int memoryType, int share);
bool DDPushSurfaceListAt(cList<DDSURFACEDATA>& surfaces, cList<SURFACETABLEENTRY>& entries, int index, int width,
                         int height, int colorKey, int ddMemory, int memoryType, int share);
int DDEraseSurfaceList(cList<DDSURFACEDATA>& surfaces, cList<SURFACETABLEENTRY>& entries, DDSURFACEDATA* sd);
int DDBitmapTooLarge(int* result, const char* file, int maxWidth, int maxHeight);
bool DDReloadBitmap(DDSURFACEDATA* sd, int depth);
bool CopyBitmap(DDSURFACEDATA* sd, const char* file, int depth, int convert, int mirrorWidth, int mirrorHeight);
bool CreateMirror(DDSURFACEDATA* dst, DDSURFACEDATA* src, int cellWidth, int cellHeight);
int DDConvertSurface(const void* unused, DDSURFACEDATA* sd);
