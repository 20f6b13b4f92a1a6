#pragma once
// Reading a game file. Any file can be swapped for something else (a pipe, a
// device, a folder, a file far larger than a game would hold); such a file
// is refused with a report line, while a missing one is left for the caller
// to handle as it always has.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/files.h"

// The bytes of a file, in memory that the read itself fills: unlike a
// vector's, new room is not zeroed first. Zeroing a large file's room is a
// second pass over memory fresh from the system, which costs more per byte
// the larger the file.
class cFileBytes {
public:
    cFileBytes() = default;
    // A moved-from buffer is empty.
    cFileBytes(cFileBytes&& src) noexcept
        : m_data(std::move(src.m_data)),
          m_size(std::exchange(src.m_size, 0)),
          m_capacity(std::exchange(src.m_capacity, 0)) {}
    cFileBytes& operator=(cFileBytes&& src) noexcept {
        m_data = std::move(src.m_data);
        m_size = std::exchange(src.m_size, 0);
        m_capacity = std::exchange(src.m_capacity, 0);
        return *this;
    }

    const std::uint8_t* Data() const { return m_data.get(); }
    std::size_t Size() const { return m_size; }
    std::size_t Capacity() const { return m_capacity; }
    // Room for n bytes, their values unset; the bytes held before are given
    // up (and, when they are too few, their memory before the new is taken).
    std::uint8_t* Overwrite(std::size_t n) {
        if (n > m_capacity) {
            m_data.reset();
            m_capacity = 0;
            m_data = std::make_unique_for_overwrite<std::uint8_t[]>(n);
            m_capacity = n;
        }
        m_size = n;
        return m_data.get();
    }
    // Keeps the first n bytes alone.
    void Shorten(std::size_t n) { m_size = std::min(m_size, n); }

private:
    std::unique_ptr<std::uint8_t[]> m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// Reads a whole file of at most maxBytes into the memory bytes already
// holds (see platform::ReadWholeFileInPlace).
bool ReadGameFile(std::string_view path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes);
// The same into a file buffer, its memory used again when it is large
// enough. bytes holds nothing when it returns false.
bool ReadGameFile(std::string_view path, cFileBytes& bytes, std::size_t maxBytes);

// Opens a file for reading; nullptr when it cannot be.
std::unique_ptr<platform::File> OpenGameFile(std::string_view path);
