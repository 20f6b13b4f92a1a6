/*
 * Runs the story's world map. The hero steps one cell per frame and the 20 x 15-cell view keeps
 * the hero at screen cell (9, 7). Chips and point icons are rendered into the screen-work surface,
 * which is redrawn only when the view origin changes or the surface is lost, then copied to the
 * back buffer each frame with the hero, lives and point info. Stepping onto a stage point loads
 * its score and rankings. An uncleared point that is not always open forces the yes/no prompt,
 * which loads the stage and, on yes, leaves for the stage scene. Position, facing, the previous
 * cell and the return flag live in StoryData so they survive scene changes.
 */
#include "scenes/world_map/world_map_scene.h"

#include <algorithm>
#include <string>

#include "draw/blit.h"
#include "draw/device.h"
#include "draw/palette.h"
#include "draw/surface_table.h"
#include "draw/text/font.h"
#include "foundation/abort.h"
#include "foundation/paths.h"
#include "foundation/report.h"
#include "foundation/strings.h"
#include "gamedata/global_data.h"
#include "gamedata/project/system_data.h"
#include "gamedata/stage_file/stage_loader.h"
#include "gamedata/story/story_rules.h"
#include "scenes/menu/cursor_moves.h"
#include "scenes/menu/menu_pictures.h"
#include "scenes/menu/menu_sounds.h"
#include "scenes/menu/menu_texts.h"
#include "scenes/menu/scene_switches.h"
#include "scenes/rankings/ranking_drawing.h"
#include "scenes/rankings/ranking_set.h"
#include "scenes/rankings/ranking_texts.h"
#include "shell/input/key_state.h"
#include "shell/loop/game.h"

namespace {

constexpr int kChipSize = 32;
constexpr int kHeroX = 288, kHeroY = 224;
constexpr int kHeroColumn = 9, kHeroRow = 7;
constexpr int kViewColumns = 20, kViewRows = 15;
// The chip picture holds 5 chips of 32 x 32 per row.
constexpr int kChipsPerRow = 5;
constexpr int kPanelX = 367, kPanelY = 64;
constexpr int kPromptY = 260, kPromptCentre = 304;
constexpr int kPromptTexts = 10;
constexpr int kScoreText = 2;
constexpr int kStagePoint = 0, kBlockingPoint = 2;
constexpr int kBackDepth = 0;

// The progress's world-map values (rows 26 to 28 of its record; row 25 is
// the return flag): the hero's facing, and the cell it stood on before its
// last step.
int& ReturnFlag() { return StoryData.ReturnedToMap(); }
int& ProgressFacing() { return StoryData.m_nMapValue2; }
int& PreviousColumn() { return StoryData.m_nMapValue3; }
int& PreviousRow() { return StoryData.m_nMapValue4; }

// The origin the map surface was last drawn for.
int g_drawnX = -1, g_drawnY = -1;
// The hero's two animation frames, 40 frames each.
int g_heroFrame = 0;

// The hero is the top cursor: column and row are its map cell, x and y its fixed screen place.
CursorState& Hero() { return CursorStack.Top(); }

bool StoryRankings() { return SystemData.RankingSettings[kGameStory].m_bEnabled != 0; }

// A chip index outside the chip table never blocks.
bool ChipBlocks(int column, int row) {
    const int chip = WorldMap.CellAt(column, row);
    return chip >= 0 && chip < WorldMap.m_vChip.Count() && WorldMap.m_vChip[chip].m_bBlocked != 0;
}

void DrawBox(int centreX, int y, const std::string& text) {
    // The box is 16 pixels per character, centred on centreX.
    const int w = 16 * CountChars(text);
    Fonts[1].DrawTextBoxF(&BackBuffer, centreX - w / 2, y, w, 16, "%s", text.c_str());
}

}  // namespace

