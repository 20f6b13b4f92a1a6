// Making and releasing fonts, their atlases, and their restore after the
// device lost its surfaces.
#include "draw/text/font.h"

#include <algorithm>

#include "draw/device.h"
#include "draw/palette.h"
#include "draw/pixel_ops.h"
#include "draw/surfaces.h"
#include "foundation/abort.h"
#include "foundation/report.h"
#include "foundation/strings.h"

// Allocated with new and never deleted, so it outlives every static Font; Font::~Font removes
// itself from this list even while statics are being destroyed at exit.
std::list<Font*>& FontList = *new std::list<Font*>;

namespace {

// The two-byte characters every full-width atlas starts with, in order.
constexpr char kBuiltInCharacters[] =
    "０１２３４５６７８９ー～、。．！？「」（）｛｝・…※→↑↓←＋－＝○●×ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹ"
    "Ｚａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ"
    "ま"
    "みむめもやゆよらりるれろわをんがぎぐげござじずぜぞだぢづでどばびぶべぼぱぴぷぺぽぁぃぅぇぉっゃゅょアイウエオカキク"
    "ケ"
    "コサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヲンガギグゲゴザジズゼゾダヂヅデドバビブベボ"
    "ヴ"
    "パピプペポァィゥェォッャュョ□■☆★％＆＜＞：";

// Caps the atlas columns on both paths and the rows on the device path.
constexpr int kMaxAtlasCells = 32;
constexpr int kMaxDirectDrawAtlasRows = 30;
// Side in pixels that the device-path full-width atlas is fitted into.
constexpr int kDeviceAtlasSize = 1024;

}  // namespace

