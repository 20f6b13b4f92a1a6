#include "draw/pictures/bmp_decoder.h"

#include <cstring>
#include <functional>
#include <mutex>

#include "foundation/file_reading.h"
#include "foundation/report.h"

namespace {

std::uint32_t U16(const std::uint8_t* p) { return p[0] | p[1] << 8; }
std::uint32_t U32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::int32_t I32(const std::uint8_t* p) { return static_cast<std::int32_t>(U32(p)); }

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

struct Header {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::uint32_t infoSize = 0;
    std::uint32_t bitsOffset = 0;
};

// Bytes of one row in the file: whole 32-bit words.
std::size_t Stride(const Header& h) { return ((std::size_t(h.width) * h.bitCount + 31) / 32) * 4; }

bool ReadHeader(const std::uint8_t* d, std::size_t size, Header& h, std::string& reason) {
    if (size < kFileHeader + 40 || d[0] != 'B' || d[1] != 'M') {
        reason = "no BMP header";
        return false;
    }
    h.bitsOffset = U32(d + 10);
    h.infoSize = U32(d + 14);
    if (h.infoSize < 40 || h.infoSize > size - kFileHeader) {
        reason = "bad info header size";
        return false;
    }
    const std::int32_t w = I32(d + 18);
    const std::int32_t hh = I32(d + 22);
    h.bitCount = static_cast<int>(U16(d + 28));
    h.compression = U32(d + 30);
    h.colorsUsed = U32(d + 46);
    if (w <= 0 || hh == 0 || hh == INT32_MIN || w > kMaxBmpSide || hh > kMaxBmpSide || -hh > kMaxBmpSide) {
        reason = "bad picture size";
        return false;
    }
    h.width = w;
    h.topDown = hh < 0;
    h.height = h.topDown ? -hh : hh;
    const bool depthOk = h.bitCount == 1 || h.bitCount == 4 || h.bitCount == 8 || h.bitCount == 24 || h.bitCount == 32;
    const bool compressionOk = h.compression == kBiRgb || (h.compression == kBiBitfields && h.bitCount == 32);
    if (!depthOk || !compressionOk) {
        reason = "unsupported depth or compression";
        return false;
    }
    return true;
}

bool ReadColorTable(const std::uint8_t* d, std::size_t size, const Header& h, BMPIMAGE& out, std::string& reason) {
    if (h.bitCount > 8) return true;
    const std::uint32_t full = 1u << h.bitCount;
    const std::uint32_t count = (h.colorsUsed == 0 || h.colorsUsed > full) ? full : h.colorsUsed;
    const std::size_t at = kFileHeader + h.infoSize;
    if (at + std::size_t(count) * 4 > size) {
        reason = "colour table beyond the end";
        return false;
    }
    out.colorTable.assign(full, 0);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* e = d + at + std::size_t(i) * 4;
        out.colorTable[i] = std::uint32_t(e[2]) << 16 | std::uint32_t(e[1]) << 8 | e[0];
    }
    return true;
}

// Channel of a 32-bit bitfield pixel widened to 8 bits.
struct Field {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
    explicit Field(std::uint32_t m) : mask(m) {
        if (!m) return;
        while (!((m >> shift) & 1)) ++shift;
        while (bits < 32 - shift && ((m >> (shift + bits)) & 1)) ++bits;
    }
    std::uint32_t Get(std::uint32_t p) const {
        if (!bits) return 0;
        const std::uint32_t v = (p & mask) >> shift;
        return bits >= 8 ? v >> (bits - 8) : v * 255 / ((1u << bits) - 1);
    }
};

struct Fields {
    Field r, g, b;
};

// The palette indices of one row of a picture of 1 or 4 bits, the leftmost
// pixel in the high bits of each byte.
template <int kBits>
void UnpackIndices(const std::uint8_t* row, int w, std::uint8_t* idx) {
    constexpr int kPerByte = 8 / kBits;
    constexpr int kMask = (1 << kBits) - 1;
    for (int x = 0; x < w; ++x) {
        const int shift = (kPerByte - 1 - x % kPerByte) * kBits;
        idx[x] = static_cast<std::uint8_t>((row[x / kPerByte] >> shift) & kMask);
    }
}