int WorldCellIndex(int column, int row) {
    // Columns are clamped to the map's width, or to 0 for an empty map.
    column = std::clamp(column, 0, std::max(WorldMap.m_nWidth - 1, 0));
    // A negative row gives just the column, as row 0 would.
    if (row < 0) return column;
    // Rows above the last are clamped. With a pitch shift of 6, cell (3, 2) gives 3 + (2 << 6) =
    // 131.
    return column + (std::min(row, WorldMap.m_nHeight - 1) << WorldMap.m_nPitchShift);
}

cSceneWorldMap::cSceneWorldMap() : cMenuScene(kSceneWorldMap, 15) {}

void cSceneWorldMap::RunState(int state) {
    using Step = void (cSceneWorldMap::*)();
    // The table is indexed by the state number, so its order must follow the scene's state
    // numbering.
    static constexpr Step kStates[] = {&cSceneWorldMap::FadeIn, &cSceneWorldMap::Walk, &cSceneWorldMap::Prompt,
                                       &cSceneWorldMap::FadeOut};
    RunStateOf(*this, kStates, state);
}

const cStageLink* cSceneWorldMap::ActiveLink(const cWorldPoint* point) {
    // A missing point gives no link.
    return point ? point->ActiveLink(StoryData) : nullptr;
}

bool cSceneWorldMap::IsCleared(const cStageLink* link) { return link && link->IsCleared(StoryData); }

bool cSceneWorldMap::IsPassable(const cStageLink* link) {
    // A stage can be walked over if it is always open or already cleared.
    return link && (link->m_bAlwaysOpen != 0 || IsCleared(link));
}

void cSceneWorldMap::FindPoint() {
    m_pPoint = WorldMap.PointAt(Hero().column, Hero().row);
    m_pLink = ActiveLink(m_pPoint);
}

void cSceneWorldMap::CentreView() {
    // The origin puts the hero's cell at view cell (9, 7). Hero (12, 3) gives origin (3, -4), and
    // a negative origin is allowed because drawing skips cells outside the map.
    m_nViewX = Hero().column - kHeroColumn;
    m_nViewY = Hero().row - kHeroRow;
    Hero().x = kHeroX;
    Hero().y = kHeroY;
    // The map surface is redrawn only when the origin differs from the one it was last drawn for.
    if (m_nViewX != g_drawnX || m_nViewY != g_drawnY) DrawMapSurface();
}

void cSceneWorldMap::Init() {
    Game.RequestBgm(SystemData.SceneBgmIds[MusicSlot::WorldMap], SystemData.SceneBgmKeep[MusicSlot::WorldMap],
                    MusicSlot::WorldMap);
    if (!LoadPictures({kPicWorldBack, kPicWorldMapChip, kPicWorldEvent, kPicAccessory, kPicWindow, kPicScreenWork}))
        return;
    CursorStack.Reset();
    StoryData.RecalcTotal();
    // The hero's cell comes from the stored map position, and its screen place is fixed.
    Hero() = CursorState{StoryData.m_nMapX, StoryData.m_nMapY, kHeroX, kHeroY};
    m_nViewX = Hero().column - kHeroColumn;
    m_nViewY = Hero().row - kHeroRow;
    m_nFacing = ProgressFacing();
    FindPoint();
    // m_Saved is the cell a refused step or a declined prompt returns to.
    m_Saved = Hero();
    if (!m_Panel.Create(272, 352, 1)) return;
    DrawRankingPanel();
    // Starting on a stage point loads its score and rankings now. m_Entered then stops Walk from
    // loading them again.
    if (m_pLink && m_pLink->m_nKind == kStagePoint) {
        EnterPoint();
        m_Entered = Hero();
    }
    // Auto-save runs only on arrival from the stage scene. An out-of-range slot is reported like a
    // failed save.
    if (StoryData.m_bAutoSave && Game.PreviousScene == kSceneStage) {
        const int slot = StoryData.m_nSlot;
        if (slot < 0 || slot >= kSaveSlotCount || !StoryData.SaveSlot(slot)) {
            // The player counts on the auto-save: a failed one must not pass
            // in silence.
            LogPrintf("オートセーブに失敗しました (%d)", slot + 1);
            ErrorBoxF("オートセーブに失敗しました！");
        }
    }
    DrawMapSurface();
    m_nSubStep = 0;
}

