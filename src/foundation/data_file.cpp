#include "foundation/data_file.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/abort.h"
#include "foundation/data_record.h"
#include "foundation/file_reading.h"
#include "foundation/paths.h"
#include "foundation/report.h"
#include "platform/files/files.h"

namespace {

// The byte buffer of the last file read on this thread, kept for the next
// one: a loader going through file after file writes into memory it already
// has instead of faulting in fresh pages each time. Buffers of
// unusually large files are let go.
constexpr std::size_t kKeptBufferBytes = std::size_t(16) << 20;
thread_local cFileBytes t_keptBytes;

}  // namespace

cDataFile::~cDataFile() {
    const std::size_t room = m_fileBytes.Capacity();
    if (room > 0 && room <= kKeptBufferBytes) t_keptBytes = std::move(m_fileBytes);
}

cDataFile::cDataFile(std::string path, Mode mode) : m_path(std::move(path)), m_mode(mode) {}

cDataFile::cDataFile(std::string path, std::vector<std::uint8_t> bytes)
    : m_path(std::move(path)),
      m_mode(Mode::Read),
      m_bytes(std::move(bytes)),
      m_data(m_bytes.data()),
      m_size(m_bytes.size()),
      m_readable(m_size),
      m_memoryLeft(kLoadMemoryFloor + kLoadMemoryPerFileByte * m_size) {}

cDataFile::cDataFile(std::string path, cFileBytes bytes)
    : m_path(std::move(path)),
      m_mode(Mode::Read),
      m_fileBytes(std::move(bytes)),
      m_data(m_fileBytes.Data()),
      m_size(m_fileBytes.Size()),
      m_readable(m_size),
      m_memoryLeft(kLoadMemoryFloor + kLoadMemoryPerFileByte * m_size) {}

bool cDataFile::ChargeMemory(std::size_t bytes) {
    if (bytes > m_memoryLeft) {
        Fail("needs " + std::to_string(bytes) + " bytes of memory, over the " + std::to_string(m_memoryLeft) +
             " left for this file");
        return false;
    }
    m_memoryLeft -= bytes;
    return true;
}

void cDataFile::Fail(const std::string& reason) {
    if (m_failReason.empty()) m_failReason = reason.empty() ? "failed" : reason;
    m_readable = m_pos;
}

void cDataFile::Stop() {
    m_bStopped = true;
    Fail("load stopped");
}

bool cDataFile::Read(void* dst, std::size_t n) {
    if (Failed() || n > Remaining()) {
        Fail("file ends early");
        std::memset(dst, 0, n);
        return false;
    }
    if (n) std::memcpy(dst, m_data + m_pos, n);
    m_pos += n;
    return true;
}

bool cDataFile::Seek(std::size_t pos) {
    if (Failed() || pos > m_size) {
        Fail("seek past the end");
        return false;
    }
    m_pos = pos;
    return true;
}

bool cDataFile::FailShortInt(std::int32_t& v) {
    Fail("file ends early");
    v = 0;
    return false;
}

std::int32_t cDataFile::ReadInt() {
    std::int32_t v = 0;
    ReadInt(v);
    return v;
}

// Sixteen bytes at a time while the file holds that many from there on.
// A block ends the text at its first zero or at the text's length, when
// either lies in it; bytes read past the text are not looked at.
StoredTextSpan ScanStoredText(const char* at, std::size_t n, std::size_t readable) {
    std::size_t i = 0;
    bool cr = false;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), crByte = _mm_set1_epi8('\r');
    const auto flags = [](__m128i bytes, __m128i like) {
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, like)));
    };
    for (; i + 16 <= readable; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
        // i < n here: a block starts only while the text goes on.
        const std::size_t left = n - i;
        const unsigned ends = flags(bytes, zero) | (left < 32 ? 1u << left : 0u);
        const unsigned crs = flags(bytes, crByte);
        const int end = ends ? std::countr_zero(ends) : 32;
        if (end <= 16) return {i + static_cast<std::size_t>(end), cr || (crs & ((1u << end) - 1)) != 0};
        cr = cr || crs != 0;
    }
#endif
    for (; i < n; ++i) {
        if (at[i] == 0) return {i, cr};
        cr = cr || at[i] == '\r';
    }
    return {n, cr};
}

void DropCR(std::string& text) { text.erase(std::remove(text.begin(), text.end(), '\r'), text.end()); }

bool cDataFile::FailStringLength(std::int32_t len) {
    Fail("string length " + std::to_string(len));
    return false;
}

// ReadCursor::TakeText takes every whole text: what is left is a short file
// or a bad length.
bool cDataFile::FailStoredText() {
    std::int32_t len = 0;
    if (!ReadInt(len)) return false;
    return FailStringLength(len);
}

void cDataFile::Write(const void* src, std::size_t n) {
    auto p = static_cast<const std::uint8_t*>(src);
    m_bytes.insert(m_bytes.end(), p, p + n);
}

void cDataFile::WriteInt(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    std::uint8_t b[4] = {std::uint8_t(u), std::uint8_t(u >> 8), std::uint8_t(u >> 16), std::uint8_t(u >> 24)};
    Write(b, 4);
}

namespace {

// Reads the version of an opened file into FileVersion; nullptr when it has
// none or is newer than this program.
DataFilePtr ReadVersion(DataFilePtr f) {
    const std::string& name = f->Path();
    std::int32_t version = 0;
    if (!f->ReadInt(version)) {
        // Not even a header: there is nothing to refuse as newer.
        LogPrintf("%s : データファイルのヘッダがありません", name.c_str());
        return nullptr;
    }
    FileVersion = version;
    if (static_cast<std::uint32_t>(version) > static_cast<std::uint32_t>(DataVersion)) {
        NewerFileFlag = 1;
        return nullptr;
    }
    NewerFileFlag = 0;
    return f;
}

}  // namespace

DataFilePtr OpenDataFileRead(const std::string& path, std::size_t maxBytes) {
    std::string p = path.empty() ? std::string("err") : path;
    cFileBytes bytes = std::move(t_keptBytes);
    if (!ReadGameFile(p, bytes, maxBytes)) {
        t_keptBytes = std::move(bytes);
        return nullptr;
    }
    return ReadVersion(std::make_unique<cDataFile>(p, std::move(bytes)));
}

DataFilePtr OpenDataBytesRead(const std::string& name, std::vector<std::uint8_t> bytes) {
    return ReadVersion(std::make_unique<cDataFile>(name, std::move(bytes)));
}

DataFilePtr OpenDataFileWrite(const std::string& path) {
    if (AbortFlag.load()) return nullptr;
    // A file that can never be written is refused at the open, as callers
    // expect; the bytes themselves go to the disk at the close.
    std::string p = path.empty() ? std::string("err") : path;
    std::string folder = FolderOf(p);
    if (!folder.empty() && !platform::IsDirectory(folder)) return nullptr;
    if (platform::IsDirectory(p)) return nullptr;
    auto file = std::make_unique<cDataFile>(p, cDataFile::Mode::Write);
    file->WriteInt(DataVersion);
    return file;
}

bool CloseDataFile(DataFilePtr& file) {
    if (!file) return false;
    bool ok = !file->Failed();
    if (file->GetMode() == cDataFile::Mode::Write) {
        ok = ok && !AbortFlag.load() &&
             platform::WriteFileSafely(file->Path(), file->Bytes().data(), file->Bytes().size());
    }
    file.reset();
    return ok;
}

void ReportRefusedRead(const cDataFile& file) {
    if (file.Stopped()) return;
    LogPrintf("%s : 読み込みを中止しました (%s)", file.Path().c_str(), file.FailReason().c_str());
}