// The palette indices of one row of a picture of 8 bits or fewer: the file's
// own bytes for 8 bits, else unpacked into idx.
const std::uint8_t* RowIndices(const std::uint8_t* row, const Header& h, std::uint8_t* idx) {
    switch (h.bitCount) {
        case 8: return row;
        case 4: UnpackIndices<4>(row, h.width, idx); return idx;
        default: UnpackIndices<1>(row, h.width, idx); return idx;
    }
}

// One row of the file into 0x00RRGGBB pixels (and palette indices).
void DecodeRow(const std::uint8_t* row, const Header& h, const Fields& f, const std::vector<std::uint32_t>& colorTable,
               std::uint32_t* rgb, std::uint8_t* idx) {
    const int w = h.width;
    if (h.bitCount <= 8) {
        const std::uint8_t* indices = RowIndices(row, h, idx);
        // The table holds an entry for every index of the depth.
        const std::uint32_t* table = colorTable.data();
        for (int x = 0; x < w; ++x) rgb[x] = table[indices[x]];
        if (indices != idx) std::memcpy(idx, indices, static_cast<std::size_t>(w));
    } else if (h.bitCount == 24) {
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = row + x * 3;
            rgb[x] = std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
        }
    } else {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = U32(row + x * 4);
            rgb[x] = f.r.Get(p) << 16 | f.g.Get(p) << 8 | f.b.Get(p);
        }
    }
}

// Header, colour table and size checks of a whole file image; out gets the
// size, depth and colour table, no pixels.
bool CheckBmp(const std::uint8_t* data, std::size_t size, Header& h, BMPIMAGE& out, std::string& reason) {
    out = BMPIMAGE();
    if (!ReadHeader(data, size, h, reason)) return false;
    if (h.compression == kBiBitfields && h.infoSize < 52 && kFileHeader + 40 + 12 > size) {
        reason = "bit fields beyond the end";
        return false;
    }
    if (!ReadColorTable(data, size, h, out, reason)) return false;
    const std::size_t need = Stride(h) * std::size_t(h.height);
    if (h.bitsOffset > size || need > size - h.bitsOffset) {
        reason = "pixel data beyond the end";
        return false;
    }
    out.nWidth = h.width;
    out.nHeight = h.height;
    out.nBitCount = h.bitCount;
    return true;
}

// Every row of a checked image, top row first, through a row buffer that
// stays in the cache.
void DecodeRows(const std::uint8_t* d, const Header& h, const std::vector<std::uint32_t>& colorTable,
                const std::function<void(int y, const std::uint32_t* rgb, const std::uint8_t* indices)>& take) {
    const std::size_t w = static_cast<std::size_t>(h.width);
    Fields f{Field(0xFF0000), Field(0xFF00), Field(0xFF)};
    if (h.compression == kBiBitfields) {
        f = Fields{Field(U32(d + kFileHeader + 40)), Field(U32(d + kFileHeader + 44)),
                   Field(U32(d + kFileHeader + 48))};
    }
    std::vector<std::uint32_t> rgbRow(w);
    std::vector<std::uint8_t> indexRow(h.bitCount <= 8 ? w : 0);
    const std::uint8_t* bits = d + h.bitsOffset;
    for (int y = 0; y < h.height; ++y) {
        const int fileRow = h.topDown ? y : h.height - 1 - y;
        DecodeRow(bits + std::size_t(fileRow) * Stride(h), h, f, colorTable, rgbRow.data(), indexRow.data());
        take(y, rgbRow.data(), indexRow.data());
    }
}

// Every row of a checked image of 8 bits or fewer as palette indices, top
// row first: rows of 8 bits from the file itself, narrower ones unpacked
// into one row.
void DecodeRowIndices(const std::uint8_t* d, const Header& h,
                      const std::function<void(int y, const std::uint8_t* indices)>& take) {
    std::vector<std::uint8_t> indexRow(h.bitCount < 8 ? static_cast<std::size_t>(h.width) : 0);
    const std::uint8_t* bits = d + h.bitsOffset;
    for (int y = 0; y < h.height; ++y) {
        const int fileRow = h.topDown ? y : h.height - 1 - y;
        take(y, RowIndices(bits + std::size_t(fileRow) * Stride(h), h, indexRow.data()));
    }
}

}  // namespace