void cSceneWorldMap::DrawRankingPanel() {
    DDSURFACEDATA* panel = m_Panel.Get();
    DDFillSurface(panel, 0);
    int shown = StoryData.m_nRankingGenre;
    // A ranking genre outside the table range falls back to table 0.
    if (shown < 0 || shown >= kRankTables) shown = 0;
    DrawRankingTable(RankingSet, panel, 0, 0, shown, -1);
}

void cSceneWorldMap::DrawMapSurface() {
    g_drawnX = m_nViewX;
    g_drawnY = m_nViewY;
    DDSURFACEDATA* map = &SurfaceArray[kPicScreenWork];
    DDFillSurface(map, static_cast<DWORD>(WorldMap.m_nBackColor));
    if (WorldMap.m_bBackPicture) {
        // The picture's corner stays on map cell (0, 0).
        const int sx = m_nViewX * kChipSize, sy = m_nViewY * kChipSize;
        DDBlt(map, std::max(-sx, 0), std::max(-sy, 0), 640, 480, &SurfaceArray[kPicWorldBack], std::max(sx, 0),
              std::max(sy, 0), kBackDepth);
    }
    for (int r = 0; r < kViewRows; ++r) {
        const int row = m_nViewY + r;
        if (row < 0 || row >= WorldMap.m_nHeight) continue;
        for (int c = 0; c < kViewColumns; ++c) {
            const int column = m_nViewX + c;
            if (column < 0 || column >= WorldMap.m_nWidth) continue;
            const int chip = WorldMap.CellAt(column, row);
            // Cells whose chip index is outside the chip table are left as background.
            if (chip < 0 || chip >= WorldMap.m_vChip.Count()) continue;
            const int p = WorldMap.m_vChip[chip].m_nPicture;
            // Chip p sits at column p % 5 and row p / 5 of the chip picture: p = 7 is taken from
            // (64, 32).
            DDBlt(map, kChipSize * c, kChipSize * r, kChipSize, kChipSize, &SurfaceArray[kPicWorldMapChip],
                  (p % kChipsPerRow) * kChipSize, (p / kChipsPerRow) * kChipSize, 1);
        }
    }
    for (const cWorldPoint& point : WorldMap.m_vPoint) {
        const int c = point.m_nX - m_nViewX, r = point.m_nY - m_nViewY;
        if (c < 0 || r < 0 || c >= kViewColumns || r >= kViewRows) continue;
        const cStageLink* link = ActiveLink(&point);
        if (!link) continue;
        // Cleared points use the icon picture's second 32-pixel column, and the icon row comes
        // from the link.
        DDBlt(map, kChipSize * c, kChipSize * r, kChipSize, kChipSize, &SurfaceArray[kPicWorldEvent],
              IsCleared(link) ? kChipSize : 0, kChipSize * link->m_nPointIcon, 1);
    }
}

