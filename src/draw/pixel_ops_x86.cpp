// The x86 paths of the pixel loops: the string store of whole rows, the
// block turn of mirrored rows and the 64-byte vector loops of cells and
// tile refills. Every other host, and the sanitizer builds, take the plain
// loops these stand beside (pixel_ops.cpp, pixel_clears.cpp).
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "draw/pixel_rows.h"

namespace pixel_rows {

bool StoreWholeRows32(std::uint32_t* first, std::size_t count, std::uint32_t value) {
#if defined(__x86_64__) && defined(__GNUC__)
    asm volatile("rep stosl" : "+D"(first), "+c"(count) : "a"(value) : "memory");
    return true;
#else
    (void)first, (void)count, (void)value;
    return false;
#endif
}

void TurnRow(const std::uint32_t* last, int n, std::uint32_t* out) {
    int i = 0;
#if defined(__x86_64__)
    for (; i + 4 <= n; i += 4) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(last - i - 3));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_shuffle_epi32(block, _MM_SHUFFLE(0, 1, 2, 3)));
    }
#endif
    for (; i < n; ++i) out[i] = last[-i];
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__SANITIZE_THREAD__)
namespace {

// Rows of 16 or 32 texels, the cells drawn by far the most, as whole
// 64-byte vectors: a load and a store each, where two 32-byte halves take
// two of each.
template <int Width>
__attribute__((target("avx512f"))) void CopyCellsWide(const RectRows32& r) {
    std::uint32_t* d = r.d;
    const std::uint32_t* s = r.s;
    for (int j = 0; j < r.rows; ++j, d += r.dPitch, s += r.sPitch) {
        for (int k = 0; k < Width; k += 16) _mm512_storeu_si512(d + k, _mm512_loadu_si512(s + k));
    }
}

// Texels of alpha 0 or 255: the top bit of each is the store's mask, and a
// part of a row all holes is not written at all.
template <int Width>
__attribute__((target("avx512f"))) void SelectCellsWide(const RectRows32& r) {
    const __m512i zero = _mm512_setzero_si512();
    std::uint32_t* d = r.d;
    const std::uint32_t* s = r.s;
    for (int j = 0; j < r.rows; ++j, d += r.dPitch, s += r.sPitch) {
        for (int k = 0; k < Width; k += 16) {
            const __m512i texels = _mm512_loadu_si512(s + k);
            const __mmask16 drawn = _mm512_cmplt_epi32_mask(texels, zero);
            if (drawn) _mm512_mask_storeu_epi32(d + k, drawn, texels);
        }
    }
}

// DrawInsideRect32 of a cell whose loop is known in advance.
template <int Width, bool Select>
__attribute__((target("avx512f"))) void DrawInsideCellsWide(DDPIXELS& dst, const DDPIXELS& src, int x, int y, int h,
                                                            int sx, int sy) {
    const RectRows32 r = NotedInsideRows(dst, src, x, y, Width, h, sx, sy);
    if constexpr (Select) {
        SelectCellsWide<Width>(r);
    } else {
        CopyCellsWide<Width>(r);
    }
}

template <int Width>
InsideCellsDraw InsideCellsOfWidth(bool select) {
    return select ? &DrawInsideCellsWide<Width, true> : &DrawInsideCellsWide<Width, false>;
}

}  // namespace

// A tile row of 32-bit texels is one cache line: a single 64-byte store
// each, a tile cut by the right edge through a mask, where the 32-byte
// stores take two a line.
__attribute__((target("avx512f,popcnt"))) void RefillMarkedTiles32Wide(DDPIXELS& px, std::uint32_t value) {
    const __m512i v = _mm512_set1_epi32(static_cast<int>(value));
    RefillBandsOrRuns32(
        px, value, [&px, v ](Span xs, Span ys) __attribute__((target("avx512f"))) {
            const int whole = (xs.end - xs.begin) / DDCLEARNOTE::kTileWidth;
            const __mmask16 tail = static_cast<__mmask16>((1u << ((xs.end - xs.begin) % DDCLEARNOTE::kTileWidth)) - 1u);
            for (int y = ys.begin; y < ys.end; ++y) {
                std::uint32_t* at = px.NotedRow<std::uint32_t>(y) + xs.begin;
                for (int t = 0; t < whole; ++t, at += DDCLEARNOTE::kTileWidth) _mm512_storeu_si512(at, v);
                if (tail) _mm512_mask_storeu_epi32(at, tail, v);
            }
        });
}

bool HasWideStores() {
    static const bool has = __builtin_cpu_supports("avx512f");
    return has;
}

bool CellsWide(const RectRows32& r, bool select) {
    if (!HasWideStores()) return false;
    switch (r.n) {
        case 16: select ? SelectCellsWide<16>(r) : CopyCellsWide<16>(r); return true;
        case 32: select ? SelectCellsWide<32>(r) : CopyCellsWide<32>(r); return true;
        default: return false;
    }
}

InsideCellsDraw WideInsideCells(int width, bool select) {
    if (!HasWideStores()) return nullptr;
    switch (width) {
        case 16: return InsideCellsOfWidth<16>(select);
        case 32: return InsideCellsOfWidth<32>(select);
        default: return nullptr;
    }
}
#else
bool CellsWide(const RectRows32&, bool) { return false; }
InsideCellsDraw WideInsideCells(int, bool) { return nullptr; }
void RefillMarkedTiles32Wide(DDPIXELS& px, std::uint32_t value) { RefillMarkedTiles32(px, value); }
bool HasWideStores() { return false; }
#endif

}  // namespace pixel_rows
