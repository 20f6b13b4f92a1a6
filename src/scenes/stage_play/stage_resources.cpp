/*
 * Loads three picture sets taken from database tables (the dedicated character pictures, the sword
 * types and the effects), builds two shot-cell pictures from two shot pictures, and works out the
 * file name of the next part of a multi-part stage. Each public loader hands LoadPictureSet its
 * global surface vector, its record vector, a table of SurfaceSpec rows and a lambda that turns an
 * entry index into its files. LoadPictureSet empties the old set, sizes both vectors to entries
 * times rows, creates every surface and then links each sharing surface to its source within the
 * same entry. ReleaseStageBitmaps empties all three sets. BuildShotCells reads pictures 20 and 21,
 * so those must already hold their images.
 */
#include "scenes/stage_play/stage_resources.h"

#include <array>
#include <cstring>
#include <functional>
#include <span>

#include "draw/blit.h"
#include "draw/device.h"
#include "draw/palette.h"
#include "draw/surfaces.h"
#include "foundation/paths.h"
#include "foundation/report.h"
#include "foundation/strings.h"
#include "gamedata/database/database.h"
#include "gamedata/global_data.h"
#include "gamedata/project/player_files.h"
#include "stage/drawing/stage_surfaces.h"
#include "stage/objects/stage_object.h"

namespace {

// How one surface of an entry is made: from the entry's first or second
// file, for the primary memory kinds or as the processor's copy, sharing
// the texture of another surface of the same entry (-1 none), mirrored in
// the entry's cells or not.
struct SurfaceSpec {
    // Index into EntryFiles::files: 0 or 1.
    int file;
    int ddMemory;
    int memoryType;
    // Index of the surface within the same entry whose texture this one shares, or -1 for none;
    // only lower indices appear in the tables.
    int shares;
    bool mirrored;
};

// Four surfaces per dedicated picture, all from one file: the plain one, its mirror, and processor
// copies of both, with surfaces 1 to 3 all sharing surface 0.
constexpr std::array<SurfaceSpec, kStageBmpSurfacesPerEntry> kStageBmpSpecs{
    {{0, 0, 1, -1, false}, {0, 0, 1, 0, true}, {0, 1, 0, 0, false}, {0, 1, 0, 0, true}}};
// Swords load a left file and a right file, and each file's processor copy shares that file's own
// surface (0 or 1).
constexpr std::array<SurfaceSpec, kSwordSurfacesPerEntry> kSwordSpecs{
    {{0, 0, 1, -1, false}, {1, 0, 1, -1, false}, {0, 1, 0, 0, false}, {1, 1, 0, 1, false}}};
// Effects get one surface and its processor copy, which shares surface 0.
constexpr std::array<SurfaceSpec, kEffectSurfacesPerEntry> kEffectSpecs{{{0, 0, 1, -1, false}, {0, 1, 0, 0, false}}};

// What a picture set takes from one database entry.
struct EntryFiles {
    std::array<const std::string*, 2> files;
    // Width in pixels used for mirroring by the specs marked mirrored; swords and effects pass 0.
    int mirrorWidth;
};

struct PictureSet {
    cVector<DDSURFACEDATA>& surfaces;
    cVector<SURFACETABLEENTRY>& entries;
    std::span<const SurfaceSpec> specs;
    const char* failure;
};

// Builds the creation record for one surface. The record is value-initialised, so any field not
// set here, such as nConvert and nMirrorHeight, stays 0.
SURFACETABLEENTRY CreationRecord(const SurfaceSpec& how, const EntryFiles& entry) {
    SURFACETABLEENTRY e{};
    // Copies at most size minus one bytes into a zeroed buffer, so the name stays terminated and a
    // longer path is cut short.
    std::strncpy(e.fileName, entry.files[static_cast<std::size_t>(how.file)]->c_str(), sizeof e.fileName - 1);
    e.nColorKey = 1;
    e.nDDMemory = how.ddMemory;
    e.nMemoryType = how.memoryType;
    // Only the device path shares textures.
    e.nShare = how.shares >= 0 && lpDTCon ? 1 : 0;
    e.nMirrorWidth = how.mirrored ? entry.mirrorWidth : 0;
    return e;
}

// Each entry n owns the slots n*perEntry to n*perEntry+perEntry-1 in both vectors. For example, a
// stage-picture table of 5 rows gives entryCount 4 and 16 slots, and entry 2 fills slots 8 to 11.
void LoadPictureSet(const PictureSet& set, int entryCount, const std::function<EntryFiles(int)>& entryAt) {
    DDReleaseSurfaceVector(set.surfaces);
    set.surfaces.clear();
    set.entries.clear();
    const int perEntry = static_cast<int>(set.specs.size());
    // A negative count, which happens when a table with a skipped first row is empty, is clamped
    // to zero slots, and the loop below does not run.
    const int count = std::max(entryCount, 0) * perEntry;
    // Sized once: the shared-surface links point into the vector.
    set.surfaces.resize(static_cast<std::size_t>(count));
    set.entries.resize(static_cast<std::size_t>(count));
    for (int n = 0; n < entryCount; ++n) {
        const EntryFiles entry = entryAt(n);
        const int base = n * perEntry;
        for (int s = 0; s < perEntry; ++s) set.entries[base + s] = CreationRecord(set.specs[s], entry);
        // Surfaces are created from the last spec down to the first. Share links are set only
        // after all of the entry's surfaces exist.
        for (int s = perEntry - 1; s >= 0; --s) {
            const SURFACETABLEENTRY& e = set.entries[base + s];
            const int code =
                DDCreateSurfaceFromFile(&set.surfaces[base + s], e.fileName, e.nColorKey, DDSetting.nBpp, e.nDDMemory,
                                        e.nMemoryType, e.nShare, e.nConvert, e.nMirrorWidth, e.nMirrorHeight, 0);
            // A failed load only writes the format string with the file name to the log. The slot
            // stays as it was, and loading goes on with the next surface.
            if (!DDSurfaceErrorMessage(code)) WriteLogF(set.failure, e.fileName);
        }
        for (int s = 0; s < perEntry; ++s) {
            const int from = set.specs[s].shares;
            if (from >= 0) set.surfaces[base + s].lpShareSD = &set.surfaces[base + from];
        }
    }
}

// Entry 0 of the dedicated pictures and of the effects is "none".
constexpr int kFirstStageBmp = 1;
constexpr int kFirstEffect = 1;
constexpr int kCellPixels = 32;

}  // namespace

