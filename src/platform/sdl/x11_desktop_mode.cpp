// Only this file and x11_guard.cpp see Xlib: its macros (True, None, Bool...)
// stay out of the rest of the backend.
#include "platform/sdl/x11_desktop_mode.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct CrtcSetup {
    RRCrtc crtc = 0;
    RRMode mode = 0;
    int x = 0;
    int y = 0;
    Rotation rotation = RR_Rotate_0;
    std::vector<RROutput> outputs;
};

struct DesktopMode {
    Display* display = nullptr;
    Window root = 0;
    int width = 0;
    int height = 0;
    int mmWidth = 0;
    int mmHeight = 0;
    std::vector<CrtcSetup> crtcs;
};

constexpr char kRestore = 'r';
constexpr char kQuit = 'q';
constexpr char kDone = 'd';

// Read by signal handlers: plain descriptors, set before the guard that
// calls RestoreX11DesktopMode is installed.
std::atomic<int> g_ask{-1};
std::atomic<int> g_answer{-1};
std::atomic<bool> g_restoreAsked{false};

std::vector<CrtcSetup> ReadCrtcs(Display* display, Window root) {
    std::vector<CrtcSetup> crtcs;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources) return crtcs;
    for (int i = 0; i < resources->ncrtc; ++i) {
        XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, resources->crtcs[i]);
        if (!info) continue;
        crtcs.push_back({resources->crtcs[i], info->mode, info->x, info->y, info->rotation,
                         std::vector<RROutput>(info->outputs, info->outputs + info->noutput)});
        XRRFreeCrtcInfo(info);
    }
    XRRFreeScreenResources(resources);
    return crtcs;
}

// A CRTC that would reach past the noted screen is turned off before the
// screen takes that size again, as the server refuses a screen smaller than
// what a CRTC shows.
void TurnOffCrtcsOutside(const DesktopMode& kept, XRRScreenResources* resources) {
    for (int i = 0; i < resources->ncrtc; ++i) {
        XRRCrtcInfo* info = XRRGetCrtcInfo(kept.display, resources, resources->crtcs[i]);
        if (!info) continue;
        const bool outside = info->mode != None && (info->x + static_cast<int>(info->width) > kept.width ||
                                                    info->y + static_cast<int>(info->height) > kept.height);
        if (outside) {
            XRRSetCrtcConfig(kept.display, resources, resources->crtcs[i], CurrentTime, 0, 0, None, RR_Rotate_0,
                             nullptr, 0);
        }
        XRRFreeCrtcInfo(info);
    }
}

void PutBack(DesktopMode& kept) {
    XGrabServer(kept.display);
    if (XRRScreenResources* resources = XRRGetScreenResourcesCurrent(kept.display, kept.root)) {
        TurnOffCrtcsOutside(kept, resources);
        XRRSetScreenSize(kept.display, kept.root, kept.width, kept.height, kept.mmWidth, kept.mmHeight);
        for (CrtcSetup& crtc : kept.crtcs) {
            XRRSetCrtcConfig(kept.display, resources, crtc.crtc, CurrentTime, crtc.x, crtc.y, crtc.mode, crtc.rotation,
                             crtc.outputs.data(), static_cast<int>(crtc.outputs.size()));
        }
        XRRFreeScreenResources(resources);
    }
    XUngrabServer(kept.display);
    XSync(kept.display, False);
}

// One byte from fd; 0 at its end or on a failure other than an interrupt.
ssize_t ReadByte(int fd, char& byte) {
    for (;;) {
        // Contract (read): async-signal-safe; blocks until a byte comes or
        // the other end is closed.
        const ssize_t got = read(fd, &byte, 1);
        if (got >= 0 || errno != EINTR) return got < 0 ? 0 : got;
    }
}

// The keeper: waits for a request and answers a restore once it is done;
// its end closes its descriptors, which tells ForgetX11DesktopMode.
void Keep(std::unique_ptr<DesktopMode> kept, int ask, int answer) {
    char request = 0;
    while (ReadByte(ask, request) == 1 && request != kQuit) {
        if (request != kRestore) continue;
        PutBack(*kept);
        [[maybe_unused]] const ssize_t sent = write(answer, &kDone, 1);
    }
    XCloseDisplay(kept->display);
    close(ask);
    close(answer);
}

void CloseAll(const int (&fds)[2]) {
    for (int fd : fds) {
        if (fd >= 0) close(fd);
    }
}

}  // namespace

namespace platform::sdl {

bool KeepX11DesktopMode() {
    ForgetX11DesktopMode();
    auto kept = std::make_unique<DesktopMode>();
    // Contract (XOpenDisplay): a connection of the keeper's own to the
    // display SDL uses ($DISPLAY); nullptr where there is none.
    kept->display = XOpenDisplay(nullptr);
    if (!kept->display) return false;
    int eventBase = 0;
    int errorBase = 0;
    if (!XRRQueryExtension(kept->display, &eventBase, &errorBase)) {
        XCloseDisplay(kept->display);
        return false;
    }
    const int screen = DefaultScreen(kept->display);
    kept->root = RootWindow(kept->display, screen);
    kept->width = DisplayWidth(kept->display, screen);
    kept->height = DisplayHeight(kept->display, screen);
    kept->mmWidth = DisplayWidthMM(kept->display, screen);
    kept->mmHeight = DisplayHeightMM(kept->display, screen);
    kept->crtcs = ReadCrtcs(kept->display, kept->root);
    int ask[2] = {-1, -1};
    int answer[2] = {-1, -1};
    // Contract (pipe2): two descriptors each, closed on exec; -1 on failure.
    if (pipe2(ask, O_CLOEXEC) != 0 || pipe2(answer, O_CLOEXEC) != 0) {
        CloseAll(ask);
        CloseAll(answer);
        XCloseDisplay(kept->display);
        return false;
    }
    g_ask.store(ask[1]);
    g_answer.store(answer[0]);
    g_restoreAsked.store(false);
    // A signal sent to the process may be handled on any thread that does
    // not block it, and a crash handled on the keeper would wait for the
    // keeper itself: it starts with every signal blocked, which it keeps.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    // Contract (pthread_sigmask): sets this thread's mask, which a thread
    // started from it inherits; the mask before goes to `before`.
    pthread_sigmask(SIG_SETMASK, &all, &before);
    // Detached: an exit that never closes the window must not find a
    // thread still to be joined among its static objects.
    std::thread(Keep, std::move(kept), ask[0], answer[1]).detach();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return true;
}

void RestoreX11DesktopMode() {
    const int ask = g_ask.load();
    const int answer = g_answer.load();
    if (ask < 0 || answer < 0 || g_restoreAsked.exchange(true)) return;
    // Contract (write, read): async-signal-safe; the read returns once the
    // keeper has answered, or fails when its end is closed.
    if (write(ask, &kRestore, 1) != 1) return;
    char done = 0;
    ReadByte(answer, done);
}

void ForgetX11DesktopMode() {
    const int ask = g_ask.exchange(-1);
    const int answer = g_answer.exchange(-1);
    if (ask < 0 || answer < 0) return;
    [[maybe_unused]] const ssize_t sent = write(ask, &kQuit, 1);
    // The keeper's end closes its side: its X connection is gone by then.
    char rest = 0;
    while (ReadByte(answer, rest) == 1) {}
    close(ask);
    close(answer);
}

}  // namespace platform::sdl
