// X11 driver: writing a window's icon.
#include "window_icon.h"

#include <cstdlib>
#include <vector>

#include "properties.h"

namespace platform::x11 {

namespace {

bool Transparent(const IconImage& icon, size_t i) { return i < icon.mask.size() && icon.mask[i] != 0; }

// A pixmap of the window's `depth` holding what `pixel` gives for each of the icon's pixels.
Pixmap MakePixmap(Connection& c, Visual* visual, int depth, const IconImage& icon,
                  const std::function<unsigned long(size_t)>& pixel) {
    Display* d = c.display();
    XImage* image = XCreateImage(d, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                                 static_cast<unsigned>(icon.width), static_cast<unsigned>(icon.height), 32, 0);
    if (!image) return 0;
    image->data = static_cast<char*>(std::calloc(static_cast<size_t>(image->bytes_per_line), static_cast<size_t>(icon.height)));
    if (!image->data) {
        XDestroyImage(image);
        return 0;
    }
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) XPutPixel(image, x, y, pixel(static_cast<size_t>(y) * icon.width + x));
    Pixmap p = XCreatePixmap(d, c.root(), static_cast<unsigned>(icon.width), static_cast<unsigned>(icon.height),
                             static_cast<unsigned>(depth));
    GC gc = XCreateGC(d, p, 0, nullptr);
    XPutImage(d, p, gc, image, 0, 0, 0, 0, static_cast<unsigned>(icon.width), static_cast<unsigned>(icon.height));
    XFreeGC(d, gc);
    XDestroyImage(image);
    return p;
}

// The mask: a bitmap, 1 where the icon shows, drawn as one rectangle per run of shown pixels.
// It is made through xcb and never passes an image: Xlib tells a hook for themed cursors of every
// bitmap it makes or fills from an image, and the first time loads the cursor library and two
// more (about 80 KB resident) into a program that has no cursor of its own.
Pixmap MakeMask(Connection& c, const IconImage& icon) {
    Display* d = c.display();
    xcb_connection_t* x = c.xcb();
    xcb_pixmap_t p = xcb_generate_id(x);
    xcb_create_pixmap(x, 1, p, static_cast<xcb_drawable_t>(c.root()), static_cast<uint16_t>(icon.width),
                      static_cast<uint16_t>(icon.height));
    std::vector<XRectangle> shown;
    for (int y = 0; y < icon.height; ++y)
        for (int x0 = 0; x0 < icon.width;) {
            size_t row = static_cast<size_t>(y) * icon.width;
            if (Transparent(icon, row + x0)) {
                ++x0;
                continue;
            }
            int x1 = x0 + 1;
            while (x1 < icon.width && !Transparent(icon, row + x1)) ++x1;
            shown.push_back({static_cast<short>(x0), static_cast<short>(y), static_cast<unsigned short>(x1 - x0), 1});
            x0 = x1;
        }
    XGCValues values{};
    values.foreground = 0;
    GC gc = XCreateGC(d, p, GCForeground, &values);
    XFillRectangle(d, p, gc, 0, 0, static_cast<unsigned>(icon.width), static_cast<unsigned>(icon.height));
    XSetForeground(d, gc, 1);
    if (!shown.empty()) XFillRectangles(d, p, gc, shown.data(), static_cast<int>(shown.size()));
    XFreeGC(d, gc);
    return p;
}

}  // namespace

IconPixmaps SetWindowIcon(Connection& c, Window w, const IconImage& icon, Visual* visual, int depth,
                          const std::function<unsigned long(Pixel)>& server_pixel) {
    IconPixmaps out;
    size_t count = static_cast<size_t>(icon.width) * icon.height;
    if (c.gone() || icon.width <= 0 || icon.height <= 0 || icon.color.size() != count) return out;
    // _NET_WM_ICON: width, height, then ARGB rows from the top.
    std::vector<unsigned long> items;
    items.reserve(2 + count);
    items.push_back(static_cast<unsigned long>(icon.width));
    items.push_back(static_cast<unsigned long>(icon.height));
    for (size_t i = 0; i < count; ++i)
        items.push_back(Transparent(icon, i) ? 0ul : 0xFF000000ul | (icon.color[i] & 0xFFFFFF));
    WriteItems(c, w, c.atoms().net_wm_icon, XA_CARDINAL, items);
    out.picture = MakePixmap(c, visual, depth, icon, [&](size_t i) { return server_pixel(icon.color[i]); });
    out.mask = MakeMask(c, icon);
    return out;
}

void FreeIconPixmaps(Connection& c, const IconPixmaps& pixmaps) {
    if (c.gone()) return;
    if (pixmaps.picture) XFreePixmap(c.display(), pixmaps.picture);
    if (pixmaps.mask) XFreePixmap(c.display(), pixmaps.mask);
}

}  // namespace platform::x11
