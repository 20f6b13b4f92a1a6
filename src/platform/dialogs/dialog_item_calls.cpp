/*
 * Serves item-level window calls of the dialog emulation against the shared window table g. These
 * cover messages to items, focus, lookup by id, item creation, scroll bar info, view pictures and
 * item text. Each call holds g.mutex for its whole body and looks its handle up with Find or
 * FindItem. A call returns 0, null or FALSE when the handle is not an item of the kind it needs.
 * Calls that can change what an item shows set g.dirty so the dialog is redrawn.
 */
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/dialogs/dialog_window.h"
#include "platform/dialogs/window_table.h"
#include "platform/windows/dialog_internal.h"

using namespace platform::window_table;

namespace platform::detail {

// Returns false only when the handle is not an item; every other message returns true, and an
// unhandled one leaves result at 0.
bool CallItem(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    std::lock_guard<std::mutex> lock(g.mutex);
    Entry* e = Find(window);
    if (!e || e->kind != Kind::Item) return false;
    platform::DialogItemState& item = e->item;
    int size = static_cast<int>(item.text.size());
    result = 0;
    // This is set before the switch, so even queries such as BM_GETCHECK mark the table dirty.
    g.dirty = true;
    switch (msg) {
        case BM_GETCHECK: result = item.check; break;
        case BM_SETCHECK: item.check = static_cast<int>(wParam); break;
        case EM_GETSEL:
            if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(item.selStart);
            if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(item.selEnd);
            // Each end is cut to 16 bits: a selection of 3..70000 packs as low word 3, high word
            // 4464.
            result = static_cast<LRESULT>((item.selStart & 0xFFFF) | ((item.selEnd & 0xFFFF) << 16));
            break;
        case EM_SETSEL: {
            // Both values are read as signed 32-bit numbers. A negative start collapses the
            // selection onto its end, and an end that is negative or past the text means the
            // text's end. So (0,-1) selects everything, and (5,2) becomes 2..5 after the swap.
            auto start = static_cast<std::int32_t>(wParam);
            auto end = static_cast<std::int32_t>(lParam);
            if (start < 0) {
                item.selStart = item.selEnd;
                break;
            }
            if (end < 0 || end > size) end = size;
            item.selStart = std::min(static_cast<int>(start), size);
            item.selEnd = end;
            if (item.selStart > item.selEnd) std::swap(item.selStart, item.selEnd);
            break;
        }
        case LB_ADDSTRING:
            // A null lParam adds an empty row; the result is the new row's index.
            item.rows.emplace_back(lParam ? reinterpret_cast<const char*>(lParam) : "");
            result = static_cast<LRESULT>(item.rows.size()) - 1;
            break;
        case LB_RESETCONTENT:
            item.rows.clear();
            item.current = -1;
            item.top = 0;
            break;
        case LB_SETCURSEL: {
            auto row = static_cast<std::int32_t>(wParam);
            // An out-of-range row clears the selection to -1. Top then moves so the row is
            // visible: with a page of 5 rows, top 0 and row 7, top becomes 3.
            item.current = row >= 0 && row < static_cast<int>(item.rows.size()) ? row : -1;
            int page = PageRows(*e);
            if (item.current >= 0 && item.current < item.top) item.top = item.current;
            if (item.current >= item.top + page) item.top = item.current - page + 1;
            result = item.current;
            break;
        }
        case LB_GETCURSEL: result = item.current; break;
        case LB_GETCOUNT: result = static_cast<LRESULT>(item.rows.size()); break;
        default: break;
    }
    return true;
}

}  // namespace platform::detail

// Returns 0 for anything that is not an item.
int GetDlgCtrlID(HWND item) {
    std::lock_guard<std::mutex> lock(g.mutex);
    Entry* e = Find(item);
    return e && e->kind == Kind::Item ? e->id : 0;
}

// Returns the previous focus of the item's dialog, or null when the handle is not an item or its
// parent dialog is not in the table.
HWND SetFocus(HWND item) {
    std::lock_guard<std::mutex> lock(g.mutex);
    Entry* e = Find(item);
    Entry* dialog = e && e->kind == Kind::Item ? Find(e->parent) : nullptr;
    if (!dialog) return nullptr;
    HWND previous = dialog->focus;
    FocusOn(*dialog, item);
    return previous;
}

HWND GetFocus() {
    std::lock_guard<std::mutex> lock(g.mutex);
    // g.active is walked from its back, so the last dialog listed there gives the focus; entries
    // that are not dialogs are skipped.
    for (auto it = g.active.rbegin(); it != g.active.rend(); ++it) {
        Entry* e = Find(*it);
        if (e && e->kind == Kind::Dialog) return e->focus;
    }
    return nullptr;
}

HWND GetDlgItem(HWND dialog, int id) {
    std::lock_guard<std::mutex> lock(g.mutex);
    // This is a linear scan of every window, and the first match in the table's order wins.
    for (const auto& [handle, e] : g.windows) {
        if (e.kind == Kind::Item && e.parent == dialog && e.id == id) return handle;
    }
    return nullptr;
}

