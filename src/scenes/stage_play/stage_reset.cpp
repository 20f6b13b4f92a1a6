/*
 * Rebuilds the stage state for a new attempt. ResetStage wraps Build, which runs a fixed order: it
 * empties the object lists, restores the stage data, seeds the random numbers, then handles music,
 * scroll, block map, hero and camera. After that come the placed objects, counters, progress and
 * input, and last the start triggers. The camera reads the placed hero, the groups need the
 * spawned objects, and the triggers run on the finished state. Scene code joins in through the
 * hooks of ResetHooks; a hook left empty is skipped.
 */
#include "scenes/stage_play/stage_reset.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "draw/device.h"
#include "draw/palette.h"
#include "foundation/abort.h"
#include "foundation/frame_timer.h"
#include "foundation/report.h"
#include "gamedata/base/loader_gate.h"
#include "gamedata/flows/flow.h"
#include "gamedata/global_data.h"
#include "gamedata/project/compat_switches.h"
#include "platform/random.h"
#include "platform/threads/clock.h"
#include "platform/windows/window.h"
#include "scenes/stage_play/key_log.h"
#include "shell/app_state.h"
#include "shell/input/key_state.h"
#include "shell/loop/game.h"
#include "shell/requests/sound_requests.h"
#include "stage/core/picture_inst.h"
#include "stage/objects/block_map.h"
#include "stage/objects/chara.h"
#include "stage/objects/engine_hooks.h"
#include "stage/objects/player.h"
#include "stage/objects/stage_spawning.h"
#include "stage/objects/stage_state.h"