void cSceneWorldMap::DrawScreen(bool pointInfo) {
    DDSURFACEDATA* map = &SurfaceArray[kPicScreenWork];
    if (map->bLost) DrawMapSurface();
    DDBlt(&BackBuffer, 0, 0, 640, 480, map, 0, 0, 0);
    static constexpr int kHeroSource[4][2] = {{0, 64}, {64, 64}, {64, 96}, {0, 96}};
    // The counter runs 1 to 80. Values above 40 take the second frame, 32 pixels to the right in
    // the hero's source.
    g_heroFrame = g_heroFrame % 80 + 1;
    // The facing is clamped so it always indexes the four hero source positions.
    const int facing = std::clamp(m_nFacing, 0, 3);
    DrawPicture(kPicAccessory, kHeroX, kHeroY, kHeroSource[facing][0] + (g_heroFrame > 40 ? kChipSize : 0),
                kHeroSource[facing][1], kChipSize, kChipSize);
    if (MapShowsLives()) {
        const int n = StoryData.m_nLives;
        const int k = n == kInfiniteLives ? 1 : DigitCount(n);
        // The lives box's right edge stays at 621 whatever the digit count. For 12 lives, k = 2, b
        // = 573 and the width is 48.
        const int b = 605 - 16 * k;
        Fonts[1].DrawWindow(&BackBuffer, b, 17, 16 * (k + 1), 20);
        DrawPicture(kPicAccessory, b, 19, 0, 48, 16, 16);
        // Infinite lives show a fixed symbol string instead of a number.
        if (n == kInfiniteLives) Fonts[1].DrawText(&BackBuffer, b + 16, 19, "\x81\x87");
        else Fonts[1].DrawTextF(&BackBuffer, b + 16, 19, "%d", n);
    }
    // The rankings panel, stage title and best score are drawn only while standing on a stage
    // point.
    if (!pointInfo || !m_pLink || m_pLink->m_nKind != kStagePoint) return;
    if (StoryRankings() && StoryData.m_bRankingShown) {
        if (m_Panel.Lost()) DrawRankingPanel();
        m_Panel.Show(kPanelX, kPanelY);
    }
    const bool scoreLine = MapShowsBestScore() && m_nStageScore > 0;
    // The title moves up to y 184 when the score line takes y 204.
    if (!m_pLink->m_strTitle.empty()) DrawBox(kPromptCentre, scoreLine ? 184 : 204, m_pLink->m_strTitle);
    if (scoreLine) {
        DrawBox(kPromptCentre, 204, StrPrintf("%s%d", SystemData.SystemTexts[kScoreText].c_str(), m_nStageScore));
    }
}

void cSceneWorldMap::MoveHero(std::uint16_t keys) {
    CursorState& hero = Hero();
    // Any direction key records the current cell as the previous cell and in m_Saved before the
    // step.
    if (keys & (KeyBit::Left | KeyBit::Right | KeyBit::Up | KeyBit::Down)) {
        PreviousColumn() = hero.column;
        PreviousRow() = hero.row;
        m_Saved = hero;
    }
    // Only one direction is taken per frame, in the order left, right, up, down, and the step
    // stays inside the map.
    if (keys & KeyBit::Left) {
        m_nFacing = kFacingLeft;
        hero.column = std::max(hero.column - 1, 0);
    } else if (keys & KeyBit::Right) {
        m_nFacing = kFacingRight;
        hero.column = std::min(hero.column + 1, WorldMap.m_nWidth - 1);
    } else if (keys & KeyBit::Up) {
        m_nFacing = kFacingUp;
        hero.row = std::max(hero.row - 1, 0);
    } else if (keys & KeyBit::Down) {
        m_nFacing = kFacingDown;
        hero.row = std::min(hero.row + 1, WorldMap.m_nHeight - 1);
    }
    const cStageLink* link = ActiveLink(WorldMap.PointAt(hero.column, hero.row));
    // A cell with an active link is refused only if the link is a blocking point, whatever its
    // chip. Without a link, the chip decides.
    const bool refused = link ? link->m_nKind == kBlockingPoint : ChipBlocks(hero.column, hero.row);
    if (refused) {
        // A refused step returns to the saved cell. The hero still turns on screen, but the stored
        // facing is not updated.
        hero.column = m_Saved.column;
        hero.row = m_Saved.row;
    } else {
        ProgressFacing() = m_nFacing;
    }
    CentreView();
}