void LoadStageBitmaps() {
    const cVector<cBmpCharaExc>& table = Database.BmpCharaExc;
    LoadPictureSet({StageBmpSurfaces, StageBmpEntries, kStageBmpSpecs, "専用bmp %s 読み込み失敗！"},
                   table.Count() - kFirstStageBmp, [&](int n) {
                       const cBmpCharaExc& e = table[n + kFirstStageBmp];
                       // With m_nSizeFlag set, the mirror width is m_nCellSize cells of 32 pixels;
                       // for example, a cell size of 2 gives 64. Otherwise the width is one
                       // 32-pixel cell.
                       const int cell = e.m_nSizeFlag ? e.m_nCellSize * kCellPixels : kCellPixels;
                       // Both file slots point to the same file, since every spec row of this set
                       // uses file 0.
                       return EntryFiles{{&e.m_strFile, &e.m_strFile}, cell};
                   });
}

void LoadSwordBitmaps() {
    const cVector<cSwordType>& table = Database.SwordType;
    // Swords have no "none" row, so every table row becomes an entry, and n indexes the table
    // directly.
    LoadPictureSet({SwordSurfaces, SwordEntries, kSwordSpecs, "ソード %s 読み込み失敗！"}, table.Count(), [&](int n) {
        return EntryFiles{{&table[n].m_strLeftFile, &table[n].m_strRightFile}, 0};
    });
}

void LoadEffectBitmaps() {
    const cVector<cEffect>& table = Database.Effect;
    LoadPictureSet({EffectSurfaces, EffectEntries, kEffectSpecs, "エフェクト %s 読み込み失敗！"},
                   table.Count() - kFirstEffect, [&](int n) {
                       const cEffect& e = table[n + kFirstEffect];
                       return EntryFiles{{&e.m_strFile, &e.m_strFile}, 0};
                   });
}

