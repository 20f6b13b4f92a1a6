#include "platform/dialogs/message_box.h"

#include <deque>
#include <mutex>

#include "platform/dialogs/end_request.h"
#include "platform/host_log.h"
#include "platform/text/text.h"
#include "platform/windows/dialog_internal.h"
#include "platform/windows/window.h"

namespace {

std::mutex g_mutex;
platform::MessageBoxHandler g_handler;
platform::InWindowMessageBox g_inWindow;
// Whether the calling thread's last box went unanswered.
thread_local bool t_unanswered = false;
std::deque<int> g_answers;
std::vector<platform::MessageBoxRecord> g_records;

int DefaultAnswer(UINT type) {
    if ((type & MB_DEFMASK) == MB_DEFBUTTON2) return (type & MB_TYPEMASK) == MB_OKCANCEL ? IDCANCEL : IDNO;
    switch (type & MB_TYPEMASK) {
        case MB_YESNO:
        case MB_YESNOCANCEL: return IDYES;
        default: return IDOK;
    }
}

const char* AnswerName(int answer) {
    switch (answer) {
        case IDOK: return "OK";
        case IDCANCEL: return "Cancel";
        case IDYES: return "Yes";
        case IDNO: return "No";
        default: return "none";
    }
}

// One report line per box: its line breaks become " / ".
std::string OneLine(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\r' || text[i] == '\n') {
            out += " / ";
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string BoxLine(const platform::MessageBoxRecord& box, int answer, const std::string& why) {
    return "message box not shown: [" + platform::Cp932ToUtf8(OneLine(box.caption)) + "] " +
           platform::Cp932ToUtf8(OneLine(box.text)) + " -> " + AnswerName(answer) +
           (why.empty() ? "" : " (" + why + ")");
}

// Nobody is asked while the program is being ended: its own end is the
// answer. A notice with OK alone would pass unseen, so it is told.
int AnswerForTheEnd(const platform::MessageBoxRecord& box) {
    const int answer = platform::EscapeMessageBoxAnswer(box.type);
    if ((box.type & MB_TYPEMASK) == MB_OK) platform::HostWarn(BoxLine(box, answer, "the game is being ended"));
    return answer;
}

// The window a box stands in before the game's exists: a close of it ends
// the box as its Escape would (the window goes), and its destruction by
// another program ends the program, as the game window's does, so that this
// box and every later one answer as their Escape.
LRESULT OwnBoxWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_ENDSESSION && wParam != 0) platform::RequestEnd();
    return DefWindowProcA(window, msg, wParam, lParam);
}

}  // namespace

namespace {

// The box is the active window while it is shown.
class ActiveBox {
public:
    ActiveBox() : m_box(platform::detail::BeginMessageBoxWindow()) {}
    ~ActiveBox() { platform::detail::EndMessageBoxWindow(m_box); }
    ActiveBox(const ActiveBox&) = delete;
    ActiveBox& operator=(const ActiveBox&) = delete;

private:
    HWND m_box;
};

}  // namespace

int MessageBoxA(HWND, const std::string& text, const std::string& caption, UINT type) {
    platform::MessageBoxRecord rec{text, caption, type};
    t_unanswered = false;
    if (platform::EndRequested()) return AnswerForTheEnd(rec);
    ActiveBox active;
    platform::MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handler;
    }
    if (handler) { return handler(rec); }
    int answer = platform::DefaultMessageBoxAnswer(type);
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_records.push_back(rec);
        t_unanswered = g_answers.empty();
        if (!g_answers.empty()) {
            answer = g_answers.front();
            g_answers.pop_front();
        }
    }
    platform::HostLog(BoxLine(rec, answer, {}));
    return answer;
}

namespace platform {

int ReportUnshownMessageBox(const MessageBoxRecord& box, int answer, const std::string& why) {
    t_unanswered = true;
    HostWarn(BoxLine(box, answer, why));
    return answer;
}

bool LastMessageBoxUnanswered() { return t_unanswered; }

void SetMessageBoxHandler(MessageBoxHandler handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_handler = std::move(handler);
}

int DefaultMessageBoxAnswer(UINT type) { return DefaultAnswer(type); }

int EscapeMessageBoxAnswer(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL: return IDCANCEL;
        case MB_YESNO: return IDNO;
        default: return IDOK;
    }
}

void SetInWindowMessageBox(InWindowMessageBox box) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_inWindow = std::move(box);
}

int ShowInWindowMessageBox(const MessageBoxRecord& box) {
    InWindowMessageBox inWindow;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        inWindow = g_inWindow;
    }
    if (!inWindow) return 0;
    const HWND main = detail::LiveMainWindow();
    if (!main) {
        return detail::ShowInOwnBoxWindow(box.caption, OwnBoxWindowProc, [&](HWND own) { return inWindow(own, box); });
    }
    if (detail::OnMainWindowThread()) return inWindow(main, box);
    return static_cast<int>(
        detail::CallOnWindowThread(main, [&] { return static_cast<LRESULT>(inWindow(main, box)); }));
}

void QueueMessageBoxAnswer(int answer) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_answers.push_back(answer);
}

std::vector<MessageBoxRecord> RecordedMessageBoxes() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_records;
}

void ClearMessageBoxes() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_records.clear();
    g_answers.clear();
}

}  // namespace platform
