/*
 * Keeps the headless display's offered modes and its log of requests behind one mutex, while a
 * restore made at a crash only raises an atomic flag. TakeDisplayModeRequests swaps the logged
 * list out and then appends that flagged restore last, so the signal handler never touches the
 * mutex or the vector.
 */
#include "platform/headless/display_mode_recorder.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace platform::headless {

namespace {
std::mutex g_mutex;
std::vector<DisplayModeSize> g_offered{{1920, 1080}};
std::vector<DisplayModeRequest> g_requests;
// A restore from a crash handler, which may take no lock.
std::atomic<bool> g_restoreWithoutLock{false};
}  // namespace

void SetOfferedDisplayModes(std::vector<DisplayModeSize> modes) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_offered = std::move(modes);
}

std::vector<DisplayModeSize> OfferedDisplayModes() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_offered;
}

void RecordDisplayModeRequest(DisplayModeRequest request) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_requests.push_back(request);
}

void RecordRestoreAtCrash() { g_restoreWithoutLock.store(true); }

std::vector<DisplayModeRequest> TakeDisplayModeRequests() {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::vector<DisplayModeRequest> taken;
    taken.swap(g_requests);
    // exchange clears the flag as it reads it, so a crash restore is returned by exactly one take
    // and never repeated.
    if (g_restoreWithoutLock.exchange(false)) taken.push_back(DisplayModeRequest::RestoreOwnMode);
    return taken;
}

}  // namespace platform::headless
