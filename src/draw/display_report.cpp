/*
 * Writes the display section of the run report through LogLine and LogPrintf. DisplayReport logs
 * the window or fullscreen mode and the depth. When lpDDCon is set it adds video memory and
 * refresh rate, and when lpDTCon is set it hands over to Direct3DReport for the device lines and,
 * on request, the format-check table. The memory figures come from the platform's main-memory
 * query, truncated to whole MB. VideoMemoryShort builds on GetVideoMemoryMB.
 */
#include "draw/display_report.h"

#include <string>

#include "draw/device.h"
#include "foundation/report.h"
#include "platform/process/system_info.h"

namespace {

struct FormatCheck {
    const char* name;
    bool supported;
};

// The texture-format questions in report order, answered for the software
// core: it clips, renders to textures and surfaces, keeps dynamic and
// write-only resources and runs in software; it has no mipmap generation,
// depth stencils, displacement maps or patch tessellation.
constexpr FormatCheck kFormatChecks[] = {
    {"AU-SU", false}, {"AU-TE", false}, {"DE-SU", false}, {"DE-TE", false}, {"DM-SU", false}, {"DM-TE", false},
    {"DO-SU", true},  {"DO-TE", true},  {"DY-SU", true},  {"DY-TE", true},  {"NP-SU", false}, {"NP-TE", false},
    {"PO-SU", false}, {"PO-TE", false}, {"RT-SU", false}, {"RT-TE", false}, {"RE-SU", true},  {"RE-TE", true},
    {"SO-SU", true},  {"SO-TE", true},  {"WR-SU", true},  {"WR-TE", true},
};

// Prints the table two entries per report line, each name followed by a circle when supported and
// a cross when not. The table holds 22 entries, an even count, so every pair is flushed inside the
// loop and nothing is left in the buffer at the end.
void WriteFormatChecks() {
    std::string pair;
    int inPair = 0;
    for (const FormatCheck& check : kFormatChecks) {
        pair += check.name;
        pair += check.supported ? "○ " : "× ";
        if (++inPair == 2) {
            LogLine(pair);
            pair.clear();
            inPair = 0;
        }
    }
}

}  // namespace

void GetVideoMemoryMB(int& freeMB, int& totalMB) {
    freeMB = 0;
    totalMB = 0;
    if (!lpDDCon) return;
    platform::MemoryInfo m = platform::QueryMemory();
    // Integer division truncates: 1610612736 available bytes give 1536, and anything under 1048576
    // bytes gives 0.
    freeMB = static_cast<int>(m.availableBytes / 1048576);
    totalMB = static_cast<int>(m.totalBytes / 1048576);
}

bool VideoMemoryShort() {
    int freeMB = 0, totalMB = 0;
    GetVideoMemoryMB(freeMB, totalMB);
    // An integer percentage: 100 free of 600 gives 16, so memory is short, while 120 of 600 gives
    // exactly 20 and is not. The totalMB > 0 test keeps the division off zero.
    return totalMB > 0 && freeMB * 100 / totalMB < 20;
}

int Direct3DReport(int withFormatChecks) {
    // Returns before writing anything, so the caller sees 0 and no partial section.
    if (!lpDTCon) return 0;
    platform::MemoryInfo m = platform::QueryMemory();
    LogPrintf("TextureMem : %dMB", static_cast<int>(m.availableBytes / 1048576));
    LogPrintf("---デバイス%d", 0);
    LogPrintf("Description : %s", "software drawing core");
    LogPrintf("Driver : %s %d", "player", 920);
    LogPrintf("TextureMaxSize : (%d,%d)", lpDTCon->nMaxTextureWidth, lpDTCon->nMaxTextureHeight);
    LogPrintf("TextureMaxBlend : (%d,%d)", 1, 1);
    LogLine("D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD");
    if (lpDTCon->bPow2) LogLine("D3DPTEXTURECAPS_POW2");
    if (lpDTCon->bSquareOnly) LogLine("D3DPTEXTURECAPS_SQUAREONLY");
    if (lpDTCon->bDynamicTexture) LogLine("D3DCAPS2_DYNAMICTEXTURES");
    if (withFormatChecks) WriteFormatChecks();
    return 1;
}

int DisplayReport(int withFormatChecks) {
    // Only this first write decides the 0 result; the later writes are not checked.
    if (!LogLine(DDSetting.nWindowMode ? "Mode : Window" : "Mode : Fullscreen")) return 0;
    LogPrintf("Bpp : %d", DDSetting.nBpp);
    if (lpDDCon) {
        int freeMB = 0;
        int totalMB = 0;
        GetVideoMemoryMB(freeMB, totalMB);
        // The whole-MB count is turned back into bytes and divided by kMB, so the printed value
        // keeps the truncation done in GetVideoMemoryMB.
        LogPrintf("VRAM Total : %.3fMB", totalMB * 1048576.0 / kMB);
        LogPrintf("VRAM Free : %.3fMB", freeMB * 1048576.0 / kMB);
        LogPrintf("RR : %u", static_cast<unsigned>(platform::QueryDisplay().refreshRate));
    }
    // The result is ignored; Direct3DReport repeats the lpDTCon test itself.
    if (lpDTCon) Direct3DReport(withFormatChecks);
    return 1;
}
