/*
 * Turns the display's offered modes into a full-screen choice and words that choice as a
 * run-report line; FullScreenReportLine takes what ChooseFullScreen returned, together with the
 * desktop's size.
 */
#include "platform/display/display_mode.h"

#include <algorithm>

#include "platform/frame_size.h"

namespace platform {

FullScreenShow ChooseFullScreen(const std::vector<DisplayModeSize>& offered) {
    // An empty list finds no match and gives DesktopWindow; duplicate sizes change nothing.
    const bool exact = std::any_of(offered.begin(), offered.end(), [](const DisplayModeSize& m) {
        return m.width == kFrameWidth && m.height == kFrameHeight;
    });
    return exact ? FullScreenShow::ModeSwitch : FullScreenShow::DesktopWindow;
}

std::string FullScreenReportLine(FullScreenShow show, int desktopWidth, int desktopHeight) {
    const std::string desktop = std::to_string(desktopWidth) + "x" + std::to_string(desktopHeight);
    if (show == FullScreenShow::ModeSwitch) return "Display : 640x480 (desktop " + desktop + " back at the end)";
    return "Display : desktop " + desktop + " (no 640x480 mode)";
}

}  // namespace platform
