// Clears of pixel buffers: a rectangle, or the whole buffer, where only
// the tiles written since the last clear to the same value are filled again.
#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#include "draw/device.h"
#include "draw/pixel_ops.h"
#include "draw/pixel_rows.h"
#include "draw/row_clones.h"

namespace pixel_rows {

namespace {

// The first row is filled texel by texel and copied into the others: the
// library's block copy stores whole vector widths where the texel loop
// stores one texel.
template <class T>
void FillRows(DDPIXELS& px, Span xs, Span ys, std::uint32_t value) {
    T* const first = px.NotedRow<T>(ys.begin) + xs.begin;
    const std::size_t n = static_cast<std::size_t>(xs.end - xs.begin);
    const std::size_t rowBytes = n * sizeof(T);
    const bool wholeRows = static_cast<std::size_t>(px.nPitch) == rowBytes;
    if constexpr (sizeof(T) == 4) {
        if (wholeRows && StoreWholeRows32(first, n * static_cast<std::size_t>(ys.end - ys.begin), value)) return;
    }
    std::fill(first, first + n, static_cast<T>(value));
    if (wholeRows) {
        // Whole rows without a gap between them, as a cleared frame is: the
        // filled part is copied onto the rest in doubling blocks. The library
        // copies blocks that large with string stores, which write whole
        // cache lines without fetching them first, as a copy per row cannot.
        auto* const bytes = reinterpret_cast<std::uint8_t*>(first);
        const std::size_t total = rowBytes * static_cast<std::size_t>(ys.end - ys.begin);
        for (std::size_t done = rowBytes; done < total;) {
            const std::size_t block = std::min(done, total - done);
            std::memcpy(bytes + done, bytes, block);
            done += block;
        }
        return;
    }
    for (int y = ys.begin + 1; y < ys.end; ++y) std::memcpy(px.NotedRow<T>(y) + xs.begin, first, rowBytes);
}

// The rows [ys) of a run of tiles from texel x0 on: whole tiles as
// stores of a fixed width the compiler keeps inline, a tile cut by the
// buffer's right edge texel by texel. Runs are short, and a library call a
// row would cost as much as the row.
template <class T>
inline void FillTileRun(DDPIXELS& px, int x0, int x1, Span ys, std::uint32_t value) {
    T tile[DDCLEARNOTE::kTileWidth];
    std::fill(std::begin(tile), std::end(tile), static_cast<T>(value));
    for (int y = ys.begin; y < ys.end; ++y) {
        T* row = px.NotedRow<T>(y);
        int x = x0;
        for (; x + DDCLEARNOTE::kTileWidth <= x1; x += DDCLEARNOTE::kTileWidth) std::memcpy(row + x, tile, sizeof tile);
        for (; x < x1; ++x) row[x] = tile[0];
    }
}

}  // namespace

void FillRect(DDPIXELS& px, Span xs, Span ys, std::uint32_t value) {
    switch (BytesPerPixel(px.fmt)) {
        case 1: FillRows<std::uint8_t>(px, xs, ys, value); break;
        case 2: FillRows<std::uint16_t>(px, xs, ys, value); break;
        default: FillRows<std::uint32_t>(px, xs, ys, value); break;
    }
}

DRAW_ROW_CLONES
void RefillMarkedTiles32(DDPIXELS& px, std::uint32_t value) {
    RefillBandsOrRuns32(
        px, value, [&px, value](Span xs, Span ys) { FillTileRun<std::uint32_t>(px, xs.begin, xs.end, ys, value); });
}

}  // namespace pixel_rows

using pixel_rows::EachMarkedRun;
using pixel_rows::FillRect;
using pixel_rows::FillTileRun;
using pixel_rows::HasWideStores;
using pixel_rows::Inside;
using pixel_rows::RefillMarkedTiles32;
using pixel_rows::RefillMarkedTiles32Wide;
using pixel_rows::Span;

namespace {

template <class T>
void RefillMarkedTiles(DDPIXELS& px, std::uint32_t value) {
    EachMarkedRun(px, [&px, value](Span xs, Span ys) { FillTileRun<T>(px, xs.begin, xs.end, ys, value); });
}

// A whole clear to the value the buffer's clear note holds: only the tiles
// written since the last one are filled again.
void RefillMarked(DDPIXELS& px, std::uint32_t value) {
    switch (BytesPerPixel(px.fmt)) {
        case 1: RefillMarkedTiles<std::uint8_t>(px, value); break;
        case 2: RefillMarkedTiles<std::uint16_t>(px, value); break;
        default: HasWideStores() ? RefillMarkedTiles32Wide(px, value) : RefillMarkedTiles32(px, value); break;
    }
}

// Scattered tiles cost more a texel than the string store of a whole
// clear: past two thirds of the tiles marked, the whole clear is cheaper.
bool MostlyMarked(const DDCLEARNOTE& note, int width) {
    std::size_t marked = 0;
    for (std::uint64_t band : note.vecBands) marked += static_cast<std::size_t>(std::popcount(band));
    const std::size_t perBand = static_cast<std::size_t>(((width - 1) >> DDCLEARNOTE::kTileShiftX) + 1);
    return 3 * marked > 2 * perBand * note.vecBands.size();
}

}  // namespace

void ClearPixels(DDPIXELS& px, int x, int y, int w, int h, std::uint32_t value) {
    const Span xs = Inside(x, w, px.nWidth), ys = Inside(y, h, px.nHeight);
    if (xs.Empty() || ys.Empty()) return;
    const bool whole = xs.begin == 0 && ys.begin == 0 && xs.end == px.nWidth && ys.end == px.nHeight;
    if (!whole) {
        px.NoteWrite(xs.begin, ys.begin, xs.end, ys.end);
        return FillRect(px, xs, ys, value);
    }
    if (px.cleared.bHeld && px.cleared.dwValue == value && !MostlyMarked(px.cleared, px.nWidth)) {
        px.ForgetOpacity();
        RefillMarked(px, value);
    } else {
        px.ForgetNotes();
        FillRect(px, xs, ys, value);
        px.cleared.Start(value, px.nWidth, px.nHeight);
    }
}
