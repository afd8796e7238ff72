// End-to-end tests: reads the X screen's state for the test scripts, independently of the
// driver under test: the top window, the focused window, a window's geometry, its pixels.
//   xstate wm | wm-ready | top | above WIN WIN | icon WIN SHOWN | focus | geometry WIN | frame WIN | top-level WIN
//          | shot WIN FILE.ppm | compare WIN FILE.(ppm|png) [SCALE] | same FILE FILE | colour WIN
//          | close WIN | windows | monitor NAME X Y W H [primary] | count FILE RRGGBB X Y W H
// "compare" with SCALE takes each pixel of the file as a SCALE x SCALE block of the screen.
// "monitor" adds (or, by its name, replaces) a RandR monitor that outlives this tool's connection.
// "icon" succeeds when WIN's _NET_WM_ICON is a 32 x 32 picture that the window SHOWN shows, pixel
// for pixel, somewhere on its own background (the colour of its top left pixel).
// "count" prints how many pixels of the file's rectangle have that colour (no display needed).
// "frame" is the outer box of WIN's top-level ancestor, its border included.
// "saver" succeeds while the server's own screen saver is on.
// "windows" lists the root's children, top first (a frame as the program's window in it): id,
// viewable or hidden, override or managed, x y w h.
#include <X11/Xatom.h>
#include <X11/extensions/scrnsaver.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "image_file.h"

namespace {

Display* g_display = nullptr;  // this little tool's one connection

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

Window Root() { return DefaultRootWindow(g_display); }

bool HasWmState(Window w) {
    Atom wm_state = XInternAtom(g_display, "WM_STATE", False);
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    bool has = XGetWindowProperty(g_display, w, wm_state, 0, 2, False, AnyPropertyType, &type, &format, &n,
                                  &after, &data) == Success && type != None;
    if (data) XFree(data);
    return has;
}

std::vector<Window> Children(Window w, Window* parent = nullptr) {
    Window root = 0, up = 0, *kids = nullptr;
    unsigned int n = 0;
    std::vector<Window> out;
    if (XQueryTree(g_display, w, &root, &up, &kids, &n)) out.assign(kids, kids + n);
    if (kids) XFree(kids);
    if (parent) *parent = up;
    return out;
}

Window ClientOf(Window frame) {
    std::deque<Window> queue{frame};
    while (!queue.empty()) {
        Window w = queue.front();
        queue.pop_front();
        if (HasWmState(w)) return w;
        for (Window c : Children(w)) queue.push_back(c);
    }
    return frame;
}

Window FrameOf(Window w) {
    while (w && w != Root()) {
        Window parent = 0;
        Children(w, &parent);
        if (parent == Root() || parent == 0) return w;
        w = parent;
    }
    return 0;
}

bool Geometry(Window w, int& x, int& y, int& width, int& height) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(g_display, w, &a)) return false;
    Window child;
    XTranslateCoordinates(g_display, w, Root(), 0, 0, &x, &y, &child);
    width = a.width;
    height = a.height;
    return true;
}

bool ScreenImage(Window w, Image& out) {
    int x, y, width, height;
    if (!Geometry(w, x, y, width, height)) return false;
    XImage* image = XGetImage(g_display, Root(), x, y, width, height, AllPlanes, ZPixmap);
    if (!image) return false;
    out = Image{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) out.pixels[static_cast<size_t>(j) * width + i] = XGetPixel(image, i, j) & 0xFFFFFF;
    XDestroyImage(image);
    return true;
}

// Each pixel as a factor x factor block.
Image Scaled(const Image& image, int factor) {
    Image out{image.width * factor, image.height * factor, {}};
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.pixels[static_cast<size_t>(y) * out.width + x] = image.pixels[static_cast<size_t>(y / factor) * image.width + x / factor];
    return out;
}

