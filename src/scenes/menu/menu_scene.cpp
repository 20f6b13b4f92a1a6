/*
 * Runs the shared frame of a menu scene: Run reads the first player's keys, sets the scene up on
 * its first frame and then dispatches on m_nState to the subclass's RunState. Subclasses move
 * towards another scene with Leave, which records the target and a fade-out state, and finish with
 * EndFadeOut, which clears the back buffer and switches Game's current scene. Pictures loaded
 * through LoadPictures are listed in m_vPictures and released by the destructor.
 */
#include "scenes/menu/menu_scene.h"

#include <string>

#include "draw/blit.h"
#include "draw/device.h"
#include "draw/effects/fades.h"
#include "draw/palette.h"
#include "draw/surface_table.h"
#include "draw/surfaces.h"
#include "foundation/abort.h"
#include "foundation/game_end.h"
#include "foundation/report.h"
#include "scenes/menu/cursor_stack.h"
#include "scenes/menu/menu_layout.h"
#include "shell/app_state.h"
#include "shell/input/key_state.h"
#include "shell/loop/game.h"

cMenuScene::~cMenuScene() {
    // Every index pushed by LoadPictures is released, including one whose load failed, since it
    // was pushed before loading.
    for (int k : m_vPictures) DDReleaseSurface(&SurfaceArray[k]);
}

void cMenuScene::Run() {
    if (AbortFlag.load() != 0) return;
    cKeyState& keys = KeyStates[0];
    // Repeat and the button latch are applied before any state reads Keys or Button this frame.
    keys.ApplyRepeat();
    keys.LatchButtons(m_nButtonMask);
    if (m_nState == -1) {
        // A scene not set up yet is not set up once the game's end is under
        // way (its pictures, its auto-save).
        if (GameEndUnderWay()) return;
        try {
            // Set-up failures thrown as text, as a const char* or a std::string, go to the fatal
            // log.
            Init();
        } catch (const char* text) { FatalLogF(MainWindowHandle.load(), "%s", text); } catch (const std::string& text) {
            FatalLogF(MainWindowHandle.load(), "%s", text.c_str());
        }
        // State -1 marks a scene not yet set up; 0 is the first entry of RunState's table.
        m_nState = 0;
    }
    // Read again after Init, so a scene aborted meanwhile runs no state.
    if (AbortFlag.load() == 0) RunState(m_nState);
}

std::uint16_t cMenuScene::Keys() const { return KeyStates[0].m_wDirection; }

// Buttons are numbered from 1: Button(1) tests bit 0 of the latched buttons.
bool cMenuScene::Button(int n) const { return (KeyStates[0].m_wButtons & (1u << (n - 1))) != 0; }

bool cMenuScene::StepFadeIn() {
    // All 256 palette entries over Game.FadeLength; the callers move on once it returns true.
    return ScreenFadeFromBlack(PaletteWork, 0, 255, 0, 0, 0, static_cast<double>(Game.FadeLength), Palette, 0);
}

bool cMenuScene::StepFadeOut() {
    return ScreenFadeToBlack(PaletteWork, 0, 255, 0, 0, 0, static_cast<double>(Game.FadeLength), Palette, 0);
}

void cMenuScene::EndFadeOut(bool keepCursors) {
    DDFillSurface(&BackBuffer, kBlack);
    if (!keepCursors) CursorStack.Reset();
    // The switch takes the scene recorded by Leave, so Leave must have run before the fade-out
    // ends.
    Game.CurrentScene = Game.RequestedScene;
    Game.PreviousScene = m_nScene;
}

void cMenuScene::Leave(int scene, int fadeOutState) {
    Game.RequestedScene = scene;
    m_nState = fadeOutState;
}

bool cMenuScene::LoadPictures(std::initializer_list<int> pictures) {
    for (int k : pictures) {
        m_vPictures.push_back(k);
        // One entry at a time, so a failure names the exact picture file.
        if (!DDLoadSurfaceTable(SurfaceArray, &k, 1)) {
            FatalClose(FileFailure("the picture", SurfaceTable[k].fileName));
            return false;
        }
    }
    return true;
}

void DrawPicture(int picture, int x, int y, int sx, int sy, int w, int h) {
    DDBlt(&BackBuffer, x, y, w, h, &SurfaceArray[picture], sx, sy, 1);
}
