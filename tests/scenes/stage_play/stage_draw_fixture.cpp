/*
 * Sets up stage drawing tests and checks their frames. It writes generated 8-bit pictures to disk,
 * loads the palette and each picture into its slot of SurfaceArray, creates fonts and swaps in
 * blank status items before building the stage. It then compares presented frames with PNG
 * goldens. Every picture shares the one 256-colour palette built by PaletteColour, so a test can
 * name an expected pixel by palette index and turn it into what the screen holds through Shown.
 * StartStage must run before any drawing, and TearDown undoes it, also releasing the two light
 * surfaces that drawing makes.
 */
#include "scenes/stage_play/stage_draw_fixture.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "draw/surface_table.h"
#include "draw/text/font.h"
#include "gamedata/stage_file/stage_data.h"
#include "platform/display/present.h"
#include "platform/files/files.h"
#include "scenes/stage_play/light_mask.h"
#include "scenes/stage_play/map_blocks.h"
#include "scenes/stage_play/presentation/status_panel.h"
#include "scenes/stage_play/stage_layers.h"
#include "scenes/stage_play/time_display.h"
#include "support/png_reader.h"

namespace {

// Four indices are fixed: the key, dark, 240 and 241. Every other index gets a colour from its
// number, e.g. index 1 gives r 37, g 131, b 143, so 0x25838F. A formula result equal to the key
// colour is nudged to 0xFE00FF, so only the key index carries the key colour.
std::uint32_t PaletteColour(int i) {
    switch (i) {
        case TestColour::Key: return 0xFF00FF;
        case TestColour::Dark: return 0x101830;
        case 240: return 0x101018;  // window frames
        case 241: return 0xFFFFF0;  // text
        default: break;
    }
    const std::uint32_t r = (i * 37) & 255, g = (i * 91 + 40) & 255, b = (i * 53 + 90) & 255;
    const std::uint32_t c = r << 16 | g << 8 | b;
    return c == 0xFF00FF ? 0xFE00FF : c;
}

// Builds a 256-entry colour table and a row-major index grid (pixel x, y at y * w + x) from f,
// truncating each result to 8 bits, and hands both to Bmp8, so every picture shares one palette.
template <class F>
std::string Picture(int w, int h, F f) {
    std::vector<std::uint32_t> table;
    for (int i = 0; i < 256; ++i) table.push_back(PaletteColour(i));
    std::vector<std::uint8_t> idx(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) idx[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint8_t>(f(x, y));
    return Bmp8(w, h, table, idx);
}

// A 32 x 32 digit: a frame of its own colour with d + 1 bars inside.
int DigitCell(int d, int x, int y) {
    // Outside x 4..27 and y 2..29 the cell is keyed. Next comes a three-pixel frame in colour 20 +
    // 21·d, which keeps the ten digits distinct (20 to 209) and is what the time test samples.
    if (x < 4 || x >= 28 || y < 2 || y >= 30) return TestColour::Key;
    if (x < 7 || x >= 25 || y < 5 || y >= 27) return 20 + d * 21;
    // Bars lie on the even rows from y 5, d + 1 of them: for d 2, rows 5, 7 and 9 pass (y − 5) / 2
    // <= 2 and row 11 does not.
    return (y - 5) / 2 <= d && (y - 5) % 2 == 0 ? 230 : TestColour::Key;
}

// The picture has two regions. Along y 32..47 are five 16 × 16 icons with a keyed one-pixel
// border. From y 128 are three 16-row gauge strips (back, fill, warning) in two 50-pixel-wide
// copies, the right one at x 64 using colours three higher.
int AccessoryPixel(int x, int y) {
    if (y >= 32 && y < 48 && x < 80) {
        const int cx = x % 16, cy = y - 32;
        if (cx == 0 || cx == 15 || cy == 0 || cy == 15) return TestColour::Key;
        return 60 + (x / 16) * 10 + (cx + cy) % 3;
    }
    if (y >= 128 && y < 176 && (x < 50 || (x >= 64 && x < 114))) {
        const int row = (y - 128) / 16, cy = (y - 128) % 16;
        // The top two and bottom two rows of each strip are keyed, leaving 12 drawn rows.
        if (cy < 2 || cy >= 14) return TestColour::Key;
        const int sp = x >= 64 ? 3 : 0;
        return (row == 0 ? TestColour::GaugeBack : row == 1 ? TestColour::Fill : TestColour::Warning) + sp;
    }
    return TestColour::Key;
}

// The list is built on first call and kept, so every StartStage writes the same bytes.
const std::vector<std::pair<std::string, std::string>>& PictureFiles() {
    static const std::vector<std::pair<std::string, std::string>> files = {
        {"bmp\\plt\\Palette.bmp", Picture(16, 24, [](int x, int y) { return y < 8 ? 0 : (y - 8) * 16 + x; })},
        // Blocks 1 to 4 with a notch of the key colour in one corner.
        {"bmp\\Block.bmp", Picture(32, 160,
                                   [](int x, int y) {
                                       // This parses as x + (y % 32) < 8: a small keyed triangle
                                       // in the top-left corner of each 32-pixel block, then a 4 ×
                                       // 4 checkerboard of two colours per block row n.
                                       if (x + y % 32 < 8) return int(TestColour::Key);
                                       const int n = y / 32;
                                       return (x / 4 + y / 4) % 2 ? 100 + n * 6 : 104 + n * 6;
                                   })},
        {"bmp\\Mark.bmp", Picture(32, 64,
                                  [](int x, int y) {
                                      const int cy = y % 32;
                                      // A 10 × 10 square at x 20..29, y 2..11 of each 32-pixel
                                      // cell; the lower cell is one colour higher.
                                      return x >= 20 && x < 30 && cy >= 2 && cy < 12 ? TestColour::Mark + y / 32
                                                                                     : TestColour::Key;
                                  })},
        {"bmp\\StatusWindow.bmp",
         Picture(640, 20, [](int x, int y) { return y == 19 ? int(TestColour::Key) : TestColour::Panel + x / 160; })},
        {"bmp\\Accessory.bmp", Picture(128, 176, AccessoryPixel)},
        {"bmp\\Word.bmp",
         Picture(320, 192, [](int x, int y) { return y < 160 ? 0 : DigitCell(x / 32, x % 32, y - 160); })},
        // Sky: opaque bands with a key-coloured dot the first layer shows as is.
        {"layer0.bmp",
         Picture(96, 64, [](int x, int y) { return x == 5 && y == 5 ? 0 : TestColour::Sky + y / 8 + x / 48; })},
        {"layer1.bmp", Picture(64, 48,
                               [](int x, int y) {
                                   // The hill top rises from 20 at the edges to 35 mid-picture,
                                   // and pixels at or below 48 − top / 2 are drawn, e.g. x 0 draws
                                   // rows 38..47 and x 31 rows 31..47.
                                   const int top = 20 + (x < 32 ? x : 63 - x) / 2;
                                   return y >= 48 - top / 2 ? TestColour::Hills + (x + y) % 4 : TestColour::Key;
                               })},
        {"layer2.bmp",
         Picture(80, 40, [](int x, int) { return x < 6 ? int(TestColour::Stripe) : int(TestColour::Key); })},
    };
    return files;
}

struct Loaded {
    int index;
    const char* file;
};
// Gives the SurfaceArray slot and file of each picture that StartStage loads and TearDown
// releases; the palette picture is read only as a palette.
constexpr Loaded kPictures[] = {{2, "bmp\\Block.bmp"},      {43, "bmp\\Mark.bmp"}, {47, "bmp\\StatusWindow.bmp"},
                                {50, "bmp\\Accessory.bmp"}, {52, "bmp\\Word.bmp"}, {56, "layer0.bmp"},
                                {57, "layer1.bmp"},         {58, "layer2.bmp"}};

// Drops the reader's error text; callers report the path instead.
bool ReadPng(const std::string& hostPath, PngPicture& out) {
    std::string why;
    return ReadPngFile(hostPath, out, why);
}

}  // namespace

// ASSERT failures here return only from this method, so callers wrap it in
// ASSERT_NO_FATAL_FAILURE. The directories are made before the files written into them, and the
// palette and key colour are set before any surface loads at the mode's depth.
void StageDrawTest::StartStage(const DrawMode& m, const std::vector<std::string>& picture, StageOptions options) {
    mode = &m;
    Start(m);
    platform::CreateDirectoryA("bmp");
    platform::CreateDirectoryA("bmp\\plt");
    for (const auto& [name, bytes] : PictureFiles())
        ASSERT_TRUE(platform::WriteFileSafely(name.c_str(), bytes.data(), bytes.size())) << name;
    ASSERT_TRUE(SetTrans("bmp\\plt\\Palette.bmp"));
    ASSERT_TRUE(DDLoadPaletteFromFile(Palette, "bmp\\plt\\Palette.bmp", 0));
    // PaletteWork starts as a copy of the loaded palette.
    std::memcpy(PaletteWork, Palette, sizeof Palette);
    for (const Loaded& p : kPictures)
        ASSERT_EQ(DDCreateSurfaceFromFile(&SurfaceArray[p.index], p.file, 1, m.bpp, 0, 0, 0, 0, 0, 0, 0), 0) << p.file;
    // Fonts come from a local copy with caching turned off, leaving the global FontTable as it
    // was.
    FONTTABLEENTRY entries[kDefaultFontCount];
    std::copy(std::begin(FontTable), std::end(FontTable), entries);
    for (FONTTABLEENTRY& e : entries) e.nCacheMode = 0;
    ASSERT_EQ(CreateFonts(Fonts, entries, kDefaultFontCount), 1);
    // The real status items go to savedItems and TearDown swaps them back; the stage sees one
    // blank item per StatusItem slot.
    savedItems.swap(SystemData.StatusItems);
    for (int i = 0; i < StatusItem::Count; ++i) SystemData.StatusItems.emplace_back("", 0);
    stage = std::make_unique<StageHarness>(picture, options);
    // Tests start with no layers.
    LoadedStage.m_vLayers.clear();
}

void StageDrawTest::TearDown() {
    // The stage goes first, then the globals are restored and the surfaces released, including the
    // two light surfaces drawing may have created.
    stage.reset();
    SystemData.StatusItems.swap(savedItems);
    for (Font& f : Fonts) f.Release();
    for (const Loaded& p : kPictures) DDReleaseSurface(&SurfaceArray[p.index]);
    DDReleaseSurface(&SurfaceArray[kLightMaskPicture]);
    DDReleaseSurface(&SurfaceArray[kLightHolePicture]);
    SetBlockGraphicSource(nullptr);
    DrawTest::TearDown();
}

// Drops the alpha byte so results compare as RGB.
std::uint32_t StageDrawTest::Pixel(int x, int y) { return PixelAt(BackBuffer, x, y) & 0xFFFFFF; }

// An 8-bit back buffer holds palette indices, so the expected value is the index itself; other
// depths hold the palette entry packed as 0xRRGGBB.
std::uint32_t StageDrawTest::Shown(int colour) const {
    if (mode->bpp == 8) return static_cast<std::uint32_t>(colour);
    const PALETTEENTRY& e = Palette[colour];
    return std::uint32_t(e.peRed) << 16 | std::uint32_t(e.peGreen) << 8 | e.peBlue;
}

void StageDrawTest::ExpectGolden(const std::string& name) {
    // Direct3D modes present through DDFlip, DirectDraw through DDPresent; the presented frame
    // must be 640 × 480.
    if (mode->bD3D) DDFlip(60, 0, 0);
    else DDPresent();
    const platform::Frame frame = platform::LastPresentedFrame();
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 480);
    const std::string golden = std::string(SCENES_GOLDEN_DIR) + "/" + name + "_" + mode->name + ".png";
    // With PLAYER_WRITE_GOLDENS set, the frame is saved as the golden and the test is skipped
    // instead of compared.
    if (std::getenv("PLAYER_WRITE_GOLDENS")) {
        ASSERT_TRUE(platform::WritePng(golden, frame));
        GTEST_SKIP() << "golden written: " << golden;
    }
    PngPicture expected;
    ASSERT_TRUE(ReadPng(golden, expected)) << golden;
    ASSERT_EQ(expected.argb.size(), frame.pixels.size());
    // Alpha is ignored. The first differing pixel index is turned into a position, e.g. index 1285
    // gives x 5, y 2.
    int differing = 0, first = -1;
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        if ((frame.pixels[i] & 0xFFFFFF) == (expected.argb[i] & 0xFFFFFF)) continue;
        if (first < 0) first = static_cast<int>(i);
        ++differing;
    }
    EXPECT_EQ(differing, 0) << name << " first at x=" << first % 640 << " y=" << first / 640;
}
