/*
 * Queues sprite draws in a stack of batches and draws them on flush, optionally sorted so that
 * requests sharing a source sit together. DDSpriteBatchOpen pushes a batch, reusing a spare one
 * when there is one. DDSpriteBatchCollect appends to the top batch, and DDSpriteBatchFlush sorts,
 * draws runs of equal state through DDDrawQuad and moves the batch to the spares. A single fill
 * queue, opened by DDFillBatchReset and drawn by DDFillBatchFlush, holds blended fills.
 */
#include "draw/sprite_batch.h"

#include <algorithm>
#include <iterator>
#include <list>

#include "draw/blit.h"
#include "draw/device.h"
#include "foundation/abort.h"

namespace {

// A std::list, so lpSpriteBatch, which points at the back node, stays valid while nodes are
// spliced to and from the spares.
std::list<DDSPRITEBATCH> SpriteBatchStack;
DDSPRITEBATCH* lpSpriteBatch = nullptr;
// Closed batches kept with their storage: the stage frame opens and closes
// several every frame, and a batch taken from here collects without growing
// its arrays or tables again.
std::list<DDSPRITEBATCH> SpareBatches;

// A batch as a new one is, keeping the memory of its arrays and tables.
void MakeFresh(DDSPRITEBATCH& b) {
    DDSPRITEBATCH fresh;
    // Each container is emptied and then swapped into the fresh batch, so the move below brings
    // its storage back with every other field reset; firstCached is not carried over.
    b.requests.clear();
    fresh.requests.swap(b.requests);
    b.cache.clear();
    fresh.cache.swap(b.cache);
    b.firstUncached.clear();
    fresh.firstUncached.swap(b.firstUncached);
    b = std::move(fresh);
}

struct DDFILLREQUEST {
    DDSURFACEDATA* lpSurface;
    int x, y, w, h;
    DWORD dwColor;
};
struct FILLBATCH {
    bool bOpen = false;
    std::vector<DDFILLREQUEST> requests;
};
FILLBATCH FillBatch;

// Cache entry k (counting from 1) adds k * 100000 to a matching request's sequence key, so a
// request numbered 5 that matches the second entry keys 200005. While fewer than 100000 requests
// are numbered, cached sources sort after uncached ones, in cache order.
constexpr long long kCachePriorityStep = 100000;

// A whole-surface entry matches any position; a sub-rectangle entry matches only its own (sx, sy).
bool CacheMatches(const DDTEXCACHEENTRY& e, const DDSURFACEDATA* sd, int sx, int sy) {
    if (e.lpSurface != sd) return false;
    return !e.bSubRect || (e.sx == sx && e.sy == sy);
}

void AddCacheEntry(DDSURFACEDATA* sd, bool subRect, int sx, int sy) {
    // Only an enabled, sorting batch keeps entries. Nothing is added if the shared surface already
    // has a whole entry, if the new entry is whole, or if the positions match.
    if (!lpSpriteBatch || !lpSpriteBatch->bEnabled || !lpSpriteBatch->bSort) return;
    DDGetShareSD(&sd);
    for (const DDTEXCACHEENTRY& e : lpSpriteBatch->cache) {
        if (e.lpSurface != sd) continue;
        if (!e.bSubRect || !subRect || (e.sx == sx && e.sy == sy)) return;
    }
    const long long priority = kCachePriorityStep * static_cast<long long>(lpSpriteBatch->cache.size() + 1);
    lpSpriteBatch->cache.push_back(DDTEXCACHEENTRY{sd, subRect ? 1 : 0, sx, sy, priority});
}

bool SameRun(const DDSPRITEREQUEST& a, const DDSPRITEREQUEST& b) {
    return a.lpSrc == b.lpSrc && a.lpDst == b.lpDst && a.nFlags == b.nFlags && a.dwVertexColor == b.dwVertexColor &&
           a.dwColorOp == b.dwColorOp && a.dwAlphaOp == b.dwAlphaOp;
}

void DrawRun(const DDSPRITEREQUEST* first, const DDSPRITEREQUEST* last) {
    if (!DDBeginScene()) return;
    // All clears of the run come before its first quad. The stage state is taken from the first
    // request, which SameRun makes common to the run, and the texture factor from the device
    // context.
    if (first->nFlags == 0 && first->lpSrc->Keyed()) {
        for (const DDSPRITEREQUEST* r = first; r != last; ++r) DDClearForUnkeyedDraw(r->lpDst, r->x, r->y, r->w, r->h);
    }
    DDSTAGESTATE st;
    st.dwVertexColor = first->dwVertexColor;
    st.dwColorOp = first->dwColorOp;
    st.dwAlphaOp = first->dwAlphaOp;
    st.dwTextureFactor = lpDTCon->dwTextureFactor;
    for (const DDSPRITEREQUEST* r = first; r != last; ++r) {
        DDDrawQuad(r->lpDst, r->lpSrc, r->x, r->y, r->w, r->h, r->sx, r->sy, r->sw, r->sh, st);
    }
}

void CloseCurrentBatch() {
    if (SpriteBatchStack.empty()) return;
    SpareBatches.splice(SpareBatches.end(), SpriteBatchStack, std::prev(SpriteBatchStack.end()));
    lpSpriteBatch = SpriteBatchStack.empty() ? nullptr : &SpriteBatchStack.back();
}

}  // namespace

