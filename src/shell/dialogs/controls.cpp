/*
 * Binds dialog items to values the caller owns. Each control's Push writes its value into its
 * window item, and its Pull reads the item back unless the owning dialog is in the middle of
 * pushing. The edit control also runs every change through CheckEditChange. That check compares
 * the new text against its limits and the text last shown, then rewrites the item's text and
 * selection. FindControl finds a control by id and ends the program when no control has that id.
 */
#include "shell/dialogs/controls.h"

#include "foundation/abort.h"
#include "foundation/dialog_text.h"
#include "foundation/report.h"
#include "platform/input/keyboard.h"
#include "shell/dialogs/dialog.h"

namespace {

// While the owning dialog pushes values into its items, Pull must not read them back half-written.
// A control with no dialog never counts as pushing.
bool Pushing(const cBoundControl& c) { return c.m_pDialog && c.m_pDialog->m_bPushing; }

// A zero in a descriptor means "use the default".
int DefaultIfZero(int value, int fallback) { return value == 0 ? fallback : value; }

}  // namespace

// Example: n = 8 with doubleByte set gives maxCount 9, charsPerLine 8 and 1 line. With doubleByte
// clear, charsPerLine is 0, which Init turns into 1024.
cControlDesc OneLineDesc(int id, std::string* text, int n, int doubleByte) {
    return cControlDesc(id, text, n + 1, doubleByte ? n : 0, 1, doubleByte);
}

// Text and limits are stored before OnChange, so the first check uses them. m_bInit is set around
// that call so the checker knows it is the first fill and the selection is left alone.
void cEditControl::Init(cDialog* dialog, const cControlDesc& desc) {
    Attach(dialog, desc.id);
    m_pText = desc.text;
    m_Limits.maxCount = DefaultIfZero(desc.maxCount, 4096);
    m_Limits.charsPerLine = DefaultIfZero(desc.charsPerLine, 1024);
    m_Limits.lines = DefaultIfZero(desc.lines, 32);
    m_Limits.doubleByte = desc.doubleByte;
    std::copy(std::begin(desc.further), std::end(desc.further), m_nFurther);
    // A null text pointer starts the item empty.
    std::string text = m_pText ? *m_pText : std::string();
    SetDlgItemTextA(m_hDialog, m_nId, text);
    m_strPrevious = text;
    m_bInit = 1;
    OnChange();
    m_bInit = 0;
}

void cEditControl::Push() {
    if (m_pText) SetDlgItemString(m_hDialog, m_nId, *m_pText);
}

void cEditControl::Pull() {
    if (Pushing(*this) || !m_pText) return;
    std::string text;
    GetDlgItemString(m_hDialog, m_nId, text, kTextBuffer);
    *m_pText = CutToBytes(text, EditByteLimit(m_Limits) - 1);
}

void cEditControl::OnChange() {
    // A call made while another is still running returns at once.
    if (m_bBusy) return;
    m_bBusy = 1;
    cEditText now;
    GetDlgItemString(m_hDialog, m_nId, now.text, kTextBuffer);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    now.selStart = static_cast<int>(start);
    now.selEnd = static_cast<int>(end);
    // A negative GetAsyncKeyState means Backspace is held down, and the checker is told so.
    cEditText shown = CheckEditChange(m_Limits, m_strPrevious, now, GetAsyncKeyState(VK_BACK) < 0, m_bInit != 0);
    SetDlgItemTextA(m_hDialog, m_nId, shown.text);
    if (!m_bInit) SendMessageA(m_hWnd, EM_SETSEL, static_cast<WPARAM>(shown.selStart), shown.selEnd);
    // The text now shown becomes the base that the next change is compared against.
    m_strPrevious = shown.text;
    m_bBusy = 0;
}

void cEditControl::SetText(const std::string& text) {
    SetDlgItemTextA(m_hDialog, m_nId, text);
    // The caret is put at the end before OnChange, so the check sees it there.
    auto end = static_cast<LPARAM>(text.size());
    SendMessageA(m_hWnd, EM_SETSEL, static_cast<WPARAM>(end), end);
    OnChange();
}

void cCheckControl::Push() { SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(*m_pValue), 0); }

void cCheckControl::Pull() {
    if (Pushing(*this)) return;
    *m_pValue = static_cast<int>(SendMessageA(m_hWnd, BM_GETCHECK, 0, 0));
}

void cRadioControl::Push() {
    // A radio is checked exactly when the shared value equals its own value.
    SendMessageA(m_hWnd, BM_SETCHECK, *m_pValue == m_nValue ? BST_CHECKED : BST_UNCHECKED, 0);
}

void cRadioControl::Pull() {
    if (Pushing(*this)) return;
    // Only a checked radio writes, so in a group sharing one value the checked one sets it.
    if (SendMessageA(m_hWnd, BM_GETCHECK, 0, 0) == BST_CHECKED) *m_pValue = m_nValue;
}

template <class Control>
Control* FindControl(std::deque<Control>& controls, int id) {
    for (auto& c : controls) {
        if (c.m_nId == id) return &c;
    }
    DebugErrorBoxF("コントロールID 【%u】 が見つかりません！", static_cast<unsigned>(id));
    FatalClose("a dialog has no control " + std::to_string(id));
    return nullptr;
}

// Explicit instantiations, so callers in other files can link to these three kinds.
template cCheckControl* FindControl(std::deque<cCheckControl>&, int);
template cStaticControl* FindControl(std::deque<cStaticControl>&, int);
template cRadioControl* FindControl(std::deque<cRadioControl>&, int);

cCheckControl* FindCheckControl(std::deque<cCheckControl>& controls, int id) { return FindControl(controls, id); }
