/*
 * Builds and caches a copy of a 32-bit pixel buffer in which each run of cell columns is mirrored
 * left to right. Only the last cell width asked for is kept, and it is rebuilt when another width
 * is requested. ForgetTurnedCells drops it.
 */
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "draw/surface.h"

void DDPIXELS::ForgetTurnedCells() { turnedCells.reset(); }

const DDPIXELS* DDPIXELS::TurnedCells(int cell) {
    if (turnedCells && nTurnedCell == cell) return turnedCells.get();
    if (cell <= 0 || BytesPerPixel(fmt) != 4 || Empty()) return nullptr;
    // A pending fill is done first, so the copy sees its pixels.
    if (bFillPending) FillNow();
    auto turned = std::make_shared<DDPIXELS>();
    if (!turned->Allocate(fmt, nWidth, nHeight)) return nullptr;
    // Read through the const rows: a write access would drop the notes
    // this copy is made to keep.
    const DDPIXELS& self = *this;
    // Columns past the last whole cell are copied unturned: width 10 with cell 4 mirrors columns
    // 0-3 and 4-7 and copies 8-9.
    const int whole = nWidth / cell * cell;
    for (int y = 0; y < nHeight; ++y) {
        const std::uint32_t* from = self.Row<std::uint32_t>(y);
        std::uint32_t* to = turned->NotedRow<std::uint32_t>(y);
        for (int x = 0; x < whole; x += cell) std::reverse_copy(from + x, from + x + cell, to + x);
        std::copy(from + whole, from + nWidth, to + whole);
    }
    turned->bOpaque = bOpaque;
    turned->bAlphaCut = bAlphaCut;
    turnedCells = std::move(turned);
    nTurnedCell = cell;
    return turnedCells.get();
}
