/*
 * Keeps the first reason for a fatal close under a mutex, raises AbortFlag, and asks the main
 * window to close. The reason is given back only once the flag is set.
 */
#include "foundation/abort.h"

#include <mutex>

#include "platform/files/files.h"
#include "platform/windows/main_window_post.h"

std::atomic<int> AbortFlag{0};

namespace {
std::mutex g_reasonMutex;
std::string g_reason;
}  // namespace

void FatalClose(const std::string& what) {
    {
        std::lock_guard<std::mutex> lock(g_reasonMutex);
        // A later close keeps the stored reason unless that reason is still empty.
        if (AbortFlag.load() == 0 || g_reason.empty()) g_reason = what;
    }
    AbortFlag.store(1);
    platform::PostToMainWindow(WM_CLOSE, 0, 0);
}

std::string FatalCloseReason() {
    std::lock_guard<std::mutex> lock(g_reasonMutex);
    return AbortFlag.load() != 0 ? g_reason : std::string();
}

std::string FileFailure(const std::string& kind, const std::string& path, const std::string& failure) {
    return kind + " " + platform::HostPath(path) + " " + failure;
}
