// Desktop icons' pictures.
#include "user/icon_painter.h"

#include <algorithm>

#include "windows.h"

namespace platform::user {

namespace {

// Paints a desktop icon's surface: the background first, then the picture, or a plain framed box
// when there is none. Fills are cut to the surface's bounds before any row is written, while
// BlitIcon checks each pixel, so pictures and boxes may hang over the edges.
void Fill(Surface& s, const Rect& r, Pixel p) {
    Rect c = r.Intersect(s.Bounds());
    for (int y = c.top; y < c.bottom; ++y) std::fill(s.Row(y) + c.left, s.Row(y) + c.right, p);
}

}  // namespace

int IconCellHeight() { return kIconTopMargin + GetSystemMetrics(SM_CYICON) + 2 + 16 + 2; }

void BlitIcon(Surface& s, const IconImage& image, int x, int y) {
    // An image with fewer colours than pixels isn't drawn at all, which keeps the index below
    // within color.
    if (image.color.size() < static_cast<size_t>(image.width) * image.height) return;
    for (int iy = 0; iy < image.height; ++iy) {
        for (int ix = 0; ix < image.width; ++ix) {
            size_t i = static_cast<size_t>(iy) * image.width + ix;
            // A set mask entry leaves the background showing. Pixels beyond the end of a short
            // mask are drawn.
            if (i < image.mask.size() && image.mask[i]) continue;
            int px = x + ix, py = y + iy;
            if (s.Bounds().Contains({px, py})) s.Set(px, py, image.color[i]);
        }
    }
}

void PaintDesktopIcon(Surface& s, const IconImage* image, const std::string& title) {
    (void)title;  // the title under the icon is drawn once the platform's fonts are in
    Fill(s, s.Bounds(), PixelFromColorRef(GetSysColor(COLOR_BACKGROUND)));
    int size = GetSystemMetrics(SM_CXICON);
    int x = (s.Width() - size) / 2;
    if (image) {
        BlitIcon(s, *image, x, kIconTopMargin);
    } else {
        // The frame is a full box with a second one, a pixel smaller on each side, filled over it.
        Rect box = Rect::FromSize(x, kIconTopMargin, size, size);
        Fill(s, box, PixelFromColorRef(GetSysColor(COLOR_WINDOWFRAME)));
        Fill(s, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, PixelFromColorRef(GetSysColor(COLOR_WINDOW)));
    }
}

}  // namespace platform::user
