// Lost devices and their restore, in both paths.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "draw/device.h"
#include "draw/palette.h"
#include "draw/pixel_ops.h"
#include "draw/surface_sets.h"
#include "draw/surfaces.h"
#include "foundation/report.h"
#include "platform/dialogs/dialog_window.h"

namespace {

std::vector<DDSURFACEKEEPER>& SurfaceKeepers() {
    // The list is created on first use, so keepers can be added before any start. DDRelease does
    // not touch it.
    static std::vector<DDSURFACEKEEPER> keepers;
    return keepers;
}

void LoseKeptSurfaces() {
    // Keepers run in the order they were added.
    for (const DDSURFACEKEEPER& k : SurfaceKeepers()) k.lpLose();
}

void RestoreKeptSurfaces() {
    for (const DDSURFACEKEEPER& k : SurfaceKeepers()) k.lpRestore();
}

}  // namespace

void DDAddSurfaceKeeper(const DDSURFACEKEEPER& keeper) {
    std::vector<DDSURFACEKEEPER>& keepers = SurfaceKeepers();
    // A keeper counts as known only when both pointers match; one with the same lpLose but a
    // different lpRestore is added as a separate entry.
    const bool known = std::any_of(keepers.begin(), keepers.end(), [&keeper](const DDSURFACEKEEPER& k) {
        return k.lpLose == keeper.lpLose && k.lpRestore == keeper.lpRestore;
    });
    if (!known) keepers.push_back(keeper);
}

void DDSimulateDeviceLost(bool resettable) {
    if (lpDTCon) {
        // The device path marks the device lost and ends any scene, so DDBeginScene fails until
        // DDRestoreSurface clears bDeviceLost.
        lpDTCon->bDeviceLost = 1;
        lpDTCon->bResettable = resettable;
        lpDTCon->bInScene = 0;
        for (DDTEXTUREDATA* t : SurfaceList) {
            // Only textures outside system memory lose their content. Each one drops its pending
            // fill and is overwritten with a fixed pattern.
            if (t->nMemoryType != DTMEMORYTYPE_SYSTEM) {
                t->texture.bFillPending = false;
                ClearPixels(t->texture, 0, 0, t->texture.nWidth, t->texture.nHeight, 0xDEADBEEFu);
            }
        }
        return;
    }
    if (!lpDDCon) return;
    auto lose = [](DDSURFACEDATA& sd) {
        // Only records whose DirectDraw part is in video memory (nDDMemory 0) are lost;
        // system-memory records such as DDWorkSD keep their pixels.
        if (!sd.lpDD || sd.nDDMemory != 0) return;
        sd.lpDD->bSurfaceLost = 1;
        ClearPixels(sd.lpDD->surface, 0, 0, sd.lpDD->surface.nWidth, sd.lpDD->surface.nHeight, 0xDEADBEEFu);
    };
    lose(DDPrimarySD);
    lose(BackBuffer);
    for (int i = 0; i < DDSetting.nSurfaceCount && DDSetting.lpSurfaceArray; ++i) lose(DDSetting.lpSurfaceArray[i]);
    for (int set = 0; set < DDSET_COUNT; ++set) {
        DDWalkSurfaceSet(static_cast<DDSURFACESET>(set), [&lose](DDSURFACEDATA& sd) {
            lose(sd);
            return true;
        });
    }
    // Keepers lose their surfaces only after every list has been lost.
    LoseKeptSurfaces();
}

void DDSetDeviceResettable(bool resettable) {
    if (lpDTCon) lpDTCon->bResettable = resettable;
}

namespace {

// Rebuilds one texture of the list after a reset: pictures load again,
// empty surfaces come back cleared and tell their owner to redraw.
void RebuildTexture(DDSURFACEDATA* sd) {
    const DDTEXTUREDATA& t = *sd->lpDT;
    // An empty name and "E" both mean a surface that was created blank rather than loaded from a
    // picture.
    const bool fromFile = sd->fileName[0] && std::strcmp(sd->fileName, "E") != 0;
    bool ok;
    if (fromFile) {
        const std::string file = sd->fileName;
        ok = DDCreateSurfaceFromFile(sd, file.c_str(), t.bColorKey, DDSetting.nBpp, sd->nDDMemory, t.nMemoryType,
                                     sd->lpShareSD != nullptr, 0, sd->nMirrorWidth, sd->nMirrorHeight, 1) == 0;
    } else {
        ok = DDCreateSurface(sd, sd->nWidth, sd->nHeight, t.bColorKey, sd->nDDMemory, t.nMemoryType,
                             sd->lpShareSD != nullptr, 1);
        sd->bLost = 1;
    }
    // A failed rebuild is only logged, and the restore goes on with the next texture.
    if (!ok) WriteLog("Err");
}

}  // namespace

int DDRestoreSurface() {
    WriteLog("Restore In");
    if (!lpDTCon) {
        WriteLog("DDではDDRestoreSurfaceは未対応");
        return 1;
    }
    // A restore needs bResettable; without it the device stays lost and 0 is returned.
    if (!lpDTCon->bResettable) {
        WriteLog("復旧失敗…リセット可能な状態ではありません…");
        return 0;
    }
    lpDTCon->bDeviceLost = 0;
    lpDTCon->bResettable = 0;
    // The back buffer's pixels are allocated again in the device's back-buffer format at its
    // recorded size.
    BackBuffer.lpDT->texture.Allocate(lpDTCon->fmtBackBuffer, BackBuffer.nWidth, BackBuffer.nHeight);
    // Rebuilding a mirrored sheet adds and removes a temporary texture, so
    // walk a copy of the list.
    const std::vector<DDTEXTUREDATA*> textures(SurfaceList.begin(), SurfaceList.end());
    for (DDTEXTUREDATA* t : textures) {
        // Only textures with an owning record are rebuilt.
        if (t->lpOwner) RebuildTexture(t->lpOwner);
    }
    RestoreKeptSurfaces();
    // The lost display had sent the full-screen window to the task bar.
    if (DDSetting.nWindowMode == 0 && DDSetting.hWnd) ShowWindow(DDSetting.hWnd, SW_SHOWNORMAL);
    WriteLog("Restore Out");
    return 1;
}

bool DDRestore() {
    if (lpDTCon) {
        WriteLog("D3DではDDRestoreは未対応");
        return true;
    }
    // Unless the primary was lost, this returns true at once.
    if (!lpDDCon || !DDPrimarySD.lpDD || !DDPrimarySD.lpDD->bSurfaceLost) return true;
    DDPrimarySD.lpDD->bSurfaceLost = 0;
    if (BackBuffer.lpDD) BackBuffer.lpDD->bSurfaceLost = 0;
    for (int i = 0; i < DDSetting.nSurfaceCount && DDSetting.lpSurfaceArray; ++i) {
        DDSURFACEDATA& sd = DDSetting.lpSurfaceArray[i];
        if (!sd.lpDD || !sd.lpDD->bSurfaceLost) continue;
        sd.lpDD->bSurfaceLost = 0;
        // Every lost record has its flag cleared, but only video-memory records reload their
        // picture or are marked bLost for their owner to redraw.
        if (sd.nDDMemory != 0) continue;
        if (sd.fileName[0] && std::strcmp(sd.fileName, "E") != 0) DDReloadBitmap(&sd, DDSetting.nBpp);
        else sd.bLost = 1;
    }
    // At 8 bits, the displayed palette is copied back from PaletteWork.
    if (DDSetting.nBpp == 8) std::copy(PaletteWork, PaletteWork + 256, DDPaletteColors);
    RestoreKeptSurfaces();
    return true;
}
