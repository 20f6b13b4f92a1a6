/*
 * Runs a modal dialog that edits one name of up to three characters in a string chosen by the game
 * state. The constructor places the dialog and the cursor and pairs a field description with a
 * field. OnInitDialog binds each field to its description, fills them and selects the text. OK
 * copies the fields back into the string before ending with 1; Close ends with 0 and leaves the
 * string as it was.
 */
#include "shell/dialogs/name_entry_dialog.h"

#include "gamedata/global_data.h"
#include "shell/app_state.h"
#include "shell/dialogs/dialog_painter.h"
#include "shell/dialogs/resources.h"
#include "shell/loop/game.h"
#include "shell/main_window.h"
#include "shell/window_registry.h"

namespace {

constexpr int kNameField = 1003;
constexpr int kOk = 1000;
constexpr int kClose = 1001;
constexpr int kLabel = 1007;
constexpr int kNameLength = 3;

}  // namespace

cNameEntryDialog::cNameEntryDialog(std::string* name) {
    cDialogClass<cNameEntryDialog>::Bind(this);
    Init(kResourceNameEntry, &MainWindow, &WindowRegistry);
    SetLayout(0, 0, 100, 100, 640, 480, 0);
    int x = 0;
    int y = 0;
    // Outside windowed mode the dialog keeps screen offsets 240,220, and the cursor lands at 80,65
    // inside it.
    if (ScreenWindowed == 1) MainWindow.GetWindowPos(x, y);
    m_nPosX = x + 240;
    m_nPosY = y + 220;
    SetCursorPos(m_nPosX + 80, m_nPosY + 65);
    // Without a target there is no field, and OK stores nothing.
    if (name) {
        m_Descs.push_back(OneLineDesc(kNameField, name, kNameLength, 1));
        m_Fields.emplace_back();
    }
}

cNameEntryDialog::~cNameEntryDialog() { cDialogClass<cNameEntryDialog>::Unbind(this); }

void cNameEntryDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    // m_Descs and m_Fields are filled in pairs, so walking them together matches each field to its
    // description.
    auto desc = m_Descs.begin();
    for (auto& field : m_Fields) {
        field.Init(this, *desc++);
        AddControl(&field);
    }
    PushAll();
    if (!m_Fields.empty()) {
        SetFocus(m_Fields.front().m_hWnd);
        // Selecting the whole text means the first key typed replaces the old name.
        SendMessageA(m_Fields.front().m_hWnd, EM_SETSEL, 0, 0x7FFFFFFF);
    }
    if (SystemIni.English) SetDlgItemTextA(m_hWnd, kLabel, "     Name");
    m_bInitialised = 1;
}

void cNameEntryDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    RouteCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
        case kOk:
            PullAll();
            End(1);
            break;
        case kClose: End(0); break;
        default: break;
    }
}

std::string* NameEntryTarget() {
    if (Game.PlayType == kPlayTypeOptions) return &OptionData.m_strRankingName;
    return CurStageScene ? CurStageScene->RegistrationName() : nullptr;
}

int RunNameEntryDialog() {
    RegisterPlayerDialogs();
    InstallDialogPainter();
    cNameEntryDialog dialog(NameEntryTarget());
    return static_cast<int>(dialog.DoModal(0));
}
