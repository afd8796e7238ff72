// End-to-end tests: an ordinary X client that wants to be on top. It takes the input focus once
// at start and raises its window every half second. It prints its window id when it is mapped.
// Its raises fall a quarter of a second off the wall clock's whole seconds, where the programs
// under test lift themselves, so that each side is on top long enough for a test to see it.
//   raiser [x y width height] [--transient-for WINDOW]: as above, naming WINDOW its owner
//   raiser --cover: a screen locker's stand-in: an override-redirect window over the whole screen,
//                   mapped once on top and never raised again, that does not take the focus
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long long NowMs() {
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return t.tv_sec * 1000LL + t.tv_nsec / 1000000L;
}

// The next instant a quarter of a second past a whole or a half second.
long long NextRaise(long long now) {
    long long next = now - now % 500 + 250;
    return next > now ? next : next + 500;
}

}  // namespace

int Cover(Display* d) {
    XSetWindowAttributes a{};
    a.override_redirect = True;
    a.background_pixel = 0;
    int screen = DefaultScreen(d);
    Window w = XCreateWindow(d, DefaultRootWindow(d), 0, 0, DisplayWidth(d, screen), DisplayHeight(d, screen), 0,
                             CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
    XMapRaised(d, w);
    XSync(d, False);
    std::printf("0x%lx\n", w);
    std::fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
    }
}

int main(int argc, char** argv) {
    int x = 0, y = 0, width = 640, height = 480;
    Window owner = 0;
    if (argc >= 3 && std::strcmp(argv[argc - 2], "--transient-for") == 0) {
        owner = std::strtoul(argv[argc - 1], nullptr, 0);
        argc -= 2;
    }
    if (argc == 5) {
        x = std::atoi(argv[1]);
        y = std::atoi(argv[2]);
        width = std::atoi(argv[3]);
        height = std::atoi(argv[4]);
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "raiser: cannot open the display\n");
        return 1;
    }
    if (argc == 2 && std::strcmp(argv[1], "--cover") == 0) return Cover(d);
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, width, height, 0, 0, 0x3060A0);
    if (owner) XSetTransientForHint(d, w, owner);
    XStoreName(d, w, "raiser");
    XSizeHints* size = XAllocSizeHints();
    size->flags = USPosition | USSize;
    size->x = x, size->y = y, size->width = width, size->height = height;
    XSetWMNormalHints(d, w, size);
    XFree(size);
    XWMHints* hints = XAllocWMHints();
    hints->flags = InputHint;
    hints->input = True;
    XSetWMHints(d, w, hints);
    XFree(hints);
    XSelectInput(d, w, StructureNotifyMask | ExposureMask);
    XMapWindow(d, w);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == MapNotify) break;
    }
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    XSync(d, False);
    std::printf("0x%lx\n", w);
    std::fflush(stdout);
    long long next = NextRaise(NowMs());
    for (;;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
        }
        long long now = NowMs();
        long long left = next - now;
        if (left <= 0) {
            XRaiseWindow(d, w);
            XFlush(d);
            next = NextRaise(now);
            continue;
        }
        if (left > 500) left = 500;  // the wall clock was set back
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left));
    }
}
