#include "scenes/stage_play/stage_play_scene.h"

#include <string>

#include "draw/device.h"
#include "draw/effects/fades.h"
#include "draw/palette.h"
#include "draw/surface_table.h"
#include "draw/surfaces.h"
#include "foundation/abort.h"
#include "foundation/game_end.h"
#include "foundation/paths.h"
#include "foundation/report.h"
#include "gamedata/global_data.h"
#include "gamedata/stage_file/stage_loader.h"
#include "platform/windows/window.h"
#include "scenes/menu/cursor_stack.h"
#include "scenes/rankings/ranking_set.h"
#include "scenes/stage_play/key_log.h"
#include "scenes/stage_play/stage_reset.h"
#include "scenes/stage_play/stage_resources.h"
#include "shell/app_state.h"
#include "shell/direct_play.h"
#include "shell/input/key_state.h"
#include "shell/loop/game.h"
#include "stage/drawing/chara_graphic.h"
#include "stage/objects/player.h"

namespace {

constexpr int kLayerCount = 8;
constexpr int kFirstLayerEntry = 56;

// Built-in pictures of the scene: the blocks, characters, shots, items and
// marks, the windows, the accessory and word pictures, the layers and the
// work pictures.
std::vector<int> BuiltInPictures() {
    std::vector<int> pictures;
    for (int k = 2; k <= 44; ++k) pictures.push_back(k);
    for (int k : {46, 47, 48, 50, 52}) pictures.push_back(k);
    for (int k = 56; k <= 71; ++k) pictures.push_back(k);
    return pictures;
}

bool LayerUsesPicture(int layer) {
    if (layer >= LoadedStage.m_vLayers.Count()) return false;
    const cStageLayer& l = LoadedStage.m_vLayers[layer];
    return !l.m_bFill && !l.m_strPicture.empty();
}

// An entry without a file (a layer without a picture) stays empty.
bool LoadEntry(int k) {
    if (SurfaceTable[k].fileName[0] == '\0') {
        DDReleaseSurface(&SurfaceArray[k]);
        return true;
    }
    return DDLoadSurfaceTable(SurfaceArray, &k, 1);
}

// A story continued from a save plays the part it was saved in.
bool ContinuesSavedStory() { return IsStoryPlay(Game.PlayType) && StoryData.m_nStartMode != 0; }

// The part of the series the story was saved in (the map's stage number
// stays that of its first part); false when the game's end stopped its
// load, which leaves the scene to be set up by a frame that never comes
// (once the end is under way the scene is not set up).
bool LoadSavedPart() {
    if (!ContinuesSavedStory()) return true;
    std::string name;
    if (StageFileName(name, StoryData.m_nPart, 0)) {
        if (LoadStageThreaded(name, 0, &PlayStage, &HeroDef)) return true;
        if (StageLoadStopped()) return false;
    }
    ErrorBoxF("ステージファイル %s が読み込めません！", ShownPath(name).c_str());
    FatalClose(FileFailure("the stage file", name));
    return true;
}

void NameLayerEntries() {
    for (int i = 0; i < kLayerCount; ++i) {
        SURFACETABLEENTRY& e = SurfaceTable[kFirstLayerEntry + i];
        const std::string name = LayerUsesPicture(i) ? LoadedStage.m_vLayers[i].m_strPicture : std::string();
        std::snprintf(e.fileName, sizeof e.fileName, "%s", name.c_str());
    }
}

}  // namespace

int UseLife(cStorySave& progress) {
    if (DirectStart) return 1;
    if (progress.m_nLives == kInfiniteLives) return 1;
    if (progress.m_nLives >= 1) {
        --progress.m_nLives;
        return 1;
    }
    return 0;
}

cSceneStage::cSceneStage() {
    SetStageState(this);
    m_lpMessageSink = &m_Messages;
    m_ScrollX.m_dPos = m_ScrollY.m_dPos = 0.0;
    StoryData.m_nBgm = 0;
    InstallSceneServices();
}

cSceneStage::~cSceneStage() {
    UninstallSceneServices();
    if (m_bPicturesLoaded) {
        for (int k : BuiltInPictures()) DDReleaseSurface(&SurfaceArray[k]);
        ReleaseStageBitmaps();
    }
}

