#include "shell/startup/game_fonts.h"

#include <cstdio>

#include "draw/device.h"
#include "draw/surfaces.h"
#include "draw/text/font.h"
#include "gamedata/project/system_data.h"
#include "platform/large_blocks.h"
#include "platform/text/glyphs.h"
#include "shell/app_state.h"

namespace {

// Screen-sized pictures a first scene loads (its backdrop and window); 32-bit
// textures of the screen's size are large blocks.
constexpr int kFirstScenePictures = 2;

// The fonts wait for the host's font configuration, which is mostly still
// being read when start-up gets here: meanwhile the pages of the first
// scene's pictures come in, instead of as that scene loads them.
void PreparePicturesWhileFontsWait() {
    if (!lpDTCon || BytesPerPixel(lpDTCon->fmtTexture) != 4) return;
    const std::size_t bytes = std::size_t{4} * BackBuffer.nWidth * BackBuffer.nHeight;
    for (int k = 0; k < kFirstScenePictures && !platform::FontMatchingReady(); ++k) {
        if (!platform::PrepareLargeBlock(bytes)) return;
    }
}

}  // namespace

bool CreateGameFonts() {
    PreparePicturesWhileFontsWait();
    const int cache = lpDTCon ? SystemIni.D3D_FontCache : SystemIni.DD_FontCache;
    for (FONTTABLEENTRY& e : FontTable) {
        std::snprintf(e.face, sizeof e.face, "%s", FontFaceName(SystemData.m_nFontFace));
        if (e.nCacheMode == 2) e.nCacheMode = cache;
    }
    if (!CreateFonts(Fonts, FontTable, kDefaultFontCount)) return false;
    Fonts[0].m_bSymbol = 0;
    Fonts[2].m_bSymbol = 0;
    Fonts[1].m_bSymbol = SystemData.m_bFontSymbol;
    Fonts[1].m_bCenter = SystemData.m_bFontCenter;
    return CreateDigitFonts(DigitSurfaces, DigitSurfaceTable, kDefaultFontCount, Fonts, FontTable) != 0;
}

void ReleaseGameFonts() {
    for (Font& f : Fonts) f.Release();
    for (DDSURFACEDATA& sd : DigitSurfaces) DDReleaseSurface(&sd);
}