namespace {

// The time value set when the stage has no time limit.
constexpr int kNoTimeLimit = 999;

bool Replaying() { return Game.PlayType == kPlayTypeReplay; }

// Calls a hook only when it is set. Arguments go by reference, so a hook works on the caller's
// object.
template <class F, class... Args>
void Run(const F& hook, Args&... args) {
    if (hook) hook(args...);
}

void EmptyLists(cStageState& s) {
    s.m_nPlayFrame = 0;
    s.m_bAutoSaveOnClear = 0;
    s.m_vecForceShot.assign(kGroupCount, {});
    s.m_vecForce.assign(kGroupCount, {});
    s.m_lstShot.clear();
    s.m_ShotWalk.Clear();
    // Links are released on every character before clear destroys them.
    for (cStageChara& chara : CharaList) chara.ReleaseLinks();
    CharaList.clear();
    s.m_CharaWalk.Clear();
    ItemList.clear();
}

void TakeBackStageData(int full) {
    // A partial reset keeps LoadedStage as the last attempt left it.
    if (!full) return;
    // A read the game's end stopped keeps the replay as it was read before.
    if (Replaying() && !KeyLog.LoadReplayFile(LoadedStage.m_strPath, LoadedStage, PlayStage, StoryData) &&
        !StageLoadStopped()) {
        FatalClose(FileFailure("the replay file", LoadedStage.m_strPath, "could not be read again"));
    }
    LoadedStage.CopySettingsFrom(PlayStage);
    const int hero = LoadedStage.FindHero();
    // Outside replays, and with the StageReset switch off, the placed hero takes the HeroDef
    // definition.
    if (!Replaying() && !SwitchOn(Switch::StageReset) && hero >= 0) LoadedStage.m_vPlacedCharas[hero] = HeroDef;
}

// Each attempt has its own seed; while replays are recorded the attempt
// that just ended moves to the second log with the progress it began with.
void SeedAttempt(cStageState& s) {
    if (Replaying()) {
        // A replay rewinds its log and reuses the recorded seed, so the random sequence repeats.
        KeyLog.RewindPlayback();
        s.m_nSeed = KeyLog.m_nSeed;
    } else {
        s.m_nSeed = static_cast<int>(timeGetTime());
        if (SystemData.m_bReplay) {
            // These copies run before the log is cleared, so the second log holds the attempt that
            // ended. The new seed goes into the fresh log.
            StoryStartPrev = StoryStart;
            StoryStart = StoryData;
            KeyLog2 = KeyLog;
            KeyLog.Clear();
            KeyLog.m_nSeed = s.m_nSeed;
        }
    }
    platform::srand(static_cast<unsigned>(s.m_nSeed));
}

void SetUpScroll(cStageState& s) {
    const cStageData& stage = LoadedStage;
    s.m_ScrollX.SetGrid(0, stage.m_nWidth, kViewWidth, true);
    s.m_ScrollX.SetAutoScroll(stage.m_nScrollKindX, stage.m_nScrollSpeedX);
    s.m_ScrollX.SetInnerLimits(stage.m_nLimitLeft, stage.m_nLimitRight, stage.m_bLimitLeft, stage.m_bLimitRight);
    s.m_ScrollY.SetGrid(1, stage.m_nHeight, kViewHeight, false);
    s.m_ScrollY.SetAutoScroll(stage.m_nScrollKindY, stage.m_nScrollSpeedY);
    s.m_ScrollY.SetInnerLimits(stage.m_nLimitTop, stage.m_nLimitBottom, stage.m_bLimitTop, stage.m_bLimitBottom);
}

// The restart point of the progress: a flag, the cell and the facing.
bool HasRestartPoint() { return StoryData.m_nStageValue1 != 0; }

void PlaceHero(cStageState& s) {
    PlayerList.resize(1);
    cPlayer& hero = PlayerList[0];
    const int index = LoadedStage.FindHero();
    // Without a placed hero, HeroDef is used.
    cCharaDef def = index >= 0 ? LoadedStage.m_vPlacedCharas[index] : HeroDef;
    if (HasRestartPoint()) def.m_cDirection = static_cast<std::int8_t>(StoryData.m_nStageValue4);
    // Pixel centre of the cell: (cell + margin) blocks plus half a block.
    const double px = (def.m_sCellX + kGridMarginBlocks) * kBlockPixels + kBlockPixels / 2;
    const double py = (def.m_sCellY + kGridMarginBlocks) * kBlockPixels + kBlockPixels / 2;
    hero.InitFromDef(s.m_nNextCharaId++, def, PackPlacement(px, py));
    // With a restart point, the hero is initialised at its placed cell, then moved to the restart
    // cell from StageValue2 and StageValue3.
    if (HasRestartPoint()) {
        def.m_sCellX = static_cast<std::int16_t>(StoryData.m_nStageValue2);
        def.m_sCellY = static_cast<std::int16_t>(StoryData.m_nStageValue3);
    }
    hero.PlaceAtCell(def.m_sCellX, def.m_sCellY, 1);
    ShiftBox(hero, def.GetSummonOffsetX(0, def.m_cDirection), def.GetSummonOffsetY(0, def.m_cDirection));
    if (LoadedStage.m_bCarryStatus) StoryData.KeptLifeValues(0, hero.m_nLife, hero.m_nSP);
    hero.m_Anim.SetAnim(hero.m_bFly ? CharaAnim::Flying : CharaAnim::Standing, 1);
}

void PlaceCamera(cStageState& s) {
    cPlayer& hero = PlayerList[0];
    // Centres the view on the hero's box. For example, hero x 500 and width 32 give 500 -
    // kViewWidth / 2 + 16, which Clamp then holds within the scroll limits.
    s.m_ScrollX.m_dPos = hero.m_dX - kViewWidth / 2 + hero.m_nWidth / 2;
    s.m_ScrollY.m_dPos = hero.m_dY - kViewHeight / 2 + hero.m_nHeight / 2;
    s.m_ScrollX.Clamp();
    s.m_ScrollY.Clamp();
    hero.UpdateScreenRect();
    Run(ResetHooks().rebuildLightMask);
}

void SpawnPlacedObjects(cStageState& s) {
    // One flag per placed item. A flagged item travels with its holder and is not placed again in
    // the second loop.
    cVector<int> carried(static_cast<std::size_t>(LoadedStage.m_vPlacedItems.Count()), 0);
    for (const cCharaDef& def : LoadedStage.m_vPlacedCharas) {
        // The hero was already placed by PlaceHero.
        if (def.m_cOperation == CharaOperation::Player) continue;
        cItem item;
        const cItem* held = nullptr;
        const int index = def.m_nHeldItem;
        // An out-of-range held-item index gives the character no item.
        if (index >= 0 && index < LoadedStage.m_vPlacedItems.Count()) {
            item.CopyFromEntry(s.m_nNextItemId++, LoadedStage.m_vPlacedItems[index], 1);
            carried[index] = 1;
            held = &item;
        }
        SpawnPlacedChara(CharaList, def.m_sCellX, def.m_sCellY, s.m_nNextCharaId, def, held);
    }
    int index = 0;
    for (const cItemDef& def : LoadedStage.m_vPlacedItems) {
        if (!carried[index++]) SpawnPlacedItem(ItemList, def.m_sCellX, def.m_sCellY, s.m_nNextItemId, def);
    }
    // Groups are filled only after every object exists.
    s.AddToGroup(PlayerList[0]);
    for (cStageChara& chara : CharaList) s.AddToGroup(chara);
}

bool AnyMargin(const cStageSetting& range) {
    // A range with all four margins zero means no removal range.
    return range.m_nLeft != 0 || range.m_nTop != 0 || range.m_nRight != 0 || range.m_nBottom != 0;
}

void ResetCounters(cStageState& s) {
    s.m_vecStageVar.assign(kStageVarCount, 0);
    // Removal ranges are indexed 0 for characters, 1 for block characters and 2 for items.
    s.m_bRangeChara = AnyMargin(LoadedStage.m_Remove[0]) ? 1 : 0;
    s.m_bRangeBlockChara = AnyMargin(LoadedStage.m_Remove[1]) ? 1 : 0;
    s.m_bRangeItem = AnyMargin(LoadedStage.m_Remove[2]) ? 1 : 0;
    // Nothing of the attempt before may reach into this one.
    s.m_Wait = PauseRequest{};
    s.m_bLifeCheck = 0;
    s.m_bInShotPass = 0;
    s.m_vecShotPass = ShotPassTable(LoadedStage.m_nSubSteps, LoadedStage.m_nContactLevel);
    s.m_nEndRequest = EndRequest::None;
    s.m_nBanner = s.m_nBanner2 = 0;
    s.m_bNoTimeLimit = LoadedStage.m_bTimeLimit ? 0 : 1;
    s.m_nTime = LoadedStage.m_bTimeLimit ? LoadedStage.m_nTimeLimit : kNoTimeLimit;
    s.m_nFrames = s.m_nClearTime = 0;
    s.m_vecAreaFlag.assign(kAreaFlagCount, 0);
    s.m_nSubStepNo = s.m_nSubStepTotal = 0;
}

void ResetProgress() {
    StoryData.m_nStageScore = 0;
    // The stage score is always cleared. The running totals are cleared only in replays and direct
    // test plays; otherwise the progress keeps them.
    if (Replaying() || (TestPlay && DirectStart)) {
        StoryData.m_nScore = StoryData.m_nTimeLeftTotal = StoryData.m_nClearTimeTotal = 0;
        StoryData.m_nHpTotal = StoryData.m_nSpTotal = 0;
    }
    StoryData.BeginStage();
}

void ResetInput() {
    for (cKeyState& keys : KeyStates) {
        keys.ClearHistory();
        keys.ResetRuns();
        keys.ClearDirection();
        keys.ClearButtons();
    }
    Run(ResetHooks().resetCursorStack);
    EveryNth(0, 0);
    // Every layer's auto-scroll restarts from the picture's origin.
    for (cStageLayer& layer : LoadedStage.m_vLayers) layer.m_dAutoPosX = layer.m_dAutoPosY = 0.0;
    // A palette fade of the attempt before ends here.
    if (lpDDCon && DDSetting.nBpp == 8) {
        std::copy(std::begin(Palette), std::end(Palette), PaletteWork);
        std::copy(std::begin(PaletteWork), std::end(PaletteWork), DDPaletteColors);
    }
}

// Runs a character's start triggers; false when it is gone afterwards.
bool StartCharaTriggers(cStageChara& chara) {
    StartFlowsByTrigger(chara, FlowTrigger::BeforeStage, nullptr, 0);
    if (chara.m_bVanish) return false;
    if (chara.m_nLife <= 0) {
        // A character left without life after its triggers goes through the killCharaAndEnd hook,
        // and the caller erases it.
        Run(ResetHooks().killCharaAndEnd, chara);
        return false;
    }
    return true;
}

void RunStartTriggers(cStageState& s) {
    // With the StartTriggers switch off, presence is updated first. Only existing characters then
    // run their triggers; the rest are kept untouched.
    const bool existingOnly = !SwitchOn(Switch::StartTriggers);
    if (existingOnly) Run(ResetHooks().updatePresence);
    // The hero's triggers run before any character's.
    StartFlowsByTrigger(PlayerList[0], FlowTrigger::BeforeStage, nullptr, 0);
    for (auto it = CharaList.begin(); it != CharaList.end();) {
        if ((existingOnly && !it->m_bExists) || StartCharaTriggers(*it)) {
            ++it;
        } else {
            // Erasing returns the next position, so the walk goes on.
            it = EraseStageChara(s, CharaList, it);
        }
    }
    Run(ResetHooks().updatePresence);
}

void Build(cStageState& s, int full, int restartMusic) {
    EmptyLists(s);
    if (IsStoryPlay(Game.PlayType)) {
        // A story saved from here on continues in this stage, not on the
        // map; the fade-out of the stage clears it again.
        StoryData.m_nStartMode = 1;
        StoryData.m_nNextPart = 0;
        StoryData.m_strNextStage.clear();
    }
    TakeBackStageData(full);
    SeedAttempt(s);
    const int heroIndex = LoadedStage.FindHero();
    // The kept status goes into the placed hero's definition before PlaceHero reads it.
    if (LoadedStage.m_bCarryStatus && heroIndex >= 0)
        StoryData.ApplyKeptStatus(0, LoadedStage.m_vPlacedCharas[heroIndex]);
    if (StageMusicRequested(restartMusic, StoryData.m_nBgm, LoadedStage.m_nBgm, LoadedStage.m_bBgmContinue)) {
        PlayStageBgm(LoadedStage.m_nBgm, LoadedStage.m_bBgmKeep);
    }
    Game.LastBgmId = 0;
    // Reset before PlaceHero, which takes the first id, so the hero is always character 0.
    s.m_nNextCharaId = s.m_nNextItemId = s.m_nNextShotId = 0;
    LoadedStage.SetHitCheckLevel(LoadedStage.m_nHitCheckLevel);
    SetUpScroll(s);
    BuildBlockMap(LoadedStage);
    PlaceHero(s);
    PlaceCamera(s);
    SpawnPlacedObjects(s);
    s.m_lstEffect.clear();
    ClearPictures(s);
    Run(ResetHooks().clearPresentation);
    ResetCounters(s);
    ResetProgress();
    ResetInput();
    Game.FrameRate = LoadedStage.m_nFps;
    PlayerList[0].LinkToHero(nullptr);
    for (cStageChara& chara : CharaList) chara.LinkToHero(nullptr);
    // Runs last, so the triggers see the fresh counters, progress and input.
    RunStartTriggers(s);
    DDSetVirBackBuffer(0);
}

}  // namespace

StageResetHooks& ResetHooks() {
    // Created on first use and shared by every reset.
    static StageResetHooks hooks;
    return hooks;
}

bool StageMusicRequested(int restartMusic, int playing, int stageMusic, int keepMusic) {
    // On restart, the music plays unless keep is set and the stage's nonzero music is already
    // playing (keep 1, stage 5, playing 5 gives false; playing 3 gives true). Without restart, it
    // plays only when the music differs.
    if (restartMusic) return !(keepMusic && stageMusic != 0 && playing == stageMusic);
    return playing != stageMusic;
}

void ResetStage(cStageState& stage, int full, int restartMusic) {
    try {
        Build(stage, full, restartMusic);
    } catch (const std::bad_alloc&) {
        ErrorBoxF("メモリ不足により、ステージの初期設定に失敗しました！");
        FatalClose("out of memory while the stage was set up");
    }
}
