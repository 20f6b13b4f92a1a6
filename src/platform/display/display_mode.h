#pragma once
// How full screen meets the display: the display switches to the frame's
// own 640 x 480 where it offers that mode; elsewhere the display keeps its
// mode and a window covers it, the frame letterboxed on black.
#include <string>
#include <vector>

namespace platform {

struct DisplayModeSize {
    int width = 0;
    int height = 0;
};

enum class FullScreenShow {
    ModeSwitch,     // the display runs at 640 x 480 and the frame fills it
    DesktopWindow,  // the display keeps its mode; the frame is letterboxed
};

// Contract: ModeSwitch when the display offers a mode of exactly 640 x 480
// (not 480 x 640, not a near size), DesktopWindow otherwise.
FullScreenShow ChooseFullScreen(const std::vector<DisplayModeSize>& offered);

// Contract: the run-report line of a full screen shown that way on a
// desktop of desktopWidth x desktopHeight.
std::string FullScreenReportLine(FullScreenShow show, int desktopWidth, int desktopHeight);

}  // namespace platform
