/*
 * Runs the menu opened from the world map: save, auto-save, back to map and back to title, limited
 * to the project's enabled map-menu commands. A chosen command's index is added to kStateSave to
 * give the next state, so the commands follow the order of the state table. Each sub-screen pushes
 * a cursor level and returns through BackToMenu, which pops it. Sub-screens keep their progress in
 * m_nSubStep, with 0 meaning first frame. Save goes from a slot list (1) to a yes/no confirmation
 * (2) that uses the cursor level below for the chosen slot.
 */
#include "scenes/world_map/map_menu_scene.h"

#include <algorithm>
#include <string>

#include "draw/blit.h"
#include "draw/device.h"
#include "draw/palette.h"
#include "draw/surface_table.h"
#include "draw/text/font.h"
#include "foundation/report.h"
#include "foundation/strings.h"
#include "gamedata/global_data.h"
#include "gamedata/project/system_data.h"
#include "scenes/menu/cmd_window.h"
#include "scenes/menu/cursor_moves.h"
#include "scenes/menu/cursor_stack.h"
#include "scenes/menu/menu_layout.h"
#include "scenes/menu/menu_pictures.h"
#include "scenes/menu/menu_sounds.h"
#include "scenes/menu/menu_texts.h"
#include "scenes/menu/save_slot_list.h"
#include "scenes/rankings/ranking_texts.h"
#include "shell/loop/game.h"

namespace {

constexpr int kMenuX = 264, kMenuY = 192;
constexpr int kSlotListX = 152, kSlotListY = 160, kSlotRowsShown = 10;
constexpr int kConfirmY = 400, kAutoSaveY = 224, kNoSlotY = 232, kTitleY = 224, kTotalY = 260;
constexpr int kTotalText = 4, kSaveTexts = 12, kAutoSaveTexts = 14, kNoSlotText = 16, kTitleTexts = 17;

}  // namespace

cSceneMenu2::cSceneMenu2() : cMenuScene(kSceneMenu2, 3) {}

void cSceneMenu2::RunState(int state) {
    using Step = void (cSceneMenu2::*)();
    static constexpr Step kStates[] = {&cSceneMenu2::FadeIn,   &cSceneMenu2::Menu,  &cSceneMenu2::Save,
                                       &cSceneMenu2::AutoSave, &cSceneMenu2::ToMap, &cSceneMenu2::ToTitle,
                                       &cSceneMenu2::FadeOut};
    RunStateOf(*this, kStates, state);
}

void cSceneMenu2::Init() {
    // The map's slot, so its music goes on when it is kept.
    Game.RequestBgm(SystemData.SceneBgmIds[MusicSlot::WorldMap], SystemData.SceneBgmKeep[MusicSlot::WorldMap],
                    MusicSlot::WorldMap);
    if (!LoadPictures({kPicWindow, kPicAccessory})) return;
    // Only enabled commands become rows, and each entry holds the command index that Menu turns
    // into a state.
    m_vEnabled = EnabledCmdTable(SystemData.MapMenu);
    CursorStack.Reset();
}

void cSceneMenu2::DrawMenu() {
    DDFillSurface(&BackBuffer, kBlack);
    int widest = 0;
    for (int command : m_vEnabled) widest = std::max(widest, CountChars(SystemData.MapMenu[command].m_strName));
    // The window is one row-width wider than the widest name, leaving the cursor column to the
    // left of the text at kMenuX + kRow.
    const int w = (widest + 1) * kRow, h = static_cast<int>(m_vEnabled.size()) * kRow;
    DDBlt(&BackBuffer, kMenuX, kMenuY, w, h, &SurfaceArray[kPicWindow], 0, 0, 0);
    DrawMenuFrame(&BackBuffer, kMenuX - 1, kMenuY - 1, w + 2, h + 2);
    int y = kMenuY;
    for (int command : m_vEnabled) {
        Fonts[1].DrawText(&BackBuffer, kMenuX + kRow, y, SystemData.MapMenu[command].m_strName.c_str());
        y += kRow;
    }
    const int total = StoryData.m_nClearedScore;
    if (SystemData.m_bMapMenuTotalScore && total > 0) {
        const std::string& label = SystemData.SystemTexts[kTotalText];
        // The total box fits the label plus the digits of the total and is centred on kCentre.
        const int t = kRow * (CountChars(label) + DigitCount(total));
        Fonts[1].DrawWindow(&BackBuffer, kCentre - t / 2, kTotalY, t, kRow);
        Fonts[1].DrawTextF(&BackBuffer, kCentre - t / 2, kTotalY, "%s%d", label.c_str(), total);
    }
    Game.StepFlashColours();
}

