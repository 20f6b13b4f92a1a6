/*
 * Builds SurfaceTable from the constant rows when this file's statics are initialised, and loads
 * or creates the surfaces of chosen entries. Each row gives the file, or "E" for a blank surface
 * of the row's own size. It also gives the key flag, the memory choices, the entry whose texture
 * it shares, whether it may fail, and the mirror cell width. The entry keeps only a share flag.
 * DDLinkSurfaceTable, in the Direct3D path, is what points each sharing record of SurfaceArray at
 * its source.
 */
#include "draw/surface_table.h"

#include <cstring>

#include "draw/device.h"
#include "draw/surfaces.h"
#include "foundation/paths.h"
#include "foundation/report.h"

namespace {

// width and height are read only for "E" rows; a file row takes its size from the picture. A
// nonzero optional lets the load go on when this entry fails.
struct TableRow {
    const char* file;
    int key;
    int ddMemory;
    int memoryType;
    int shares;  // -1: its own texture
    int optional;
    int mirrorWidth;
    int width;
    int height;
};

// Entries 22 to 39, 3, 41 and 44 are the system-memory copies the DirectDraw
// path reads with the processor; in the device path they share a texture.
constexpr TableRow kRows[kSurfaceCount] = {
    {"bmp\\plt\\Palette.bmp", 0, 1, 0, -1, 0, 0, 0, 0},
    {"bmp\\Debug.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Block.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Block.bmp", 1, 1, 0, 2, 0, 0, 0, 0},
    {"bmp\\Character1.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Character1.bmp", 1, 0, 0, 4, 0, 32, 0, 0},
    {"bmp\\Character2.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Character2.bmp", 1, 0, 0, 6, 1, 32, 0, 0},
    {"bmp\\Character3.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Character3.bmp", 1, 0, 0, 8, 1, 32, 0, 0},
    {"bmp\\Character4.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Character4.bmp", 1, 0, 0, 10, 1, 32, 0, 0},
    {"bmp\\Character5.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Character5.bmp", 1, 0, 0, 12, 1, 32, 0, 0},
    {"bmp\\Character6.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Character6.bmp", 1, 0, 0, 14, 1, 32, 0, 0},
    {"bmp\\Character7.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Character7.bmp", 1, 0, 0, 16, 1, 32, 0, 0},
    {"bmp\\Character8.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Character8.bmp", 1, 0, 0, 18, 1, 32, 0, 0},
    {"bmp\\Shot.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Shot.bmp", 1, 0, 0, 20, 0, 16, 0, 0},
    {"bmp\\Character1.bmp", 1, 1, 0, 4, 0, 0, 0, 0},
    {"bmp\\Character1.bmp", 1, 1, 0, 4, 0, 32, 0, 0},
    {"bmp\\Character2.bmp", 1, 1, 0, 6, 1, 0, 0, 0},
    {"bmp\\Character2.bmp", 1, 1, 0, 6, 1, 32, 0, 0},
    {"bmp\\Character3.bmp", 1, 1, 0, 8, 1, 0, 0, 0},
    {"bmp\\Character3.bmp", 1, 1, 0, 8, 1, 32, 0, 0},
    {"bmp\\Character4.bmp", 1, 1, 0, 10, 1, 0, 0, 0},
    {"bmp\\Character4.bmp", 1, 1, 0, 10, 1, 32, 0, 0},
    {"bmp\\Character5.bmp", 1, 1, 0, 12, 1, 0, 0, 0},
    {"bmp\\Character5.bmp", 1, 1, 0, 12, 1, 32, 0, 0},
    {"bmp\\Character6.bmp", 1, 1, 0, 14, 1, 0, 0, 0},
    {"bmp\\Character6.bmp", 1, 1, 0, 14, 1, 32, 0, 0},
    {"bmp\\Character7.bmp", 1, 1, 0, 16, 1, 0, 0, 0},
    {"bmp\\Character7.bmp", 1, 1, 0, 16, 1, 32, 0, 0},
    {"bmp\\Character8.bmp", 1, 1, 0, 18, 1, 0, 0, 0},
    {"bmp\\Character8.bmp", 1, 1, 0, 18, 1, 32, 0, 0},
    {"bmp\\Shot.bmp", 1, 1, 0, 20, 0, 0, 0, 0},
    {"bmp\\Shot.bmp", 1, 1, 0, 20, 0, 16, 0, 0},
    {"bmp\\Item.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Item.bmp", 1, 1, 0, 40, 0, 0, 0, 0},
    {"bmp\\Item_Mini.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Mark.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Mark.bmp", 1, 1, 0, 43, 0, 0, 0, 0},
    {"bmp\\Loading.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Window.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\StatusWindow.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Title.bmp", 0, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\GameMode.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"bmp\\Accessory.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Symbol.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\Word.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\WorldMapChip.bmp", 1, 0, 0, -1, 0, 0, 0, 0},
    {"bmp\\WorldEvent.bmp", 1, 1, 0, -1, 0, 0, 0, 0},
    {"bmp\\WorldBack.bmp", 0, 1, 0, -1, 1, 0, 0, 0},
    {"背景その1.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"背景その2.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"背景その3.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"背景その4.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"背景その5.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"背景その6.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"背景その7.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"背景その8.bmp", 1, 0, 0, -1, 1, 0, 0, 0},
    {"E", 1, 1, 0, -1, 0, 0, 256, 960},
    {"E", 1, 1, 0, -1, 0, 0, 256, 960},
    {"E", 1, 1, 0, -1, 0, 0, 640, 480},
    {"E", 0, 1, 0, -1, 0, 0, 640, 480},
    {"E", 1, 0, 0, -1, 0, 0, 640, 480},
    {"E", 1, 1, 0, 68, 0, 0, 640, 480},
    {"E", 1, 0, 2, -1, 0, 0, 1024, 1024},
    {"E", 1, 1, 1, -1, 0, 0, 1024, 1024},
};

// The share index collapses to a flag here, which is why SurfaceShareSource reads kRows. Table
// entries never convert and never have a mirror height. Copying one byte short into the zeroed
// entry keeps the name terminated.
SURFACETABLEENTRY MakeEntry(const TableRow& r) {
    SURFACETABLEENTRY e{};
    std::strncpy(e.fileName, r.file, sizeof e.fileName - 1);
    e.nColorKey = r.key;
    e.nDDMemory = r.ddMemory;
    e.nMemoryType = r.memoryType;
    e.nShare = r.shares >= 0 ? 1 : 0;
    e.nConvert = 0;
    e.nOptional = r.optional;
    e.nMirrorWidth = r.mirrorWidth;
    e.nMirrorHeight = 0;
    e.nWidth = r.width;
    e.nHeight = r.height;
    return e;
}

// Its constructor runs at static initialisation. It comes after SurfaceTable's definition in this
// file, so it fills the table once that is in place.
struct TableBuilder {
    TableBuilder() {
        for (int i = 0; i < kSurfaceCount; ++i) SurfaceTable[i] = MakeEntry(kRows[i]);
    }
};

}  // namespace

SURFACETABLEENTRY SurfaceTable[kSurfaceCount];
DDSURFACEDATA SurfaceArray[kSurfaceCount];
namespace {
const TableBuilder g_buildTable;
}

// An index outside the table answers -1, the same as an entry with its own texture.
int SurfaceShareSource(int k) { return (k >= 0 && k < kSurfaceCount) ? kRows[k].shares : -1; }

// In the DirectDraw path every record keeps its own pixels and no link is made. E.g. entry 3 gets
// lpShareSD = &SurfaceArray[2].
void DDLinkSurfaceTable() {
    if (!lpDTCon) return;
    for (int k = 0; k < kSurfaceCount; ++k) {
        const int from = kRows[k].shares;
        if (from >= 0) SurfaceArray[k].lpShareSD = &SurfaceArray[from];
    }
}

// Each listed index loads into the caller's array at the same position as in the table.
// Out-of-range indices are skipped, and a repeated index loads again. Releasing first means a
// reload never keeps the old parts.
bool DDLoadSurfaceTable(DDSURFACEDATA* surfaces, const int* indices, int count) {
    for (int i = 0; i < count; ++i) {
        const int k = indices[i];
        if (k < 0 || k >= kSurfaceCount) continue;
        const SURFACETABLEENTRY& e = SurfaceTable[k];
        DDSURFACEDATA* sd = &surfaces[k];
        DDReleaseSurface(sd);
        // A failed blank surface ends the program unless the entry is optional.
        if (std::strcmp(e.fileName, "E") == 0) {
            if (!DDCreateSurface(sd, e.nWidth, e.nHeight, e.nColorKey, e.nDDMemory, e.nMemoryType, e.nShare, 0) &&
                !e.nOptional) {
                OutOfMemoryExit();
                return false;
            }
            continue;
        }
        const int code =
            DDCreateSurfaceFromFile(sd, e.fileName, e.nColorKey, DDSetting.nBpp, e.nDDMemory, e.nMemoryType, e.nShare,
                                    e.nConvert, e.nMirrorWidth, e.nMirrorHeight, 0);
        // Only codes 4, 8 and 9 count as failure. An optional entry that fails is left as it is
        // and loading goes on; any other failure stops the loop with the later entries unloaded.
        if (!DDSurfaceErrorMessage(code) && !e.nOptional) {
            ErrorBoxF("%s の読み込みに失敗！", ShownPath(e.fileName).c_str());
            return false;
        }
    }
    return true;
}