void cSceneWorldMap::EnterPoint() {
    StoryData.SetStageFile(m_pLink->m_strStage, m_pLink->m_nLinkA, m_pLink->m_nLinkB, m_pLink->m_nLinkC);
    // The best score is looked up by the stage key that SetStageFile just set.
    m_nStageScore = StoryData.StageScore(StoryData.m_strStageKey);
    if (!Game.RankingsOn) return;
    LoadRankingFile(RankingSet, Game.GameKind, StoryData.m_strStage, StoryData.m_nLinkA, StoryData.m_nLinkB,
                    StoryData.m_nLinkC);
    StepEnabledIndex(StoryData, Game.GameKind, 0);
    DrawRankingPanel();
}

void cSceneWorldMap::SetUpStage() {
    StoryData.m_nAfterClear = m_pLink->m_nAfterClear;
    // The stage file recorded is the path the loader reports, with the link's three values.
    StoryData.SetStageFile(LoadedStage.m_strPath, m_pLink->m_nLinkA, m_pLink->m_nLinkB, m_pLink->m_nLinkC);
    StoryData.m_nStageNo = m_pLink->m_nClearFlag;
    StoryData.m_nPart = 1;
    // Carried lives add one back because m_nLives excludes the life in play. Infinite lives take
    // precedence over the carried count, which in turn takes precedence over the setting.
    if (LivesAreInfinite(kGameStory)) StoryData.m_nStartLives = kInfiniteLives;
    else if (StoryCarriesLives()) StoryData.m_nStartLives = StoryData.m_nLives + 1;
    else StoryData.m_nStartLives = StartLivesOf(kGameStory);
}

bool cSceneWorldMap::LoadLinkStage() {
    if (LoadStageThreaded(m_pLink->m_strStage, 1, &PlayStage, &HeroDef)) return true;
    // A load the player stopped fails quietly. Any other failure shows an error box with the path.
    if (!StageLoadStopped()) {
        ErrorBoxF("ステージファイル %s が読み込めません！", ShownPath(m_pLink->m_strStage).c_str());
    }
    return false;
}

void cSceneWorldMap::WorkRankingPanel() {
    if (Button(3)) {
        if (StoryRankings()) {
            MenuSound(6);
            StoryData.m_bRankingShown = !StoryData.m_bRankingShown;
            DrawRankingPanel();
        } else if (StoryData.m_bRankingShown) {
            StoryData.m_bRankingShown = 0;
            DrawRankingPanel();
        }
    } else if (Button(4) && StoryRankings()) {
        // Stepping to the next ranking table happens only when at least two tables are enabled for
        // this game kind.
        if (SystemData.CountEnabled(Game.GameKind) >= 2) {
            MenuSound(6);
            StepEnabledIndex(StoryData, Game.GameKind, 1);
        }
        DrawRankingPanel();
    }
}

void cSceneWorldMap::GoToPrompt() {
    // The position is stored in the progress and a cursor level is pushed for the yes/no prompt.
    StoryData.m_nMapX = Hero().column;
    StoryData.m_nMapY = Hero().row;
    CursorStack.Push(0);
    m_nSubStep = 0;
    m_nState = kStatePrompt;
}

void cSceneWorldMap::Walk() {
    const std::uint16_t keys = Keys();
    MoveHero(keys);
    PlayCursorSound(keys, 3, 0);
    FindPoint();
    if (m_pLink && m_pLink->m_nKind == kStagePoint) {
        // Score and rankings are reloaded only when the hero stands on a different stage point
        // from the one last entered.
        if (Hero().column != m_Entered.column || Hero().row != m_Entered.row) {
            EnterPoint();
            m_Entered = Hero();
        }
        if (!IsPassable(m_pLink)) {
            // An uncleared stage point cannot be stood on without the question.
            GoToPrompt();
            return;
        }
        if (Button(1)) {
            // On a cleared point, confirming opens the prompt only if the stage can be re-entered.
            if (!IsCleared(m_pLink) || m_pLink->m_bReenter) {
                GoToPrompt();
                return;
            }
        } else {
            // The panel keys are read only on frames without a confirm press.
            WorkRankingPanel();
        }
    }
    // Button 2 opens the map menu, storing the hero's position first.
    if (Button(2)) {
        MenuSound(4);
        StoryData.m_nMapX = Hero().column;
        StoryData.m_nMapY = Hero().row;
        m_nSubStep = 0;
        Leave(kSceneMenu2, kStateFadeOut);
        return;
    }
    DrawScreen(true);
}

