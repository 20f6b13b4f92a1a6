/*
 * Runs the options screen: the enabled option-menu entries and their values are drawn once into a
 * prepared surface, which is shown each frame with a cursor. The Options state works in sub-steps:
 * 0 resets the cursor, 1 chooses an item, 2 edits the chosen value in place with Up and Down. Each
 * edit takes effect at once through ApplyOptionEffect, a cancel restores the value held before,
 * and the fade-out applies the music setting and saves OptionData before the title scene is
 * entered.
 */
#include "scenes/options/option_scene.h"

#include <string>

#include "draw/palette.h"
#include "draw/text/font.h"
#include "foundation/report.h"
#include "foundation/strings.h"
#include "gamedata/global_data.h"
#include "gamedata/project/player_files.h"
#include "gamedata/project/system_data.h"
#include "scenes/menu/cmd_window.h"
#include "scenes/menu/cursor_moves.h"
#include "scenes/menu/cursor_stack.h"
#include "scenes/menu/menu_layout.h"
#include "scenes/menu/menu_pictures.h"
#include "scenes/menu/menu_sounds.h"
#include "scenes/rankings/ranking_texts.h"
#include "shell/app_state.h"
#include "shell/input/key_state.h"
#include "shell/loop/game.h"
#include "shell/main_window.h"
#include "shell/requests/app_requests.h"
#include "sound/bgm_player.h"
#include "sound/sound_effects.h"

namespace {

constexpr int kListX = 48, kListY = 96;
constexpr int kLabelX = 64, kValueX = 208, kEditCursorX = 192;

// Stays empty until SetPaletteLoader is called; while empty, a palette change only changes the
// stored number.
PaletteLoader g_paletteLoader;

// The value and the largest value of an item edited in place.
struct EditedValue {
    // A member pointer, so one table entry reaches its field in the global OptionData.
    int cOptionData::*value;
    int max;
};
// StartEditing indexes this table by item number, so entry i belongs to item i; only items below
// kItemRankingName reach it.
constexpr EditedValue kEdited[] = {
    {&cOptionData::m_nPalette, kPaletteCount - 1},
    {&cOptionData::m_bMusic, 1},
    {&cOptionData::m_nVolume, kVolumeLevelCount - 1},
    {&cOptionData::m_nRankingMode, kRankingModes - 1},
};

// Text for the value column; items not named here, such as the one that leaves, get an empty
// string.
std::string ValueText(int item) {
    std::string text;
    switch (item) {
        case cSceneOption::kItemPalette: IntToText(text, OptionData.m_nPalette, 0, 0, 0); break;
        case cSceneOption::kItemMusic: text = OptionData.m_bMusic ? "ON" : "OFF"; break;
        case cSceneOption::kItemVolume: IntToText(text, OptionData.m_nVolume, 0, 0, 0); break;
        case cSceneOption::kItemRankingMode: text = SystemData.RankingModeNames[OptionData.m_nRankingMode]; break;
        case cSceneOption::kItemRankingName: text = OptionData.m_strRankingName; break;
        default: break;
    }
    return text;
}

}  // namespace

void SetPaletteLoader(PaletteLoader loader) { g_paletteLoader = std::move(loader); }

void ApplyOptionEffect(int item) {
    if (item == cSceneOption::kItemPalette) {
        // The number selects colours only in 8-bit mode; otherwise it is only stored.
        if (PaletteMode() && g_paletteLoader) g_paletteLoader(OptionData.m_nPalette);
    } else if (item == cSceneOption::kItemVolume) {
        // The level is an index into VolumeTable; every buffer of every sound effect gets the
        // looked-up volume.
        const int volume = VolumeTable[OptionData.m_nVolume];
        for (cSoundEffect& effect : SoundEffects) {
            for (int b = 0; b < effect.BufferCount(); ++b) effect.SetVolume(b, volume, 0);
        }
    }
}