void DDSpriteBatchOpen(int sort) {
    // Pushes nothing without a device context or once kMaxSpriteBatches are open.
    if (!lpDTCon || SpriteBatchStack.size() >= kMaxSpriteBatches) return;
    if (SpareBatches.empty()) {
        SpriteBatchStack.emplace_back();
    } else {
        SpriteBatchStack.splice(SpriteBatchStack.end(), SpareBatches, std::prev(SpareBatches.end()));
        MakeFresh(SpriteBatchStack.back());
    }
    lpSpriteBatch = &SpriteBatchStack.back();
    lpSpriteBatch->bSort = sort;
}

void DDSpriteBatchOff() {
    if (lpSpriteBatch) lpSpriteBatch->bEnabled = 0;
}

void DDSpriteBatchOn() {
    if (lpSpriteBatch) lpSpriteBatch->bEnabled = 1;
}

void DDTextureCacheAdd(DDSURFACEDATA* sd, int sx, int sy) { AddCacheEntry(sd, true, sx, sy); }
void DDTextureCacheAddAll(DDSURFACEDATA* sd) { AddCacheEntry(sd, false, 0, 0); }

// Requests grouped under an earlier key tie, and the unique collect index then keeps them in
// collect order, which std::sort alone would not.
bool DDSpriteRequestLess(const DDSPRITEREQUEST& a, const DDSPRITEREQUEST& b) {
    if (a.nKey != b.nKey) return a.nKey < b.nKey;
    return a.nIndex < b.nIndex;
}

DDSPRITEBATCH* DDCollectingSpriteBatch() {
    return (lpSpriteBatch && lpSpriteBatch->bEnabled) ? lpSpriteBatch : nullptr;
}

// Dereferences the current batch unchecked, so callers collect only while DDCollectingSpriteBatch
// returns one.
void DDSpriteBatchCollect(DDSPRITEREQUEST r) {
    DDSPRITEBATCH& b = *lpSpriteBatch;
    r.nIndex = static_cast<int>(b.requests.size());
    bool keyed = false;
    if (b.bSort) {
        // The first earlier request of the same source that is uncached, or
        // cached at the same position, gives its key.
        int first = -1;
        if (auto it = b.firstUncached.find(r.lpSrc); it != b.firstUncached.end()) first = it->second;
        if (auto it = b.firstCached.find({r.lpSrc, r.sx, r.sy}); it != b.firstCached.end()) {
            if (first < 0 || it->second < first) first = it->second;
        }
        // With sorting, uncached requests of sources S, T, S get keys 0, 1, 0 and sort as S, S, T.
        // Only a request with no earlier group takes a new sequence number.
        if (first >= 0) {
            const DDSPRITEREQUEST& e = b.requests[static_cast<std::size_t>(first)];
            r.nKey = e.nKey;
            r.bCached = e.bCached;
            keyed = true;
        }
    }
    if (!keyed) {
        r.nKey = b.nNextSequence++;
        for (const DDTEXCACHEENTRY& e : b.cache) {
            if (!CacheMatches(e, r.lpSrc, r.sx, r.sy)) continue;
            r.nKey += e.nPriority;
            // A sub-rectangle match marks the request cached, so later requests group with it only
            // at the same position.
            if (e.bSubRect) r.bCached = 1;
        }
    }
    // A source seen before keeps its first index; try_emplace makes no node
    // for it, where emplace would make one and throw it away.
    if (r.bCached)
        b.firstCached.try_emplace(std::make_tuple(static_cast<const DDSURFACEDATA*>(r.lpSrc), r.sx, r.sy), r.nIndex);
    else b.firstUncached.try_emplace(r.lpSrc, r.nIndex);
    b.requests.push_back(r);
}

void DDSpriteBatchFlush() {
    // An abort, or no batch, returns with the batch left open.
    if (AbortFlag || !lpSpriteBatch) return;
    std::vector<DDSPRITEREQUEST>& reqs = lpSpriteBatch->requests;
    if (lpSpriteBatch->bSort) std::sort(reqs.begin(), reqs.end(), DDSpriteRequestLess);
    std::size_t start = 0;
    while (start < reqs.size()) {
        std::size_t end = start + 1;
        while (end < reqs.size() && SameRun(reqs[start], reqs[end])) ++end;
        DrawRun(reqs.data() + start, reqs.data() + end);
        start = end;
    }
    CloseCurrentBatch();
}

int DDSpriteBatchDepth() { return static_cast<int>(SpriteBatchStack.size()); }

// Drops every batch, spare and queued fill without drawing.
void DDSpriteBatchDiscardAll() {
    SpriteBatchStack.clear();
    SpareBatches.clear();
    lpSpriteBatch = nullptr;
    FillBatch = FILLBATCH();
}

void DDFillBatchReset() {
    if (!lpDTCon) return;
    FillBatch.bOpen = true;
    FillBatch.requests.clear();
}

// Returns false while the queue is closed, leaving the caller to draw the fill itself.
bool DDFillBatchCollect(DDSURFACEDATA* sd, int x, int y, int w, int h, DWORD color) {
    if (!FillBatch.bOpen) return false;
    FillBatch.requests.push_back(DDFILLREQUEST{sd, x, y, w, h, color});
    return true;
}

void DDFillBatchFlush() {
    if (!lpDTCon) return;
    // Queued fills are dropped and the queue closed even when the scene does not begin; surfaces
    // without pixels are skipped.
    if (!FillBatch.requests.empty() && DDBeginScene()) {
        for (const DDFILLREQUEST& r : FillBatch.requests) {
            if (DDPIXELS* px = r.lpSurface->Pixels()) BlendFillPixels(*px, r.x, r.y, r.w, r.h, r.dwColor);
        }
    }
    FillBatch.requests.clear();
    FillBatch.bOpen = false;
}
