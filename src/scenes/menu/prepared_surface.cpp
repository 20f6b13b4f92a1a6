/*
 * Owns one off-screen surface that a scene draws into once and blits to the back buffer each
 * frame. m_bMade tracks whether the surface exists, so Create can replace an earlier one and the
 * destructor releases it only when made.
 */
#include "scenes/menu/prepared_surface.h"

#include "draw/blit.h"
#include "draw/device.h"
#include "draw/palette.h"
#include "draw/surfaces.h"
#include "foundation/abort.h"

cPreparedSurface::~cPreparedSurface() {
    if (m_bMade) DDReleaseSurface(&m_Surface);
}

bool cPreparedSurface::Create(int width, int height, int colorKey) {
    if (m_bMade) DDReleaseSurface(&m_Surface);
    // An earlier surface is released first, so Create may be called again.
    m_bMade = DDCreateSurface(&m_Surface, width, height, colorKey, 0, 0, 0, 0);
    if (!m_bMade) FatalClose("a surface of the menus could not be made");
    return m_bMade;
}

void cPreparedSurface::Show(int x, int y) {
    DDBlt(&BackBuffer, x, y, m_Surface.nWidth, m_Surface.nHeight, &m_Surface, 0, 0, m_Surface.Keyed() ? 1 : 0);
}

void cPreparedSurface::ClearToTransparent() {
    if (lpDTCon) DDClearForUnkeyedDraw(&m_Surface, 0, 0, m_Surface.nWidth, m_Surface.nHeight);
    else DDFillSurfaceColor(&m_Surface, dwTransmit);
}

bool PaletteMode() { return DDSetting.nBpp == 8; }