cFastFont::cFastFont(int kind, int cellWidth, int cellHeight, int columns, int rows)
    : m_nKind(kind),
      m_nCellWidth(cellWidth),
      m_nCellHeight(cellHeight),
      m_nColumns(columns),
      m_nRows(rows),
      m_nCapacity(columns * rows) {
    // The && short-circuits, so no surface is requested when either count is zero, and Created()
    // then reports false.
    created_ = columns > 0 && rows > 0 &&
               DDCreateSurface(&m_Surface, cellWidth * columns, cellHeight * rows, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
}

cFastFont::~cFastFont() { DDReleaseSurface(&m_Surface); }

// The index_ map holds the position in m_vGlyphs that Add gave the code.
const FASTFONTGLYPH* cFastFont::Find(SJISCODE code) const {
    const auto it = index_.find(code);
    return it == index_.end() ? nullptr : &m_vGlyphs[static_cast<std::size_t>(it->second)];
}

// For code 0x82A0 the bytes become 0x82 and 0xA0, and code[2] stays 0 from value-initialisation,
// so g.code is a C string. With 32 columns, a cell width of 24 and a cell height of 26, glyph 33
// sits at x 24, y 26. If a code is added again, emplace keeps the first mapping.
const FASTFONTGLYPH* cFastFont::Add(SJISCODE code) {
    if (m_nCount >= m_nCapacity) return nullptr;
    FASTFONTGLYPH g{};
    if (code > 255) {
        g.code[0] = static_cast<char>(code >> 8);
        g.code[1] = static_cast<char>(code & 255);
    } else {
        g.code[0] = static_cast<char>(code);
    }
    g.nIndex = m_nCount;
    g.x = (m_nCount % m_nColumns) * m_nCellWidth;
    g.y = (m_nCount / m_nColumns) * m_nCellHeight;
    m_vGlyphs.push_back(g);
    index_.emplace(code, m_nCount);
    ++m_nCount;
    return &m_vGlyphs.back();
}

Font::Font() = default;

// Release runs first; the removal depends on FontList still being alive.
Font::~Font() {
    Release();
    FontList.remove(this);
}

// Glyphs are monochrome only when lpDTCon is null.
bool Font::MonochromeGlyphs() const { return !lpDTCon; }

// The colour number is clamped into 0 to 255 so that it always indexes Palette: 300 gives 255, and
// -4 gives 0. On the device path, palette entry (255, 128, 0) gives 0xFFFF8000. When
// DDSetting.nBpp is 0, the previous value is kept.
void Font::ComputeTextColor() {
    const int n = std::clamp(m_nColor, 0, 255);
    const PALETTEENTRY& e = Palette[n];
    if (lpDTCon) {
        if (DDSetting.nBpp) m_dwTextColor = 0xFF000000u | DWORD(e.peRed) << 16 | DWORD(e.peGreen) << 8 | e.peBlue;
    } else {
        // The exact pixel of the colour number: its palette index at 8 bits.
        m_dwTextColor = DDPalNumToPixel(static_cast<DWORD>(n));
    }
}

void Font::SetColor(int color) {
    m_nColor = color;
    ComputeTextColor();
}

// Returns 0 when neither context exists or when Work cannot be made on the lpDDCon path. Returns 1
// when the atlases are skipped or made, and 0 when making them fails.
int Font::Create(const char* face, int width, int height, int pitch, int linePitch, int color, DDSURFACEDATA* window,
                 int frame, int frameColor, DDSURFACEDATA* symbol, int cacheMode) {
    if (!lpDTCon && !lpDDCon) return 0;
    // A null face is treated as an empty one.
    m_strFace = StrMid(face ? face : "", 0, 255);
    m_nWidth = width;
    m_nHeight = height;
    m_nPitch = pitch;
    m_nLinePitch = linePitch;
    m_nColor = color;
    ComputeTextColor();
    m_lpWindow = window;
    m_nFrame = frame;
    m_nFrameColor = frameColor;
    m_lpSymbol = symbol;
    m_bSymbol = symbol != nullptr;
    // A host without the face draws no glyphs; the layout stays.
    glyphs_.Open(m_strFace, width, height,
                 MonochromeGlyphs() ? platform::GlyphMode::kMonochrome : platform::GlyphMode::kCoverage);
    // Work is made only when it has no pixels, so a second Create reuses it. A failure is fatal
    // only when lpDDCon exists.
    if (!Work.Pixels() && !DDCreateSurface(&Work, BackBuffer.nWidth, BackBuffer.nHeight, 1, 0, 0, 0, 0) && lpDDCon) {
        WriteLog("DDCreateSurface Font::Work");
        FatalClose("the fonts' work surface could not be made");
        return 0;
    }
    // The id comes from whichever context exists, and that context's counter advances.
    m_nFontId = lpDTCon ? lpDTCon->nFontCount++ : static_cast<int>(lpDDCon->nFontCount++);
    KeepFontSurfaces();
    // Keeps a font that is created again from appearing twice in FontList.
    if (std::find(FontList.begin(), FontList.end(), this) == FontList.end()) FontList.push_back(this);
    m_nCacheMode = cacheMode;
    // Atlases from an earlier Create are dropped, so cache mode 0 leaves none.
    m_lpFastFont_Half.reset();
    m_lpFastFont.reset();
    if (cacheMode == 0) return 1;
    // Pitch and line pitch size the cells and divide the atlas size, so a zero skips the atlases,
    // logs, and still succeeds.
    if (!pitch || !linePitch) {
        WriteLog("※フォントクラスで文字間が未設定！");
        return 1;
    }
    return CreateAtlases() ? 1 : 0;
}

bool Font::CreateAtlases() {
    m_lpFastFont_Half = std::make_unique<cFastFont>(cFastFont::kHalfWidth, m_nPitch, m_nLinePitch, 16, 16);
    if (!m_lpFastFont_Half->Created()) {
        m_lpFastFont_Half.reset();
        WriteLog("m_lpFastFont_Half Err");
        FatalClose("a font's half-width glyph atlas could not be made");
        return false;
    }
    int columns, rows;
    if (lpDTCon) {
        // With pitch 24 and line pitch 26 on the device path, 1024/24 = 42 is capped to 32
        // columns, and 1024/26 = 39 is capped to 32 rows.
        columns = std::min(kDeviceAtlasSize / m_nPitch, kMaxAtlasCells);
        rows = std::min(kDeviceAtlasSize / m_nLinePitch, kMaxAtlasCells);
    } else {
        // With a 640x480 back buffer, pitch 20 and line pitch 22, this gives 32 columns and 21
        // rows, a capacity of 672.
        columns = std::min(BackBuffer.nWidth / m_nPitch, kMaxAtlasCells);
        rows = std::min(BackBuffer.nHeight / m_nLinePitch, kMaxDirectDrawAtlasRows);
    }
    m_lpFastFont = std::make_unique<cFastFont>(cFastFont::kFullWidth, m_nPitch, m_nLinePitch, columns, rows);
    if (!m_lpFastFont->Created()) {
        m_lpFastFont.reset();
        FatalClose("a font's full-width glyph atlas could not be made");
        return false;
    }
    // Both builds run only after both atlases exist.
    BuildHalfAtlas();
    BuildFullAtlas(false);
    return true;
}

void Font::BuildHalfAtlas() {
    cFastFont& atlas = *m_lpFastFont_Half;
    DDFillSurface(&atlas.m_Surface, 0);
    // Row r holds the codes r x 16 to r x 16 + 15, laid out as any text;
    // row 0 (control codes and the line feed) stays empty.
    std::string text = "\n";
    for (int row = 1; row < 16; ++row) {
        for (int c = 0; c < 16; ++c) text += static_cast<char>(row * 16 + c);
        text += '\n';
    }
    // Normal layout at a fixed pitch puts code n at column n % 16, row n / 16. Atlases are off so
    // that the text is not drawn from the atlas being built, and symbols are off so that a to z
    // stay letters.
    DrawTextWith(&atlas.m_Surface, 0, 0, text.c_str(), false, false);
}

void Font::BuildFullAtlas(bool rebuild) {
    cFastFont& atlas = *m_lpFastFont;
    // Only the first build adds the built-in characters. A rebuild redraws whatever m_vGlyphs
    // already holds, including characters added later.
    if (!rebuild) {
        const auto* p = reinterpret_cast<const unsigned char*>(kBuiltInCharacters);
        // Reads byte pairs until either byte is the terminator, and stops early once Add finds the
        // atlas full.
        for (; p[0] && p[1]; p += 2) {
            if (!atlas.Add(SjisCode(p, 2))) break;
        }
    }
    DDFillSurface(&atlas.m_Surface, 0);
    std::string text;
    int k = 0;
    for (const FASTFONTGLYPH& g : atlas.m_vGlyphs) {
        text += g.code;
        // A line feed after every m_nColumns glyphs puts each glyph in the cell Add gave it: with
        // 32 columns, glyph 33 lands at row 1, column 1.
        if (++k % atlas.m_nColumns == 0) text += '\n';
    }
    DrawTextWith(&atlas.m_Surface, 0, 0, text.c_str(), false, false);
}

void Font::Release() {
    glyphs_.Close();
    m_lpFastFont_Half.reset();
    m_lpFastFont.reset();
    DDReleaseSurface(&Work);
    // Leaves a default record in Work in place of the released one.
    Work = DDSURFACEDATA();
}

namespace {

bool DirectDrawLost(DDSURFACEDATA& sd) { return sd.lpDD && sd.lpDD->bSurfaceLost; }

// Only surfaces whose nDDMemory is 0 are marked lost, and their pixels are overwritten with a
// fixed value.
void LoseDirectDrawSurface(DDSURFACEDATA& sd) {
    if (!sd.lpDD || sd.nDDMemory != 0) return;
    sd.lpDD->bSurfaceLost = 1;
    ClearPixels(sd.lpDD->surface, 0, 0, sd.lpDD->surface.nWidth, sd.lpDD->surface.nHeight, 0xDEADBEEFu);
}

}  // namespace

// The device path redraws only atlases flagged bLost. The DirectDraw path clears the flags and
// redraws every atlas that has a DirectDraw part. Work's flag is cleared without a redraw.
void Font::Restore() {
    if (lpDTCon) {
        if (m_lpFastFont_Half && m_lpFastFont_Half->m_Surface.bLost) {
            BuildHalfAtlas();
            m_lpFastFont_Half->m_Surface.bLost = 0;
        }
        if (m_lpFastFont && m_lpFastFont->m_Surface.bLost) {
            // rebuild true keeps the built-in characters from being added a second time.
            BuildFullAtlas(true);
            m_lpFastFont->m_Surface.bLost = 0;
        }
        return;
    }
    if (!lpDDCon) return;
    if (DirectDrawLost(Work)) Work.lpDD->bSurfaceLost = 0;
    if (m_lpFastFont_Half && m_lpFastFont_Half->m_Surface.lpDD) {
        m_lpFastFont_Half->m_Surface.lpDD->bSurfaceLost = 0;
        BuildHalfAtlas();
    }
    if (m_lpFastFont && m_lpFastFont->m_Surface.lpDD) {
        m_lpFastFont->m_Surface.lpDD->bSurfaceLost = 0;
        BuildFullAtlas(true);
    }
}

void RestoreFonts() {
    // Fonts are restored before any strip is drawn again with its font.
    for (Font* f : FontList) f->Restore();
    // Digit strips lose their digits with the device; their font draws them
    // again, so numbers never come back blank.
    for (int k = 0; k < kDefaultFontCount; ++k) {
        DDSURFACEDATA& sd = DigitSurfaces[k];
        const bool lost = lpDTCon ? sd.bLost != 0 : DirectDrawLost(sd);
        if (!lost) continue;
        // Both flags are cleared before the redraw.
        sd.bLost = 0;
        if (sd.lpDD) sd.lpDD->bSurfaceLost = 0;
        DrawDigitStrip(&sd, &Fonts[k]);
    }
}

void LoseFontSurfaces() {
    // Does nothing on the device path.
    if (!lpDDCon) return;
    for (Font* f : FontList) {
        LoseDirectDrawSurface(f->Work);
        if (f->m_lpFastFont_Half) LoseDirectDrawSurface(f->m_lpFastFont_Half->m_Surface);
        if (f->m_lpFastFont) LoseDirectDrawSurface(f->m_lpFastFont->m_Surface);
    }
    for (DDSURFACEDATA& sd : DigitSurfaces) LoseDirectDrawSurface(sd);
}

// Each call hands the lose and restore pair to the device.
void KeepFontSurfaces() { DDAddSurfaceKeeper({&LoseFontSurfaces, &RestoreFonts}); }
