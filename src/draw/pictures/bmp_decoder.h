#pragma once
// The reader of BMP pictures (1, 4, 8, 24 and 32 bits, uncompressed) that
// every picture load goes through. Input is untrusted: every size
// and offset is checked against the bytes present before it is used.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/file_reading.h"

struct BMPIMAGE {
    int nWidth = 0;
    int nHeight = 0;
    int nBitCount = 0;
    // The colour table as 0x00RRGGBB (pictures of 8 bits or fewer).
    std::vector<std::uint32_t> colorTable;
    // Top row first. For pictures of 8 bits or fewer: the palette indices.
    std::vector<std::uint8_t> indices;
    // Top row first: every pixel as 0x00RRGGBB.
    std::vector<std::uint32_t> rgb;
};

// Largest side we accept; anything larger is a broken or hostile header.
constexpr int kMaxBmpSide = 16384;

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
