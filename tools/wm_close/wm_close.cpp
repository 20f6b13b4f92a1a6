// wm_close WINDOW
//
// Asks the X window WINDOW (its id, decimal or 0x...) to close as a window
// manager does when its close button is pressed: a WM_PROTOCOLS client
// message carrying WM_DELETE_WINDOW. The real-window checks close the game
// this way where a user would; xdotool's windowclose destroys the window
// instead, as another program would. Exit 0 once the message is sent, 2
// without a window id or an X display.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    char* end = nullptr;
    const unsigned long window = argc == 2 ? std::strtoul(argv[1], &end, 0) : 0;
    if (window == 0 || !end || *end != '\0') {
        std::fprintf(stderr, "usage: wm_close WINDOW\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "wm_close: no X display\n");
        return 2;
    }
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
