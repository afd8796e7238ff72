// X11 driver: writing a window's icon.
#include "window_icon.h"

#include <cstdlib>
#include <vector>

#include "properties.h"

namespace platform::x11 {

namespace {

bool Transparent(const IconImage& icon, size_t i) { return i < icon.mask.size() && icon.mask[i] != 0; }

// A pixmap of `depth` bits holding what `pixel` gives for each of the icon's pixels.
Pixmap MakePixmap(Connection& c, Visual* visual, int depth, const IconImage& icon,
                  const std::function<unsigned long(size_t)>& pixel) {
    Display* d = c.display();
    XImage* image = XCreateImage(d, depth == 1 ? nullptr : visual, static_cast<unsigned>(depth),
                                 depth == 1 ? XYBitmap : ZPixmap, 0, nullptr, static_cast<unsigned>(icon.width),
                                 static_cast<unsigned>(icon.height), depth == 1 ? 8 : 32, 0);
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
    out.mask = MakePixmap(c, visual, 1, icon, [&](size_t i) { return Transparent(icon, i) ? 0ul : 1ul; });
    return out;
}

void FreeIconPixmaps(Connection& c, const IconPixmaps& pixmaps) {
    if (c.gone()) return;
    if (pixmaps.picture) XFreePixmap(c.display(), pixmaps.picture);
    if (pixmaps.mask) XFreePixmap(c.display(), pixmaps.mask);
}

}  // namespace platform::x11
