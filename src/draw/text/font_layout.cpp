// Laying out and drawing text: fixed-pitch cells (from the atlases or glyph
// by glyph), proportional lines, the symbol pass, and measuring.
#include <algorithm>
#include <cstring>

#include "draw/blit.h"
#include "draw/device.h"
#include "draw/palette.h"
#include "draw/sprite_batch.h"
#include "draw/text/font.h"
#include "foundation/strings.h"

namespace {

// A pair is never reported at the closing zero; every other byte is left for IsDbcsPair to judge.
bool PairAt(const unsigned char* p) { return p[0] && IsDbcsPair(p); }

// The brackets that the proportional gothic face draws too far left.
bool ShiftedBracket(SJISCODE code) {
    // Full-width brackets are held as their two-byte codes and ASCII brackets as single bytes. The
    // table is built once, on the first call.
    static const SJISCODE kBrackets[] = {
        SjisCode(reinterpret_cast<const unsigned char*>("（"), 2),
        SjisCode(reinterpret_cast<const unsigned char*>("）"), 2),
        SjisCode(reinterpret_cast<const unsigned char*>("｛"), 2),
        SjisCode(reinterpret_cast<const unsigned char*>("｝"), 2),
        '(',
        ')',
        '{',
        '}',
    };
    return std::find(std::begin(kBrackets), std::end(kBrackets), code) != std::end(kBrackets);
}

constexpr char kProportionalGothic[] = "ＭＳ Ｐゴシック";

// Walks a fixed-pitch text cell by cell: visit (character, column offset,
// line offset) for every character but the line feed, which starts the
// next line.
template <class Visit>
void WalkCells(const char* text, int pitch, int linePitch, Visit visit) {
    int col = 0, line = 0;
    for (auto p = reinterpret_cast<const unsigned char*>(text); *p;) {
        // A double-byte character takes one cell, the same as a single byte. Text "ab\nc" with
        // pitch 8 and line pitch 16 visits a at (0,0), b at (8,0) and c at (0,16).
        const int bytes = PairAt(p) ? 2 : 1;
        if (bytes == 1 && *p == '\n') {
            col = 0;
            line += linePitch;
        } else {
            visit(SjisCode(p, bytes), col, line);
            col += pitch;
        }
        p += bytes;
    }
}
// This is the double-byte code that RenderText skips without drawing.
constexpr unsigned char kWideSpace[2] = {0x81, 0x40};

}  // namespace

// The surface glyphs are drawn on and its origin, and the destination that
// atlas cells go to with its origin.
struct Font::Target {
    // Glyphs rendered one by one land on surface at (ox, oy) plus the cell offset.
    DDSURFACEDATA* surface;
    int ox, oy;
    // Atlas cells are blitted to final at (fx, fy) plus the same offset. The two pairs differ when
    // text is composed on Work first.
    DDSURFACEDATA* final;
    int fx, fy;
};

// The width is the largest CountChars of a line times the pitch, and the height is the line count
// times the line pitch. "ab\nxyz" with line pitch 16 gives a height of 32. A trailing line feed
// adds no line, and null or empty text gives 0 x 0.
void MeasureTextLines(const Font& font, std::pair<int, int>& size, const char* text) {
    int widest = 0, lines = 0;
    const char* p = text ? text : "";
    while (*p) {
        const char* end = std::strchr(p, '\n');
        const std::size_t len = end ? static_cast<std::size_t>(end - p) : std::strlen(p);
        widest = std::max(widest, CountChars(std::string(p, len)) * font.m_nPitch);
        ++lines;
        p += len;
        if (*p == '\n') ++p;
    }
    size = {widest, lines * font.m_nLinePitch};
}

