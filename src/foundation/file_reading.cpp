/*
 * Reads a game file whole into a vector or a reusable cFileBytes buffer. It writes a report line
 * when a file is refused for being irregular or too large; any other refusal returns without a
 * line.
 */
#include "foundation/file_reading.h"

#include <string>

#include "foundation/report.h"

namespace {

void ReportRefusal(std::string_view path, platform::FileRefusal refusal, std::size_t maxBytes) {
    std::string why;
    switch (refusal) {
        case platform::FileRefusal::kNotRegular: why = "not a regular file"; break;
        case platform::FileRefusal::kTooLarge: why = "larger than " + std::to_string(maxBytes) + " bytes"; break;
        default: return;
    }
    LogPrintf("%.*s : 読み込みを中止しました (%s)", static_cast<int>(path.size()), path.data(), why.c_str());
}

}  // namespace

bool ReadGameFile(std::string_view path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes) {
    if (platform::ReadWholeFileInPlace(path, bytes, maxBytes)) return true;
    ReportRefusal(path, platform::LastFileRefusal(), maxBytes);
    return false;
}

bool ReadGameFile(std::string_view path, cFileBytes& bytes, std::size_t maxBytes) {
    // Emptying first makes every early return below leave bytes empty.
    bytes.Shorten(0);
    auto file = OpenGameFile(path);
    if (!file) return false;
    const std::int64_t size = file->Size();
    if (size < 0) return false;
    // The size is compared only after the negative check, so an oversized file is refused before
    // any memory is taken.
    if (static_cast<std::uint64_t>(size) > maxBytes) {
        ReportRefusal(path, platform::FileRefusal::kTooLarge, maxBytes);
        return false;
    }
    // A file that shrank since its size was taken gives what it still holds.
    const auto n = static_cast<std::size_t>(size);
    bytes.Shorten(file->Read(bytes.Overwrite(n), n));
    return true;
}

std::unique_ptr<platform::File> OpenGameFile(std::string_view path) {
    auto file = platform::File::Open(path, platform::File::Mode::Read);
    // Logging here also covers the cFileBytes overload, which opens through this call.
    if (!file) ReportRefusal(path, platform::LastFileRefusal(), 0);
    return file;
}