void cSceneMenu2::DrawCursor() {
    const CursorState& c = CursorStack.Top();
    DrawPicture(kPicAccessory, c.x, c.y, kSmallCursorX, kSmallCursorY, kSmallCursorSize, kSmallCursorSize);
}

int cSceneMenu2::MoveChoiceCursor(int firstText, int y) {
    // The left edge of the two choice texts centred on kCentre. It is returned so the caller draws
    // the texts where the cursor moves.
    const int x = SystemData.MenuTextLeft(kCentre, firstText, 2, 1);
    const std::uint16_t keys = Keys();
    MoveGridCursor(keys, x, y, 0, kRow, 1, 2);
    PlayCursorSound(keys, 2, 0);
    return x;
}

void cSceneMenu2::DrawChoice(int firstText, int y) {
    DDFillSurface(&BackBuffer, kBlack);
    DrawMenuTexts(SystemData, &BackBuffer, SystemData.MenuTextLeft(kCentre, firstText, 2, 1), y, firstText, 2, 1);
    DrawCursor();
}

void cSceneMenu2::FadeIn() {
    DrawMenu();
    DrawPicture(kPicAccessory, kMenuX, kMenuY, kSmallCursorX, kSmallCursorY, kSmallCursorSize, kSmallCursorSize);
    if (StepFadeIn()) m_nState = kStateMenu;
}

void cSceneMenu2::Menu() {
    const std::uint16_t keys = Keys();
    MoveGridCursor(keys, kMenuX, kMenuY, 0, kRow, 1, static_cast<int>(m_vEnabled.size()));
    PlayCursorSound(keys, 2, 0);
    if (Button(1)) {
        MenuSound(1);
        // The state is found by adding the command index to kStateSave, and a new cursor level is
        // pushed for the sub-screen.
        m_nState = m_vEnabled[static_cast<std::size_t>(CursorStack.Top().row)] + kStateSave;
        CursorStack.Push(0);
    } else if (Button(2)) {
        MenuSound(2);
        // Cancel in the menu goes straight back to the map.
        m_nState = kStateToMap;
    } else {
        DrawMenu();
        DrawCursor();
    }
}

void cSceneMenu2::BackToMenu() {
    // Every sub-screen exit pops its level and restarts the menu with a fresh sub-step.
    CursorStack.Pop(1);
    m_nSubStep = 0;
    m_nState = kStateMenu;
}

void cSceneMenu2::Save() {
    if (m_nSubStep == 0) {
        // A story without a slot yet opens the list on slot 1.
        CursorStack.Top() = CursorState{0, StoryData.m_nSlot, 0, 0};
        // The list starts scrolled so that the story's current slot is on the top row.
        m_nListTop = StoryData.m_nSlot;
        m_nSubStep = 1;
        ScanSaveSlots(SaveSlots);
        // At most 10 slot rows are shown.
        m_nListRows = std::min(SaveSlots.Count(), kSlotRowsShown);
    }
    // Sub-step 1 is the slot list and 2 is the yes/no confirmation.
    if (m_nSubStep == 1) ChooseSlot();
    else ConfirmSave();
}

void cSceneMenu2::ChooseSlot() {
    const std::uint16_t keys = Keys();
    MoveListCursor(keys, 1, m_nListTop, kSlotListY, kRow, kSlotListX, m_nListRows, SaveSlots.Count(), 1);
    PlayCursorSound(keys, 3, 0);
    if (Button(1)) {
        MenuSound(1);
        CursorStack.Push(0);
        // The confirmation starts on row 1, which ConfirmSave treats as declining.
        CursorStack.Top().row = 1;
        m_nSubStep = 2;
    } else if (Button(2)) {
        MenuSound(2);
        BackToMenu();
    } else {
        DDFillSurface(&BackBuffer, kBlack);
        DrawSaveSlots(&BackBuffer, kSlotListX, kSlotListY, SaveSlots, m_nListTop, m_nListRows);
        DrawCursor();
    }
}

