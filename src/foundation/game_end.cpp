#include "foundation/game_end.h"

#include <atomic>
#include <mutex>

#include "foundation/report.h"
#include "platform/dialogs/end_request.h"

namespace {
std::atomic<bool> g_begun{false};
// Orders the end's lines against the lines of the starts: a start looks at
// the state and writes its line while holding it.
std::mutex g_lineOrder;
}  // namespace

bool BeginGameEnd(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_lineOrder);
    const bool first = !GameEndUnderWay();
    g_begun.store(true);
    if (first && !line.empty()) LogLine(line);
    return first;
}

void LogGameEndLine(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_lineOrder);
    LogLine(line);
}

bool GameEndUnderWay() { return g_begun.load() || platform::EndRequested(); }

bool StartUnlessGameEnds(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_lineOrder);
    if (GameEndUnderWay()) return false;
    LogLine(line);
    return true;
}

void ForgetGameEnd() { g_begun.store(false); }