void cSceneWorldMap::Prompt() {
    if (m_nSubStep == 0) {
        MenuSound(1);
        // The stage is loaded once when the prompt opens. If the load failed, "yes" acts like
        // "no".
        m_bStageLoaded = LoadLinkStage();
        // The prompt cursor starts on row 1, so an immediate confirm declines.
        CursorStack.Top().row = 1;
        m_nSubStep = 1;
    }
    const int x = SystemData.MenuTextLeft(kPromptCentre, kPromptTexts, 2, 1);
    const std::uint16_t keys = Keys();
    MoveGridCursor(keys, x, kPromptY, 0, 16, 1, 2);
    PlayCursorSound(keys, 2, 0);
    if (Button(1)) {
        MenuSound(1);
        if (CursorStack.Top().row == 0 && m_bStageLoaded) {
            // The facing is stored so the hero faces the same way after the stage.
            ProgressFacing() = m_nFacing;
            SetUpStage();
            m_nSubStep = 0;
            Leave(kSceneStage, kStateFadeOut);
            return;
        }
        ClosePrompt();
    } else if (Button(2)) {
        MenuSound(2);
        ClosePrompt();
    } else {
        WorkRankingPanel();
        DrawScreen(true);
        DrawMenuTexts(SystemData, &BackBuffer, x, kPromptY, kPromptTexts, 2, 1);
        const CursorState& c = CursorStack.Top();
        DrawPicture(kPicAccessory, c.x, c.y, kSmallCursorX, kSmallCursorY, kSmallCursorSize, kSmallCursorSize);
    }
}

void cSceneWorldMap::ClosePrompt() {
    CursorStack.Pop(1);
    // Declining an impassable point returns to the cell before the step and recentres the view.
    if (!IsPassable(m_pLink)) {
        // Declining an uncleared stage steps back off its point.
        Hero().column = m_Saved.column;
        Hero().row = m_Saved.row;
        CentreView();
        FindPoint();
    }
    m_nSubStep = 0;
    m_nState = kStateWalk;
}

void cSceneWorldMap::FadeIn() {
    if (PaletteMode()) DrawRankingPanel();
    // Point info is hidden during the fade-in while the return flag is set.
    DrawScreen(ReturnFlag() == 0);
    if (!StepFadeIn()) return;
    if (m_pLink && m_pLink->m_nKind == kStagePoint) {
        // After a return from a stage the flag is cleared. If that stage is still uncleared, the
        // hero is moved back to the previous cell.
        if (ReturnFlag() != 0) {
            ReturnFlag() = 0;
            if (!IsCleared(m_pLink)) {
                Hero().column = PreviousColumn();
                Hero().row = PreviousRow();
                CentreView();
                DrawMapSurface();
                FindPoint();
            }
        } else if (Game.PreviousScene != kSceneMenu2 && !IsPassable(m_pLink)) {
            if (!LoadLinkStage()) {
                if (!StageLoadStopped()) FatalClose(FileFailure("the stage file", m_pLink->m_strStage));
                return;
            }
            SetUpStage();
            // The stage point itself is recorded as the previous cell.
            PreviousColumn() = Hero().column;
            PreviousRow() = Hero().row;
            m_nSubStep = 0;
            Leave(kSceneStage, kStateFadeOut);
            return;
        }
    }
    m_nState = kStateWalk;
}

void cSceneWorldMap::FadeOut() {
    // The map keeps being drawn under the fade-out.
    DrawScreen(true);
    if (StepFadeOut()) EndFadeOut();
}
