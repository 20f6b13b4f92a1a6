/*
 * Tests the BMP reader two ways: DecodeBmp turns bytes in memory into a BMPIMAGE, and BmpRows
 * loads a file and hands its pixels, or its palette indices, to a callback one row at a time.
 * Pictures are built byte by byte: Header writes the 54-byte file and info headers, Table the
 * colour table, and DepthCases one small picture of each depth with its expected pixels. The tests
 * cover each depth, the size limit, row order, two threads reading at once, and broken or
 * truncated input refused with a reason and no pixels kept.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "draw/pictures/bmp_decoder.h"
#include "support/byte_builder.h"
#include "support/temp_dir.h"

namespace {

// A BMP header (file + info) with a colour table of tableCount entries.
ByteBuilder Header(int w, int h, int bits, int tableCount, std::uint32_t dataSize, std::uint32_t compression = 0) {
    ByteBuilder b;
    // Each table entry takes 4 bytes, so the pixels start at 54 + 4 * tableCount.
    const std::uint32_t offset = 54 + 4 * tableCount;
    b.U8('B').U8('M').U32(offset + dataSize).U32(0).U32(offset);
    b.U32(40).I32(w).I32(h).I16(1).I16(static_cast<std::int16_t>(bits)).U32(compression).U32(dataSize);
    b.I32(0).I32(0).U32(static_cast<std::uint32_t>(tableCount)).U32(0);
    return b;
}

// Entries go out in file order, blue, green, red, then a zero byte.
void Table(ByteBuilder& b, const std::vector<std::uint32_t>& rgb) {
    for (std::uint32_t p : rgb) b.U8(p & 255).U8((p >> 8) & 255).U8((p >> 16) & 255).U8(0);
}

bool Decode(const ByteBuilder& b, BMPIMAGE& img, std::string& why) {
    return DecodeBmp(b.Data().data(), b.Size(), img, why);
}

struct DepthCase {
    const char* name;
    ByteBuilder bytes;
    std::vector<std::uint32_t> rgb;
};

// A picture of each depth and the pixels it holds, top row first.
std::vector<DepthCase> DepthCases() {
    std::vector<DepthCase> cases;
    {  // 1 bit, 3 x 2: bottom row 1,0,1 then top row 0,1,1
        ByteBuilder b = Header(3, 2, 1, 2, 8);
        Table(b, {0x000000, 0xFFFFFF});
        // U32 writes little-endian, so the first byte of each padded row is 0xA0 (pixels 1,0,1) or
        // 0x60 (pixels 0,1,1); rows are stored bottom first.
        b.U32(0xA0).U32(0x60);
        cases.push_back({"1 bit", b, {0x000000, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x000000, 0xFFFFFF}});
    }
    {  // 4 bits, 3 x 1
        ByteBuilder b = Header(3, 1, 4, 3, 4);
        Table(b, {0x111111, 0x222222, 0x333333});
        // The high nibble comes first: 0x21 gives indices 2 and 1, and the next nibble gives 0.
        b.U8(0x21).U8(0x00).U8(0).U8(0);
        cases.push_back({"4 bits", b, {0x333333, 0x222222, 0x111111}});
    }
    {  // 8 bits, 2 x 1 with a short colour table
        ByteBuilder b = Header(2, 1, 8, 2, 4);
        Table(b, {0xABCDEF, 0x123456});
        b.U8(1).U8(0).U8(0).U8(0);
        cases.push_back({"8 bits", b, {0x123456, 0xABCDEF}});
    }
    {  // 24 bits, top-down, 1 x 2
        // A negative height stores rows top first; each 3-byte row is padded to 4, and bytes 3,2,1
        // read as 0x010203.
        ByteBuilder b = Header(1, -2, 24, 0, 8);
        b.U8(3).U8(2).U8(1).U8(0).U8(6).U8(5).U8(4).U8(0);
        cases.push_back({"24 bits top-down", b, {0x010203, 0x040506}});
    }
    {  // 32 bits, 2 x 1
        ByteBuilder b = Header(2, 1, 32, 0, 8);
        // The top byte of a 32-bit pixel is dropped from the colour.
        b.U32(0xFF102030).U32(0x00405060);
        cases.push_back({"32 bits", b, {0x102030, 0x405060}});
    }
    return cases;
}

// Each depth keeps its pixels once: indices into its colour table up to 8
// bits, colours above.
TEST(BmpDecoder, ReadsEachDepthTopRowFirstIntoOneCopy) {
    for (const auto& c : DepthCases()) {
        SCOPED_TRACE(c.name);
        BMPIMAGE img;
        std::string why;
        ASSERT_TRUE(Decode(c.bytes, img, why)) << why;
        std::vector<std::uint32_t> pixels;
        for (std::size_t i = 0; i < c.rgb.size(); ++i) pixels.push_back(img.Pixel(i));
        EXPECT_EQ(pixels, c.rgb);
        // Up to 8 bits only indices are kept, and above that only colours, never both.
        const bool indexed = img.nBitCount <= 8;
        EXPECT_EQ(img.indices.size(), indexed ? c.rgb.size() : 0u);
        EXPECT_EQ(img.rgb.size(), indexed ? 0u : c.rgb.size());
    }
}

// The drawing device takes no side above 8192: a larger picture, however
// well formed, is refused before its pixels cost anything, and one at the
// limit costs a byte a pixel at 1 bit.
TEST(BmpDecoder, APictureIsBoundByWhatTheDeviceTakes) {
    const struct {
        int width, height;
        bool decoded;
    } cases[] = {{16384, 16384, false}, {8193, 1, false}, {1, 8193, false}, {8192, 8192, true}, {8192, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // 1-bit rows round up to whole 32-bit words: width 8192 gives 1024 bytes and 8193 gives
        // 1028.
        const std::size_t stride = (static_cast<std::size_t>(c.width) + 31) / 32 * 4;
        ByteBuilder b = Header(c.width, c.height, 1, 2, static_cast<std::uint32_t>(stride * c.height));
        Table(b, {0x000000, 0xFFFFFF});
        // 0x55 alternates index 0 and index 1, so pixel 1 is white.
        b.Bytes(std::string(stride * static_cast<std::size_t>(c.height), '\x55'));
        BMPIMAGE img;
        std::string why;
        EXPECT_EQ(Decode(b, img, why), c.decoded) << why;
        const std::size_t pixels = c.decoded ? static_cast<std::size_t>(c.width) * c.height : 0;
        EXPECT_EQ(img.indices.size(), pixels);
        // Capacity equal to the count means no spare storage, and a refused picture allocates
        // nothing.
        EXPECT_EQ(img.indices.capacity(), pixels) << "nothing kept beside the pixels";
        EXPECT_EQ(img.rgb.capacity(), 0u);
        if (c.decoded) { EXPECT_EQ(img.colorTable[img.indices[1]], 0xFFFFFFu); }
    }
}

// The file reader hands over the same pixels a row at a time, in order, and
// nothing for a file it refuses.
TEST(BmpRows, HandsOverEachRowInOrderAndNothingOfARefusedFile) {
    TempDir dir;
    for (const auto& c : DepthCases()) {
        SCOPED_TRACE(c.name);
        dir.WriteHostFile("p.bmp", c.bytes.Str());
        BmpRows rows;
        ASSERT_TRUE(rows.Load("p.bmp"));
        const int width = rows.Picture().nWidth;
        std::vector<std::uint32_t> rgb;
        int next = 0;
        // Rows arrive with y counting up from 0, the top row first.
        rows.Decode([&](int y, const std::uint32_t* row) {
            EXPECT_EQ(y, next++);
            rgb.insert(rgb.end(), row, row + width);
        });
        EXPECT_EQ(next, rows.Picture().nHeight);
        EXPECT_EQ(rgb, c.rgb);
    }
    ByteBuilder cut = DepthCases().front().bytes;
    // One byte short of the full file.
    dir.WriteHostFile("cut.bmp", cut.Truncated(cut.Size() - 1));
    // A cut file, a missing file and an empty name are all refused, and the callback then never
    // runs.
    for (const char* file : {"cut.bmp", "missing.bmp", ""}) {
        SCOPED_TRACE(file);
        BmpRows rows;
        EXPECT_FALSE(rows.Load(file));
        int calls = 0;
        rows.Decode([&](int, const std::uint32_t*) { ++calls; });
        EXPECT_EQ(calls, 0);
    }
}

// Pictures with a palette also hand over their indices a row at a time:
// looked up in the colour table they are the same pixels; deeper pictures
// and refused files hand over nothing.
TEST(BmpRows, HandsOverThePaletteIndicesOfPicturesWithAPalette) {
    TempDir dir;
    for (const auto& c : DepthCases()) {
        SCOPED_TRACE(c.name);
        dir.WriteHostFile("p.bmp", c.bytes.Str());
        BmpRows rows;
        ASSERT_TRUE(rows.Load("p.bmp"));
        const BMPIMAGE& picture = rows.Picture();
        std::vector<std::uint32_t> rgb;
        int next = 0;
        rows.DecodeIndices([&](int y, const std::uint8_t* indices) {
            EXPECT_EQ(y, next++);
            for (int x = 0; x < picture.nWidth; ++x) {
                // Every index must fall within the colour table.
                ASSERT_LT(indices[x], picture.colorTable.size());
                rgb.push_back(picture.colorTable[indices[x]]);
            }
        });
        if (picture.nBitCount <= 8) {
            // The table is filled out to 2 to the power of the depth, even for the 8-bit picture
            // with two entries.
            EXPECT_EQ(picture.colorTable.size(), std::size_t{1} << picture.nBitCount);
            EXPECT_EQ(next, picture.nHeight);
            EXPECT_EQ(rgb, c.rgb);
        } else {
            // 24- and 32-bit pictures hand over no index rows.
            EXPECT_EQ(next, 0);
        }
    }
    BmpRows missing;
    EXPECT_FALSE(missing.Load("missing.bmp"));
    int calls = 0;
    missing.DecodeIndices([&](int, const std::uint8_t*) { ++calls; });
    EXPECT_EQ(calls, 0);
}

// Readers on two threads at once, one after another on each, every file
// larger or smaller than the one before: each hands over its own file's
// pixels, never bytes another read left behind.
TEST(BmpRows, ReadersOnTwoThreadsEachHandOverTheirOwnFile) {
    TempDir dir;
    const std::vector<DepthCase> cases = DepthCases();
    for (std::size_t k = 0; k < cases.size(); ++k)
        dir.WriteHostFile("p" + std::to_string(k) + ".bmp", cases[k].bytes.Str());
    auto readAll = [&](int rounds, std::atomic<int>& wrong) {
        for (int round = 0; round < rounds; ++round) {
            for (std::size_t k = 0; k < cases.size(); ++k) {
                // Odd rounds walk the files in reverse, so each read follows a file of a different
                // size.
                const std::size_t pick = round % 2 ? cases.size() - 1 - k : k;
                BmpRows rows;
                if (!rows.Load("p" + std::to_string(pick) + ".bmp")) {
                    ++wrong;
                    continue;
                }
                std::vector<std::uint32_t> rgb;
                const int width = rows.Picture().nWidth;
                rows.Decode([&](int, const std::uint32_t* row) { rgb.insert(rgb.end(), row, row + width); });
                if (rgb != cases[pick].rgb) ++wrong;
            }
        }
    };
    std::atomic<int> wrong{0};
    // Both threads add to one atomic count of wrong or failed reads, 40 rounds each.
    std::thread other(readAll, 40, std::ref(wrong));
    readAll(40, wrong);
    other.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(BmpDecoder, RefusesBrokenFiles) {
    // 2 x 2 at 24 bits pads each 6-byte row to 8, giving the 16 data bytes.
    const ByteBuilder good = [] {
        ByteBuilder b = Header(2, 2, 24, 0, 16);
        for (int i = 0; i < 16; ++i) b.U8(static_cast<std::uint8_t>(i));
        return b;
    }();
    auto withByte = [&](std::size_t at, std::uint8_t v) {
        std::string s = good.Str();
        s[at] = static_cast<char>(v);
        ByteBuilder b;
        b.Bytes(s);
        return b;
    };
    // Header offsets patched by the cases: 10 pixel offset, 14 info size, 18 width, 22 height, 28
    // bit count, 30 compression.
    auto with32 = [&](std::size_t at, std::uint32_t v) {
        std::string s = good.Str();
        for (int k = 0; k < 4; ++k) s[at + k] = static_cast<char>((v >> (8 * k)) & 255);
        ByteBuilder b;
        b.Bytes(s);
        return b;
    };
    // The header claims 256 table entries, but only three are written and no pixels follow.
    ByteBuilder truncatedTable = Header(2, 1, 8, 256, 8);
    Table(truncatedTable, {1, 2, 3});
    const struct {
        const char* name;
        ByteBuilder bytes;
    } cases[] = {
        {"empty", ByteBuilder()},
        {"no magic", withByte(0, 'X')},
        {"pixels cut short",
         [&] {
             ByteBuilder b;
             b.Bytes(good.Truncated(good.Size() - 1));
             return b;
         }()},
        {"header cut short",
         [&] {
             ByteBuilder b;
             b.Bytes(good.Truncated(30));
             return b;
         }()},
        {"huge width", with32(18, 0x7FFFFFFF)},
        {"negative width", with32(18, 0xFFFFFFFF)},
        {"zero height", with32(22, 0)},
        {"most negative height", with32(22, 0x80000000u)},
        {"16 bits", withByte(28, 16)},
        {"run-length compression", withByte(30, 1)},
        {"pixel offset past the end", with32(10, 0xFFFFFFF0u)},
        {"info size past the end", with32(14, 0x10000)},
        {"colour table past the end", truncatedTable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BMPIMAGE img;
        std::string why;
        EXPECT_FALSE(Decode(c.bytes, img, why));
        // A refusal must give a reason and leave both pixel vectors empty.
        EXPECT_FALSE(why.empty());
        EXPECT_TRUE(img.rgb.empty());
        EXPECT_TRUE(img.indices.empty());
    }
}

TEST(BmpDecoder, EveryTruncationRefusesCleanly) {
    // 5 x 3 at 8 bits pads rows to 8 bytes, so 24 data bytes follow the four-entry table.
    ByteBuilder b = Header(5, 3, 8, 4, 24);
    Table(b, {1, 2, 3, 4});
    for (int i = 0; i < 24; ++i) b.U8(static_cast<std::uint8_t>(i % 4));
    BMPIMAGE img;
    std::string why;
    ASSERT_TRUE(Decode(b, img, why));
    // Every prefix shorter than the whole file, empty included, is refused, reusing an image that
    // already holds a decoded picture.
    for (std::size_t n = 0; n < b.Size(); ++n) {
        const std::string part = b.Truncated(n);
        EXPECT_FALSE(DecodeBmp(reinterpret_cast<const std::uint8_t*>(part.data()), part.size(), img, why)) << n;
    }
}

}  // namespace
