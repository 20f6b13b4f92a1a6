#pragma once
// The surface record of the drawing layer. Callers own the records; the
// layer owns what they point to: a Direct3D-path part (a texture held as a
// CPU pixel buffer in the texture format) or a DirectDraw-path part (a pixel
// buffer in the display format).
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "draw/pixel_format.h"
#include "platform/large_blocks.h"
#include "platform/win_types.h"

// The largest side of any surface or texture this layer creates.
constexpr int kMaxSurfaceSide = 16384;

// Pixel memory taken already zeroed from the system. A fresh large block
// comes as pages the system fills with zeros when first touched, so a
// surface is not cleared in a pass of its own: a picture pays only for
// being decoded into it, a surface made but never drawn on for nothing.
// Screen-sized buffers come on large pages, whose first touches cost far
// fewer faults (platform/large_blocks.h).
// Value-initialising an element leaves the zero it has; a buffer is only
// ever sized when it is made (see DDPIXELS::Allocate), never grown into
// memory that held pixels.
template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(platform::AllocateZeroed(n, sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { platform::ReleaseZeroed(p, n, sizeof(T)); }
    template <class U>
    void construct(U*) noexcept {}
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }
};

using PixelBytes = std::vector<std::uint8_t, ZeroedAllocator<std::uint8_t>>;

// What the last clear of a whole buffer left behind: every texel outside the
// marked tiles still holds dwValue. A later whole clear to the same value
// refills only the marked tiles: the stage clears its whole view every frame
// and then draws on well under half of it. A tile is 16 texels (a cache
// line of 32-bit texels) by 4 rows; each band of 4 rows keeps a bit per
// tile, so only buffers up to 1,024 texels wide are followed. Bands of 8
// rows refilled an eighth more than this of the heavy stage's shots, each
// 16 rows tall at any height; bands of 2 rows cost more to mark than they
// saved.
struct DDCLEARNOTE {
    static constexpr int kTileShiftX = 4;
    static constexpr int kTileShiftY = 2;
    static constexpr int kTileWidth = 1 << kTileShiftX;
    static constexpr int kMaxWidth = 64 << kTileShiftX;

    bool bHeld = false;
    std::uint32_t dwValue = 0;
    std::vector<std::uint64_t> vecBands;

    // A whole clear to value of a buffer of the given size has just been
    // done; a buffer too wide to follow holds no note.
    void Start(std::uint32_t value, int width, int height) {
        bHeld = width > 0 && width <= kMaxWidth && height > 0;
        dwValue = value;
        if (bHeld) vecBands.assign(static_cast<std::size_t>(((height - 1) >> kTileShiftY) + 1), 0);
    }
    // The rectangle [x0, x1) x [y0, y1), inside the buffer and not empty,
    // was written. A rectangle reaching outside drops the note instead of
    // marking past the bands.
    void Mark(int x0, int y0, int x1, int y1) {
        if (!bHeld) return;
        const int c0 = x0 >> kTileShiftX, c1 = (x1 - 1) >> kTileShiftX;
        const int first = y0 >> kTileShiftY, last = (y1 - 1) >> kTileShiftY;
        if (c0 < 0 || c1 < c0 || c1 > 63 || first < 0 || last < first || last >= static_cast<int>(vecBands.size())) {
            bHeld = false;
            return;
        }
        const std::uint64_t tiles = (~std::uint64_t{0} >> (63 - (c1 - c0))) << c0;
        for (int band = first; band <= last; ++band) vecBands[static_cast<std::size_t>(band)] |= tiles;
    }
};

// A CPU pixel buffer: rows of nPitch bytes, no padding beyond the format.
struct DDPIXELS {
    DWORD fmt = 0;
    int nWidth = 0;
    int nHeight = 0;
    int nPitch = 0;
    PixelBytes bits;
    // Known to hold only texels of full alpha (set after a load that found
    // none other; every write access drops it). Blits copy such sources
    // without looking at their alpha.
    bool bOpaque = false;
    // Known to hold only texels of alpha 0 or 255 (key holes and opaque
    // pixels; set and dropped as bOpaque). Blits select such texels by their
    // top bit without looking for partial alpha.
    bool bAlphaCut = false;
    // A colour every texel takes before the pixels are first used (see
    // FillLater): a draw target made at start-up costs no pass over its
    // memory until something draws on it or reads it.
    bool bFillPending = false;
    std::uint32_t dwPendingFill = 0;
    // Kept by the whole clears and the writes that say which rectangle
    // they write (NoteWrite); dropped with the other notes by any other
    // write access.
    DDCLEARNOTE cleared;
    // The copy TurnedCells made, for cells nTurnedCell texels wide; dropped
    // with the opacity notes by every write access.
    std::shared_ptr<const DDPIXELS> turnedCells;
    int nTurnedCell = 0;