void cSceneStage::Run() {
    if (AbortFlag.load() != 0) return;
    if (m_nState == -1) {
        // Once the game's end is under way the scene stays as it is: no load
        // starts (a load the end stopped is not tried again), and nothing is
        // set up only to be released at once.
        bool ready = true;
        try {
            ready = LoadSavedPart() && StartUnlessGameEnds(LoadedStage.m_strPath + " : the stage's set-up starts");
            if (ready) Init();
        } catch (const char* text) { FatalLogF(MainWindowHandle.load(), "%s", text); } catch (const std::string& text) {
            FatalLogF(MainWindowHandle.load(), "%s", text.c_str());
        }
        if (!ready) return;
        m_nState = kStateFadeIn;
        if (AbortFlag.load() != 0) return;
    }
    using Step = void (cSceneStage::*)();
    static constexpr Step kStates[] = {&cSceneStage::FadeIn,    &cSceneStage::StartBanner, &cSceneStage::PlayFrame,
                                       &cSceneStage::PauseMenu, &cSceneStage::Result,      &cSceneStage::RetryPrompt,
                                       &cSceneStage::GameOver,  &cSceneStage::FadeOut};
    if (m_nState < 0 || m_nState >= static_cast<int>(std::size(kStates))) return;
    const Step step = kStates[m_nState];
    (this->*step)();
}

bool cSceneStage::LoadBuiltInPictures() {
    for (int k : BuiltInPictures()) {
        if (!LoadEntry(k)) {
            FatalClose(FileFailure("the picture", SurfaceTable[k].fileName));
            return false;
        }
    }
    m_bPicturesLoaded = true;
    return true;
}

bool cSceneStage::LoadLayerPictures() {
    for (int i = 0; i < kLayerCount; ++i) {
        if (!LoadEntry(kFirstLayerEntry + i)) {
            FatalClose(FileFailure("the picture", SurfaceTable[kFirstLayerEntry + i].fileName));
            return false;
        }
    }
    return true;
}

void cSceneStage::Init() {
    const int fresh = ContinuesSavedStory() ? 0 : 1;
    m_vecRankSlot.resize(5, 0);
    m_vecRankScore.resize(5, 0);
    SelectIconSheets();
    NameLayerEntries();
    if (Game.PreviousScene != kSceneStage) {
        if (!LoadBuiltInPictures()) return;
        BuildShotCells();
        LoadStageBitmaps();
        LoadSwordBitmaps();
        LoadEffectBitmaps();
        if (fresh) {
            BeginPlay();
            UseLife(StoryData);
        }
    } else if (!LoadLayerPictures()) {
        return;
    }
    ResetStage(*this, Game.PreviousScene == kSceneStage ? 1 : 0, 1);
    m_bShowStatus = LoadedStage.m_bShowStatus;
    CursorStack.Reset();
    m_nSubStep = 0;
}

void cSceneStage::BeginPlay() {
    if (Game.PlayType != kPlayTypeReplay && StoryData.m_nLinkA != 0 && StoryData.m_nLinkB >= 0 &&
        StoryData.m_nLinkB < StoryData.m_vVar.Count()) {
        StoryData.m_vVar[StoryData.m_nLinkB] = StoryData.m_nLinkC;
    }
    StoryData.m_nLives = StoryData.m_nStartLives;
    StoryData.m_nStageScore = StoryData.m_nScore = 0;
    StoryData.m_nTimeLeftTotal = StoryData.m_nClearTimeTotal = 0;
    StoryData.m_nHpTotal = StoryData.m_nSpTotal = 0;
    StoryData.m_nStageValue1 = 0;
    m_ScrollX.m_dPos = m_ScrollY.m_dPos = 0.0;
    m_nSubStep = 0;
    m_nBanner = m_nBanner2 = 0;
    m_bButtonLatch = 0;
    m_nTime = 0;
    m_bRankDone = 0;
    m_Messages.ClearMessagePictures();
    if (Game.PlayType != kPlayTypeReplay) {
        KeyLog.Clear();
        KeyLog2.Clear();
    }
    if (DirectStart) StoryData.m_nStageNo = 1;
    if (Game.RankingsOn) {
        LoadRankingFile(RankingSet, Game.GameKind, StoryData.m_strStage, StoryData.m_nLinkA, StoryData.m_nLinkB,
                        StoryData.m_nLinkC);
    }
}
