/*
 * The title scene draws the title picture and a menu of the project's enabled title commands. The
 * menu is either picture strips or text in a framed window, prepared once on m_Menu and rebuilt
 * when lost or in palette mode. The chosen command sets Game.PlayType and the game kind, then
 * leaves for the scene that serves it. Story commands instead enter SlotList, which scans the save
 * slots and starts a new story or loads a saved one. The free functions here set up the progress
 * for a new story or for free play of a stage file.
 */
#include "scenes/title/title_scene.h"

#include <algorithm>

#include "draw/blit.h"
#include "draw/device.h"
#include "draw/palette.h"
#include "draw/surface_table.h"
#include "draw/text/font.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "gamedata/global_data.h"
#include "gamedata/project/system_data.h"
#include "gamedata/stage_file/stage_loader.h"
#include "gamedata/story/story_rules.h"
#include "platform/windows/window.h"
#include "scenes/menu/cmd_window.h"
#include "scenes/menu/cursor_moves.h"
#include "scenes/menu/cursor_stack.h"
#include "scenes/menu/menu_pictures.h"
#include "scenes/menu/menu_sounds.h"
#include "scenes/menu/save_slot_list.h"
#include "scenes/menu/scene_switches.h"
#include "shell/app_state.h"
#include "shell/direct_play.h"
#include "shell/loop/game.h"
#include "shell/requests/app_requests.h"
#include "shell/requests/file_requests.h"

namespace {

constexpr int kMenuRow = 32;
constexpr int kSlotListX = 160, kSlotListY = 160, kSlotRow = 16, kSlotRowsShown = 10;
// The menu's place: it moves once a picture menu is centred, for the rest
// of the process.
int g_menuX = 192;
int g_menuY = 240;

// Lives of a kind: infinite, or its setting with one in play.
void SetStartLives(int kind, bool infinite) {
    if (infinite) {
        StoryData.m_nStartLives = StoryData.m_nLives = kInfiniteLives;
    } else {
        // With a start-lives setting of 3, StartLives is 3 and the stock is 2.
        StoryData.m_nStartLives = StartLivesOf(kind);
        StoryData.m_nLives = StoryData.m_nStartLives - 1;
    }
}

}  // namespace

void SelectGameKind(int kind) {
    Game.GameKind = kind;
    Game.RankingsOn = SystemData.RankingSettings[kind].m_bEnabled;
}

void StartNewStory() {
    // A new story clears all progress, sized for the project's challenge stages, and starts at the
    // world map's start cell.
    StoryData.Reset(ChallengeStageCount());
    StoryData.m_nMapX = WorldMap.m_nStartX;
    StoryData.m_nMapY = WorldMap.m_nStartY;
    SetStartLives(kGameStory, LivesAreInfinite(kGameStory));
}

int PlayFreeStageFile(const std::string& path, int direct) {
    // The path is cut to at most 259 characters before loading.
    std::string file = path.substr(0, std::min<std::size_t>(path.size(), 259));
    StoryData.Reset(ChallengeStageCount());
    // The origin tells the loader whether the request came from the game's direct start or from
    // the file dialog.
    const StageLoadOrigin origin = direct ? StageLoadOrigin::Game : StageLoadOrigin::FileDialog;
    if (!LoadStageThreaded(file, 0, &PlayStage, &HeroDef, origin)) return 0;
    StoryData.m_nStageNo = 1;
    StoryData.m_nPart = 1;
    // A direct start always gets infinite lives, whatever the free-play setting.
    SetStartLives(kGameFree, DirectStart || LivesAreInfinite(kGameFree));
    // The path is made relative only after a successful load and is then stored as the stage file.
    MakeRelativePath(file);
    StoryData.SetStageFile(file, 0, 0, 0);
    return 1;
}

int cSceneTitle::MenuX() { return g_menuX; }
int cSceneTitle::MenuY() { return g_menuY; }

cSceneTitle::cSceneTitle() : cMenuScene(kSceneTitle, 3) {}

void cSceneTitle::RunState(int state) {
    using Step = void (cSceneTitle::*)();
    // States 2 and 3 (new story and continue) share SlotList, which tells them apart through
    // m_nState.
    static constexpr Step kStates[] = {&cSceneTitle::FadeIn, &cSceneTitle::MainMenu, &cSceneTitle::SlotList,
                                       &cSceneTitle::SlotList, &cSceneTitle::FadeOut};
    RunStateOf(*this, kStates, state);
}

