#include "shell/dialogs/line_breaks.h"

#include <algorithm>
#include <iterator>

#include "shell/dialogs/dialog_font.h"

namespace {

// Marks a line may begin with but not end with, and the other way round.
const char* const kOpening[] = {"(", "[", "「", "『", "（", "【"};
const char* const kClosing[] = {")", "]", "」", "』", "）", "】", "、", "。", "，", "．", "！", "？"};

template <std::size_t N>
bool OneOf(const std::string& one, const char* const (&marks)[N]) {
    return std::find(std::begin(marks), std::end(marks), one) != std::end(marks);
}

// Whether a line may end between the characters before and after.
bool BreakBetween(const std::string& before, const std::string& after) {
    if (before == " ") return after != " ";
    if (OneOf(after, kOpening)) return !OneOf(before, kOpening);
    return OneOf(before, kClosing) && !OneOf(after, kClosing) && after != " ";
}

std::string WithoutTrailingSpaces(std::string line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

}  // namespace

std::vector<std::string> BreakIntoLines(const std::string& text, int maxWidth, const TextWidth& width) {
    std::vector<std::string> lines;
    std::string line;
    // Where in line the last chance to end it lies (0: none yet).
    std::size_t lastBreak = 0;
    std::string previous;
    for (std::size_t at = 0; at < text.size();) {
        const std::string one = text.substr(at, static_cast<std::size_t>(SjisCharLength(text, at)));
        at += one.size();
        if (!line.empty() && BreakBetween(previous, one)) lastBreak = line.size();
        previous = one;
        while (!line.empty() && width(line + one) > maxWidth) {
            const std::size_t cut = lastBreak > 0 ? lastBreak : line.size();
            lines.push_back(WithoutTrailingSpaces(line.substr(0, cut)));
            line.erase(0, cut);
            lastBreak = 0;
        }
        // A line that a break began does not start with a space.
        if (line.empty() && !lines.empty() && one == " ") continue;
        line += one;
    }
    lines.push_back(lines.empty() ? line : WithoutTrailingSpaces(line));
    return lines;
}

std::string ShortenedAtStart(const std::string& text, int maxWidth, const TextWidth& width) {
    if (width(text) <= maxWidth) return text;
    // The Shift-JIS ellipsis, which the dialogs' face draws.
    const std::string ellipsis = "…";
    // Shift-JIS is read from the start: a trail byte may have the value of
    // a lead byte, so reading backwards could begin in mid-character.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size(); at += static_cast<std::size_t>(SjisCharLength(text, at)))
        starts.push_back(at);
    // A later start leaves a shorter end, never a wider one.
    const auto first = std::partition_point(starts.begin(), starts.end(), [&](std::size_t start) {
        return width(ellipsis + text.substr(start)) > maxWidth;
    });
    return first == starts.end() ? ellipsis : ellipsis + text.substr(*first);
}