void cSceneMenu2::ConfirmSave() {
    const int x = MoveChoiceCursor(kSaveTexts, kConfirmY);
    // Cancel, or confirming on row 1, saves nothing. Row 0 saves to the slot chosen on the level
    // below.
    if (Button(1) || Button(2)) {
        if (Button(2)) {
            MenuSound(2);
        } else if (CursorStack.Top().row == 1) {
            MenuSound(1);
        } else {
            const int slot = CursorStack.Below()->row;
            // The previous slot is kept so that a failed save leaves the story's slot unchanged.
            const int before = StoryData.m_nSlot;
            StoryData.m_nSlot = slot;
            if (StoryData.SaveSlot(slot)) {
                MenuSound(5);
            } else {
                // Nothing was saved: the story keeps the slot it had, and
                // the player is told instead of hearing the saved sound.
                StoryData.m_nSlot = before;
                MenuSound(3);
                LogPrintf("%s : セーブできませんでした", SaveSlotFileName(slot).c_str());
                ErrorBoxF("セーブできませんでした！");
            }
        }
        // In every case the confirmation closes back to the slot list.
        CursorStack.Pop(1);
        m_nSubStep = 1;
        return;
    }
    DDFillSurface(&BackBuffer, kBlack);
    DrawSaveSlots(&BackBuffer, kSlotListX, kSlotListY, SaveSlots, m_nListTop, m_nListRows);
    DrawMenuTexts(SystemData, &BackBuffer, x, kConfirmY, kSaveTexts, 2, 1);
    const CursorState* slot = CursorStack.Below();
    // The chosen slot keeps a dim cursor while the yes/no cursor is active.
    DrawPicture(kPicAccessory, slot->x, slot->y, kDimCursorX, kSmallCursorY, kSmallCursorSize, kSmallCursorSize);
    DrawCursor();
}

void cSceneMenu2::AutoSave() {
    if (m_nSubStep == 0) {
        // The cursor starts on row 0 when auto-save is on and on row 1 when it is off.
        CursorStack.Top() = CursorState{0, StoryData.m_bAutoSave ? 0 : 1, 0, 0};
        // A story with slot -1 has no slot to auto-save to and only shows a message, which either
        // button closes.
        m_nSubStep = StoryData.m_nSlot == -1 ? 2 : 1;
    }
    if (m_nSubStep == 2) {
        if (Button(1) || Button(2)) {
            MenuSound(Button(1) ? 1 : 2);
            BackToMenu();
            return;
        }
        DDFillSurface(&BackBuffer, kBlack);
        DrawMenuTexts(SystemData, &BackBuffer, SystemData.MenuTextLeft(kCentre, kNoSlotText, 1, 0), kNoSlotY,
                      kNoSlotText, 1, 0);
        return;
    }
    MoveChoiceCursor(kAutoSaveTexts, kAutoSaveY);
    if (Button(1)) {
        MenuSound(1);
        if (CursorStack.Top().row == 0) {
            // Auto-save turns on only if an immediate save to the current slot succeeds.
            if (StoryData.SaveSlot(StoryData.m_nSlot)) {
                StoryData.m_bAutoSave = 1;
            } else {
                // Auto-save on a slot that cannot be written would fail at
                // every return to the map: it stays off and the player knows.
                LogPrintf("%s : セーブできませんでした", SaveSlotFileName(StoryData.m_nSlot).c_str());
                ErrorBoxF("セーブできませんでした！");
            }
        } else {
            StoryData.m_bAutoSave = 0;
        }
        BackToMenu();
    } else if (Button(2)) {
        MenuSound(2);
        BackToMenu();
    } else {
        DrawChoice(kAutoSaveTexts, kAutoSaveY);
    }
}

void cSceneMenu2::ToMap() {
    m_nSubStep = 0;
    Leave(kSceneWorldMap, kStateFadeOut);
}

void cSceneMenu2::ToTitle() {
    if (m_nSubStep == 0) {
        // The title question starts on row 1, so an immediate confirm stays in the menu.
        CursorStack.Top() = CursorState{0, 1, 0, 0};
        m_nSubStep = 1;
    }
    MoveChoiceCursor(kTitleTexts, kTitleY);
    if (Button(1)) {
        MenuSound(1);
        // Only row 0 leaves for the title.
        if (CursorStack.Top().row == 0) Leave(kSceneTitle, kStateFadeOut);
        else BackToMenu();
    } else if (Button(2)) {
        MenuSound(2);
        BackToMenu();
    } else {
        DrawChoice(kTitleTexts, kTitleY);
    }
}

void cSceneMenu2::FadeOut() {
    if (!StepFadeOut()) return;
    // The next scene resets the cursors.
    EndFadeOut(true);
    // The state is set outside the table's range of 0 to 6.
    m_nState = -1;
}