// Only the surface vectors go through DDReleaseSurfaceVector; the record vectors hold no surfaces
// and are only cleared.
void ReleaseStageBitmaps() {
    for (cVector<DDSURFACEDATA>* surfaces : {&StageBmpSurfaces, &SwordSurfaces, &EffectSurfaces}) {
        DDReleaseSurfaceVector(*surfaces);
        surfaces->clear();
    }
    StageBmpEntries.clear();
    SwordEntries.clear();
    EffectEntries.clear();
}

namespace {

constexpr int kShotPicture = 20;
constexpr int kShotCellPicture = 64;
constexpr int kShotCellRows = 30;
constexpr int kShotCellColumns = 4;

}  // namespace

// Pair 0 builds picture 64 from picture 20, and pair 1 builds picture 65 from picture 21.
void BuildShotCells() {
    for (int pair = 0; pair < 2; ++pair) {
        DDSURFACEDATA* cells = &SurfaceArray[kShotCellPicture + pair];
        DDSURFACEDATA* shots = &SurfaceArray[kShotPicture + pair];
        // Clearing to colour 0 first leaves the slot area around each blitted cell empty.
        DDFillRectColor(cells, 0, 0, cells->nWidth, cells->nHeight, 0);
        for (int r = 0; r < kShotCellRows; ++r) {
            for (int d = 0; d < kShotCellColumns; ++d) {
                // The source pair sits at column 2d cells and row r cells; its slot in the target
                // is 4 cells wide and 2 cells high. Each cell lands half a cell in from the top
                // and left of its own 2-by-2 cell half. For d=1 and r=2, with a cell size of c,
                // the sources (2c,2c) and (3c,2c) go to (4.5c,4.5c) and (6.5c,4.5c).
                const int sx = 2 * kShotCell * d, sy = kShotCell * r;
                const int x = 4 * kShotCell * d + kShotCell / 2, y = 2 * kShotCell * r + kShotCell / 2;
                DDBlt(cells, x, y, kShotCell, kShotCell, shots, sx, sy, 1);
                DDBlt(cells, x + 2 * kShotCell, y, kShotCell, kShotCell, shots, sx + kShotCell, sy, 1);
            }
        }
    }
}

// The shot pictures come back from their file by themselves; the cells made
// from them are the pictures that come back empty.
void RebuildLostShotCells() {
    DDSURFACEDATA& left = SurfaceArray[kShotCellPicture];
    DDSURFACEDATA& right = SurfaceArray[kShotCellPicture + 1];
    // If either picture is lost, both are rebuilt, since BuildShotCells always redraws the pair.
    if (!left.bLost && !right.bLost) return;
    BuildShotCells();
    // The flags are cleared only after the rebuild, so a lost state is never cleared without fresh
    // content.
    left.bLost = right.bLost = 0;
}

// For example, with m_strStage "forest.", no next stage and number 3, out becomes "forest-3."
// followed by the stage extension, and FindLatestNumbered then looks for the newest numbered file
// of that name.
int StageFileName(std::string& out, int number, int quiet) {
    out.clear();
    const cStorySave& progress = StoryData;
    // A stage that is not multi-part, or a next part of 0, yields 0 with out empty, whatever quiet
    // says.
    if (!progress.m_bMultiPart || progress.m_nNextPart == 0) return 0;
    // Both names end with the point that the stage-clear command appends.
    const bool byPath = !progress.m_strNextStage.empty();
    std::string stem = byPath ? progress.m_strNextStage : progress.m_strStage;
    if (!stem.empty()) stem.pop_back();
    const char* extension = ExtTable[kExtStage];
    if (byPath) {
        FormatString(out, "%s.%s", stem.c_str(), extension);
    } else {
        FormatString(out, "%s-%d.%s", stem.c_str(), number, extension);
    }
    // FindLatestNumbered writes its result into the same string it reads its pattern from.
    if (FindLatestNumbered(out, out, extension)) return 1;
    // With quiet set, a failed search still leaves the name that was tried in out.
    if (!quiet) out.clear();
    return 0;
}