void cSceneTitle::Init() {
    Game.RequestBgm(SystemData.SceneBgmIds[MusicSlot::Title], SystemData.SceneBgmKeep[MusicSlot::Title],
                    MusicSlot::Title);
    if (!LoadPictures({kPicTitle, kPicGameMode, kPicAccessory, kPicWindow})) return;
    CursorStack.Reset();
    m_vEnabled = EnabledCmdTable(SystemData.TitleMenu);
    int row = 0;
    // Returning from a stage puts the cursor on the first row and ends direct start. Otherwise the
    // cursor goes to the row of the last play type. If that type is not among the enabled
    // commands, its own value is used as the row.
    if (ReturnToTitleAfterStage) {
        ReturnToTitleAfterStage = 0;
        DirectStart = 0;
    } else {
        row = Game.PlayType;
        const auto at = std::find(m_vEnabled.begin(), m_vEnabled.end(), Game.PlayType);
        if (at != m_vEnabled.end()) row = static_cast<int>(at - m_vEnabled.begin());
    }
    CursorStack.Top().row = row;
    // A picture menu is centred around x 288 using the strip width: a 256-pixel strip gives x 160.
    // g_menuX keeps this value after the scene ends.
    if (TitleMenuIsPicture()) g_menuX = 288 - SurfaceArray[kPicGameMode].nWidth / 2;
    BuildMenuSurface();
    m_nSubStep = 0;
}

void cSceneTitle::BuildMenuSurface() {
    const int rows = static_cast<int>(m_vEnabled.size());
    const bool picture = TitleMenuIsPicture();
    const int stripWidth = SurfaceArray[kPicGameMode].nWidth;
    int widest = 0;
    for (int command : m_vEnabled) widest = std::max(widest, CountChars(SystemData.TitleMenu[command].m_strName));
    // The left 32 pixels are the cursor column. A text menu is 32 pixels per character plus 34: a
    // widest name of 6 characters gives 226. Each row is 32 high, plus 2 for the frame.
    const int w = picture ? stripWidth + 32 : 32 * widest + 34;
    const int h = kMenuRow * rows + 2;
    if (!m_Menu.Create(w, h, 1)) return;
    DDSURFACEDATA* s = m_Menu.Get();
    int y = 0;
    if (picture) {
        // Everything but the strips' own pixels stays see-through.
        m_Menu.ClearToTransparent();
        for (int command : m_vEnabled) {
            // Strips are taken from the game-mode picture by command index (y = 32 * command), not
            // by menu row, so disabled commands leave gaps in the picture but not in the menu.
            DDBlt(s, 32, y, stripWidth, kMenuRow, &SurfaceArray[kPicGameMode], 0, kMenuRow * command, 1);
            y += kMenuRow;
        }
        return;
    }
    // The window picture fills the interior inside a 1-pixel frame drawn around the whole surface.
    DDBlt(s, 1, 1, w - 2, h - 2, &SurfaceArray[kPicWindow], 0, 0, 0);
    DrawMenuFrame(s, 0, 0, w, h);
    for (int command : m_vEnabled) {
        Fonts[2].DrawText(s, 32, y, SystemData.TitleMenu[command].m_strName.c_str());
        y += kMenuRow;
    }
}

void cSceneTitle::DrawTitleScreen() {
    DDBlt(&BackBuffer, 0, 0, 640, 480, &SurfaceArray[kPicTitle], 0, 0, 0);
    if (m_Menu.Lost()) BuildMenuSurface();
    m_Menu.Show(g_menuX, g_menuY);
    Game.StepFlashColours();
}

void cSceneTitle::FadeIn() {
    if (PaletteMode()) BuildMenuSurface();
    DrawTitleScreen();
    if (StepFadeIn()) m_nState = kStateMenu;
}

void cSceneTitle::MainMenu() {
    const std::uint16_t keys = Keys();
    MoveGridCursor(keys, g_menuX, g_menuY, 0, kMenuRow, 1, static_cast<int>(m_vEnabled.size()));
    PlayCursorSound(keys, 2, 0);
    // Without a confirm press the frame only draws the title and the cursor.
    if (!Button(1)) {
        DrawTitleScreen();
        const CursorState& c = CursorStack.Top();
        DrawPicture(kPicAccessory, c.x, c.y, kBigCursorX, kBigCursorY, kBigCursorSize, kBigCursorSize);
        return;
    }
    MenuSound(1);
    // The cursor row is turned into a command index through the enabled list.
    Game.PlayType = static_cast<PlayTypeKind>(m_vEnabled[static_cast<std::size_t>(CursorStack.Top().row)]);
    Choose(Game.PlayType);
}

