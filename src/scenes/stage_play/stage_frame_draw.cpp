// The stage's picture of one frame, in drawing order: the background, the
// pictures and blocks behind, the objects by drawing layer, what lies in
// front, the effects, the messages, the screen effect, the panel, the hint
// line and the screen colour. Every state and both nested loops draw it.
#include <cstddef>
#include <string>

#include "draw/device.h"
#include "draw/surface_table.h"
#include "draw/surfaces.h"
#include "draw/text/font.h"
#include "foundation/strings.h"
#include "gamedata/global_data.h"
#include "gamedata/project/compat_switches.h"
#include "scenes/menu/menu_layout.h"
#include "scenes/stage_play/light_mask.h"
#include "scenes/stage_play/map_blocks.h"
#include "scenes/stage_play/presentation/screen_effects.h"
#include "scenes/stage_play/presentation/status_panel.h"
#include "scenes/stage_play/stage_layers.h"
#include "scenes/stage_play/stage_play_scene.h"
#include "scenes/stage_play/stage_resources.h"
#include "scenes/stage_play/time_display.h"
#include "shell/app_state.h"
#include "stage/core/effect_inst.h"
#include "stage/core/picture_inst.h"
#include "stage/drawing/shot_blit.h"
#include "stage/drawing/stage_surfaces.h"
#include "stage/objects/player.h"
#include "stage/objects/stage_spawning.h"

namespace {

constexpr int kLayers = 8;
constexpr int kDirectHintText = 27;
constexpr int kTestPlayHintText = 26;
constexpr int kToneWork = 68;

// Every layer takes part in the single pass of a stage without layers.
constexpr int kAnyLayer = -1;

bool OnLayer(int z, int layer) { return layer == kAnyLayer || z == layer; }
// An object of a layer outside 0 .. 7 is never drawn by the layered passes.
unsigned LayerBit(int z) { return z >= 0 && z < kLayers ? 1u << z : 0u; }
bool Holds(unsigned layers, int layer) { return layer == kAnyLayer || (layers >> layer & 1u) != 0; }

void DrawHintLine() {
    const int text = DirectStart ? kDirectHintText : TestPlay ? kTestPlayHintText : -1;
    if (text < 0 || text >= SystemData.SystemTexts.Count()) return;
    const std::string& line = SystemData.SystemTexts[text];
    Fonts[1].DrawText(&BackBuffer, kCentre - CountChars(line) * kRow / 2, kHintY, line.c_str());
}

// The shots lie apart in memory, and the frame's walk over them would wait
// for each in turn: the fields the screen test and the blit read of the
// shot a few places ahead (its links, place and screen rectangle, its
// animation, its kind, its layer and look) are fetched while this one is
// worked out.
constexpr std::size_t kShotsAhead = 8;

// The characters are large and lie apart as well: the walks over them fetch
// a few places ahead the links and the fields they read first (the layer,
// and for the drawing walk the place, the state, the animation with its
// layers and the effect).
constexpr std::size_t kCharasAhead = 4;

FIELD_PLACES_BEGIN
constexpr std::ptrdiff_t kShotDrawnParts[][2] = {
    {-kListLinkBytes, FIELD_END(cShot, m_nDirection)},
    {FIELD_BEGIN(cShot, m_Anim), FIELD_END(cShot, m_Anim)},
    {FIELD_BEGIN(cShot, m_bShot), FIELD_END(cShot, m_nSwordFrame)},
    {FIELD_BEGIN(cShot, m_Param.m_cZ), FIELD_END(cShot, m_Param.m_cMoveKind)},
};
constexpr std::ptrdiff_t kCharaLayerParts[][2] = {
    {-kListLinkBytes, 0},
    {FIELD_BEGIN(cStageChara, m_Def.m_cZ), FIELD_END(cStageChara, m_Def.m_cZ)},
};
constexpr std::ptrdiff_t kCharaDrawnParts[][2] = {
    {FIELD_BEGIN(cStageChara, m_dX), FIELD_END(cStageChara, m_rcGraphic)},
    {FIELD_BEGIN(cStageChara, m_Anim), FIELD_END(cStageChara, m_Anim)},
    {FIELD_BEGIN(cStageChara, m_listAnimLayer), FIELD_END(cStageChara, m_listAnimLayer)},
    {FIELD_BEGIN(cStageChara, m_EffectRun.lpEntry), FIELD_END(cStageChara, m_EffectRun.lpEntry)},
    {FIELD_BEGIN(cStageChara, m_bDead), FIELD_END(cStageChara, m_bDead)},
    {FIELD_BEGIN(cStageChara, m_bAwake), FIELD_END(cStageChara, m_bAwake)},
    {FIELD_BEGIN(cStageChara, m_Def.m_bTransparent), FIELD_END(cStageChara, m_Def.m_bTransparent)},
};
FIELD_PLACES_END

// Inlined for the reason PrefetchBytes is.
template <std::size_t N>
[[gnu::always_inline]] inline void PrefetchParts(const void* ahead, const std::ptrdiff_t (&parts)[N][2]) {
#pragma GCC unroll 8
    for (const auto& [from, to] : parts) PrefetchBytes(ahead, from, to);
}

}  // namespace