std::pair<int, int> Font::Measure(const char* text) {
    std::pair<int, int> size;
    if (m_nPitch) {
        MeasureTextLines(*this, size, text);
        return size;
    }
    int widest = 0, lines = 0;
    // A zero pitch means a proportional face: each line's width is the sum of its glyph advances.
    for (auto p = reinterpret_cast<const unsigned char*>(text ? text : ""); *p;) {
        int width = 0;
        for (; *p && *p != '\n';) {
            const int bytes = PairAt(p) ? 2 : 1;
            width += glyphs_.Get(SjisCode(p, bytes)).advance;
            p += bytes;
        }
        widest = std::max(widest, width);
        ++lines;
        if (*p == '\n') ++p;
    }
    return {widest, lines * m_nLinePitch};
}

std::pair<int, int> Font::GlyphPen(SJISCODE code, int left, int top) {
    // Centred cells put the advance in the middle of the pitch and the font height in the middle
    // of the line pitch. With pitch 16 and advance 10, the pen goes to left + 3.
    if (m_bCenter) {
        const int advance = glyphs_.Get(code).advance;
        return {left + (m_nPitch - advance) / 2, top + (m_nLinePitch - m_nHeight) / 2};
    }
    int x = left, y = top;
    // Single-byte characters move right by an eighth of the pitch and down by a sixteenth of the
    // line pitch, less one. Pitch 16 and line pitch 16 give +2 and +0.
    if (code < 256) {
        x += m_nPitch / 8;
        y += m_nLinePitch / 16 - 1;
    }
    // Only the proportional gothic face moves its listed brackets a further quarter pitch to the
    // right.
    if (m_strFace == kProportionalGothic && ShiftedBracket(code)) x += m_nPitch / 4;
    return {x, y};
}

void Font::DrawGlyph(DDSURFACEDATA* sd, int left, int top, SJISCODE code) {
    const auto [x, y] = GlyphPen(code, left, top);
    PutGlyph(sd, x, y, glyphs_.Get(code));
}

void Font::PutGlyph(DDSURFACEDATA* sd, int x, int y, const platform::Glyph& g) {
    DDPIXELS* px = sd ? sd->Pixels() : nullptr;
    // Nothing is drawn on a surface without pixels, or while the lpDTCon device is lost. With
    // lpDTCon, glyphs blend; otherwise they are written solid.
    if (!px || (lpDTCon && lpDTCon->bDeviceLost)) return;
    if (lpDTCon) PutGlyphBlended(*px, sd->nWidth, sd->nHeight, x, y, g, m_dwTextColor);
    else PutGlyphSolid(*px, sd->nWidth, sd->nHeight, x, y, g, m_dwTextColor);
}

void Font::DrawFullWidth(const Target& t, int col, int line, SJISCODE code) {
    cFastFont& atlas = *m_lpFastFont;
    const FASTFONTGLYPH* g = atlas.Find(code);
    // A character missing from the atlas is added and rendered into its cell once, and later uses
    // only blit that cell. When the atlas cannot add it, the glyph is drawn straight onto the
    // target surface instead.
    if (!g) {
        g = atlas.Add(code);
        if (!g) {
            DrawGlyph(t.surface, t.ox + col, t.oy + line, code);
            return;
        }
        DrawGlyph(&atlas.m_Surface, g->x, g->y, code);
    }
    DDBlt(t.final, t.fx + col, t.fy + line, m_nPitch, m_nLinePitch, &atlas.m_Surface, g->x, g->y, 1);
}

void Font::RenderProportional(const Target& t, const char* text) {
    int line = 0;
    // The pen goes back to 0 on each line, and the line offset grows by the line pitch after each
    // one.
    for (auto p = reinterpret_cast<const unsigned char*>(text); *p; line += m_nLinePitch) {
        int pen = 0;
        for (; *p && *p != '\n';) {
            const int bytes = PairAt(p) ? 2 : 1;
            const SJISCODE code = SjisCode(p, bytes);
            const platform::Glyph& g = glyphs_.Get(code);
            PutGlyph(t.surface, t.ox + pen, t.oy + line, g);
            pen += g.advance;
            p += bytes;
        }
        if (*p == '\n') ++p;
    }
}

