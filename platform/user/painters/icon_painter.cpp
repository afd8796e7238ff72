// Desktop icons' pictures.
#include "user/painters/icon_painter.h"

#include <algorithm>

#include "gdi/fonts.h"
#include "gdi/renderer.h"
#include "user/painters/sys_color_pixel.h"
#include "windows.h"

namespace platform::user {

namespace {

// Paints a desktop icon from back to front: the desktop colour, then the picture or a framed box,
// then the title on a strip of window colour. The cell height and the painting take their font
// from here, so the room reserved for the title matches what is drawn.
const gdi::BitmapFont& TitleFont() { return gdi::DialogFont(); }

}  // namespace

int IconCellHeight() { return kIconTopMargin + GetSystemMetrics(SM_CYICON) + 2 + TitleFont().Height() + 2; }

void PaintDesktopIcon(Surface& s, const IconImage* image, const std::string& title) {
    namespace render = gdi::render;
    Rect all = s.Bounds();
    render::FillRect(s, all, all, SysPixel(COLOR_BACKGROUND));
    int size = GetSystemMetrics(SM_CXICON);
    int x = (s.Width() - size) / 2;
    if (image) {
        render::BlitIcon(s, all, *image, x, kIconTopMargin);
    } else {
        Rect box = Rect::FromSize(x, kIconTopMargin, size, size);
        render::FillRect(s, all, box, SysPixel(COLOR_WINDOW));
        render::FrameRect(s, all, box, SysPixel(COLOR_WINDOWFRAME));
    }
    if (title.empty()) return;
    // The title under the picture, centred, cut at the icon's edges when it is too long.
    const gdi::BitmapFont& font = TitleFont();
    // The two pixels held back leave room for the label's one-pixel border on each side. On a
    // surface 64 wide, a title of 100 becomes w = 62 and tx = 1, so the label spans 0 to 64 and
    // clips the rest.
    int w = std::min(font.TextWidth(title), s.Width() - 2);
    int tx = (s.Width() - w) / 2;
    int ty = kIconTopMargin + size + 2;
    Rect label{tx - 1, ty, tx + w + 1, ty + font.Height()};
    render::FillRect(s, all, label, SysPixel(COLOR_WINDOW));
    render::DrawTextRun(s, label, font, tx, ty, title, SysPixel(COLOR_WINDOWTEXT), SysPixel(COLOR_WINDOW), false);
}

}  // namespace platform::user