cSceneStage::HeldLayers cSceneStage::LayersOfObjects(int frozen) {
    HeldLayers held{0u, 0u, 0u, true};
    for (const cItem& item : ItemList) held.items |= LayerBit(item.m_Def.m_cZ);
    {
        cWalkAhead<cStageChara>::Walk walk(m_CharaWalk, kCharasAhead);
        for (const cStageChara& chara : CharaList) {
            PrefetchParts(walk.Visit(), kCharaLayerParts);
            walk.Keep(chara);
            held.charas |= LayerBit(chara.m_Def.m_cZ);
        }
    }
    // Nothing the frame draws before a shot's turn moves a shot, changes its
    // look or moves the view, so the screen test and the blit can be made
    // here; a reset takes the list again.
    m_vecShotsOnScreen.clear();
    const ViewEdges view = CurrentViewEdges();
    cWalkAhead<cShot>::Walk walk(m_ShotWalk, kShotsAhead);
    for (cShot& shot : m_lstShot) {
        PrefetchParts(walk.Visit(), kShotDrawnParts);
        walk.Keep(shot);
        const int z = shot.m_Param.m_cZ;
        const unsigned bit = LayerBit(z);
        held.shots |= bit;
        if (!bit || !shot.IsOnScreen(view)) continue;
        shot.UpdateScreenRect(view);
        ShotOnScreen& listed = m_vecShotsOnScreen.emplace_back();
        if (PlanShotBlit(shot, frozen, listed.blit)) {
            listed.nLayer = z;
        } else {
            m_vecShotsOnScreen.pop_back();
        }
    }
    return held;
}

void cSceneStage::DrawObjectLayer(int layer, int& frozen, HeldLayers& held) {
    cPlayer& hero = PlayerList[0];
    if (OnLayer(hero.m_Def.m_cZ, layer)) {
        const bool mayReset = hero.m_bDead && layer != kAnyLayer;
        // A hero whose death sequence ends here has the stage built anew:
        // the rest of the frame shows the new attempt as its banner does,
        // frozen, so that the attempt starts with the animations a replay of
        // it starts with.
        if (DrawHero(frozen)) frozen = 1;
        if (mayReset) held = LayersOfObjects(frozen);
    }
    if (Holds(held.items, layer)) {
        for (cItem& item : ItemList) {
            if (!OnLayer(item.m_Def.m_cZ, layer) || item.m_bHeld || !item.IsOnScreen()) continue;
            item.UpdateScreenRect();
            item.Draw(&BackBuffer, frozen);
        }
    }
    if (Holds(held.charas, layer)) {
        const ViewEdges view = CurrentViewEdges();
        cWalkAhead<cStageChara>::Walk walk(m_CharaWalk, kCharasAhead);
        for (auto it = CharaList.begin(); it != CharaList.end();) {
            // One visit a character: a second would move the walk on and ask
            // for the wrong characters.
            const void* ahead = walk.Visit();
            PrefetchParts(ahead, kCharaLayerParts);
            PrefetchParts(ahead, kCharaDrawnParts);
            if (OnLayer(it->m_Def.m_cZ, layer) && DrawChara(*it, frozen, view)) {
                it = EraseStageChara(*this, CharaList, it);
            } else {
                walk.Keep(*it);
                ++it;
            }
        }
    }
    if (Holds(held.shots, layer)) DrawShotLayer(layer, frozen, held);
}