void Font::RenderText(const Target& t, const char* text, bool symbols, bool atlases) {
    // The sprite batch is opened once around all drawing and flushed on both return paths.
    DDSpriteBatchOpen(1);
    if (!m_nPitch) {
        RenderProportional(t, text);
        DDSpriteBatchFlush();
        return;
    }
    const bool symbolLetters = symbols && m_lpSymbol;
    const SJISCODE wideSpace = SjisCode(kWideSpace, 2);
    WalkCells(text, m_nPitch, m_nLinePitch, [&](SJISCODE code, int col, int line) {
        if (code > 255) {
            if (code == wideSpace) return;
            if (atlases && m_lpFastFont) DrawFullWidth(t, col, line, code);
            else DrawGlyph(t.surface, t.ox + col, t.oy + line, code);
            return;
        }
        // Spaces draw nothing. With symbols on and a symbol picture present, the letters a to z
        // are left for DrawSymbols.
        if (code == ' ' || (symbolLetters && code >= 'a' && code <= 'z')) return;
        if (atlases && m_lpFastFont_Half) {
            // The half-width atlas holds 16 cells per row, indexed by code: 'A' (65) comes from
            // column 1, row 4.
            DDBlt(t.final, t.fx + col, t.fy + line, m_nPitch, m_nLinePitch, &m_lpFastFont_Half->m_Surface,
                  (code % 16) * m_nPitch, (code / 16) * m_nLinePitch, 1);
        } else {
            DrawGlyph(t.surface, t.ox + col, t.oy + line, code);
        }
    });
    DDSpriteBatchFlush();
}

void Font::DrawSymbols(DDSURFACEDATA* sd, int x, int y, const char* text) {
    // Each letter from a to z draws its cell from the symbol strip, so 'c' takes the cell at x = 2
    // * pitch. Other characters only take up their cell.
    if (!m_lpSymbol || !m_nPitch) return;
    DDSpriteBatchOpen(0);
    WalkCells(text, m_nPitch, m_nLinePitch, [&](SJISCODE code, int col, int line) {
        if (code >= 'a' && code <= 'z')
            DDBlt(sd, x + col, y + line, m_nPitch, m_nLinePitch, m_lpSymbol, m_nPitch * (code - 'a'), 0, 1);
    });
    DDSpriteBatchFlush();
}

void Font::DrawTextWith(DDSURFACEDATA* dst, int x, int y, const char* text, bool symbols, bool atlases) {
    if (lpDTCon) {
        DDGetShareSD(&dst);
        DDRedirectBackBuffer(&dst);
        if (!dst->lpDT) return;
        // Render-target surfaces take the text directly. Other surfaces go through Work at the
        // text's measured size, and the result is blitted keyed onto dst.
        if (dst->lpDT->nMemoryType == DTMEMORYTYPE_VIDEO_RT) {
            RenderText(Target{dst, x, y, dst, x, y}, text, symbols, atlases);
            if (symbols) DrawSymbols(dst, x, y, text);
            return;
        }
    } else if (!lpDDCon) {
        return;
    }
    // Composed on the work surface, then blitted keyed where it goes.
    const auto [w, h] = Measure(text);
    PalNumToRGB(&Work, 0, 0, w, h, 0);
    RenderText(Target{&Work, 0, 0, dst, x, y}, text, symbols, atlases);
    // With lpDTCon, symbols join the composition on Work; with lpDDCon, they are blitted onto dst
    // after the text.
    if (lpDTCon && symbols) DrawSymbols(&Work, 0, 0, text);
    DDBlt(dst, x, y, w, h, &Work, 0, 0, 1);
    if (lpDDCon && symbols) DrawSymbols(dst, x, y, text);
}

int Font::DrawText(DDSURFACEDATA* dst, int x, int y, const char* text, int noSymbols) {
    // The result is 0 for a null surface or null text, otherwise 1 whatever was drawn. Symbols run
    // only when the font has them on and noSymbols is 0.
    if (!dst || !text) return 0;
    DrawTextWith(dst, x, y, text, m_bSymbol && !noSymbols, true);
    return 1;
}
