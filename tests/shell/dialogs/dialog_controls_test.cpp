/*
 * Checks how cDialog hands control notifications to its bound controls, using FakeControl counters
 * on bare dialogs that have no window. Commands are matched by id and read by control kind; combo
 * controls are redrawn or refreshed as a group; WM_NOTIFY is offered down the list until a control
 * claims it. The last test runs the fixture's modal dialog to see Attach bind a control to its
 * item window.
 */
#include <gtest/gtest.h>

#include "shell/dialog_fixture.h"

namespace {

// One routing row: the control kind, the notification code for the high word, and the OnChange and
// OnLeave counts the target should end with.
struct RouteCase {
    const char* name;
    int kind;
    int code;
    int changes;
    int leaves;
};

void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.name; }

class RouteCommandKinds : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteCommandKinds, NotificationReachesTheRightOperation) {
    const RouteCase& c = GetParam();
    cDialog dialog;
    FakeControl control(c.kind, 21);
    // This control has the same kind but id 22 and is added first, so routing by kind or by list
    // position alone would show up in its counts.
    FakeControl other(c.kind, 22);
    dialog.AddControl(&other);
    dialog.AddControl(&control);
    // The code goes in the high word and id 21 in the low word, so code 0x400 gives 0x04000015.
    dialog.RouteCommand(static_cast<WPARAM>((c.code << 16) | 21), 0);
    EXPECT_EQ(control.changes, c.changes);
    EXPECT_EQ(control.leaves, c.leaves);
    EXPECT_EQ(other.changes + other.leaves, 0);
}

// For edit kinds, 0x400 counts as a change and 0x200 as a leave. For list and combo kinds, 1
// counts as a change and 5 is a leave only for combo. Check boxes take neither.
INSTANTIATE_TEST_SUITE_P(Cases, RouteCommandKinds,
                         ::testing::Values(RouteCase{"EditUpdate", kControlEdit, 0x400, 1, 0},
                                           RouteCase{"EditKillFocus", kControlEdit, 0x200, 0, 1},
                                           RouteCase{"EditOtherCode", kControlEdit, 1, 0, 0},
                                           RouteCase{"EditFormUpdate", kControlEditForm, 0x400, 1, 0},
                                           RouteCase{"EditFormKillFocus", kControlEditForm, 0x200, 0, 1},
                                           RouteCase{"ListSelection", kControlList, 1, 1, 0},
                                           RouteCase{"ListLeaveDoesNotCount", kControlList, 5, 0, 0},
                                           RouteCase{"ComboSelection", kControlCombo, 1, 1, 0},
                                           RouteCase{"ComboLeave", kControlCombo, 5, 0, 1},
                                           RouteCase{"CheckBoxNothing", kControlCheck, 0x400, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RouteCommand, OnlyTheFirstControlWithTheIdGetsItAndEveryComboIsRedrawn) {
    cDialog dialog;
    FakeControl first(kControlEdit, 5);
    FakeControl second(kControlEdit, 5);
    FakeControl comboA(kControlCombo, 6);
    FakeControl comboB(kControlCombo, 7);
    for (auto* c : {&first, &second, &comboA, &comboB}) dialog.AddControl(c);
    // Both edits carry id 5, yet only the first in the list may see the change.
    dialog.RouteCommand(static_cast<WPARAM>((0x400 << 16) | 5), 0);
    EXPECT_EQ(first.changes, 1);
    EXPECT_EQ(second.changes, 0);
    EXPECT_EQ(comboA.redraws, 1);
    EXPECT_EQ(comboB.redraws, 1);
    // Redraws follow the combo kind, not the matched id.
    EXPECT_EQ(first.redraws, 0);
    // A command for no control still redraws the combo forms.
    dialog.RouteCommand(99, 0);
    EXPECT_EQ(comboA.redraws, 2);
}

TEST(RouteCommand, RefreshListsRefreshesOnlyComboForms) {
    cDialog dialog;
    FakeControl edit(kControlEdit, 1);
    FakeControl combo(kControlCombo, 2);
    dialog.AddControl(&edit);
    dialog.AddControl(&combo);
    dialog.RefreshLists();
    EXPECT_EQ(edit.refreshes, 0);
    EXPECT_EQ(combo.refreshes, 1);
}

TEST(DialogNotify, OfferedInListOrderUntilOneHandlesIt) {
    cDialog dialog;
    FakeControl a(kControlEdit, 1);
    FakeControl b(kControlEdit, 2);
    FakeControl c(kControlEdit, 3);
    b.handlesNotify = 1;
    for (auto* x : {&a, &b, &c}) dialog.AddControl(x);
    // The 42 passed as wParam reaches each OnNotify as its code.
    dialog.HandleMessage(nullptr, WM_NOTIFY, 42, 0);
    EXPECT_EQ(a.notified, std::vector<int>{42});
    EXPECT_EQ(b.notified, std::vector<int>{42});
    EXPECT_TRUE(c.notified.empty());
}

}  // namespace

TEST_F(DialogTest, AControlAttachedToAnItemFindsItsWindow) {
    HWND item = nullptr;
    HWND dialogWindow = nullptr;
    // The handle is read in OnInitDialog, after Attach, while the window still stands, and End
    // lets DoModal return.
    m_dialog.onInit = [&](TestDialog& d) {
        item = GetDlgItem(d.m_hWnd, kNameItem);
        dialogWindow = d.m_hWnd;
        d.End(1);
    };
    m_dialog.DoModal(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(m_dialog.control.m_hWnd, item);
    EXPECT_EQ(m_dialog.control.m_hDialog, dialogWindow);
}
