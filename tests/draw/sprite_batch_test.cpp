/*
 * Checks the sprite batches of the device path. An open batch collects blits as requests instead
 * of drawing them, and a flush draws them, either in call order or stably sorted by
 * DDSpriteRequestLess, where sources registered in the batch's texture cache come after the rest.
 * The fixture makes three 4x4 render targets A, B and X, each in its own colour. DrawOrder copies
 * and orders the collecting batch's requests the same way the flush does, so the order can be
 * checked before anything is drawn. Further tests cover pausing, nesting limits, reuse of closed
 * batches, fill batches, keyed sources, and DirectDraw, where batches do nothing.
 */
#include <utility>
#include <vector>

#include "draw/blit.h"
#include "draw_fixture.h"

namespace {

class SpriteBatchTest : public DrawTest {
protected:
    void SetUp() override {
        Start(kD3D32);
        // Each surface has a different pure channel, so one pixel shows which surface drew last.
        for (auto& [sd, color] : {std::pair{&A, 0xFFAA0000u}, std::pair{&B, 0xFF00BB00u}, std::pair{&X, 0xFF0000CCu}}) {
            ASSERT_TRUE(DDCreateSurface(sd, 4, 4, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
            DDFillSurfaceColor(sd, color);
        }
    }
    void TearDown() override {
        for (DDSURFACEDATA* sd : {&A, &B, &X}) DDReleaseSurface(sd);
        DrawTest::TearDown();
    }
    // The requests of the current batch in the order the flush draws them.
    std::vector<std::pair<DDSURFACEDATA*, int>> DrawOrder() {
        // The requests are copied so that sorting here leaves the batch's list untouched for the
        // real flush. The stable sort keeps call order among equal keys, which is why B at 0 stays
        // ahead of B at 30.
        std::vector<DDSPRITEREQUEST> reqs = DDCollectingSpriteBatch()->requests;
        if (DDCollectingSpriteBatch()->bSort) std::stable_sort(reqs.begin(), reqs.end(), DDSpriteRequestLess);
        std::vector<std::pair<DDSURFACEDATA*, int>> out;
        for (const auto& r : reqs) out.emplace_back(r.lpSrc, r.x);
        return out;
    }
    // B, A, X and B are drawn at x 0, 10, 20 and 30, so the destination x identifies each request.
    void DrawB1A1X1B2() {
        DDBlt(&BackBuffer, 0, 0, 4, 4, &B, 0, 0, 0);
        DDBlt(&BackBuffer, 10, 0, 4, 4, &A, 0, 0, 0);
        DDBlt(&BackBuffer, 20, 0, 4, 4, &X, 0, 0, 0);
        DDBlt(&BackBuffer, 30, 0, 4, 4, &B, 0, 0, 0);
    }
    DDSURFACEDATA A, B, X;
};

TEST_F(SpriteBatchTest, SortingBatchGroupsRegisteredTexturesAfterTheRest) {
    DDSpriteBatchOpen(1);
    DDTextureCacheAddAll(&A);
    DDTextureCacheAddAll(&B);
    DDTextureCacheAddAll(&A);  // already registered: adds nothing
    // The repeated registration adds nothing, leaving one cache entry for each distinct surface.
    EXPECT_EQ(DDCollectingSpriteBatch()->cache.size(), 2u);
    DrawB1A1X1B2();
    using P = std::pair<DDSURFACEDATA*, int>;
    // X was never registered, so it comes first. A and B follow in the order they were registered,
    // and B's two draws keep their call order.
    EXPECT_EQ(DrawOrder(), (std::vector<P>{{&X, 20}, {&A, 10}, {&B, 0}, {&B, 30}}));
    EXPECT_EQ(PixelAt(BackBuffer, 0, 0), 0xFF000000u) << "nothing drawn before the flush";
    DDSpriteBatchFlush();
    // After the flush, all four places have changed from the black back buffer.
    for (int x : {0, 10, 20, 30}) EXPECT_NE(PixelAt(BackBuffer, x, 0), 0xFF000000u) << x;
    // The flush also closes the batch, so the depth returns to 0.
    EXPECT_EQ(DDSpriteBatchDepth(), 0);
}

TEST_F(SpriteBatchTest, PlainBatchKeepsCallOrder) {
    DDSpriteBatchOpen(0);
    DDTextureCacheAddAll(&A);  // only sorting batches register
    EXPECT_TRUE(DDCollectingSpriteBatch()->cache.empty());
    DrawB1A1X1B2();
    using P = std::pair<DDSURFACEDATA*, int>;
    // The plain batch leaves the requests exactly as issued.
    EXPECT_EQ(DrawOrder(), (std::vector<P>{{&B, 0}, {&A, 10}, {&X, 20}, {&B, 30}}));
    DDSpriteBatchFlush();
}

TEST_F(SpriteBatchTest, OverlapShowsWhichDrewLast) {
    // A and X are drawn on the same spot. In the sorting batch the registered A is moved after the
    // unregistered X, so A's red ends on top. The plain batch keeps call order, so X's blue covers
    // it.
    const struct {
        const char* name;
        int sort;
        std::uint32_t top;
    } cases[] = {{"sorting: registered A goes after X", 1, 0xFFAA0000u}, {"plain: call order", 0, 0xFF0000CCu}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DDSpriteBatchOpen(c.sort);
        DDTextureCacheAddAll(&A);
        DDBlt(&BackBuffer, 0, 0, 4, 4, &A, 0, 0, 0);
        DDBlt(&BackBuffer, 0, 0, 4, 4, &X, 0, 0, 0);
        DDSpriteBatchFlush();
        EXPECT_EQ(PixelAt(BackBuffer, 1, 1), c.top);
    }
}

TEST_F(SpriteBatchTest, SubRectangleEntriesMatchTheirPositionOnly) {
    const struct {
        const char* name;
        int firstSx;
        int lastSx;
        std::vector<int> order;  // destination x in drawing order
    } cases[] = {
        // The registered cell first: a later draw of another cell of the
        // sheet is neither cached nor grouped with it.
        {"registered cell drawn first", 2, 0, {10, 20, 0}},
        // An uncached first draw of the sheet gives its key to every later
        // draw of the sheet, the registered cell too.
        {"other cell drawn first", 0, 2, {0, 20, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DDSpriteBatchOpen(1);
        // Only the 2x2 cell at (2,0) of A is registered, not the whole surface.
        DDTextureCacheAdd(&A, 2, 0);
        DDBlt(&BackBuffer, 0, 0, 2, 2, &A, c.firstSx, 0, 0);
        DDBlt(&BackBuffer, 10, 0, 2, 2, &X, 0, 0, 0);
        DDBlt(&BackBuffer, 20, 0, 2, 2, &A, c.lastSx, 0, 0);
        std::vector<int> xs;
        // Only the destination x is compared, because A appears twice.
        for (const auto& p : DrawOrder()) xs.push_back(p.second);
        EXPECT_EQ(xs, c.order);
        DDSpriteBatchFlush();
    }
}

TEST_F(SpriteBatchTest, BatchOffDrawsAtOnce) {
    DDSpriteBatchOpen(0);
    DDBlt(&BackBuffer, 0, 0, 4, 4, &A, 0, 0, 0);
    // While the batch is off, blits draw at once but the batch stays open. X therefore reaches the
    // back buffer now, and A is still held.
    DDSpriteBatchOff();
    DDBlt(&BackBuffer, 0, 0, 4, 4, &X, 0, 0, 0);
    EXPECT_EQ(PixelAt(BackBuffer, 0, 0), 0xFF0000CCu);
    DDSpriteBatchOn();
    // The flush then draws the held A over X.
    DDSpriteBatchFlush();
    EXPECT_EQ(PixelAt(BackBuffer, 0, 0), 0xFFAA0000u) << "the deferred first draw lands last";
}

TEST_F(SpriteBatchTest, NestingAndLimits) {
    DDSpriteBatchFlush();  // nothing open: nothing happens
    EXPECT_EQ(DDSpriteBatchDepth(), 0);
    // Opens beyond kMaxSpriteBatches are dropped, so the same number of flushes as the limit
    // brings the depth back to 0.
    for (int i = 0; i < kMaxSpriteBatches + 5; ++i) DDSpriteBatchOpen(0);
    EXPECT_EQ(DDSpriteBatchDepth(), kMaxSpriteBatches);
    for (int i = 0; i < kMaxSpriteBatches; ++i) DDSpriteBatchFlush();
    EXPECT_EQ(DDSpriteBatchDepth(), 0);
}

// Closed batches keep their storage for the next one opened, which must
// start as a new batch does: nothing collected, nothing registered, its
// sequence from the start, collecting, with its own sorting.
TEST_F(SpriteBatchTest, BatchOpenedAfterOthersClosedStartsAnew) {
    // Two nested sorting batches are filled, given registrations and paused, and both are then
    // flushed. This leaves used storage behind for the batches opened in the loop to reset.
    DDSpriteBatchOpen(1);
    DDTextureCacheAddAll(&A);
    DDSpriteBatchOpen(1);
    DDTextureCacheAdd(&B, 0, 0);
    DrawB1A1X1B2();
    DDSpriteBatchOff();
    DDSpriteBatchFlush();
    DDSpriteBatchFlush();
    for (const int sort : {0, 1}) {
        SCOPED_TRACE(sort);
        DDSpriteBatchOpen(sort);
        ASSERT_NE(DDCollectingSpriteBatch(), nullptr) << "a new batch collects";
        const DDSPRITEBATCH& b = *DDCollectingSpriteBatch();
        EXPECT_EQ(b.bSort, sort);
        EXPECT_TRUE(b.requests.empty());
        EXPECT_TRUE(b.cache.empty());
        EXPECT_TRUE(b.firstUncached.empty());
        EXPECT_TRUE(b.firstCached.empty());
        DrawB1A1X1B2();
        using P = std::pair<DDSURFACEDATA*, int>;
        // Sorting groups each source at its first draw, nothing registered.
        const std::vector<P> order = sort ? std::vector<P>{{&B, 0}, {&B, 30}, {&A, 10}, {&X, 20}}
                                          : std::vector<P>{{&B, 0}, {&A, 10}, {&X, 20}, {&B, 30}};
        EXPECT_EQ(DrawOrder(), order);
        EXPECT_EQ(b.requests.front().nKey, 0) << "the sequence starts over";
        DDSpriteBatchFlush();
    }
    EXPECT_EQ(DDSpriteBatchDepth(), 0);
}

TEST_F(SpriteBatchTest, FillBatchDefersFillsUntilItsFlush) {
    // The reset starts collecting fills, so the fill below waits for DDFillBatchFlush.
    DDFillBatchReset();
    DDFillRectColor(&BackBuffer, 0, 0, 2, 2, 0xFF445566u);
    EXPECT_EQ(PixelAt(BackBuffer, 0, 0), 0xFF000000u);
    DDFillBatchFlush();
    EXPECT_EQ(PixelAt(BackBuffer, 1, 1), 0xFF445566u);
    DDFillRectColor(&BackBuffer, 0, 0, 2, 2, 0xFF000001u);
    EXPECT_EQ(PixelAt(BackBuffer, 1, 1), 0xFF000001u) << "closed batch: fills draw at once";
}

TEST_F(SpriteBatchTest, KeyedSourceWithFlags0ClearsEachRequestFirst) {
    DDSURFACEDATA keyed;
    // The 2x1 surface is made with the key flag 1. Texel 0 gets a colour and texel 1 stays
    // transparent.
    ASSERT_TRUE(DDCreateSurface(&keyed, 2, 1, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
    DDFillRectColor(&keyed, 0, 0, 1, 1, 0xFF010203u);
    DDFillRectColor(&keyed, 1, 0, 1, 1, 0);  // a keyed target clears to the transparent texel
    ASSERT_EQ(PixelAt(keyed, 1, 0), 0u);
    // With flags 0, each request's rectangle is first cleared to this key colour and then the
    // texels land. So x 1 and 5, under the transparent texel, read 0xFF090807, and x 3, between
    // the two requests, stays white.
    DDSetTransmit(9, 8, 7);
    DDFillRectColor(&BackBuffer, 0, 0, 8, 1, 0xFFFFFFFFu);
    DDSpriteBatchOpen(0);
    DDBlt(&BackBuffer, 0, 0, 2, 1, &keyed, 0, 0, 0);
    DDBlt(&BackBuffer, 4, 0, 2, 1, &keyed, 0, 0, 0);
    DDSpriteBatchFlush();
    for (int x : {1, 5}) EXPECT_EQ(PixelAt(BackBuffer, x, 0), 0xFF090807u) << x;
    EXPECT_EQ(PixelAt(BackBuffer, 4, 0), 0xFF010203u);
    EXPECT_EQ(PixelAt(BackBuffer, 3, 0), 0xFFFFFFFFu);
    DDReleaseSurface(&keyed);
}

TEST(SpriteBatchDirectDraw, BatchesDoNothing) {
    // StartMode is called without the fixture. In DirectDraw an open leaves the depth at 0, and
    // the fill still draws at once, storing the raw value 0x123456.
    ASSERT_TRUE(StartMode(kDD32));
    DDSpriteBatchOpen(1);
    EXPECT_EQ(DDSpriteBatchDepth(), 0);
    DDFillBatchReset();
    EXPECT_TRUE(DDFillRectColor(&BackBuffer, 0, 0, 1, 1, 0x123456u));
    EXPECT_EQ(BackBuffer.Pixels()->Get(0, 0), 0x123456u);
    DDRelease();
}

}  // namespace
