#pragma once
// An open data file. Reading works on the whole file held in memory, so every
// count and length can be checked against the bytes that are really left;
// the first short read marks the file failed and later reads yield zeros.
// Writing collects the bytes and commits them safely on close (temporary
// file, checked, renamed), so a failed save never destroys the old file.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "foundation/file_reading.h"

// The 4-byte int stored at b, as every data file stores its ints.
inline std::int32_t LittleEndianInt(const std::uint8_t* b) {
    return static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                                     std::uint32_t(b[3]) << 24);
}

// A stored text's bytes up to its first zero, and whether a CR lies among
// them.
struct StoredTextSpan {
    std::size_t length;
    bool hasCR;
};
// Looks at the n bytes of a stored text at `at`, of which `readable` (at
// least n) may be read.
StoredTextSpan ScanStoredText(const char* at, std::size_t n, std::size_t readable);
// The same, inlined, for a text whose blocks of 16 bytes may all be read
// whole, the last one past the text's end: most names and lines of a
// record, whose texts are read one after the other.
inline std::size_t WholeBlocksOf(std::size_t n) { return (n + 15) & ~std::size_t(15); }
inline StoredTextSpan ScanStoredTextInBlocks(const char* at, std::size_t n) {
#if defined(__SSE2__)
    bool cr = false;
    for (std::size_t i = 0;; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i));
        const auto flags = [bytes](char like) {
            return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(like))));
        };
        // i < n here: the text's end, when in this block, stands in for a
        // zero just past it.
        const std::size_t left = n - i;
        const unsigned ends = flags(0) | (left <= 16 ? 1u << left : 0u);
        const unsigned crs = flags('\r');
        if (ends) {
            // A block without a CR has its first at 32.
            const int end = std::countr_zero(ends);
            return {i + static_cast<std::size_t>(end), cr || std::countr_zero(crs) < end};
        }
        cr = cr || crs != 0;
    }
#else
    return ScanStoredText(at, n, n);
#endif
}
// Deletes a text's CR bytes.
void DropCR(std::string& text);

// The bytes left to read of a file, held apart from it: a loader reading
// many values in a row keeps the position and the limit in registers,
// where the file's own members would be read back after every call that
// may allocate (a text's). Taken with cDataFile::Cursor and handed back
// with cDataFile::MoveTo.
struct ReadCursor {
    const std::uint8_t* at;
    std::size_t left;

    void Skip(std::size_t n) {
        at += n;
        left -= n;
    }
    // Takes a stored text (see cDataFile::ReadString) when it is whole
    // here: false, with nothing moved or changed, for a short file or a bad
    // length, which ReadString then fails on.
    [[gnu::always_inline]] bool TakeText(std::string& text, bool stripCR) {
        if (left < 4) return false;
        const std::int32_t len = LittleEndianInt(at);
        // An empty text is stored as its length alone.
        if (len == 1) {
            text.clear();
            Skip(4);
            return true;
        }
        if (len < 1 || static_cast<std::size_t>(len) > left - 4) return false;
        // Taken in place from the file's bytes, up to the first zero.
        const char* from = reinterpret_cast<const char*>(at + 4);
        const std::size_t n = static_cast<std::size_t>(len), readable = left - 4;
        const StoredTextSpan span =
            readable >= WholeBlocksOf(n) ? ScanStoredTextInBlocks(from, n) : ScanStoredText(from, n, readable);
        AssignText(text, from, span.length, readable);
        if (stripCR && span.hasCR) DropCR(text);
        Skip(4 + n);
        return true;
    }

private:
    // Emptied and appended to: the same as assigning, without the checks
    // for a source inside the text itself. A short text, with the bytes to
    // spare, is appended as a fixed 15 bytes and cut back: a few moves
    // where its own length would call memcpy, and every string holds 15
    // bytes without growing.
    [[gnu::always_inline]] static void AssignText(std::string& text, const char* from, std::size_t length,
                                                  std::size_t readable) {
        text.clear();
        if (length <= kAppendedWhole && readable >= kAppendedWhole) {
            text.append(from, kAppendedWhole);
            text.resize(length);
        } else {
            text.append(from, length);
        }
    }
    static constexpr std::size_t kAppendedWhole = 15;
};

class cDataFile {
public:
    enum class Mode { Read, Write };

    cDataFile(std::string path, Mode mode);
    cDataFile(std::string path, std::vector<std::uint8_t> bytes);  // read mode
    cDataFile(std::string path, cFileBytes bytes);                 // read mode
    // A file read from the disk leaves its byte buffer to the next file its
    // thread reads.
    ~cDataFile();
    cDataFile(const cDataFile&) = delete;
    cDataFile& operator=(const cDataFile&) = delete;

    Mode GetMode() const { return m_mode; }
    const std::string& Path() const { return m_path; }

    // Sticky failure: the reason of the first failure is kept.
    bool Failed() const { return !m_failReason.empty(); }
    const std::string& FailReason() const { return m_failReason; }
    void Fail(const std::string& reason);
    // Gives the read up because its reader was stopped for the game's end,
    // not for anything the file holds: failed as by Fail, yet no refusal is
    // reported for it.
    void Stop();
    bool Stopped() const { return m_bStopped; }

