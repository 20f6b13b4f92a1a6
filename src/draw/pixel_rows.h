#pragma once
// What the files of the pixel loops share: spans of a buffer, the rows of a
// same-size 32-bit rectangle, the walk over a clear note's marked tiles, and
// the x86 paths (pixel_ops_x86.cpp) the plain loops hand work to. The plain
// loops of pixel_ops.cpp and pixel_clears.cpp are what the quad-path and
// clear-note tests hold the x86 paths to.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "draw/pixel_ops.h"
#include "draw/surface.h"

namespace pixel_rows {

struct Span {
    int begin;
    int end;
    bool Empty() const { return begin >= end; }
};

inline Span Inside(int pos, int len, int limit) { return Span{std::max(pos, 0), std::min(pos + len, limit)}; }

// The texels a row of 32-bit pixels spans. A pitch is never negative; as
// an unsigned division this is a shift, where g++ left the signed one a
// division instruction in every blit of the straight path.
inline std::ptrdiff_t TexelPitch32(const DDPIXELS& px) {
    return static_cast<std::ptrdiff_t>(static_cast<unsigned>(px.nPitch) / 4u);
}

// A same-size rectangle of 32-bit texels over the destination.
struct RectRows32 {
    std::uint32_t* d;
    std::ptrdiff_t dPitch;
    const std::uint32_t* s;
    std::ptrdiff_t sPitch;
    int n;
    int rows;
};

// The rows of the same-size rectangle (x, y, w, h), inside both 32-bit
// pictures, with the destination's notes told of the write.
inline RectRows32 NotedInsideRows(DDPIXELS& dst, const DDPIXELS& src, int x, int y, int w, int h, int sx, int sy) {
    dst.NoteWrite(x, y, x + w, y + h);
    return {dst.NotedRow<std::uint32_t>(y) + x,
            TexelPitch32(dst),
            src.Row<std::uint32_t>(sy) + sx,
            TexelPitch32(src),
            w,
            h};
}

// Every texel of the rectangle xs x ys set to value, the buffer's notes
// told of the write by the caller (pixel_clears.cpp).
void FillRect(DDPIXELS& px, Span xs, Span ys, std::uint32_t value);

// Every run of marked tiles of a band (rows ys) through fill(xs, ys).
template <class Fill>
inline void EachRunOfBand(std::uint64_t band, Span ys, int width, Fill& fill) {
    constexpr int kShiftX = DDCLEARNOTE::kTileShiftX;
    for (std::uint64_t marked = band; marked != 0;) {
        const int first = std::countr_zero(marked);
        const int count = std::countr_one(marked >> first);
        const Span xs{first << kShiftX, std::min((first + count) << kShiftX, width)};
        if (!xs.Empty()) fill(xs, ys);
        marked &= count == 64 ? 0 : ~(((std::uint64_t{1} << count) - 1) << first);
    }
}

// Every run of marked tiles of each band through fill(xs, ys); the note
// starts over with none marked.
template <class Fill>
inline void EachMarkedRun(DDPIXELS& px, Fill fill) {
    int top = 0;
    for (std::uint64_t& band : px.cleared.vecBands) {
        const Span ys{top, std::min(top + (1 << DDCLEARNOTE::kTileShiftY), px.nHeight)};
        EachRunOfBand(band, ys, px.nWidth, fill);
        band = 0;
        top = ys.end;
    }
}

// EachMarkedRun for a frame of 32-bit rows without a gap between them,
// except that a band with at least a third of its tiles marked is filled whole,
// and a stretch of such bands as one block: whole-row blocks are stored
// with string stores, which write cache lines without fetching them first,
// so the block costs less than the tiles it covers (a status panel's bands
// and a crowd of sprites mark most of theirs).
template <class Fill>
inline void RefillBandsOrRuns32(DDPIXELS& px, std::uint32_t value, Fill fill) {
    if (static_cast<std::size_t>(px.nPitch) != static_cast<std::size_t>(px.nWidth) * 4) return EachMarkedRun(px, fill);
    const int tilesPerBand = ((px.nWidth - 1) >> DDCLEARNOTE::kTileShiftX) + 1;
    int top = 0, denseFrom = -1;
    auto fillDense = [&](int end) {
        if (denseFrom >= 0) FillRect(px, Span{0, px.nWidth}, Span{denseFrom, end}, value);
        denseFrom = -1;
    };
    for (std::uint64_t& band : px.cleared.vecBands) {
        const Span ys{top, std::min(top + (1 << DDCLEARNOTE::kTileShiftY), px.nHeight)};
        if (3 * std::popcount(band) >= tilesPerBand) {
            if (denseFrom < 0) denseFrom = top;
        } else {
            fillDense(top);
            EachRunOfBand(band, ys, px.nWidth, fill);
        }
        band = 0;
        top = ys.end;
    }
    fillDense(top);
}

// The plain refill of the marked tiles of a 32-bit buffer.
void RefillMarkedTiles32(DDPIXELS& px, std::uint32_t value);

// The x86 paths (pixel_ops_x86.cpp); on other hosts, and where the host
// lacks the vector unit, each gives the answer that sends the caller to
// its plain loop.

// Whole rows of 32-bit texels without a gap between them, as a cleared frame
// is, in one string store: it writes whole cache lines without reading them
// first or reading a source, which a block copy cannot.
// False when the host has no such store.
bool StoreWholeRows32(std::uint32_t* first, std::size_t count, std::uint32_t value);

// The n texels that end at `last`, written into out from the last one
// back, four at a time where the host turns a block in one step.
void TurnRow(const std::uint32_t* last, int n, std::uint32_t* out);

// True when the host stores 64-byte vectors.
bool HasWideStores();
// RefillMarkedTiles32 through 64-byte stores; the plain refill on a host
// without them.
void RefillMarkedTiles32Wide(DDPIXELS& px, std::uint32_t value);
// CopyRect32 (or SelectRect32 when `select`) through whole vectors; false
// when the host has none or the rows are of another width.
bool CellsWide(const RectRows32& r, bool select);
// The whole-vector loop for cells `width` texels wide; null when there is
// none.
InsideCellsDraw WideInsideCells(int width, bool select);

}  // namespace pixel_rows
