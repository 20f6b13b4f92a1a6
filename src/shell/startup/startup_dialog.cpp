/*
 * Shows a modal start-up dialog that lets the user pick the drawing mode for the boot data, unless
 * the ini or the stored "do not ask" choice makes the question unnecessary. The constructor binds
 * the object as its class's live dialog and places it next to the main window. OnInitDialog
 * attaches the bound controls. OnCommand saves the boot file on Start and closes with 1, or closes
 * with 0 on Cancel. ChooseDrawingMode turns the result into SystemIni.Direct3D, or marks the start
 * as cancelled.
 */
#include "shell/startup/startup_dialog.h"

#include <cmath>

#include "gamedata/project/player_files.h"
#include "gamedata/project/system_data.h"
#include "shell/app_state.h"
#include "shell/dialogs/dialog_painter.h"
#include "shell/dialogs/resources.h"
#include "shell/main_window.h"
#include "shell/startup/startup.h"
#include "shell/window_registry.h"

namespace {

constexpr int kStart = 1000;
constexpr int kCancel = 1001;
constexpr int kDirect3D = 1002;
constexpr int kDirectDraw = 1003;
constexpr int kNoAsk = 1004;
constexpr int kDetails = 1005;
constexpr int kDrawModeGroup = 1006;

}  // namespace

cStartupDialog::cStartupDialog(cBootData& boot) : m_Boot(boot) {
    cDialogClass<cStartupDialog>::Bind(this);
    Init(kResourceStartup, &MainWindow, &WindowRegistry);
    SetLayout(0, 0, 100, 100, 640, 480, 0);
    m_Radios.emplace_back(kDirect3D, &m_Boot.m_nDrawMode, 1);
    m_Radios.emplace_back(kDirectDraw, &m_Boot.m_nDrawMode, 0);
    m_Checks.emplace_back(kNoAsk, &m_Boot.m_nNoAsk);
    m_Statics.emplace_back(kDetails);
    int x = 0;
    int y = 0;
    MainWindow.GetWindowPos(x, y);
    // Traced: with the main window's corner at (100,100), m_nPosX is 100+320-187 = 233 and m_nPosY
    // is 100+240-136 = 204, so the cursor x is trunc(414.9) = 414 minus kDialogFrame.
    m_nPosX = x + 320 - 187;
    m_nPosY = y + 240 - 136;
    // Over the Start button. The offset is taken from the corner of the
    // dialog's frame, which stands at the stored position on the host; here
    // the dialog's client area stands there, its frame and caption drawn
    // around it, so the pointer goes that much up and left with it.
    SetCursorPos(static_cast<int>(std::trunc(m_nPosX + 181.9)) - kDialogFrame,
                 static_cast<int>(std::trunc(m_nPosY + 198.9)) - kDialogFrame - kDialogCaptionHeight);
}

cStartupDialog::~cStartupDialog() { cDialogClass<cStartupDialog>::Unbind(this); }

void cStartupDialog::OnInitDialog(WPARAM wParam, LPARAM lParam) {
    cDialog::OnInitDialog(wParam, lParam);
    SetText(SystemData.m_strTitle);
    // The three lists are attached only after the base OnInitDialog has run, and PushAll comes
    // after all of them are added, so it reaches every bound control.
    for (auto& c : m_Radios) {
        c.Attach(this, c.m_nId);
        AddControl(&c);
    }
    for (auto& c : m_Checks) {
        c.Attach(this, c.m_nId);
        AddControl(&c);
    }
    for (auto& c : m_Statics) {
        c.Attach(this, c.m_nId);
        AddControl(&c);
    }
    PushAll();
    // The English labels overwrite what PushAll and the resource set; a control that FindControl
    // does not find keeps its text.
    if (SystemIni.English) {
        SetDlgItemTextA(m_hWnd, kDrawModeGroup, "Drawing mode");
        SetDlgItemTextA(m_hWnd, kStart, "Start");
        SetDlgItemTextA(m_hWnd, kCancel, "Cancel");
        if (auto* c = FindControl(m_Statics, kDetails))
            SetDlgItemTextA(m_hWnd, c->m_nId, "Configure the detail settings at \"System.ini\".");
        if (auto* c = FindCheckControl(m_Checks, kNoAsk))
            SetDlgItemTextA(m_hWnd, c->m_nId, "Do not ask this dialog again");
    }
    m_bInitialised = 1;
}

void cStartupDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    RouteCommand(wParam, lParam);
    // RouteCommand sees every command first; only Start writes the boot file, so the next
    // ChooseDrawingMode loads the choice made here, while Cancel leaves the file as it was.
    switch (LOWORD(wParam)) {
        case kStart:
            PullAll();
            m_Boot.SaveFile(PathTable[kPathBoot]);
            End(1);
            break;
        case kCancel: End(0); break;
        default: break;
    }
}

// The dialogs and painter are installed before the dialog is made; the value is what End received:
// 1 for Start, 0 for Cancel.
int RunStartupDialog() {
    RegisterPlayerDialogs();
    InstallDialogPainter();
    cStartupDialog dialog(BootData);
    return static_cast<int>(dialog.DoModal(0));
}

bool ChooseDrawingMode() {
    // A Direct3D value below 2 is kept as it stands, with no boot file read and no dialog.
    if (SystemIni.Direct3D < 2) return true;
    BootData.LoadFile(PathTable[kPathBoot]);
    // With m_nNoAsk set, the stored m_nDrawMode decides without a question; e.g. m_nDrawMode 0
    // gives Direct3D 0, and any value but 1 also gives 0.
    if (BootData.m_nNoAsk == 0 && RunStartupDialog() == 0) {
        // The cancel note lets WinMain end with 0 and no stderr line instead of reporting a failed
        // start.
        NoteStartupCancelled();
        return false;
    }
    SystemIni.Direct3D = BootData.m_nDrawMode == 1 ? 1 : 0;
    return true;
}
