/*
 * Creates and frees the three pictures of cMemDc together, so either all of them exist at one size
 * or none does.
 */
#include "shell/dialogs/mem_dc.h"

#include "draw/pixel_format.h"
#include "draw/pixel_ops.h"

bool cMemDc::Create(int width, int height) {
    Release();
    if (width <= 0 || height <= 0) return false;
    for (DDPIXELS* p : {&m_First, &m_Second, &m_Extra}) {
        if (!p->Allocate(D3DFMT_X8R8G8B8, width, height)) {
            Release();
            return false;
        }
        // The top byte is set so the brush colour fills every pixel at full alpha.
        ClearPixels(*p, 0, 0, p->nWidth, p->nHeight, 0xFF000000u | m_nBrush);
    }
    return true;
}

void cMemDc::Release() {
    for (DDPIXELS* p : {&m_Extra, &m_First, &m_Second}) *p = DDPIXELS{};
}