// Brings the music player in line with m_bMusic: released when switched off, re-created with the
// default slot files when switched on, left as it is when already matching. The last-music records
// are cleared in each case.
void ApplyMusicSetting() {
    const bool running = BgmPlayer.Enabled() != 0;
    if (running && !OptionData.m_bMusic) {
        BgmPlayer.Release();
    } else if (!running && OptionData.m_bMusic) {
        BgmPlayer.Release();
        BgmSlotFiles = DefaultBgmSlotFiles();
        BgmPlayer.Init(1, BgmSlotFiles.Ogg, BgmSlotFiles.Midi, kBgmSlotCount, SystemIni.Midi_DirectMusic);
    }
    Game.LastBgmId = 0;
    Game.LastBgmKeep = 0;
}

cSceneOption::cSceneOption() : cMenuScene(kSceneOption, 3) {}

void cSceneOption::RunState(int state) {
    using Step = void (cSceneOption::*)();
    // The order is the state numbering: 0 fades in, 1 is the options list, 2 fades out; Run starts
    // at 0 after Init.
    static constexpr Step kStates[] = {&cSceneOption::FadeIn, &cSceneOption::Options, &cSceneOption::FadeOut};
    RunStateOf(*this, kStates, state);
}

void cSceneOption::Init() {
    Game.RequestBgm(SystemData.SceneBgmIds[MusicSlot::Options], SystemData.SceneBgmKeep[MusicSlot::Options],
                    MusicSlot::Options);
    // A failed load has already closed fatally, so the rest of set-up is skipped.
    if (!LoadPictures({kPicAccessory, kPicWindow})) return;
    CursorStack.Reset();
    // Cursor row r stands for item m_vEnabled[r]; the table always has at least one entry.
    m_vEnabled = EnabledCmdTable(SystemData.OptionMenu);
    if (!m_Surface.Create(640, 480, 0)) return;
    BuildSurface();
    // Sub-step 0 makes the first Options frame reset the cursor.
    m_nSubStep = 0;
}

void cSceneOption::BuildSurface() { DrawList(m_Surface.Get()); }

void cSceneOption::DrawList(DDSURFACEDATA* surface) {
    Font& large = Fonts[2];
    Font& medium = Fonts[1];
    // A window over the whole 640 x 480 surface, one pixel in from each edge.
    large.DrawWindow(surface, 1, 1, 638, 478);
    const std::string& heading = SystemData.TitleMenu[kPlayTypeOptions].m_strName;
    // Centred on x = 320 by the large font's pitch: a 10-character heading at a pitch of 16 starts
    // at 240.
    large.DrawText(surface, 320 - large.m_nPitch * CountChars(heading) / 2, 32, heading.c_str());
    int y = kListY;
    for (int item : m_vEnabled) {
        medium.DrawText(surface, kLabelX, y, SystemData.OptionMenu[item].m_strName.c_str());
        // A name is letters, never the font's symbols.
        medium.DrawText(surface, kValueX, y, ValueText(item).c_str(), item == kItemRankingName);
        y += kRow;
    }
}

void cSceneOption::ShowWithCursor() {
    m_Surface.Show(0, 0);
    // The cursor sits at the list's left, on the row held by the top cursor level.
    DrawPicture(kPicAccessory, kListX, kListY + kRow * CursorStack.Top().row, kSmallCursorX, kSmallCursorY,
                kSmallCursorSize, kSmallCursorSize);
}

void cSceneOption::FadeIn() {
    // In 8-bit mode the list is drawn again for the palette now in use; otherwise only when its
    // content was lost.
    if (PaletteMode() || m_Surface.Lost()) BuildSurface();
    m_Surface.Show(0, 0);
    if (StepFadeIn()) m_nState = kStateOptions;
}

void cSceneOption::Options() {
    if (m_nSubStep == 0) {
        // The top cursor level goes back to its defaults, so the list opens on its first row.
        CursorStack.Top() = CursorState{};
        m_nSubStep = 1;
    }
    if (m_Surface.Lost()) BuildSurface();
    if (m_nSubStep == 1) ChooseItem();
    else EditItem();
}