void cSceneTitle::Choose(PlayTypeKind command) {
    switch (command) {
        case kPlayTypeNewStory:
        case kPlayTypeStory:
            SelectGameKind(kGameStory);
            CursorStack.Push(0);
            m_nSubStep = 0;
            // Both story commands push a cursor level for the slot list, which Button 2 there
            // pops.
            m_nState = command == kPlayTypeNewStory ? kStateNewStory : kStateContinue;
            break;
        case kPlayTypeChallenge:
            SelectGameKind(kGameChallenge);
            // A challenge progress that fails to load is replaced by a fresh one.
            if (!StoryData.LoadChallenge()) StoryData.Reset(ChallengeStageCount());
            Leave(kSceneStageSelect, kStateFadeOut);
            break;
        case kPlayTypeFree:
            SelectGameKind(kGameFree);
            // Free play and replay leave for the stage scene only if the request reports success.
            if (SendAppRequest(kWmOpenStage, 0, 0, RequestDone)) Leave(kSceneStage, kStateFadeOut);
            break;
        case kPlayTypeReplay:
            SelectGameKind(kGameReplay);
            if (SendAppRequest(kWmOpenReplay, 0, 0, RequestDone)) Leave(kSceneStage, kStateFadeOut);
            break;
        case kPlayTypeOptions: Leave(kSceneOption, kStateFadeOut); break;
        // Any other command posts a close message to the main window.
        default: PostMessageA(MainWindowHandle.load(), WM_CLOSE, 0, 0); break;
    }
}

void cSceneTitle::SlotList() {
    // The first frame of a slot-list state sets up the cursor and scans the save slots once.
    if (m_nSubStep == 0) {
        // When new stories do not choose a slot, the story starts at once.
        if (m_nState == kStateNewStory && !NewStoryChoosesSlot()) {
            // The story goes on without a save slot until the player saves.
            StartNewStory();
            Leave(kSceneWorldMap, kStateFadeOut);
            return;
        }
        CursorStack.Top() = CursorState{};
        m_nListTop = 0;
        m_nSubStep = 1;
        ScanSaveSlots(SaveSlots);
    }
    // At most 10 slot rows are shown at a time.
    m_nListRows = std::min(SaveSlots.Count(), kSlotRowsShown);
    const std::uint16_t keys = Keys();
    MoveListCursor(keys, 1, m_nListTop, kSlotListY, kSlotRow, kSlotListX, m_nListRows, SaveSlots.Count(), 1);
    PlayCursorSound(keys, 3, 0);
    if (Button(1)) {
        ChooseSlot(CursorStack.Top().row);
    } else if (Button(2)) {
        MenuSound(2);
        // Cancel pops the slot list's cursor level and returns to the command menu.
        CursorStack.Pop(1);
        m_nState = kStateMenu;
        m_nSubStep = 0;
    } else {
        DDBlt(&BackBuffer, 0, 0, 640, 480, &SurfaceArray[kPicTitle], 0, 0, 0);
        Game.StepFlashColours();
        DrawSaveSlots(&BackBuffer, kSlotListX, kSlotListY, SaveSlots, m_nListTop, m_nListRows);
        const CursorState& c = CursorStack.Top();
        DrawPicture(kPicAccessory, c.x, c.y, kSmallCursorX, kSmallCursorY, kSmallCursorSize, kSmallCursorSize);
    }
}

void cSceneTitle::ChooseSlot(int slot) {
    const bool used = SaveSlots[slot].m_bUsed != 0;
    // A new story needs an empty slot, and continuing needs a used one. The wrong kind plays the
    // refusal sound and stays in the list.
    if (m_nState == kStateNewStory) {
        if (used) {
            MenuSound(3);
            return;
        }
        MenuSound(1);
        StartNewStory();
        // A story started on a slot saves itself automatically from then on.
        StoryData.m_nSlot = slot;
        StoryData.m_bAutoSave = 1;
        Leave(kSceneWorldMap, kStateFadeOut);
        return;
    }
    if (!used) {
        MenuSound(3);
        return;
    }
    // A slot that reads as used but does not load (damaged since the scan)
    // is refused like an empty one; the load has reported why.
    if (!StoryData.LoadSlot(slot)) {
        MenuSound(3);
        return;
    }
    MenuSound(1);
    // A progress with a nonzero start mode resumes in the stage scene; otherwise it resumes on the
    // world map.
    Leave(StoryData.m_nStartMode != 0 ? kSceneStage : kSceneWorldMap, kStateFadeOut);
}

void cSceneTitle::FadeOut() {
    if (StepFadeOut()) EndFadeOut();
}
