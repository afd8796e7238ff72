/* The floor of the benchmark: a bare Xlib program that shows the time in a small window and does
 * nothing but wake once a second (at the next whole second) to draw it. */
#include <X11/Xlib.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

static long long NowMs(void)
{
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

int main(void)
{
    Display *d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "bare_clock: no display\n");
        return 1;
    }
    int screen = DefaultScreen(d);
    Window w = XCreateSimpleWindow(d, RootWindow(d, screen), 454, 0, 93, 17, 1, BlackPixel(d, screen),
                                   WhitePixel(d, screen));
    XStoreName(d, w, "bare_clock");
    XSelectInput(d, w, ExposureMask);
    XMapWindow(d, w);
    GC gc = DefaultGC(d, screen);
    for (;;) {
        char text[32];
        time_t now = time(NULL);
        strftime(text, sizeof text, "%I:%M:%S %p", localtime(&now));
        XDrawImageString(d, w, gc, 8, 13, text, (int)strlen(text));
        XFlush(d);
        long long wait = 1000 - NowMs() % 1000;
        struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
        if (poll(&p, 1, (int)wait) > 0) {
            while (XPending(d)) {
                XEvent e;
                XNextEvent(d, &e);
            }
        }
    }
}