    // Reading.
    bool Read(void* dst, std::size_t n);
    // The next n bytes in place, the position moved past them; nullptr, with
    // nothing changed, when the file holds fewer (a failed file holds none).
    const std::uint8_t* TakeIfLeft(std::size_t n) {
        const std::uint8_t* at = PeekIfLeft(n);
        if (at) m_pos += n;
        return at;
    }
    // The same, leaving the position where it is.
    const std::uint8_t* PeekIfLeft(std::size_t n) const { return n > Remaining() ? nullptr : m_data + m_pos; }
    // Moves past n bytes that PeekIfLeft has shown to be there.
    void Skip(std::size_t n) { m_pos += n; }
    // A 4-byte little-endian int; a short file fails and yields 0. Inline:
    // every record and string of a file starts with one.
    bool ReadInt(std::int32_t& v) {
        const std::uint8_t* b = TakeIfLeft(4);
        if (!b) return FailShortInt(v);
        v = LittleEndianInt(b);
        return true;
    }
    std::int32_t ReadInt();
    // What is left to read; nothing once the file has failed.
    std::size_t Remaining() const { return m_readable - m_pos; }
    std::size_t Position() const { return m_pos; }
    std::size_t Size() const { return m_size; }
    // Moves the read position; a position past the end fails the file.
    bool Seek(std::size_t pos);
    // Reads a stored text: an int length that counts the closing zero, then
    // that many bytes, taken up to the first zero; an empty text is the
    // length 1 alone. A length below 1 or past the end fails the file and
    // leaves the text as it was.
    bool ReadString(std::string& text) { return ReadString(text, false); }
    // The same, dropping the text's CR bytes when stripCR is set: the zero
    // and the CR bytes are looked for in one pass. Inline: a record's texts
    // are read one after the other.
    bool ReadString(std::string& text, bool stripCR) {
        ReadCursor c = Cursor();
        if (!c.TakeText(text, stripCR)) return FailStoredText();
        MoveTo(c);
        return true;
    }
    // What is left to read, to be read at a cursor and the position then
    // moved to where the cursor stands.
    ReadCursor Cursor() const { return {m_data + m_pos, Remaining()}; }
    void MoveTo(const ReadCursor& c) { m_pos = static_cast<std::size_t>(c.at - m_data); }
    // Takes `bytes` from the memory that what is read from this file may
    // occupy; false, with the file failed, when they are not left. A small
    // file of huge counts thus fails before it allocates gigabytes.
    bool ChargeMemory(std::size_t bytes);

    // Writing.
    void Write(const void* src, std::size_t n);
    void WriteInt(std::int32_t v);
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    bool FailShortInt(std::int32_t& v);
    bool FailStringLength(std::int32_t len);
    // A stored text that is not whole where the file stands.
    bool FailStoredText();

    std::string m_path;
    Mode m_mode;
    // The bytes written, or those of a file read from memory.
    std::vector<std::uint8_t> m_bytes;
    // The bytes of a file read from the disk.
    cFileBytes m_fileBytes;
    // The bytes that are read: one of the two above.
    const std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
    // The end of what may be read: the size, or the position where the file
    // failed, so that one comparison per read also honours the failure.
    std::size_t m_readable = 0;
    std::size_t m_pos = 0;
    std::string m_failReason;
    bool m_bStopped = false;
    std::size_t m_memoryLeft = 0;
};

using DataFilePtr = std::unique_ptr<cDataFile>;

// The memory a read file may make its loader allocate: a floor for the
// fixed parts of small files, plus a multiple of the file's size. The
// multiple stands well above what the heaviest real file (a 300 x 300 stage
// with 2,000 characters) takes on the heap while it loads, its own bytes
// included, so that no real file comes near it. A crafted file of
// cheap-looking entries that cost more is refused at that bound, not at a
// multiple of it.
constexpr std::size_t kLoadMemoryFloor = std::size_t(2) << 20;
constexpr std::size_t kLoadMemoryPerFileByte = 6;

// Largest data file the player reads at all: many times the largest file of
// a real game (a stage, a palette or a database of a few megabytes). A file
// kind whose format is small allows less.
constexpr std::size_t kMaxDataFileBytes = std::size_t(128) << 20;
// The player's own small files (options, window placement, start-up choice,
// rankings) hold a few hundred bytes.
constexpr std::size_t kMaxPlayerSettingsFileBytes = std::size_t(1) << 20;

// Opens a data file for reading and reads its version into FileVersion.
// nullptr when it cannot be opened, is larger than maxBytes (reported) or is
// newer than DataVersion (then NewerFileFlag is 1). An empty path tries the
// file "err".
DataFilePtr OpenDataFileRead(const std::string& path, std::size_t maxBytes = kMaxDataFileBytes);
// The same for bytes already in memory (name is what reports show).
DataFilePtr OpenDataBytesRead(const std::string& name, std::vector<std::uint8_t> bytes);
// nullptr while AbortFlag is set (nothing is created) or when the folder
// cannot take the file; else a file with DataVersion already written.
DataFilePtr OpenDataFileWrite(const std::string& path);
// Closes the file. A written file is committed here: true only when every
// byte reached the disk and the rename succeeded. A read file gives false
// when it failed. Resets the pointer.
bool CloseDataFile(DataFilePtr& file);
// The run report's line for a read that was given up: the file and why.
// None for a stopped read, as the file holds no fault.
void ReportRefusedRead(const cDataFile& file);
