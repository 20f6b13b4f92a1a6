#include "draw/pixel_ops.h"

#include <algorithm>
#include <bit>
#include <cstring>
#if defined(__x86_64__)
#include <immintrin.h>
#endif
#include <iterator>
#include <vector>

#include "draw/device.h"
#include "draw/row_clones.h"

namespace {

struct Span {
    int begin;
    int end;
    bool Empty() const { return begin >= end; }
};

Span Inside(int pos, int len, int limit) { return Span{std::max(pos, 0), std::min(pos + len, limit)}; }

// Floor division for the sample positions of mirrored quads.
int FloorDiv(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return static_cast<int>(q);
}

int Wrap(int v, int size) {
    v %= size;
    return v < 0 ? v + size : v;
}

inline std::uint32_t Mul8(std::uint32_t a, std::uint32_t b) { return (a * b + 127) / 255; }
inline std::uint32_t Sat(int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 255)); }

// Source alpha over the destination, every channel including alpha.
inline std::uint32_t Blend(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 255) return s;
    if (a == 0) return d;
    const std::uint32_t ia = 255 - a;
    std::uint32_t out = 0;
    for (int sh = 0; sh < 32; sh += 8) {
        const std::uint32_t sc = sh == 24 ? a : (s >> sh) & 255;
        const std::uint32_t dc = (d >> sh) & 255;
        out |= ((sc * a + dc * ia + 127) / 255) << sh;
    }
    return out;
}

std::uint32_t StageOp(std::uint32_t op, std::uint32_t t, std::uint32_t d, std::uint32_t ta, std::uint32_t da,
                      std::uint32_t fa) {
    const int ti = static_cast<int>(t), di = static_cast<int>(d);
    switch (op) {
        case D3DTOP_DISABLE: return d;
        case D3DTOP_SELECTARG1: return t;
        case D3DTOP_SELECTARG2: return d;
        case D3DTOP_MODULATE: return Mul8(t, d);
        case D3DTOP_MODULATE2X: return Sat(static_cast<int>(Mul8(t, d)) * 2);
        case D3DTOP_MODULATE4X: return Sat(static_cast<int>(Mul8(t, d)) * 4);
        case D3DTOP_ADD: return Sat(ti + di);
        case D3DTOP_ADDSIGNED: return Sat(ti + di - 128);
        case D3DTOP_ADDSIGNED2X: return Sat((ti + di - 128) * 2);
        case D3DTOP_SUBTRACT: return Sat(ti - di);
        case D3DTOP_ADDSMOOTH: return Sat(ti + di - static_cast<int>(Mul8(t, d)));
        case D3DTOP_BLENDDIFFUSEALPHA: return Mul8(t, da) + Mul8(d, 255 - da);
        case D3DTOP_BLENDTEXTUREALPHA: return Mul8(t, ta) + Mul8(d, 255 - ta);
        case D3DTOP_BLENDFACTORALPHA: return Mul8(t, fa) + Mul8(d, 255 - fa);
        default: return Mul8(t, d);
    }
}

// Texture stage 0 with argument 1 the texel and argument 2 the diffuse colour.
std::uint32_t Combine(std::uint32_t texel, const DDSTAGESTATE& st) {
    const std::uint32_t diffuse = st.dwVertexColor;
    const std::uint32_t ta = texel >> 24, da = diffuse >> 24, fa = st.dwTextureFactor >> 24;
    std::uint32_t out = StageOp(st.dwAlphaOp, ta, da, ta, da, fa) << 24;
    for (int sh = 0; sh < 24; sh += 8) {
        out |= StageOp(st.dwColorOp, (texel >> sh) & 255, (diffuse >> sh) & 255, ta, da, fa) << sh;
    }
    return out;
}

// DDPIXELS::Put inside a rectangle given to NoteWrite.
void PutNoted(DDPIXELS& px, int x, int y, std::uint32_t v) {
    switch (BytesPerPixel(px.fmt)) {
        case 1: px.NotedRow<std::uint8_t>(y)[x] = static_cast<std::uint8_t>(v); break;
        case 2: px.NotedRow<std::uint16_t>(y)[x] = static_cast<std::uint16_t>(v); break;
        default: px.NotedRow<std::uint32_t>(y)[x] = v; break;
    }
}