void cSceneOption::StartEditing(int item) {
    const EditedValue& e = kEdited[item];
    // Points into OptionData, so each step changes the live option; m_nBefore keeps the value for
    // a cancel.
    m_pValue = &(OptionData.*e.value);
    m_nMin = 0;
    m_nMax = e.max;
    m_nBefore = *m_pValue;
    // A new cursor level for the edit; the list row stays on the level below, read through Below()
    // while editing and back on top after Pop.
    CursorStack.Push(0);
    m_nSubStep = 2;
}

void cSceneOption::ChooseItem() {
    const std::uint16_t keys = Keys();
    // A single column of EnabledCount rows, kRow apart, starting at (kListX, kListY).
    MoveGridCursor(keys, kListX, kListY, 0, kRow, 1, EnabledCount());
    PlayCursorSound(keys, 2, 0);
    if (Button(1)) {
        MenuSound(1);
        // The cursor row becomes an item number through the enabled table.
        m_nItem = m_vEnabled[static_cast<std::size_t>(CursorStack.Top().row)];
        if (m_nItem < kItemRankingName) {
            StartEditing(m_nItem);
        } else if (m_nItem == kItemRankingName) {
            // The list is drawn again after the name entry request, so it shows the name as it now
            // stands.
            SendAppRequest(kWmNameEntry, 0, 0, NameEntryDone);
            BuildSurface();
            ShowWithCursor();
        } else {
            // Any item after the ranking name leaves for the title, as a cancel does.
            m_nSubStep = 0;
            Leave(kSceneTitle, kStateFadeOut);
        }
    } else if (Button(2)) {
        MenuSound(2);
        m_nSubStep = 0;
        Leave(kSceneTitle, kStateFadeOut);
    } else {
        ShowWithCursor();
    }
}

void cSceneOption::EditItem() {
    const std::uint16_t keys = Keys();
    auto change = [this](int by) {
        *m_pValue += by;
        // Values wrap: below 0 goes to the largest value and past it back to 0; for music (largest
        // 1), Up from 1 gives 0.
        if (*m_pValue < m_nMin) *m_pValue = m_nMax;
        if (*m_pValue > m_nMax) *m_pValue = m_nMin;
        // Effect and redraw follow every step, so the player sees and hears each value as it
        // passes.
        ApplyOptionEffect(m_nItem);
        BuildSurface();
    };
    if (keys & KeyBit::Up) change(1);
    // Up and Down in one frame cancel out, though the effect and redraw run for both.
    if (keys & KeyBit::Down) change(-1);
    PlayCursorSound(keys, 2, 0);
    if (Button(1)) {
        MenuSound(1);
        // Confirm keeps the edited value and returns to choosing.
        CursorStack.Pop(1);
        m_nSubStep = 1;
    } else if (Button(2)) {
        MenuSound(2);
        *m_pValue = m_nBefore;
        ApplyOptionEffect(m_nItem);
        CursorStack.Pop(1);
        m_nSubStep = 1;
        BuildSurface();
    } else {
        m_Surface.Show(0, 0);
        // The list row comes from the level below the edit's own.
        const int rowY = kListY + kRow * CursorStack.Below()->row;
        // A dim cursor marks the row being edited, the active one the value column.
        DrawPicture(kPicAccessory, kListX, rowY, kDimCursorX, kSmallCursorY, kSmallCursorSize, kSmallCursorSize);
        DrawPicture(kPicAccessory, kEditCursorX, rowY, kSmallCursorX, kSmallCursorY, kSmallCursorSize,
                    kSmallCursorSize);
    }
}

void cSceneOption::FadeOut() {
    if (!StepFadeOut()) return;
    // Music is started or stopped only on leaving, not while the value is edited.
    ApplyMusicSetting();
    if (!OptionData.SaveFile(PathTable[kPathOption])) {
        // The choices hold for this run only; the player must know they
        // will be gone at the next start.
        LogPrintf("%s : オプションを保存できませんでした", PathTable[kPathOption]);
        ErrorBoxF("オプションを保存できませんでした！");
    }
    EndFadeOut();
}
