#pragma once
// The headless display's modes: what it offers is set by tests, and what
// the window asks of it is recorded, so a test can read how full screen met
// the display and whether its own mode came back.
#include <vector>

#include "platform/display/display_mode.h"

namespace platform::headless {

// What the window asked of the display.
enum class DisplayModeRequest {
    SwitchTo640x480,  // full screen switched the display's mode
    CoverDesktop,     // full screen covered the display in its own mode
    RestoreOwnMode,   // the display's own mode was put back
};

// Contract: the modes the display offers from the next full screen on. At
// start only its desktop, 1920 x 1080.
void SetOfferedDisplayModes(std::vector<DisplayModeSize> modes);
std::vector<DisplayModeSize> OfferedDisplayModes();

// Contract: appends a request to the record.
void RecordDisplayModeRequest(DisplayModeRequest request);

// Contract: records RestoreOwnMode without a lock, for the crash guard's
// signal handler; it comes after every other request (nothing follows a
// crash).
void RecordRestoreAtCrash();

// Contract: the requests since the last call, in order, and forgets them.
std::vector<DisplayModeRequest> TakeDisplayModeRequests();

}  // namespace platform::headless
