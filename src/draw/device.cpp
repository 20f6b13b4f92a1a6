/*
 * Holds the drawing device's global state and runs its lifetime. DDInit fills DDSetting, releases
 * an earlier start, and builds either the device context lpDTCon (a software back buffer plus
 * VirBackBuffer and WorkSD) or the DirectDraw context lpDDCon through the DirectDraw starts.
 * DDFlip ends each frame in a fixed order: it flushes the virtual back buffer when one is on,
 * paces to the display rate or the caller's fps, and ends the scene. Unless the device is lost, it
 * then converts BackBuffer into a platform frame and presents it. The setters store vertex colour
 * and colour and alpha operations in lpDTCon and do nothing without it. DDRelease undoes the start
 * and leaves both contexts null.
 */
#include "draw/device.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "draw/blit.h"
#include "draw/frame_conversion.h"
#include "draw/palette.h"
#include "draw/pixel_ops.h"
#include "draw/primitives.h"
#include "draw/sprite_batch.h"
#include "draw/surfaces.h"
#include "foundation/frame_timer.h"
#include "foundation/report.h"
#include "platform/dialogs/dialog_window.h"
#include "platform/display/present.h"
#include "platform/input/headless_input.h"
#include "platform/threads/clock.h"

DDSETTING DDSetting;
int bDDInit = 0;
DDSOFTWARECAPS DDSoftwareCaps;
std::unique_ptr<DDDEVICE> lpDTCon;
std::unique_ptr<DDCONTEXT> lpDDCon;
DWORD dwTransmit = 0;
DDCHANNELS TexChannels = {};
DDCHANNELS BackChannels = {};
DDSURFACEDATA BackBuffer;
DDSURFACEDATA VirBackBuffer;
DDSURFACEDATA WorkSD;
DDSURFACEDATA DDPrimarySD;
DDSURFACEDATA DDWorkSD;
PALETTEENTRY DDPaletteColors[256] = {};
unsigned DDPresentedFrames = 0;

