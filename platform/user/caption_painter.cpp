// Caption bars in the Windows 3.x manner.
#include "user/caption_painter.h"

#include <algorithm>

#include "windows.h"

namespace platform::user {

namespace {

void Fill(Surface& s, const Rect& r, Pixel p) {
    Rect c = r.Intersect(s.Bounds());
    for (int y = c.top; y < c.bottom; ++y) std::fill(s.Row(y) + c.left, s.Row(y) + c.right, p);
}

Pixel SysPixel(int index) { return PixelFromColorRef(GetSysColor(index)); }

}  // namespace

void PaintCaption(Surface& s, const Rect& caption, const Rect& sysmenu_box, const std::string& title,
                  bool active) {
    (void)title;  // the title text is drawn once the platform's fonts are in
    Pixel line = SysPixel(COLOR_WINDOWFRAME);
    Rect bar{caption.left, caption.top, caption.right, caption.bottom - 1};
    Fill(s, bar, SysPixel(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    Fill(s, {caption.left, caption.bottom - 1, caption.right, caption.bottom}, line);
    if (!sysmenu_box.Empty()) {
        // The box: light grey with a separator on its right and the bar of a menu across it.
        Rect box{sysmenu_box.left, sysmenu_box.top, sysmenu_box.right - 1, sysmenu_box.bottom};
        Fill(s, box, SysPixel(COLOR_BTNFACE));
        Fill(s, {sysmenu_box.right - 1, sysmenu_box.top, sysmenu_box.right, sysmenu_box.bottom}, line);
        int bar_w = std::max(2, box.Width() * 2 / 3);
        int bx = box.left + (box.Width() - bar_w) / 2;
        int by = box.top + box.Height() / 2 - 1;
        Fill(s, {bx + 1, by + 1, bx + bar_w + 1, by + 3}, line);  // shadow
        Fill(s, {bx, by, bx + bar_w, by + 2}, PixelFromColorRef(0xFFFFFF));
        Rect outline{bx, by, bx + bar_w, by + 2};
        Fill(s, {outline.left, outline.top, outline.right, outline.top + 1}, line);
        Fill(s, {outline.left, outline.bottom - 1, outline.right, outline.bottom}, line);
    }
}

}  // namespace platform::user
