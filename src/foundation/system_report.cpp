/*
 * Gathers the machine facts for the run report: OS name, CPU, memory, free disk space, display
 * size and the interface font. The OS version is fixed at 6.1 rather than queried, so the version
 * checks and the DDI level answer from it alone.
 */
#include "foundation/system_report.h"

#include <climits>

#include "foundation/report.h"
#include "foundation/strings.h"
#include "platform/process/system_info.h"

namespace {

constexpr int kVersionMajor = 6;
constexpr int kVersionMinor = 1;

// The interface font: the face the fonts fall back to for text of the
// interface (9 point at 96 dpi is 12 pixels), variable pitch, Swiss.
constexpr const char* kSystemFontFace = "IPAPGothic";
constexpr int kSystemFontWidth = 0;
constexpr int kSystemFontHeight = -12;
constexpr unsigned kSystemFontPitchAndFamily = 0x22;

}  // namespace

// The text is the queried name, or "Unknown" when empty, then its release and machine, each after
// a space when not empty: name "A", release "B" and no machine give "A B".
void WindowsVersionName(std::string* text, int* major, int* minor) {
    if (text) {
        platform::OsInfo os = platform::QueryOs();
        *text = os.name.empty() ? std::string("Unknown") : os.name;
        for (const std::string* part : {&os.release, &os.machine}) {
            if (!part->empty()) *text += " " + *part;
        }
    }
    if (major) *major = kVersionMajor;
    if (minor) *minor = kVersionMinor;
}

// Against the fixed 6.1: (6,0) and (5,9) answer true, (6,2) and (7,0) false.
bool IsWindowsVersionAtLeast(int major, int minor) {
    return kVersionMajor > major || (kVersionMajor == major && kVersionMinor >= minor);
}

int GetDDIVersion() {
    constexpr int kLevelOfVersion6 = 9;
    return IsWindowsVersionAtLeast(6, 0) ? kLevelOfVersion6 : 0;
}

void GetMemoryStatus(MEMORYSTATUS& status) {
    platform::MemoryInfo m = platform::QueryMemory();
    status.dwTotalPhys = m.totalBytes;
    status.dwAvailPhys = m.availableBytes;
    status.dwTotalVirtual = m.virtualTotalBytes;
    status.dwAvailVirtual = m.virtualFreeBytes;
}

int GetDiskFreeBytes(const std::string& folder) {
    std::uint64_t bytes = platform::QueryDiskFree(folder);
    // Free space of INT_MAX bytes or more is given as INT_MAX, so the report's disk line stays
    // near 2048MB at most.
    return bytes >= static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(bytes);
}

double MeasureCpuClock() { return platform::QueryCpu().hz; }

int SystemReport() {
    std::string os;
    WindowsVersionName(&os, nullptr, nullptr);
    // Only this first line is checked; a report that cannot take it ends the system report with 0.
    if (!LogPrintf("OS : %s", os.c_str())) return 0;
    platform::CpuInfo cpu = platform::QueryCpu();
    // Hertz times 0.000001, truncated, gives whole megahertz: 3.2e9 Hz is written as 3200.
    LogPrintf("CPU : %s %s %d", cpu.vendor.c_str(), cpu.brand.c_str(), static_cast<int>(cpu.hz * 0.000001));
    MEMORYSTATUS mem;
    GetMemoryStatus(mem);
    LogPrintf("Mem Total : %.3fMB", static_cast<double>(mem.dwTotalPhys) / kMB);
    LogPrintf("Mem Free : %3.fMB", static_cast<double>(mem.dwAvailPhys) / kMB);
    LogPrintf("Vir Total : %.3fMB", static_cast<double>(mem.dwTotalVirtual) / kMB);
    LogPrintf("Vir Free : %3.fMB", static_cast<double>(mem.dwAvailVirtual) / kMB);
    LogPrintf("HD Free : %3.fMB", GetDiskFreeBytes("") / kMB);
    platform::DisplayInfo display = platform::QueryDisplay();
    LogPrintf("Display : (%d,%d)", display.width, display.height);
    // Formatted once and written unchanged: a face name may hold a percent.
    LogLine(StrPrintf("System Font : %s (%d,%d) %u", kSystemFontFace, kSystemFontWidth, kSystemFontHeight,
                      kSystemFontPitchAndFamily));
    return 1;
}