namespace {

// Set only after a successful start, so DDInit releases an earlier start before it builds a new
// one.
bool g_started = false;
// The driver model level the Direct3D start needs.
constexpr int kDriverModelNeeded = 9;
// The result codes a lost device answers with.
constexpr unsigned kDeviceLost = 0x88760868u;

// Texture size equals surface size here, so the back buffer is not rounded to power-of-two sizes.
void RecordSize(DDSURFACEDATA& sd, int width, int height) {
    sd.nWidth = sd.nTexWidth = width;
    sd.nHeight = sd.nTexHeight = height;
}

// A windowed VSync start asks the display for 60 Hz; one that stays at
// another rate cannot pace by the vertical blank.
void CheckRefreshRate() {
    // Only a windowed start that asks for VSync is checked; a full-screen start keeps bVSync as it
    // was given.
    if (!DDSetting.nWindowMode || !DDSetting.bVSync) return;
    LogPrintfBoth("RefreshRate : %d", DDSoftwareCaps.nDisplayRefreshRate);
    if (DDSoftwareCaps.nDisplayRefreshRate != 60) {
        // With bVSync cleared, DDFlip paces by the caller's fps instead of the display rate.
        DDSetting.bVSync = 0;
        LogPrintfBoth("リフレッシュレートの変更に失敗しました！垂直同期が無効になります！");
    }
}

bool InitD3D(int width, int height, int bpp) {
    // This check comes before any state changes, so a driver below the needed level fails with
    // lpDTCon still unset.
    if (DDSoftwareCaps.nDDIVersion < kDriverModelNeeded) {
        LogPrintfBoth("ビデオカードのドライバがDirectX9をサポートしていません！ %d", DDSoftwareCaps.nDDIVersion);
        return false;
    }
    // Full screen must be entered before the device exists; if the host cannot enter it, the start
    // fails.
    if (!DDSetting.nWindowMode && !DDEnterFullScreen(DDSetting.hWnd)) return false;
    lpDTCon = std::make_unique<DDDEVICE>();
    DDDEVICE& dev = *lpDTCon;
    CheckRefreshRate();
    // The capabilities are copied once here, so tests that narrow DDSoftwareCaps must do it before
    // DDInit for DDAdjustTextureSize and DDCheckTextureSize to see the change.
    dev.bPow2 = DDSoftwareCaps.bPow2;
    dev.bSquareOnly = DDSoftwareCaps.bSquareOnly;
    dev.nMaxTextureWidth = DDSoftwareCaps.nMaxTextureWidth;
    dev.nMaxTextureHeight = DDSoftwareCaps.nMaxTextureHeight;
    if (bpp == 32) {
        dev.fmtBackBuffer = D3DFMT_X8R8G8B8;
        dev.fmtTexture = D3DFMT_A8R8G8B8;
        TexChannels = kChannels8888;
    } else if (bpp == 16) {
        dev.fmtTexture = D3DFMT_A1R5G5B5;
        // At 16 bits a window gives its back buffer the 1555 layout of the textures, while full
        // screen uses 565; textures are 1555 either way.
        dev.fmtBackBuffer = DDSetting.nWindowMode ? D3DFMT_A1R5G5B5 : D3DFMT_R5G6B5;
        TexChannels = kChannels1555;
        BackChannels = DDSetting.nWindowMode ? kChannels1555 : kChannels565;
    } else {
        return false;
    }
    LogPrintfBoth("Device HAL-HARD");
    LogPrintfBoth("%s", dev.fmtBackBuffer == D3DFMT_X8R8G8B8 ? "X8R8G8B8"
                        : dev.fmtBackBuffer == D3DFMT_R5G6B5 ? "R5G6B5"
                                                             : "A1R5G5B5");
    SetFrameTimerHasDevice(true);

    BackBuffer.lpDT = std::make_unique<DDTEXTUREDATA>();
    RecordSize(BackBuffer, width, height);
    BackBuffer.nDDMemory = 0;
    SetRecordName(BackBuffer.name, "BackBuffer");
    BackBuffer.lpDT->bRenderTarget = 1;
    // The back buffer counts as the first texture, which is why nTextureCount is set to 1 below.
    BackBuffer.lpDT->nTextureId = 0;
    BackBuffer.lpDT->texture.Allocate(dev.fmtBackBuffer, width, height);
    dev.nTextureCount = 1;
    dev.nFontCount = 0;
    dev.lpRenderTarget = &BackBuffer;

    // This runs before VirBackBuffer is created. bVirBackBuffer is still 0, so nothing is flushed
    // and only the render target choice is set.
    DDSetVirBackBuffer(0);
    dev.bFlushing = 0;
    DDCreateSurface(&VirBackBuffer, width, height, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
    SetRecordName(VirBackBuffer.name, "VirBackBuffer");
    DDCreateSurface(&WorkSD, width, height, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0);
    SetRecordName(WorkSD.name, "WorkSD");
    if (!DDSetting.nWindowMode) DDHideCursor();
    return true;
}

bool InitDirectDraw(HWND hWnd, int width, int height, int bpp, int backBufferCount) {
    // lpDDCon is made before either start runs, because the starts expect it to exist.
    lpDDCon = std::make_unique<DDCONTEXT>();
    const int code =
        DDSetting.nWindowMode ? DDInitWindow(hWnd) : DDInitFullScreen(hWnd, width, height, bpp, backBufferCount);
    // DDInitErrorMessage answers true for 0 and for any code without a name; a named failure code
    // logs its name and fails the start.
    return DDInitErrorMessage(code);
}

}  // namespace

bool DDInit(int bD3D, HWND hWnd, int width, int height, int bpp, int vsync, int windowMode, int backBufferCount,
            int refreshRate, int useRefreshRate, DDSURFACEDATA* surfaceArray, SURFACETABLEENTRY* surfaceTable,
            int surfaceCount, int /*unused*/) {
    // The fields are filled in DDSETTING's declaration order. nBytePerPixel is derived as bpp/8
    // (32 gives 4, 16 gives 2), and vsync is reduced to 0 or 1.
    DDSetting = DDSETTING{bD3D,           hWnd,         width,           height,      bpp,
                          bpp / 8,        windowMode,   backBufferCount, vsync != 0,  refreshRate,
                          useRefreshRate, surfaceArray, surfaceTable,    surfaceCount};
    LogPrintfBoth("VSync : %d", vsync);
    if (g_started) DDRelease();
    const bool ok = bD3D ? InitD3D(width, height, bpp) : InitDirectDraw(hWnd, width, height, bpp, backBufferCount);
    if (!ok) return false;
    bDDInit = 1;
    g_started = true;
    // Full screen shows error boxes inside the frame.
    SetInFrameMessageBox(DDMesBox, [] { return DDSetting.nWindowMode == 0; });
    // A headless run's script can take the display away between frames.
    platform::headless::SetDisplayLossHook([] {
        LogPrintfBoth("Display lost");
        DDSimulateDeviceLost(true);
    });
    return true;
}

void DDRelease() {
    // Each record of the caller's surface array is released before the device's own surfaces.
    if (DDSetting.lpSurfaceArray) {
        for (int i = 0; i < DDSetting.nSurfaceCount; ++i) DDReleaseSurface(&DDSetting.lpSurfaceArray[i]);
    }
    // The array belongs to the caller; a later release must not reach it.
    DDSetting.lpSurfaceArray = nullptr;
    DDSetting.nSurfaceCount = 0;
    // Each device surface is also reset to a default record, so the next start builds from empty
    // fields; for example, BackBuffer.lpDT stays null until InitD3D makes it again.
    for (DDSURFACEDATA* sd : {&WorkSD, &VirBackBuffer, &BackBuffer, &DDPrimarySD, &DDWorkSD}) {
        DDReleaseSurface(sd);
        *sd = DDSURFACEDATA();
    }
    DDSpriteBatchDiscardAll();
    SetInFrameMessageBox(nullptr, nullptr);
    platform::headless::SetDisplayLossHook(nullptr);
    // After these resets, every function here that tests lpDTCon or lpDDCon returns early.
    lpDTCon.reset();
    lpDDCon.reset();
    SetFrameTimerHasDevice(false);
    g_started = false;
}

void DDExit() { DDRelease(); }

int DDFlip(int fps, int /*a*/, int /*b*/) {
    // With no device, the flip reports success and does nothing.
    if (!lpDTCon) return 1;
    // The virtual back buffer is copied onto BackBuffer first, so the presented frame holds what
    // was drawn there.
    if (lpDTCon->bVirBackBuffer) DDFlushVirBackBuffer(&BackBuffer, &VirBackBuffer);
    // The present never blocks on the display: with VSync on, the
    // frame waits for the display's next refresh instead.
    const int rate = DDSetting.bVSync ? DDSoftwareCaps.nDisplayRefreshRate : fps;
    while (!WaitFrame(rate)) Sleep(1);
    // The scene ends on every flip, even when the device is lost.
    DDEndScene();
    if (lpDTCon->bDeviceLost) {
        // A lost full-screen display gives the desktop back until the
        // device can be restored.
        if (DDSetting.nWindowMode == 0 && DDSetting.hWnd) ShowWindow(DDSetting.hWnd, SW_SHOWMINNOACTIVE);
        // A lost device returns 0 and presents nothing, so DDPresentedFrames does not advance.
        return 0;
    }
    DDPresent();
    return 1;
}

namespace {
void HandOverBackBuffer(void (*show)(platform::Frame&)) {
    const DDPIXELS* px = BackBuffer.Pixels();
    // Nothing is shown or counted when the back buffer has no pixels.
    if (!px || px->Empty()) return;
    // Kept between frames: the present hands it over and gets the buffer of
    // the frame before back, so a frame allocates nothing.
    static platform::Frame frame;
    frame.width = px->nWidth;
    frame.height = px->nHeight;
    // For example, 640 x 480 gives 307200 pixels; widening to size_t before the multiply keeps
    // large sizes from overflowing int.
    const std::size_t pixels = static_cast<std::size_t>(px->nWidth) * px->nHeight;
    frame.pixels.resize(pixels);
    // A failed conversion drops the frame: show is not called and the counter stays where it was.
    if (!ConvertToFrame(*px, DDPaletteColors, frame.pixels.data())) return;
    show(frame);
    ++DDPresentedFrames;
    // The first present gets no buffer back: the one the next frame is
    // converted into is made now, while start-up still waits for the rest
    // of its work (the first present is the loading picture's), not in the
    // first frame of the game.
    frame.pixels.resize(pixels);
}
}  // namespace

void DDPresent() { HandOverBackBuffer(platform::PresentFrameBuffer); }

void DDPresentFlip() { HandOverBackBuffer(platform::FlipFrameBuffer); }

void DDWaitForVerticalBlank() { platform::WaitForVerticalBlank(); }

void DDSetVirBackBuffer(int on) {
    if (!lpDTCon) return;
    // Turning the virtual back buffer off flushes it first, so what was drawn on it reaches
    // BackBuffer. The Pixels check skips the flush while VirBackBuffer has no pixels.
    if (lpDTCon->bVirBackBuffer && !on && VirBackBuffer.Pixels()) DDFlushVirBackBuffer(&BackBuffer, &VirBackBuffer);
    lpDTCon->bVirBackBuffer = on;
    lpDTCon->lpRenderTarget = on ? &BackBuffer : &VirBackBuffer;
}

int DDRedirectBackBuffer(DDSURFACEDATA** surface) {
    // Only a request for BackBuffer is redirected, and only while the virtual back buffer is on;
    // the 1 tells the caller that the pointer changed.
    if (lpDTCon && lpDTCon->bVirBackBuffer && *surface == &BackBuffer) {
        *surface = &VirBackBuffer;
        return 1;
    }
    return 0;
}

void DDFlushVirBackBuffer(DDSURFACEDATA* dst, DDSURFACEDATA* src) {
    if (!lpDTCon) return;
    // bFlushing stays set for exactly the duration of the whole-surface DDBlt below.
    lpDTCon->bFlushing = 1;
    // The copy runs with the alpha operation disabled. DDResetAlphaOp afterwards restores
    // SELECTARG1, not whatever operation the caller had set.
    DDSetAlphaOp(D3DTOP_DISABLE);
    DDBlt(dst, 0, 0, src->nWidth, src->nHeight, src, 0, 0, 0);
    DDResetAlphaOp();
    lpDTCon->bFlushing = 0;
}

void DDSetVertexColor(DWORD color) {
    if (lpDTCon) lpDTCon->dwVertexColor = color;
}
// The reset values equal the DDDEVICE initializers: a white vertex colour, the MODULATE colour
// operation and the SELECTARG1 alpha operation.
void DDResetVertexColor() { DDSetVertexColor(0xFFFFFFFFu); }
void DDSetColorOp(DWORD op) {
    if (lpDTCon) lpDTCon->dwColorOp = op;
}
void DDResetColorOp() { DDSetColorOp(D3DTOP_MODULATE); }
void DDSetAlphaOp(DWORD op) {
    if (lpDTCon) lpDTCon->dwAlphaOp = op;
}
void DDResetAlphaOp() { DDSetAlphaOp(D3DTOP_SELECTARG1); }

int DDBeginScene() {
    if (!lpDTCon) return 0;
    // A second call inside a scene succeeds without further checks. A lost device never has
    // bInScene set, because DDSimulateDeviceLost clears it.
    if (lpDTCon->bInScene) return 1;
    if (lpDTCon->bDeviceLost) {
        LogPrintfBoth("BeginScene Err %x", kDeviceLost);
        return 0;
    }
    lpDTCon->bInScene = 1;
    return 1;
}

void DDEndScene() {
    if (lpDTCon) lpDTCon->bInScene = 0;
}

int DDSetRenderTarget(int /*index*/, DDSURFACEDATA* surface) {
    // Nothing is switched: the index is ignored, and the result only says whether the surface is a
    // render target.
    return (surface && surface->lpDT && surface->lpDT->bRenderTarget) ? 1 : 0;
}

void DDGetShareSD(DDSURFACEDATA** surface) {
    // Only the device path follows a record to the shared record it points at; otherwise the
    // pointer stays as given.
    if (lpDTCon && *surface && (*surface)->lpShareSD) *surface = (*surface)->lpShareSD;
}

namespace {
int NextPowerOfTwo(int v) {
    // Zero, negative values and powers of two come back unchanged.
    if (v <= 0 || (v & (v - 1)) == 0) return v;
    int high = 1;
    while (high <= v / 2) high <<= 1;
    return high * 2;
}
}  // namespace

void DDAdjustTextureSize(int* width, int* height) {
    if (!lpDTCon) return;
    // Rounding comes before squaring. For example, 100 x 300 becomes 128 x 512, and a square-only
    // device then makes it 512 x 512.
    if (lpDTCon->bPow2) {
        *width = NextPowerOfTwo(*width);
        *height = NextPowerOfTwo(*height);
    }
    if (lpDTCon->bSquareOnly) {
        if (*width < *height) *width = *height;
        else *height = *width;
    }
}

// Both limits are checked, and each one exceeded logs its own line. A negative size passed in
// converts to a huge unsigned value and fails.
int DDCheckTextureSize(unsigned width, unsigned height) {
    if (!lpDTCon) return 1;
    int ok = 1;
    if (width > static_cast<unsigned>(lpDTCon->nMaxTextureWidth)) {
        LogPrintfBoth("このビデオカードでは横幅%dを超える画像はサポートされていません！", lpDTCon->nMaxTextureWidth);
        ok = 0;
    }
    if (height > static_cast<unsigned>(lpDTCon->nMaxTextureHeight)) {
        LogPrintfBoth("このビデオカードでは縦幅%dを超える画像はサポートされていません！", lpDTCon->nMaxTextureHeight);
        ok = 0;
    }
    return ok;
}

DWORD DDDisplayFormat() {
    // Any depth other than 8 and 16, 24 included, maps to X8R8G8B8.
    switch (DDSetting.nBpp) {
        case 8: return D3DFMT_P8;
        case 16: return D3DFMT_R5G6B5;
        default: return D3DFMT_X8R8G8B8;
    }
}

void DDColorMasks(DDCHANNELS* table) {
    const DWORD fmt = DDDisplayFormat();
    *table = fmt == D3DFMT_R5G6B5 ? kChannels565 : DDCHANNELS{{16, 8, 0, 24}, {255, 255, 255, 0}};
}

DWORD DDPalToRGB16(const PALETTEENTRY* e) {
    // Only the DirectDraw path packs palette colours; the device path logs and returns 0.
    if (lpDTCon) {
        WriteLog("DDPalToRGB16はDirect3Dでは未対応");
        return 0;
    }
    const DDCHANNELS& c = TexChannels;
    // Each byte is masked with its channel's maximum before shifting. The layout comes from
    // TexChannels, which SetUpPalette fills through DDColorMasks at depths other than 8.
    return DWORD(e->peBlue & c.nMax[2]) << c.nShift[2] | DWORD(e->peGreen & c.nMax[1]) << c.nShift[1] |
           DWORD(e->peRed & c.nMax[0]) << c.nShift[0];
}

bool DDLock(DDSURFACEDATA* sd, DDSURFACEDESC2* desc, void** bits, int depth) {
    // The device path hands nothing out but still reports success, so desc and bits stay as the
    // caller passed them.
    if (lpDTCon) {
        WriteLog("D3DではDDLockは未対応");
        return true;
    }
    DDPIXELS* px = sd ? sd->Pixels() : nullptr;
    if (!px) return false;
    if (desc) *desc = DDSURFACEDESC2{px->nWidth, px->nHeight, px->nPitch, BytesPerPixel(px->fmt) * 8};
    // bits is written only for depths 8, 16, 24 and 32; any other depth leaves it untouched, while
    // the lock still succeeds.
    if (bits && (depth == 8 || depth == 16 || depth == 24 || depth == 32)) *bits = px->bits.data();
    px->ForgetNotes();  // the caller writes through the pointer
    return true;
}

// Locks hold nothing here, so unlocking has nothing to undo.
void DDUnlock(DDSURFACEDATA*) {}