int AddMonitor(char** argv, int argc) {
    int event_base = 0, error_base = 0;
    if (!XRRQueryExtension(g_display, &event_base, &error_base)) {
        std::fprintf(stderr, "xstate: the server has no RandR\n");
        return 1;
    }
    XRRMonitorInfo* m = XRRAllocateMonitor(g_display, 0);
    if (!m) return 1;
    m->name = XInternAtom(g_display, argv[2], False);
    m->x = std::atoi(argv[3]);
    m->y = std::atoi(argv[4]);
    m->width = std::atoi(argv[5]);
    m->height = std::atoi(argv[6]);
    m->mwidth = m->width / 4;  // a density of about 100 dpi
    m->mheight = m->height / 4;
    m->primary = argc == 8 && std::strcmp(argv[7], "primary") == 0;
    // One of that name is replaced: deleted first, as the server does not replace another client's.
    int count = 0;
    XRRMonitorInfo* known = XRRGetMonitors(g_display, Root(), False, &count);
    for (int i = 0; i < count; ++i)
        if (known[i].name == m->name) XRRDeleteMonitor(g_display, Root(), m->name);
    if (known) XRRFreeMonitors(known);
    XRRSetMonitor(g_display, Root(), m);
    XRRFreeMonitors(m);
    // A monitor belongs to the client that made it and would go with this connection.
    XSetCloseDownMode(g_display, RetainPermanent);
    XSync(g_display, False);
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: xstate wm | wm-ready | top | focus | geometry WIN | frame WIN | top-level WIN | shot WIN FILE | compare WIN FILE [SCALE] | same FILE FILE | colour WIN | close WIN | windows | monitor NAME X Y W H [primary] | count FILE RRGGBB X Y W H\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string what = argv[1];
    if (what == "same" && argc == 4) {  // two image files, pixel for pixel
        Image a, b;
        std::string error;
        if (!ReadImage(argv[2], a, error) || !ReadImage(argv[3], b, error)) {
            std::fprintf(stderr, "xstate: %s\n", error.c_str());
            return 1;
        }
        std::string difference = Difference(a, b);
        if (!difference.empty()) std::printf("%s\n", difference.c_str());
        return difference.empty() ? 0 : 1;
    }
    if (what == "count" && argc == 8) {
        Image image;
        std::string error;
        if (!ReadImage(argv[2], image, error)) {
            std::fprintf(stderr, "xstate: %s\n", error.c_str());
            return 1;
        }
        uint32_t colour = std::strtoul(argv[3], nullptr, 16) & 0xFFFFFF;
        int x0 = std::max(0, std::atoi(argv[4])), y0 = std::max(0, std::atoi(argv[5]));
        int x1 = std::min(image.width, x0 + std::atoi(argv[6])), y1 = std::min(image.height, y0 + std::atoi(argv[7]));
        long n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += image.pixels[static_cast<size_t>(y) * image.width + x] == colour;
        std::printf("%ld\n", n);
        return 0;
    }
    g_display = XOpenDisplay(nullptr);
    if (!g_display) {
        std::fprintf(stderr, "xstate: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    Window w = argc >= 3 ? std::strtoul(argv[2], nullptr, 0) : 0;
    if (what == "wm") {  // succeeds when an EWMH window manager runs
        Atom check = XInternAtom(g_display, "_NET_SUPPORTING_WM_CHECK", False);
        auto read = [&](Window on) -> Window {
            Atom type = 0;
            int format = 0;
            unsigned long n = 0, after = 0;
            unsigned char* data = nullptr;
            Window got = 0;
            if (XGetWindowProperty(g_display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &n, &after, &data) ==
                    Success && type == XA_WINDOW && format == 32 && n == 1)
                got = *reinterpret_cast<unsigned long*>(data);
            if (data) XFree(data);
            return got;
        };
        Window child = read(Root());
        if (!child || read(child) != child) return 1;
        std::printf("0x%lx\n", child);
        return 0;
    }
    if (what == "wm-ready") {
        // A window manager that has announced itself may still drop a map request made during its
        // start-up: it is ready once it takes a window of ours into a frame of its own or, for one
        // that leaves windows where they are (the tiling ones), marks it as managed by WM_STATE.
        Window probe = XCreateSimpleWindow(g_display, Root(), 0, 0, 10, 10, 0, 0, 0);
        // Named and hinted as any program's window: some managers leave a window without hints alone.
        XStoreName(g_display, probe, "xstate probe");
        XClassHint class_hint{const_cast<char*>("xstate"), const_cast<char*>("Xstate")};
        XSetClassHint(g_display, probe, &class_hint);
        XWMHints hints{};
        hints.flags = InputHint | StateHint;
        hints.input = False;
        hints.initial_state = NormalState;
        XSetWMHints(g_display, probe, &hints);
        // Placed by the user, so that no manager (twm) asks for it to be placed by hand, grabbing the server.
        XSizeHints size{};
        size.flags = USPosition | USSize;
        XSetWMNormalHints(g_display, probe, &size);
        XSelectInput(g_display, probe, StructureNotifyMask | PropertyChangeMask);
        XMapWindow(g_display, probe);
        XSync(g_display, False);
        Atom wm_state = XInternAtom(g_display, "WM_STATE", False);
        bool managed = false;
        for (int waited = 0; waited < 1000 && !managed; waited += 10) {
            XEvent e;
            while (!managed && XCheckWindowEvent(g_display, probe, StructureNotifyMask | PropertyChangeMask, &e)) {
                if (e.type == ReparentNotify) managed = e.xreparent.parent != Root();
                if (e.type == PropertyNotify) managed = e.xproperty.atom == wm_state && e.xproperty.state == PropertyNewValue;
            }
            if (!managed) usleep(10000);
        }
        // Withdrawn as a program withdraws a window, and destroyed once the manager has let it go
        // (or after a second): Window Maker, its window destroyed while it still finished taking
        // it, could leave the server grabbed for good.
        if (managed) {
            XWithdrawWindow(g_display, probe, DefaultScreen(g_display));
            XSync(g_display, False);
            bool released = false;
            for (int waited = 0; waited < 1000 && !released; waited += 10) {
                XEvent e;
                while (!released && XCheckWindowEvent(g_display, probe, StructureNotifyMask | PropertyChangeMask, &e)) {
                    if (e.type == ReparentNotify) released = e.xreparent.parent == Root();
                    if (e.type == PropertyNotify) released = e.xproperty.atom == wm_state;
                }
                if (!released) usleep(10000);
            }
        }
        XDestroyWindow(g_display, probe);
        XSync(g_display, False);
        return managed ? 0 : 1;
    }
    if (what == "close" && argc == 3) {
        // What a user's close button does: through the window manager when one runs, else the
        // window manager's own message straight to the window.
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.format = 32;
        e.xclient.window = w;
        Atom check = XInternAtom(g_display, "_NET_SUPPORTING_WM_CHECK", True);
        Atom type;
        int format;
        unsigned long n = 0, after;
        unsigned char* data = nullptr;
        bool managed = check != None && XGetWindowProperty(g_display, Root(), check, 0, 1, False, XA_WINDOW, &type,
                                                          &format, &n, &after, &data) == Success && n == 1;
        if (data) XFree(data);
        if (managed) {
            e.xclient.message_type = XInternAtom(g_display, "_NET_CLOSE_WINDOW", False);
            e.xclient.data.l[0] = CurrentTime;
            e.xclient.data.l[1] = 2;  // from a pager: the user's own request
            XSendEvent(g_display, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        } else {
            e.xclient.message_type = XInternAtom(g_display, "WM_PROTOCOLS", False);
            e.xclient.data.l[0] = static_cast<long>(XInternAtom(g_display, "WM_DELETE_WINDOW", False));
            e.xclient.data.l[1] = CurrentTime;
            XSendEvent(g_display, w, False, NoEventMask, &e);
        }
        XSync(g_display, False);
        return 0;
    }
    if (what == "windows") {
        std::vector<Window> kids = Children(Root());
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            XWindowAttributes a{};
            if (!XGetWindowAttributes(g_display, *it, &a) || a.c_class == InputOnly) continue;
            // A window manager's frame (override-redirect under some) stands for the program's window inside it.
            Window client = ClientOf(*it);
            bool managed = !a.override_redirect || HasWmState(client);
            std::printf("0x%lx %s %s %d %d %d %d\n", managed ? client : *it, a.map_state == IsViewable ? "viewable" : "hidden",
                        managed ? "managed" : "override", a.x, a.y, a.width, a.height);
        }
        return 0;
    }
    if (what == "above" && argc == 4) {  // succeeds when the first window shows above the second
        Window a = FrameOf(w), b = FrameOf(std::strtoul(argv[3], nullptr, 0));
        if (!a || !b || a == b) return 1;
        for (Window child : Children(Root())) {
            if (child == a) return 1;  // bottom first: the second comes later, so it is higher
            if (child == b) return 0;
        }
        return 1;
    }
    if (what == "icon" && argc == 4) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        Atom icon = XInternAtom(g_display, "_NET_WM_ICON", False);
        if (XGetWindowProperty(g_display, w, icon, 0, 2 + 32 * 32, False, XA_CARDINAL, &type, &format, &n, &after,
                               &data) != Success || type != XA_CARDINAL || format != 32 || n < 2) {
            if (data) XFree(data);
            std::printf("no _NET_WM_ICON\n");
            return 1;
        }
        std::vector<unsigned long> argb(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + n);
        XFree(data);
        if (argb[0] != 32 || argb[1] != 32 || n != 2 + 32 * 32 || after != 0) {
            std::printf("the icon is %lux%lu, not one 32x32 picture\n", argb[0], argb[1]);
            return 1;
        }
        Image shown;
        if (!ScreenImage(std::strtoul(argv[3], nullptr, 0), shown)) return 1;
        uint32_t background = shown.pixels[0];
        for (int dy = 0; dy + 32 <= shown.height; ++dy) {
            for (int dx = 0; dx + 32 <= shown.width; ++dx) {
                bool same = true;
                for (int i = 0; i < 32 * 32 && same; ++i) {
                    unsigned long p = argb[2 + i] & 0xFFFFFFFFul;  // 32 bits in a long
                    uint32_t want = (p >> 24) == 0xFF ? static_cast<uint32_t>(p & 0xFFFFFF) : background;
                    if ((p >> 24) != 0 && (p >> 24) != 0xFF) same = false;  // the platform's icons are opaque or clear
                    same = same && shown.pixels[static_cast<size_t>(dy + i / 32) * shown.width + dx + i % 32] == want;
                }
                if (same) {
                    std::printf("shown at %d,%d\n", dx, dy);
                    return 0;
                }
            }
        }
        std::printf("the icon is not shown in the window\n");
        return 1;
    }
    if (what == "top") {
        std::vector<Window> kids = Children(Root());
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            XWindowAttributes a{};
            if (!XGetWindowAttributes(g_display, *it, &a)) continue;
            if (a.map_state != IsViewable || a.c_class == InputOnly) continue;
            // Some window managers make their frames override-redirect: a frame holds a client.
            Window client = ClientOf(*it);
            if (a.override_redirect && !HasWmState(client)) continue;
            std::printf("0x%lx\n", client);
            return 0;
        }
        std::printf("none\n");
        return 0;
    }
    if (what == "saver") {  // succeeds while the server's own screen saver is on
        int event_base = 0, error_base = 0;
        XScreenSaverInfo info{};
        if (!XScreenSaverQueryExtension(g_display, &event_base, &error_base) ||
            !XScreenSaverQueryInfo(g_display, DefaultRootWindow(g_display), &info))
            return 1;
        return info.state == ScreenSaverOn ? 0 : 1;
    }
    if (what == "focus") {
        Window f = 0;
        int revert = 0;
        XGetInputFocus(g_display, &f, &revert);
        if (f == None) std::printf("none\n");
        else if (f == PointerRoot) std::printf("pointerroot\n");
        else if (Window frame = FrameOf(f)) std::printf("0x%lx\n", ClientOf(frame));
        else std::printf("none\n");
        return 0;
    }
    if (what == "top-level" && argc == 3) {  // the root's child that holds WIN: its frame, or itself
        Window frame = FrameOf(w);
        if (!frame) return 1;
        std::printf("0x%lx\n", frame);
        return 0;
    }
    if ((what == "geometry" || what == "frame") && argc == 3) {
        if (what == "frame") w = FrameOf(w);
        int x, y, width, height;
        if (!w || !Geometry(w, x, y, width, height)) return 1;
        if (what == "frame") {  // with its border: a manager that does not reparent may draw one
            XWindowAttributes a{};
            int b = XGetWindowAttributes(g_display, w, &a) ? a.border_width : 0;
            x -= b, y -= b, width += 2 * b, height += 2 * b;
        }
        std::printf("%d %d %d %d\n", x, y, width, height);
        return 0;
    }
    if (what == "shot" && argc == 4) {
        Image image;
        if (!ScreenImage(w, image) || !WritePpm(argv[3], image)) return 1;
        return 0;
    }
    if (what == "colour" && argc == 3) {  // the colour most of the window's pixels have, as RRGGBB
        Image image;
        if (!ScreenImage(w, image) || image.pixels.empty()) return 1;
        std::map<uint32_t, size_t> counts;
        for (uint32_t p : image.pixels) ++counts[p];
        auto most = std::max_element(counts.begin(), counts.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
        std::printf("%06X\n", most->first);
        return 0;
    }
    if (what == "monitor" && (argc == 7 || argc == 8)) return AddMonitor(argv, argc);
    if (what == "compare" && (argc == 4 || argc == 5)) {
        Image screen, expected;
        std::string error;
        if (!ScreenImage(w, screen)) return 1;
        if (!ReadImage(argv[3], expected, error)) {
            std::fprintf(stderr, "xstate: %s\n", error.c_str());
            return 1;
        }
        int factor = argc == 5 ? std::atoi(argv[4]) : 1;
        if (factor < 1) return Usage();
        if (factor > 1) expected = Scaled(expected, factor);
        std::string difference = Difference(screen, expected);
        if (!difference.empty()) {
            std::printf("%s\n", difference.c_str());
            return 1;
        }
        return 0;
    }
    return Usage();
}
