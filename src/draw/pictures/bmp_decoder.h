#pragma once
// The reader of BMP pictures (1, 4, 8, 24 and 32 bits, uncompressed) that
// every picture load goes through. Input is untrusted: every size
// and offset is checked against the bytes present before it is used.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/file_reading.h"

// A decoded picture holds one copy of its pixels: a picture of 8 bits or
// fewer its palette indices, a deeper one its colours.
struct BMPIMAGE {
    int nWidth = 0;
    int nHeight = 0;
    int nBitCount = 0;
    // The colour table as 0x00RRGGBB (pictures of 8 bits or fewer), an
    // entry for every index of the depth.
    std::vector<std::uint32_t> colorTable;
    // Top row first: the palette indices of a picture of 8 bits or fewer.
    std::vector<std::uint8_t> indices;
    // Top row first: every pixel of a deeper picture as 0x00RRGGBB.
    std::vector<std::uint32_t> rgb;

    bool Indexed() const { return nBitCount <= 8; }
    // Pixel i, counted from the top row, as 0x00RRGGBB.
    std::uint32_t Pixel(std::size_t i) const { return Indexed() ? colorTable[indices[i]] : rgb[i]; }
};

// Largest side we accept: the drawing device takes no larger picture, so a
// larger one is refused before it costs any memory.
constexpr int kMaxBmpSide = 8192;
// A legal picture of the largest accepted size stays well below this.
constexpr std::size_t kMaxBmpFile = std::size_t(kMaxBmpSide) * kMaxBmpSide * 4 + 4096;

// Decodes a whole file image. false with a reason when it is no BMP we read.
bool DecodeBmp(const std::uint8_t* data, std::size_t size, BMPIMAGE& out, std::string& reason);

// Loads a BMP by internal path. false (reason written to the debug log) when
// the file is missing or is not a readable BMP.
bool LoadBmpFile(std::string_view path, BMPIMAGE& out);

// A BMP file read and checked whole, its pixels decoded a row at a time
// into the caller's storage instead of a picture of their own. The file's
// bytes go into the memory the last reader had, so pictures loaded one
// after another do not each fault in fresh pages.
class BmpRows {
public:
    BmpRows() = default;
    ~BmpRows();
    BmpRows(const BmpRows&) = delete;
    BmpRows& operator=(const BmpRows&) = delete;

    // Reads and checks the file as LoadBmpFile does; false (reason written
    // to the debug log) when it is missing or is not a readable BMP.
    bool Load(std::string_view path);
    // Size, depth and colour table; no pixels.
    const BMPIMAGE& Picture() const { return m_picture; }
    // Every row, top row first, as 0x00RRGGBB pixels (valid during the
    // call); nothing after a failed Load.
    void Decode(const std::function<void(int y, const std::uint32_t* rgb)>& take) const;
    // Pictures of 8 bits or fewer: every row, top row first, as indices
    // into Picture().colorTable, which holds an entry for each index of the
    // depth (valid during the call). Nothing for deeper pictures or after a
    // failed Load.
    void DecodeIndices(const std::function<void(int y, const std::uint8_t* indices)>& take) const;

private:
    cFileBytes m_bytes;
    BMPIMAGE m_picture;
};