bool Is32(DWORD fmt) { return fmt == D3DFMT_A8R8G8B8 || fmt == D3DFMT_X8R8G8B8; }

// The texels a row of 32-bit pixels spans. A pitch is never negative; as
// an unsigned division this is a shift, where g++ left the signed one a
// division instruction in every blit of the straight path.
std::ptrdiff_t TexelPitch32(const DDPIXELS& px) {
    return static_cast<std::ptrdiff_t>(static_cast<unsigned>(px.nPitch) / 4u);
}

// The state in which a texel passes the stage unchanged.
bool PassesTexel(const DDSTAGESTATE& st) {
    return st.dwVertexColor == 0xFFFFFFFFu && (st.dwColorOp == D3DTOP_MODULATE || st.dwColorOp == D3DTOP_SELECTARG1) &&
           st.dwAlphaOp == D3DTOP_SELECTARG1;
}

// Sheets are mostly opaque texels and key holes; rows are sorted into those
// cases first so that the common ones run as plain copies or masked selects
// the compiler can vectorise, and only rows with partial alpha blend.

// A rectangle of texels over the destination, in one pass: texels of full
// alpha replace the destination through a mask (a select the compiler
// vectorises), the rest leave it; texels of partial alpha, rare in sheets of
// opaque pixels and key holes, are blended afterwards over what they left.
DRAW_ROW_CLONES
void BlendRect32(std::uint32_t* d, std::ptrdiff_t dPitch, const std::uint32_t* s, std::ptrdiff_t sPitch, int n,
                 int rows) {
    for (int j = 0; j < rows; ++j) {
        std::uint32_t* dr = d + j * dPitch;
        const std::uint32_t* sr = s + j * sPitch;
        std::uint32_t partial = 0;
        for (int i = 0; i < n; ++i) {
            const std::uint32_t a = sr[i] >> 24;
            const std::uint32_t mask = 0u - ((a + 1u) >> 8);  // all ones for alpha 255
            dr[i] = (sr[i] & mask) | (dr[i] & ~mask);
            partial |= (a + 1u) & 0xFEu;
        }
        if (!partial) continue;
        for (int i = 0; i < n; ++i) {
            const std::uint32_t a = sr[i] >> 24;
            if (a != 0 && a != 255) dr[i] = Blend(sr[i], dr[i]);
        }
    }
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

// The rows of r through one loop body; the sizes are taken into locals first,
// since the rows' writes could otherwise change them for all the compiler
// knows, and the loop would not vectorise. A Width other than 0 is r.n
// known in advance: the row is then a few whole vector operations with no
// loop or remainder to run.
template <int Width, class Row>
inline void EachRow(const RectRows32& r, Row row) {
    std::uint32_t* d = r.d;
    const std::uint32_t* s = r.s;
    const std::ptrdiff_t dPitch = r.dPitch, sPitch = r.sPitch;
    const int n = Width ? Width : r.n, rows = r.rows;
    for (int j = 0; j < rows; ++j, d += dPitch, s += sPitch) row(d, s, n);
}

// Shot cells and character cells, the rectangles drawn by far the most,
// take rows of a width fixed in advance.
template <class Row>
inline void EachRowOfCells(const RectRows32& r, Row row) {
    switch (r.n) {
        case 16: EachRow<16>(r, row); break;
        case 32: EachRow<32>(r, row); break;
        default: EachRow<0>(r, row); break;
    }
}

// Texels all of full alpha. Rows of sprites are short: blocks of a fixed
// size copy inline, where a library call a row would cost as much as the row.
DRAW_ROW_CLONES
void CopyRect32(const RectRows32& r) {
    constexpr int kBlock = 8;
    EachRowOfCells(r, [](std::uint32_t* d, const std::uint32_t* s, int n) {
        int i = 0;
        for (; i + kBlock <= n; i += kBlock) std::memcpy(d + i, s + i, kBlock * sizeof(std::uint32_t));
        for (; i < n; ++i) d[i] = s[i];
    });
}

template <class Texel>
inline void EachTexel(const RectRows32& r, Texel texel) {
    EachRowOfCells(r, [texel](std::uint32_t* d, const std::uint32_t* s, int n) {
        for (int i = 0; i < n; ++i) d[i] = texel(s[i], d[i]);
    });
}

// Texels whose fourth byte is no alpha: all drawn, as of full alpha.
DRAW_ROW_CLONES
void OpaqueRect32(const RectRows32& r) {
    EachTexel(r, [](std::uint32_t s, std::uint32_t) { return s | 0xFF000000u; });
}

// Texels of alpha 0 or 255 only: the top bit of each selects it or the
// destination, with no partial alpha to look for.
// Most rows of such sheets are all opaque or all holes: those are copied or
// left without reading the destination.
DRAW_ROW_CLONES
void SelectRect32(const RectRows32& r) {
    EachRowOfCells(r, [](std::uint32_t* d, const std::uint32_t* s, int n) {
        std::uint32_t all = ~0u, any = 0;
        for (int i = 0; i < n; ++i) {
            all &= s[i];
            any |= s[i];
        }
        if (all >> 31) {
            std::memcpy(d, s, static_cast<std::size_t>(n) * sizeof(std::uint32_t));
        } else if (any >> 31) {
            for (int i = 0; i < n; ++i) {
                const std::uint32_t mask = 0u - (s[i] >> 31);
                d[i] = (s[i] & mask) | (d[i] & ~mask);
            }
        }
    });
}

// The sample positions of a quad along one axis for the pixels of span.
// Sample positions of the scaled, mirrored and stretched paths, kept
// between calls on each drawing thread: a call allocates only when it is
// wider or taller than every one before it.
struct SampleBuffers {
    std::vector<int> cols;
    std::vector<int> rows;
    // A mirrored row's texels in drawing order.
    std::vector<std::uint32_t> texels;
};
SampleBuffers& ThreadSampleBuffers() {
    thread_local SampleBuffers buffers;
    return buffers;
}

// The n texels that end at `last`, written into out from the last one
// back, four at a time where the host turns a block in one step.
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

int Sample(int i, int pos, int len, int s0, int slen, int size) {
    const long long num = static_cast<long long>(2 * (i - pos) + 1) * slen;
    return Wrap(s0 + FloorDiv(num, 2LL * len), size);
}

// Written into out, one of the buffers above. A quad of the picture's own
// size, straight or mirrored, samples a run of neighbouring texels: the
// first is worked out, the others step from it, where each would take a
// division and a remainder.
const std::vector<int>& Samples(std::vector<int>& out, Span span, int pos, int len, int s0, int slen, int size) {
    out.resize(static_cast<std::size_t>(span.end - span.begin));
    if (out.empty()) return out;
    if (slen != len && slen != -len) {
        for (int i = span.begin; i < span.end; ++i) {
            out[static_cast<std::size_t>(i - span.begin)] = Sample(i, pos, len, s0, slen, size);
        }
        return out;
    }
    const int step = slen == len ? 1 : -1;
    int texel = Sample(span.begin, pos, len, s0, slen, size);
    for (int& sample : out) {
        sample = texel;
        texel += step;
        if (texel == size) texel = 0;
        if (texel < 0) texel = size - 1;
    }
    return out;
}

// Whole rows of 32-bit texels without a gap between them, as a cleared frame
// is, in one string store: it writes whole cache lines without reading them
// first or reading a source, which the block copies below cannot.
bool StoreWholeRows32(std::uint32_t* first, std::size_t count, std::uint32_t value) {
#if defined(__x86_64__) && defined(__GNUC__)
    asm volatile("rep stosl" : "+D"(first), "+c"(count) : "a"(value) : "memory");
    return true;
#else
    (void)first, (void)count, (void)value;
    return false;
#endif
}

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

void FillRect(DDPIXELS& px, Span xs, Span ys, std::uint32_t value) {
    switch (BytesPerPixel(px.fmt)) {
        case 1: FillRows<std::uint8_t>(px, xs, ys, value); break;
        case 2: FillRows<std::uint16_t>(px, xs, ys, value); break;
        default: FillRows<std::uint32_t>(px, xs, ys, value); break;
    }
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

template <class T>
void RefillMarkedTiles(DDPIXELS& px, std::uint32_t value) {
    EachMarkedRun(px, [&px, value](Span xs, Span ys) { FillTileRun<T>(px, xs.begin, xs.end, ys, value); });
}

DRAW_ROW_CLONES
void RefillMarkedTiles32(DDPIXELS& px, std::uint32_t value) {
    RefillBandsOrRuns32(
        px, value, [&px, value](Span xs, Span ys) { FillTileRun<std::uint32_t>(px, xs.begin, xs.end, ys, value); });
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__) && \
    !defined(__SANITIZE_THREAD__)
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

// CopyRect32 (or SelectRect32 when `select`) through whole vectors; false
// when the host has none or the rows are of another width.
bool CellsWide(const RectRows32& r, bool select) {
    if (!HasWideStores()) return false;
    switch (r.n) {
        case 16: select ? SelectCellsWide<16>(r) : CopyCellsWide<16>(r); return true;
        case 32: select ? SelectCellsWide<32>(r) : CopyCellsWide<32>(r); return true;
        default: return false;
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

bool Transparent(DWORD fmt, std::uint32_t p) {
    if (fmt == D3DFMT_A8R8G8B8) return (p >> 24) == 0;
    if (fmt == D3DFMT_A1R5G5B5) return (p & 0xA000u) == 0;
    return false;
}

// Source position of the processor copy: the same offset, or the scaled one
// counted from the far edge for negative sizes.
int ProcessorSample(int off, int s0, int slen, int dlen) {
    if (slen == dlen) return s0 + off;
    if (slen >= 0) return s0 + static_cast<int>(static_cast<long long>(off) * slen / dlen);
    return s0 - 1 - static_cast<int>(static_cast<long long>(off) * -slen / dlen);
}

template <class D, class S>
void ProcessorRows(DDPIXELS& dst, const DDPIXELS& src, int srcW, int srcH, Span xs, Span ys, int x, int y, int w, int h,
                   int sx, int sy, int sw, int sh, bool keyed) {
    const bool to565 = dst.fmt == D3DFMT_R5G6B5 && src.fmt == D3DFMT_A1R5G5B5;
    dst.NoteWrite(xs.begin, ys.begin, xs.end, ys.end);
    const int limitW = std::min(srcW, src.nWidth), limitH = std::min(srcH, src.nHeight);
    for (int j = ys.begin; j < ys.end; ++j) {
        const int row = ProcessorSample(j - y, sy, sh, h);
        if (row < 0 || row >= limitH) continue;
        const S* s = src.Row<S>(row);
        D* d = dst.NotedRow<D>(j);
        for (int i = xs.begin; i < xs.end; ++i) {
            const int col = ProcessorSample(i - x, sx, sw, w);
            if (col < 0 || col >= limitW) continue;
            const std::uint32_t p = s[col];
            if (keyed && Transparent(src.fmt, p)) continue;
            d[i] = static_cast<D>(to565 ? Convert1555To565(p) : p);
        }
    }
}

// A rectangle of a keyed DirectDraw blit: pixels equal to the key leave the
// destination (a select the compiler vectorises).
template <class T>
void KeyedRect(T* d, std::ptrdiff_t dPitch, const T* s, std::ptrdiff_t sPitch, int w, int h, T k) {
    for (int j = 0; j < h; ++j, d += dPitch, s += sPitch) {
        for (int i = 0; i < w; ++i) d[i] = s[i] == k ? d[i] : s[i];
    }
}

DRAW_ROW_CLONES
void KeyedRect32(std::uint32_t* d, std::ptrdiff_t dPitch, const std::uint32_t* s, std::ptrdiff_t sPitch, int w, int h,
                 std::uint32_t k) {
    KeyedRect(d, dPitch, s, sPitch, w, h, k);
}

template <class T>
void FastRows(DDPIXELS& dst, const DDPIXELS& src, int x, int y, int w, int h, int sx, int sy, bool keyed,
              std::uint32_t key) {
    dst.NoteWrite(x, y, x + w, y + h);
    T* d = dst.NotedRow<T>(y) + x;
    const T* s = src.Row<T>(sy) + sx;
    const std::ptrdiff_t dPitch = dst.nPitch / static_cast<int>(sizeof(T));
    const std::ptrdiff_t sPitch = src.nPitch / static_cast<int>(sizeof(T));
    if (!keyed) {
        for (int j = 0; j < h; ++j)
            std::memcpy(d + j * dPitch, s + j * sPitch, sizeof(T) * static_cast<std::size_t>(w));
    } else if constexpr (sizeof(T) == 4) {
        KeyedRect32(d, dPitch, s, sPitch, w, h, key);
    } else {
        KeyedRect(d, dPitch, s, sPitch, w, h, static_cast<T>(key));
    }
}

template <class T>
void StretchRows(DDPIXELS& dst, const DDPIXELS& src, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                 bool keyed, std::uint32_t key) {
    std::vector<int>& cols = ThreadSampleBuffers().cols;
    cols.resize(static_cast<std::size_t>(w));
    for (int i = 0; i < w; ++i)
        cols[static_cast<std::size_t>(i)] = sx + static_cast<int>(static_cast<long long>(i) * sw / w);
    const T k = static_cast<T>(key);
    for (int j = 0; j < h; ++j) {
        const int row = sy + static_cast<int>(static_cast<long long>(j) * sh / h);
        if (row < 0 || row >= src.nHeight || y + j < 0 || y + j >= dst.nHeight) continue;
        const T* s = src.Row<T>(row);
        T* d = dst.Row<T>(y + j);
        for (int i = 0; i < w; ++i) {
            const int c = cols[static_cast<std::size_t>(i)];
            if (c < 0 || c >= src.nWidth || x + i < 0 || x + i >= dst.nWidth) continue;
            if (!keyed || s[c] != k) d[x + i] = s[c];
        }
    }
}

}  // namespace

std::uint32_t StageTexel(std::uint32_t texel, const DDSTAGESTATE& state) { return Combine(texel, state); }

bool StagePassesTexel(const DDSTAGESTATE& state) { return PassesTexel(state); }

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

void BlendFillPixels(DDPIXELS& px, int x, int y, int w, int h, std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 255) return ClearPixels(px, x, y, w, h, FromArgb(px.fmt, argb));
    if (a == 0 || px.fmt == D3DFMT_P8) return;
    const Span xs = Inside(x, w, px.nWidth), ys = Inside(y, h, px.nHeight);
    if (xs.Empty() || ys.Empty()) return;
    px.NoteWrite(xs.begin, ys.begin, xs.end, ys.end);
    for (int j = ys.begin; j < ys.end; ++j) {
        for (int i = xs.begin; i < xs.end; ++i)
            PutNoted(px, i, j, FromArgb(px.fmt, Blend(argb, ToArgb(px.fmt, px.Get(i, j)))));
    }
}

namespace {

// Texels a source's notes let the loops copy whole, and those they let
// them select by the top bit.
bool CopiedWhole(const DDPIXELS& src) { return src.fmt == D3DFMT_A8R8G8B8 && src.bOpaque; }
bool SelectedByTopBit(const DDPIXELS& src) { return src.fmt != D3DFMT_X8R8G8B8 && src.bAlphaCut; }

// Texels of src laid out as r's source rows, over the destination: the
// source's notes pick the loop.
void DrawRectByNotes(const RectRows32& r, const DDPIXELS& src) {
    const bool copy = CopiedWhole(src);
    if ((copy || SelectedByTopBit(src)) && CellsWide(r, !copy)) return;
    if (copy) CopyRect32(r);
    // A back buffer read as a texture: its fourth byte is no alpha.
    else if (src.fmt == D3DFMT_X8R8G8B8) OpaqueRect32(r);
    else if (src.bAlphaCut) SelectRect32(r);
    else BlendRect32(r.d, r.dPitch, r.s, r.sPitch, r.n, r.rows);
}

// The same-size rectangle (x, y, w, h), not empty and inside both 32-bit
// pictures, of texels that pass the stage as they are: pointers and
// pitches once per quad.
void DrawInsideRect32(DDPIXELS& dst, const DDPIXELS& src, int x, int y, int w, int h, int sx, int sy) {
    DrawRectByNotes(NotedInsideRows(dst, src, x, y, w, h, sx, sy), src);
}

}  // namespace

void DrawQuadPixels(DDPIXELS& dst, const DDPIXELS& src, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                    const DDSTAGESTATE& st) {
    if (w <= 0 || h <= 0 || src.Empty() || dst.fmt == D3DFMT_P8) return;
    const Span xs = Inside(x, w, dst.nWidth), ys = Inside(y, h, dst.nHeight);
    if (xs.Empty() || ys.Empty()) return;
    const bool direct = sw == w && sh == h && sx >= 0 && sy >= 0 && sx + w <= src.nWidth && sy + h <= src.nHeight;
    if (direct && Is32(src.fmt) && Is32(dst.fmt) && PassesTexel(st)) {
        return DrawInsideRect32(dst, src, xs.begin, ys.begin, xs.end - xs.begin, ys.end - ys.begin, sx + xs.begin - x,
                                sy + ys.begin - y);
    }
    SampleBuffers& buffers = ThreadSampleBuffers();
    // A cell of a mirrored sheet that lies inside its picture, as every
    // right-facing sprite's does: its rows turned round into one block, then
    // drawn as a straight cell of the picture is.
    const bool mirroredInside =
        sw == -w && sh == h && sx - w >= 0 && sy >= 0 && sx <= src.nWidth && sy + h <= src.nHeight;
    if (mirroredInside && src.fmt == D3DFMT_A8R8G8B8 && Is32(dst.fmt) && PassesTexel(st)) {
        dst.NoteWrite(xs.begin, ys.begin, xs.end, ys.end);
        const int n = xs.end - xs.begin, rows = ys.end - ys.begin;
        // The rightmost texel of the first row drawn.
        const std::uint32_t* s = src.Row<std::uint32_t>(sy + ys.begin - y) + sx - 1 - (xs.begin - x);
        std::vector<std::uint32_t>& turned = buffers.texels;
        turned.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(rows));
        for (std::uint32_t* row = turned.data(); row != turned.data() + turned.size();
             row += n, s += TexelPitch32(src)) {
            TurnRow(s, n, row);
        }
        DrawRectByNotes(
            {dst.NotedRow<std::uint32_t>(ys.begin) + xs.begin, TexelPitch32(dst), turned.data(), n, n, rows}, src);
        return;
    }
    const std::vector<int>& cols = Samples(buffers.cols, xs, x, w, sx, sw, src.nWidth);
    const std::vector<int>& rows = Samples(buffers.rows, ys, y, h, sy, sh, src.nHeight);
    const int n = xs.end - xs.begin;
    const bool contiguous = sw == w && cols.front() + n <= src.nWidth;
    // A cell of a mirrored sheet reads the texels of its row right to left,
    // one by one: the same texels, turned round, drawn as a row left to
    // right. Both ends inside the texture one cell apart mean no wrap
    // between them.
    const bool mirrored = sw == -w && cols.front() - (n - 1) == cols.back();
    dst.NoteWrite(xs.begin, ys.begin, xs.end, ys.end);
    if (src.fmt == D3DFMT_A8R8G8B8 && Is32(dst.fmt) && PassesTexel(st) && (contiguous || mirrored)) {
        std::vector<std::uint32_t>& turned = buffers.texels;
        if (mirrored) turned.resize(static_cast<std::size_t>(n));
        for (int j = ys.begin; j < ys.end; ++j) {
            const std::uint32_t* s =
                src.Row<std::uint32_t>(rows[static_cast<std::size_t>(j - ys.begin)]) + cols.front();
            if (mirrored) {
                TurnRow(s, n, turned.data());
                s = turned.data();
            }
            BlendRect32(dst.NotedRow<std::uint32_t>(j) + xs.begin, 0, s, 0, n, 1);
        }
        return;
    }
    const bool passes = PassesTexel(st);
    for (int j = ys.begin; j < ys.end; ++j) {
        const int row = rows[static_cast<std::size_t>(j - ys.begin)];
        for (int i = xs.begin; i < xs.end; ++i) {
            const std::uint32_t texel = ToArgb(src.fmt, src.Get(cols[static_cast<std::size_t>(i - xs.begin)], row));
            const std::uint32_t c = passes ? texel : Combine(texel, st);
            const std::uint32_t a = c >> 24;
            if (a == 0) continue;
            const std::uint32_t out = a == 255 ? c : Blend(c, ToArgb(dst.fmt, dst.Get(i, j)));
            PutNoted(dst, i, j, FromArgb(dst.fmt, out));
        }
    }
}

void DrawInsideQuadPixels(DDPIXELS& dst, const DDPIXELS& src, int x, int y, int w, int h, int sx, int sy,
                          const DDSTAGESTATE& st) {
    if (!Is32(src.fmt) || !Is32(dst.fmt) || !PassesTexel(st))
        return DrawQuadPixels(dst, src, x, y, w, h, sx, sy, w, h, st);
    DrawInsideRect32(dst, src, x, y, w, h, sx, sy);
}

InsideCellsDraw InsideCellsDrawFor(const DDPIXELS& dst, const DDPIXELS& src, int width, const DDSTAGESTATE& state) {
    // A picture drawn onto itself drops its notes before the loop reads them.
    if (&dst == &src || !Is32(src.fmt) || !Is32(dst.fmt) || !PassesTexel(state)) return nullptr;
    const bool copy = CopiedWhole(src);
    return copy || SelectedByTopBit(src) ? WideInsideCells(width, !copy) : nullptr;
}

void ProcessorCopyPixels(DDPIXELS& dst, const DDPIXELS& src, int srcW, int srcH, int x, int y, int w, int h, int sx,
                         int sy, int sw, int sh, bool keyed) {
    if (w <= 0 || h <= 0 || src.Empty()) return;
    const Span xs = Inside(x, w, dst.nWidth), ys = Inside(y, h, dst.nHeight);
    if (xs.Empty() || ys.Empty()) return;
    const int db = BytesPerPixel(dst.fmt), sb = BytesPerPixel(src.fmt);
    if (db == 4 && sb == 4) {
        ProcessorRows<std::uint32_t, std::uint32_t>(dst, src, srcW, srcH, xs, ys, x, y, w, h, sx, sy, sw, sh, keyed);
    } else if (db == 2 && sb == 2) {
        ProcessorRows<std::uint16_t, std::uint16_t>(dst, src, srcW, srcH, xs, ys, x, y, w, h, sx, sy, sw, sh, keyed);
    }
}

void FastBltPixels(DDPIXELS& dst, const DDPIXELS& src, int x, int y, int w, int h, int sx, int sy, bool keyed,
                   std::uint32_t key) {
    const bool inside = x >= 0 && y >= 0 && sx >= 0 && sy >= 0 && w > 0 && h > 0 && x + w <= dst.nWidth &&
                        y + h <= dst.nHeight && sx + w <= src.nWidth && sy + h <= src.nHeight;
    if (dst.fmt != src.fmt || !inside) return;
    switch (BytesPerPixel(dst.fmt)) {
        case 1: FastRows<std::uint8_t>(dst, src, x, y, w, h, sx, sy, keyed, key); break;
        case 2: FastRows<std::uint16_t>(dst, src, x, y, w, h, sx, sy, keyed, key); break;
        default: FastRows<std::uint32_t>(dst, src, x, y, w, h, sx, sy, keyed, key); break;
    }
}

void StretchBltPixels(DDPIXELS& dst, const DDPIXELS& src, int x, int y, int w, int h, int sx, int sy, int sw, int sh,
                      bool keyed, std::uint32_t key) {
    if (dst.fmt != src.fmt || w <= 0 || h <= 0) return;
    switch (BytesPerPixel(dst.fmt)) {
        case 1: StretchRows<std::uint8_t>(dst, src, x, y, w, h, sx, sy, sw, sh, keyed, key); break;
        case 2: StretchRows<std::uint16_t>(dst, src, x, y, w, h, sx, sy, sw, sh, keyed, key); break;
        default: StretchRows<std::uint32_t>(dst, src, x, y, w, h, sx, sy, sw, sh, keyed, key); break;
    }
}