bool DecodeBmp(const std::uint8_t* data, std::size_t size, BMPIMAGE& out, std::string& reason) {
    Header h;
    if (!CheckBmp(data, size, h, out, reason)) return false;
    // The picture grows a row at a time: its memory is written once, never
    // cleared beforehand.
    const std::size_t w = static_cast<std::size_t>(h.width);
    const std::size_t pixels = w * static_cast<std::size_t>(h.height);
    if (out.Indexed()) {
        out.indices.reserve(pixels);
        DecodeRowIndices(data, h, [&](int, const std::uint8_t* indices) {
            out.indices.insert(out.indices.end(), indices, indices + w);
        });
        return true;
    }
    out.rgb.reserve(pixels);
    DecodeRows(data, h, out.colorTable, [&](int, const std::uint32_t* rgb, const std::uint8_t*) {
        out.rgb.insert(out.rgb.end(), rgb, rgb + w);
    });
    return true;
}

namespace {

// The bytes of a BMP file by internal path; false (reason written to the
// debug log) when it cannot be read.
bool ReadBmpBytes(std::string_view path, std::vector<std::uint8_t>& bytes) {
    if (!path.empty() && ReadGameFile(path, bytes, kMaxBmpFile)) return true;
    WriteLogF("LoadBmp: cannot read %.*s", static_cast<int>(path.size()), path.data());
    return false;
}

void LogRefusal(std::string_view path, const std::string& reason) {
    WriteLogF("LoadBmp: %.*s: %s", static_cast<int>(path.size()), path.data(), reason.c_str());
}

}  // namespace

bool LoadBmpFile(std::string_view path, BMPIMAGE& out) {
    std::vector<std::uint8_t> bytes;
    if (!ReadBmpBytes(path, bytes)) return false;
    std::string reason;
    if (!DecodeBmp(bytes.data(), bytes.size(), out, reason)) {
        LogRefusal(path, reason);
        return false;
    }
    return true;
}

namespace {

// The bytes of the last picture file read, kept for the next reader on any
// thread (the first scene loads its pictures on the game thread, after
// start-up loaded its own on the window thread); those of unusually large
// files are let go.
constexpr std::size_t kKeptPictureBytes = std::size_t(16) << 20;

struct KeptBytes {
    std::mutex mutex;
    cFileBytes bytes;
};

// Never destroyed: a picture may be read while static objects are.
KeptBytes& Kept() {
    static KeptBytes& kept = *new KeptBytes;
    return kept;
}

}  // namespace

BmpRows::~BmpRows() {
    const std::size_t room = m_bytes.Capacity();
    if (room == 0 || room > kKeptPictureBytes) return;
    KeptBytes& kept = Kept();
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (room > kept.bytes.Capacity()) kept.bytes = std::move(m_bytes);
}

bool BmpRows::Load(std::string_view path) {
    if (m_bytes.Capacity() == 0) {
        KeptBytes& kept = Kept();
        std::lock_guard<std::mutex> lock(kept.mutex);
        m_bytes = std::move(kept.bytes);
    }
    m_bytes.Shorten(0);
    if (path.empty() || !ReadGameFile(path, m_bytes, kMaxBmpFile)) {
        WriteLogF("LoadBmp: cannot read %.*s", static_cast<int>(path.size()), path.data());
        return false;
    }
    std::string reason;
    Header h;
    if (!CheckBmp(m_bytes.Data(), m_bytes.Size(), h, m_picture, reason)) {
        LogRefusal(path, reason);
        m_bytes.Shorten(0);
        return false;
    }
    return true;
}

void BmpRows::Decode(const std::function<void(int y, const std::uint32_t* rgb)>& take) const {
    Header h;
    std::string reason;
    // The header was checked by Load; an empty reader has none.
    if (m_bytes.Size() == 0 || !ReadHeader(m_bytes.Data(), m_bytes.Size(), h, reason)) return;
    DecodeRows(m_bytes.Data(), h, m_picture.colorTable,
               [&take](int y, const std::uint32_t* rgb, const std::uint8_t*) { take(y, rgb); });
}

void BmpRows::DecodeIndices(const std::function<void(int y, const std::uint8_t* indices)>& take) const {
    Header h;
    std::string reason;
    if (m_bytes.Size() == 0 || !ReadHeader(m_bytes.Data(), m_bytes.Size(), h, reason) || h.bitCount > 8) return;
    DecodeRowIndices(m_bytes.Data(), h, take);
}
