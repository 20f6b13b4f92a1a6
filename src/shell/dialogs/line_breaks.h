#pragma once
// Where the dialogs' texts break into lines: between words, inside one only
// when the word alone is wider than a line; and a text kept on one line,
// shortened at its start.
#include <functional>
#include <string>
#include <vector>

// Width in pixels of a one-line Shift-JIS text.
using TextWidth = std::function<int(const std::string&)>;

// The lines of a one-line Shift-JIS text, each no wider than maxWidth. A
// line may end after a space (which it drops), before an opening bracket,
// or after a closing bracket or a Japanese comma or full stop that no
// other closing mark follows; a word wider than a line is cut between two
// characters. Spaces that begin the text stay; an empty text is one empty
// line.
std::vector<std::string> BreakIntoLines(const std::string& text, int maxWidth, const TextWidth& width);

// The text on one line no wider than maxWidth: itself when it fits, else
// an ellipsis and as much of its end as fits beside it (the ellipsis alone
// when not even the last character does). Characters stay whole.
std::string ShortenedAtStart(const std::string& text, int maxWidth, const TextWidth& width);
