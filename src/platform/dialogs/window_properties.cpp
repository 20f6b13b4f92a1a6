/*
 * Win32-style window property, style, visibility, cursor and system metric calls, answered from
 * the shared window table g, each under its one mutex. Properties, style and the hidden flag live
 * in g.extras by handle, created on first write and only for Known windows (the table's or the
 * main window); reading an unknown handle gives null, 0 or visible. Cursor moves and show commands
 * also reach the main window.
 */
#include <map>
#include <mutex>
#include <string>

#include "platform/dialogs/dialog_window.h"
#include "platform/dialogs/window_table.h"
#include "platform/windows/dialog_internal.h"
#include "platform/windows/window.h"

using namespace platform::detail;
using namespace platform::window_table;

namespace platform {

void SetCursorPosition(int x, int y) {
    std::lock_guard<std::mutex> lock(g.mutex);
    g.cursor = POINT{x, y};
}

void OverrideSystemMetric(int index, int value) {
    std::lock_guard<std::mutex> lock(g.mutex);
    g.metricOverrides[index] = value;
}

void ResetSystemMetrics() {
    std::lock_guard<std::mutex> lock(g.mutex);
    g.metricOverrides.clear();
}

}  // namespace platform

BOOL SetPropA(HWND window, const std::string& name, void* value) {
    if (!Known(window)) return FALSE;
    std::lock_guard<std::mutex> lock(g.mutex);
    // operator[] makes the extras entry on the first property set; Known keeps unknown handles
    // out.
    g.extras[window].props[name] = value;
    return TRUE;
}

void* GetPropA(HWND window, const std::string& name) {
    std::lock_guard<std::mutex> lock(g.mutex);
    auto it = g.extras.find(window);
    if (it == g.extras.end()) return nullptr;
    auto p = it->second.props.find(name);
    return p == it->second.props.end() ? nullptr : p->second;
}

void* RemovePropA(HWND window, const std::string& name) {
    std::lock_guard<std::mutex> lock(g.mutex);
    auto it = g.extras.find(window);
    if (it == g.extras.end()) return nullptr;
    auto p = it->second.props.find(name);
    if (p == it->second.props.end()) return nullptr;
    void* value = p->second;
    it->second.props.erase(p);
    return value;
}

DWORD GetWindowLongA(HWND window, int index) {
    // Only GWL_STYLE is kept: any other index reads 0, and SetWindowLongA returns 0 without
    // writing.
    if (index != GWL_STYLE) return 0;
    std::lock_guard<std::mutex> lock(g.mutex);
    auto it = g.extras.find(window);
    return it == g.extras.end() ? 0 : it->second.style;
}

DWORD SetWindowLongA(HWND window, int index, DWORD value) {
    if (index != GWL_STYLE || !Known(window)) return 0;
    std::lock_guard<std::mutex> lock(g.mutex);
    // A window without extras yet gets a default entry here, so its previous style returns as 0.
    DWORD previous = g.extras[window].style;
    g.extras[window].style = value;
    return previous;
}

BOOL ShowWindow(HWND window, int command) {
    if (!Known(window)) return FALSE;
    BOOL wasVisible = FALSE;
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        Extras& x = g.extras[window];
        // A window never hidden counts as visible; any command but SW_HIDE makes it visible again.
        wasVisible = x.hidden ? FALSE : TRUE;
        x.hidden = command == SW_HIDE;
    }
    // The main window calls run after the lock is released.
    if (command == SW_SHOWMAXIMIZED) MaximiseMainWindow(window);
    if (command == SW_SHOWMINNOACTIVE) MinimiseMainWindow(window);
    if (command == SW_SHOWNORMAL) ShowMainWindowNormal(window);
    return wasVisible;
}

BOOL IsWindowVisible(HWND window) {
    if (!Known(window)) return FALSE;
    std::lock_guard<std::mutex> lock(g.mutex);
    auto it = g.extras.find(window);
    // No extras entry means visible.
    return it != g.extras.end() && it->second.hidden ? FALSE : TRUE;
}

HWND GetActiveWindow() {
    {
        std::lock_guard<std::mutex> lock(g.mutex);
        // The box or dialog pushed last onto g.active is the active one; with none, the main
        // window.
        if (!g.active.empty()) return g.active.back();
    }
    return LiveMainWindow();
}

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    std::lock_guard<std::mutex> lock(g.mutex);
    *point = g.cursor;
    return TRUE;
}

BOOL SetCursorPos(int x, int y) {
    platform::SetCursorPosition(x, y);
    MovePointerOverMainWindow(x, y);
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    RECT r;
    if (!point || !GetWindowRect(window, &r)) return FALSE;
    // The window rect's corner is subtracted: a point (150, 120) over a window at (100, 80)
    // becomes (50, 40).
    point->x -= r.left;
    point->y -= r.top;
    return TRUE;
}

int GetSystemMetrics(int index) {
    static const std::map<int, int> kMetrics = {
        {SM_CXVSCROLL, 16}, {SM_CYHSCROLL, 16}, {SM_CYCAPTION, 0}, {SM_CXDLGFRAME, 0},
        {SM_CYDLGFRAME, 0}, {SM_CYMENU, 0},     {SM_CXFRAME, 0},   {SM_CYFRAME, 0},
    };
    std::lock_guard<std::mutex> lock(g.mutex);
    auto o = g.metricOverrides.find(index);
    // An override wins until ResetSystemMetrics: OverrideSystemMetric(SM_CXVSCROLL, 20) makes it
    // 20, not 16; an index in neither map gives 0.
    if (o != g.metricOverrides.end()) return o->second;
    auto it = kMetrics.find(index);
    return it == kMetrics.end() ? 0 : it->second;
}
