// Caption bars in the Windows 3.x manner.
#include "user/painters/caption_painter.h"

#include <algorithm>

#include "gdi/fonts.h"
#include "gdi/renderer.h"
#include "user/painters/sys_color_pixel.h"
#include "windows.h"

namespace platform::user {

void PaintCaption(Surface& s, const Rect& caption, const Rect& sysmenu_box, const std::string& title,
                  bool active) {
    namespace render = gdi::render;
    Rect clip = caption;
    Pixel line = SysPixel(COLOR_WINDOWFRAME);
    Rect bar{caption.left, caption.top, caption.right, caption.bottom - 1};
    Pixel bar_colour = SysPixel(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    render::FillRect(s, clip, bar, bar_colour);
    render::HLine(s, clip, caption.left, caption.right, caption.bottom - 1, line);

    Rect text_area = bar;
    if (!sysmenu_box.Empty()) {
        // The box: grey, a line on its right, and across it the bar of a menu with its shadow.
        Rect box{sysmenu_box.left, sysmenu_box.top, sysmenu_box.right - 1, sysmenu_box.bottom};
        render::FillRect(s, clip, box, SysPixel(COLOR_BTNFACE));
        render::VLine(s, clip, sysmenu_box.right - 1, sysmenu_box.top, sysmenu_box.bottom, line);
        int bar_w = std::max(4, box.Width() * 2 / 3);
        int bx = box.left + (box.Width() - bar_w) / 2;
        int by = box.top + box.Height() / 2 - 2;
        render::FillRect(s, clip, {bx + 1, by + 1, bx + bar_w + 1, by + 4}, SysPixel(COLOR_BTNSHADOW));
        render::FillRect(s, clip, {bx, by, bx + bar_w, by + 3}, PixelFromColorRef(RGB(255, 255, 255)));
        render::FrameRect(s, clip, {bx, by, bx + bar_w, by + 3}, line);
        text_area.left = sysmenu_box.right;
    }
    if (title.empty()) return;
    // The title centred on the bar, in the caption text colour of an active or inactive window.
    const gdi::BitmapFont& font = gdi::SystemFont();
    int w = font.TextWidth(title);
    int x = text_area.left + std::max(2, (text_area.Width() - w) / 2);
    int y = text_area.top + (text_area.Height() - font.Height()) / 2;
    Pixel fg = active ? SysPixel(COLOR_CAPTIONTEXT) : SysPixel(COLOR_WINDOWTEXT);
    render::DrawTextRun(s, text_area.Intersect(clip), font, x, y, title, fg, bar_colour, false);
}

}  // namespace platform::user