    bool Empty() const { return bits.empty(); }
    // On pixels just allocated (zeroed): every texel is to hold value from
    // the first use on (Settled); the memory stays untouched until then.
    void FillLater(std::uint32_t value) {
        bFillPending = value != 0;
        dwPendingFill = value;
    }
    // The pixels with a pending fill done. Inline: every blit asks for them.
    DDPIXELS& Settled() {
        if (bFillPending) FillNow();
        return *this;
    }
    // False (and empty) when the memory cannot be had; sides beyond
    // kMaxSurfaceSide are cut to it.
    bool Allocate(DWORD format, int width, int height);
    // Sets bOpaque when every texel of a 32-bit texture has full alpha, and
    // bAlphaCut when every one has alpha 0 or 255.
    void NoteOpacity();
    // Does the pending fill.
    void FillNow();
    // Drops the opacity notes: some texels are about to change.
    void ForgetOpacity() {
        bOpaque = false;
        bAlphaCut = false;
        if (turnedCells) [[unlikely]] { ForgetTurnedCells(); }
    }
    // Out of line: the writes onto a frame, which has no turned copy, keep
    // ForgetOpacity small enough to inline.
    void ForgetTurnedCells();
    // These 32-bit pixels with every whole cell of `cell` texels turned
    // round, the columns past the last whole cell as they are: what a
    // mirrored sheet shows of a cell, kept so that the sheet's cells draw
    // as straight ones instead of being turned at every draw. Made on
    // first use and kept until the pixels are written; null for other
    // formats or when there is no memory for it.
    const DDPIXELS* TurnedCells(int cell);
    // Drops every note: the pixels are about to change anywhere.
    void ForgetNotes() {
        ForgetOpacity();
        cleared.bHeld = false;
    }
    // Only the rectangle [x0, x1) x [y0, y1), inside the buffer and not
    // empty, is about to change; its rows are then written through NotedRow.
    void NoteWrite(int x0, int y0, int x1, int y1) {
        ForgetOpacity();
        cleared.Mark(x0, y0, x1, y1);
    }
    // A row for writing inside the rectangle given to NoteWrite just before.
    template <class T>
    T* NotedRow(int y) {
        return reinterpret_cast<T*>(bits.data() + static_cast<std::size_t>(y) * nPitch);
    }
    template <class T>
    T* Row(int y) {
        ForgetNotes();
        return NotedRow<T>(y);
    }
    template <class T>
    const T* Row(int y) const {
        return reinterpret_cast<const T*>(bits.data() + static_cast<std::size_t>(y) * nPitch);
    }
    // Inline: the generic paths call these for every pixel.
    std::uint32_t Get(int x, int y) const {
        switch (BytesPerPixel(fmt)) {
            case 1: return Row<std::uint8_t>(y)[x];
            case 2: return Row<std::uint16_t>(y)[x];
            default: return Row<std::uint32_t>(y)[x];
        }
    }
    void Put(int x, int y, std::uint32_t v) {
        switch (BytesPerPixel(fmt)) {
            case 1: Row<std::uint8_t>(y)[x] = static_cast<std::uint8_t>(v); break;
            case 2: Row<std::uint16_t>(y)[x] = static_cast<std::uint16_t>(v); break;
            default: Row<std::uint32_t>(y)[x] = v; break;
        }
    }
};

struct DDSURFACEDATA;

// Memory kinds of a Direct3D texture.
constexpr int DTMEMORYTYPE_VIDEO_RT = 0;
constexpr int DTMEMORYTYPE_SYSTEM = 1;
constexpr int DTMEMORYTYPE_VIDEO_NORT = 2;

struct DDTEXTUREDATA {
    DDTEXTUREDATA() = default;
    DDTEXTUREDATA(const DDTEXTUREDATA&) = delete;
    DDTEXTUREDATA& operator=(const DDTEXTUREDATA&) = delete;
    // Leaves the list of created textures, so a record dropped without its
    // release never leaves a dangling entry there.
    ~DDTEXTUREDATA();

    int nTextureId = 0;
    DDPIXELS texture;  // the level-0 surface, texture width x texture height
    int nMemoryType = DTMEMORYTYPE_VIDEO_RT;
    int bColorKey = 0;
    int bRenderTarget = 0;
    std::vector<std::uint8_t> lpColorIndex;  // empty: no colour index map
    // The record this texture belongs to; the device restore rebuilds the
    // texture from it. Kept current when the record moves.
    DDSURFACEDATA* lpOwner = nullptr;
};

struct DDDRAWDATA {
    DDPIXELS surface;
    int bColorKey = 0;
    DWORD dwColorKey = 0;  // the source key given at creation
    int bSurfaceLost = 0;  // video memory gone until DDRestore
    std::vector<std::uint8_t> lpColorIndex;
};

struct DDSURFACEDATA {
    std::unique_ptr<DDTEXTUREDATA> lpDT;
    std::unique_ptr<DDDRAWDATA> lpDD;
    char name[260] = {};
    int nWidth = 0;
    int nHeight = 0;
    int nTexWidth = 0;
    int nTexHeight = 0;
    char fileName[260] = {};
    int nDDMemory = 0;
    int nMirrorWidth = 0;
    int nMirrorHeight = 0;
    DDSURFACEDATA* lpShareSD = nullptr;
    int bLost = 0;

    DDSURFACEDATA() = default;
    DDSURFACEDATA(DDSURFACEDATA&& other) noexcept;
    DDSURFACEDATA& operator=(DDSURFACEDATA&& other) noexcept;

    // The pixels this record draws from or into in the running path; null
    // when it has none (never created, shared without a link, released).
    // Inline: every blit asks for both sides' pixels.
    DDPIXELS* Pixels() {
        if (lpDT) return lpDT->texture.Empty() ? nullptr : &lpDT->texture.Settled();
        if (lpDD) return lpDD->surface.Empty() ? nullptr : &lpDD->surface;
        return nullptr;
    }
    bool Keyed() const {
        if (lpDT) return lpDT->bColorKey != 0;
        if (lpDD) return lpDD->bColorKey != 0;
        return false;
    }
};

void SetRecordName(char (&field)[260], const char* text);
// Sizes a surface may have (positive, at most kMaxSurfaceSide each way).
bool SurfaceSizeAllowed(int width, int height);
// Mirror cells are counted forward; a negative cell is refused (reported).
bool MirrorCellsAllowed(int cellWidth, int cellHeight, const char* file);
