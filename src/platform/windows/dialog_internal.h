#pragma once
// What the main window's calls need to reach dialog windows too.
#include <functional>
#include <string>

#include "platform/threads/threads.h"
#include "platform/win_types.h"
#include "platform/windows/window.h"

namespace platform::detail {

bool IsDialogWindow(HWND window);
// Queues the message on the dialog's thread; false for no dialog.
bool PostToDialog(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
// Runs the dialog's procedure when the caller is the dialog's thread; false
// (result untouched) for no dialog. Another thread gets true and result 0.
bool CallDialog(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
// An item's own messages (check state, selection, list rows); false for a
// window that is no item.
bool CallItem(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);
bool DestroyDialog(HWND window);
// A key message of the host as window (the main window's loop or a
// dialog's) takes it; other messages belong to it unchanged. A key's press
// belongs to the window that has the keyboard when it goes down (the
// topmost box or dialog, else the game window), and so do the characters it
// types. Its repeats belong there too, but for the game window, whose key
// actions are taken once per press: a box or dialog acts on no key that was
// held before it appeared. Releases always belong. WM_KILLFOCUS (the
// keyboard went to another program) forgets every held key's press and lets
// go of what Space and the mouse button hold down.
bool KeyBelongsTo(HWND window, const MSG& m);
bool DialogRect(HWND window, RECT& desktop);
bool MoveDialog(HWND window, int x, int y, int width, int height);
bool SetDialogText(HWND window, const std::string& text);
// Drops the style, visibility and properties kept for a destroyed window.
void ForgetWindow(HWND window);
// Marks a message box as the active window while it is shown.
HWND BeginMessageBoxWindow();
void EndMessageBoxWindow(HWND box);
// The main window while it exists, else 0.
HWND LiveMainWindow();
// True on the thread that owns the live main window.
bool OnMainWindowThread();
// Runs call on the thread of the live window and waits for it (directly on
// that thread); 0 without running while the window is gone or closing.
LRESULT CallOnWindowThread(HWND window, std::function<LRESULT()> call);
// The client size of a box's own window: the frame the dialogs are drawn in.
constexpr int kBoxWindowWidth = 640;
constexpr int kBoxWindowHeight = 480;
// Before the main window exists: opens a host window from the box-window
// maker (window.h) centred on the work area, as the main window with the
// procedure proc while show runs with its handle, then destroys it; show's
// answer. 0 without running show when a main window exists, there is no
// maker or the host refuses.
int ShowInOwnBoxWindow(const std::string& title, WindowProc proc, const std::function<int(HWND)>& show);
// Asks the main window's backend to maximise it; nothing for another window.
void MaximiseMainWindow(HWND window);
// Asks the main window's backend to minimise it; nothing for another window.
void MinimiseMainWindow(HWND window);
// Asks the main window's backend to show it at its own size and place, no
// longer minimised or maximised; nothing for another window.
void ShowMainWindowNormal(HWND window);
// Asks the main window's backend to move the host's pointer to the desktop
// point (x, y), now or once the window gets the keyboard; nothing while
// there is no main window.
void MovePointerOverMainWindow(int x, int y);
// A pointer move that still waits for the keyboard is dropped: the dialog
// that asked for it is gone.
void CancelPointerMoveOverMainWindow();

}  // namespace platform::detail