HWND CreateDialogItem(HWND dialog, int id, platform::DialogItemKind kind, const RECT& rect) {
    std::lock_guard<std::mutex> lock(g.mutex);
    Entry* d = Find(dialog);
    // The item is refused when the parent is not a dialog or the id is already used in it, which
    // keeps ids unique per dialog.
    if (!d || d->kind != Kind::Dialog || FindItem(dialog, id)) return nullptr;
    Entry i;
    i.kind = Kind::Item;
    i.parent = dialog;
    i.id = id;
    i.item.kind = kind;
    i.rect = rect;
    HWND handle = NewHandle();
    g.windows[handle] = i;
    g.dirty = true;
    return handle;
}

namespace {

// Under the mutex: the state of a scroll bar item, or none.
platform::DialogItemState* ScrollItem(HWND item, int bar) {
    Entry* e = Find(item);
    if (bar != SB_CTL || !e || e->kind != Kind::Item || e->item.kind != platform::DialogItemKind::Scroll)
        return nullptr;
    return &e->item;
}

// The page fits the range and the thumb stays where a whole page still shows.
void KeepScrollInRange(platform::DialogItemState& s) {
    if (s.scrollMax < s.scrollMin) s.scrollMax = s.scrollMin;
    int span = s.scrollMax - s.scrollMin + 1;
    s.scrollPage = std::clamp(s.scrollPage, 0, span);
    // With range 0..99 and page 10, the span is 100 and the thumb can go up to 90. A page of 0
    // counts as 1, giving 99, and a page of 150 is clamped to 100, giving 0.
    int last = std::max(s.scrollMin, s.scrollMax - std::max(s.scrollPage, 1) + 1);
    s.scrollPos = std::clamp(s.scrollPos, s.scrollMin, last);
}

}  // namespace

int SetScrollInfo(HWND item, int bar, const SCROLLINFO* info, BOOL) {
    std::lock_guard<std::mutex> lock(g.mutex);
    platform::DialogItemState* s = ScrollItem(item, bar);
    if (!s || !info) return 0;
    if (info->fMask & SIF_RANGE) {
        s->scrollMin = info->nMin;
        s->scrollMax = info->nMax;
    }
    // nPage is unsigned, so it is capped at the largest int to stay positive once stored.
    if (info->fMask & SIF_PAGE) s->scrollPage = static_cast<int>(std::min<UINT>(info->nPage, 0x7FFFFFFF));
    if (info->fMask & SIF_POS) s->scrollPos = info->nPos;
    // The values are normalised after all masked fields are set, so a range and a position given
    // together are checked against each other; the clamped position is returned.
    KeepScrollInRange(*s);
    g.dirty = true;
    return s->scrollPos;
}

BOOL GetScrollInfo(HWND item, int bar, SCROLLINFO* info) {
    std::lock_guard<std::mutex> lock(g.mutex);
    platform::DialogItemState* s = ScrollItem(item, bar);
    if (!s || !info) return FALSE;
    if (info->fMask & SIF_RANGE) {
        info->nMin = s->scrollMin;
        info->nMax = s->scrollMax;
    }
    if (info->fMask & SIF_PAGE) info->nPage = static_cast<UINT>(s->scrollPage);
    if (info->fMask & SIF_POS) info->nPos = s->scrollPos;
    return TRUE;
}

BOOL SetDialogItemPicture(HWND item, const std::uint32_t* pixels, int width, int height, int pitch) {
    std::lock_guard<std::mutex> lock(g.mutex);
    Entry* e = Find(item);
    if (!e || e->kind != Kind::Item || e->item.kind != platform::DialogItemKind::View) return FALSE;
    platform::DialogItemState& s = e->item;
    s.picture.clear();
    s.pictureWidth = 0;
    s.pictureHeight = 0;
    g.dirty = true;
    // The old picture is cleared first, so a null pointer or an invalid size leaves the view empty
    // and still returns TRUE. Pitch is counted in pixels, not bytes.
    if (!pixels || width <= 0 || height <= 0 || pitch < width) return TRUE;
    s.picture.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * pitch;
        // Only width pixels are taken from each row, skipping any padding, so the stored picture
        // is packed with no gaps.
        s.picture.insert(s.picture.end(), row, row + width);
    }
    s.pictureWidth = width;
    s.pictureHeight = height;
    return TRUE;
}

int GetDlgItemTextA(HWND dialog, int id, char* buffer, int maxCount) {
    // The buffer is not touched when it is null or maxCount is not positive.
    if (!buffer || maxCount <= 0) return 0;
    std::lock_guard<std::mutex> lock(g.mutex);
    Entry* item = FindItem(dialog, id);
    if (!item) {
        buffer[0] = '\0';
        return 0;
    }
    // The copy leaves room for the terminator: 10 bytes of text with maxCount 4 copy 3 and return
    // 3.
    int n = std::min(static_cast<int>(item->item.text.size()), maxCount - 1);
    std::copy_n(item->item.text.data(), n, buffer);
    buffer[n] = '\0';
    return n;
}

BOOL SetDlgItemTextA(HWND dialog, int id, const std::string& text) {
    std::lock_guard<std::mutex> lock(g.mutex);
    Entry* item = FindItem(dialog, id);
    if (!item) return FALSE;
    item->item.text = text;
    int size = static_cast<int>(text.size());
    // The selection stays where it was, clamped into the new text.
    item->item.selStart = std::min(item->item.selStart, size);
    item->item.selEnd = std::min(item->item.selEnd, size);
    g.dirty = true;
    return TRUE;
}