void cSceneStage::DrawShotLayer(int layer, int frozen, const HeldLayers& held) {
    if (held.bShotsListed) {
        ShotBlitter blitter(&BackBuffer);
        for (const ShotOnScreen& listed : m_vecShotsOnScreen) {
            if (OnLayer(listed.nLayer, layer)) blitter.Draw(listed.blit);
        }
        return;
    }
    for (cShot& shot : m_lstShot) {
        if (!OnLayer(shot.m_Param.m_cZ, layer) || !shot.IsOnScreen()) continue;
        shot.UpdateScreenRect();
        shot.Draw(&BackBuffer, frozen);
    }
}

void cSceneStage::Draw(int live, int frozen, int showTime, int showHint) {
    RebuildLostShotCells();
    if (m_ScrEffect.nEffect != 0) BeginScreenEffectFrame(m_ScrEffect);
    ScrollLayers(LoadedStage, m_nState == kStatePauseMenu ? 1 : 0);
    const bool pauseView = !live && m_nState == kStatePauseMenu && SystemData.m_bStageDraw;
    const bool layered = !pauseView && PlayerList.Count() > 0 && LoadedStage.m_bLayeredDraw;
    // Taken before the background covers the frame: the shots the play step
    // has just moved are still in the cache, which the frame's pixels would
    // push them out of.
    HeldLayers held;
    if (layered) held = LayersOfObjects(frozen);
    DrawBackground(&BackBuffer, 0, *this, LoadedStage);
    if (pauseView) {
        DrawBackground(&BackBuffer, 1, *this, LoadedStage);
        m_ScreenTone.Draw(&BackBuffer, &SurfaceArray[kToneWork], frozen);
        return;
    }
    const int follow = SwitchOn(Switch::PictureStart);
    DrawPictures(&BackBuffer, *this, 0, frozen, follow);
    DrawMapBlocks(&BackBuffer, 0, *this);
    if (layered) {
        for (int layer = 0; layer < kLayers; ++layer) DrawObjectLayer(layer, frozen, held);
    } else if (PlayerList.Count() > 0) {
        DrawObjectLayer(kAnyLayer, frozen, held);
    }
    DrawMapBlocks(&BackBuffer, 1, *this);
    DrawBackground(&BackBuffer, 1, *this, LoadedStage);
    cChara::DrawConditionAreas(&BackBuffer);
    if (PlayerList.Count() > 0) {
        DrawSpotlight(&BackBuffer, PlayerList[0], &SurfaceArray[kLightMaskPicture], &SurfaceArray[kLightHolePicture]);
    }
    DrawPictures(&BackBuffer, *this, 1, frozen, follow);
    UpdateEffects(&BackBuffer, *this, frozen, EffectSurfaces);
    m_Messages.Update(*this, &BackBuffer, frozen);
    ScreenEffectTarget target = StageScreenEffectTarget(&SurfaceArray[kToneWork]);
    target.drawBackground = [this](DDSURFACEDATA* frame) {
        DrawBackground(frame, 0, *this, LoadedStage);
        DrawBackground(frame, 1, *this, LoadedStage);
    };
    DrawScreenEffect(m_ScrEffect, target, frozen);
    DrawStatusPanel(&BackBuffer, *this);
    DrawTimeDisplay(&BackBuffer, *this, showTime);
    if (showHint) DrawHintLine();
    Game.StepFlashColours();
    m_ScreenTone.Draw(&BackBuffer, &SurfaceArray[kToneWork], frozen);
}
