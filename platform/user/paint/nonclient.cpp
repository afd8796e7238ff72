// Non-client areas: drawing the frame and caption into the window's surface.
#include "user/paint/nonclient.h"

#include <algorithm>

#include "gdi/renderer.h"
#include "state.h"
#include "user/paint/surfaces.h"
#include "user/painters/caption_painter.h"
#include "user/painters/sys_color_pixel.h"
#include "user/windows/frame_layout.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

// Draws a window's frame and caption into the surface of its top-level window and marks the area
// as damaged, so that PresentDamage later hands it to the driver. The style decides the layout,
// and everything laid out relative to the window is shifted by its origin in the surface.
void PaintFrame(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w) return;
    uint16_t top = TopLevelOf(hwnd);
    Window* t = OwnWindow(top);
    if (!t) return;
    // Cleared before the layout is checked, so a window with neither frame nor caption does not
    // stay dirty.
    w->frame_dirty = false;
    FrameLayout l = LayoutFor(w->style);
    if (l.frame == 0 && l.caption == 0) return;

    Point origin = WindowOriginInSurface(hwnd);
    int width = w->rect.Width();
    int height = w->rect.Height();
    Rect whole = Rect::FromSize(origin.x, origin.y, width, height);
    Surface& s = t->surface;
    Pixel frame_line = SysPixel(COLOR_WINDOWFRAME);
    // A child takes the active colours when its top-level window is the active one.
    bool active = Users().active == top;

    // A child must not draw outside its parent's client area; a top-level window is bounded only
    // by the surface.
    Rect clip = whole.Intersect(w->TopLevel() ? s.Bounds() : ClientClipInSurface(w->parent));
    if (l.frame > 1) {
        // A thick frame: its outer and inner lines in the frame colour, the band between in the
        // border colour of an active or inactive window; a dialog's modal frame takes the caption
        // colour instead.
        bool modal = w->TopLevel() && (w->style & DS_MODALFRAME);
        Pixel band = modal ? SysPixel(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)
                           : SysPixel(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
        int f = l.frame;
        // The four bands overlap at the corners, and the lines are drawn after them so that they
        // stay on top.
        gdi::render::FillRect(s, clip, {whole.left, whole.top, whole.right, whole.top + f}, band);
        gdi::render::FillRect(s, clip, {whole.left, whole.bottom - f, whole.right, whole.bottom}, band);
        gdi::render::FillRect(s, clip, {whole.left, whole.top, whole.left + f, whole.bottom}, band);
        gdi::render::FillRect(s, clip, {whole.right - f, whole.top, whole.right, whole.bottom}, band);
        gdi::render::FrameRect(s, clip, whole, frame_line);
        // The inner line lies on the innermost pixels of the band: for a window {0, 0, 100, 80}
        // and f = 4 the rectangle is {3, 3, 97, 77}.
        gdi::render::FrameRect(s, clip, {whole.left + f - 1, whole.top + f - 1, whole.right - f + 1, whole.bottom - f + 1},
                               frame_line);
    } else if (l.frame == 1) {
        gdi::render::FrameRect(s, clip, whole, frame_line);
    }
    if (l.caption) {
        Rect caption = CaptionRect(w->style, width, height).Offset(origin.x, origin.y);
        PaintCaption(s, caption.Intersect(clip), SysMenuBoxRect(w->style, width, height).Offset(origin.x, origin.y),
                     w->title, active);
        // The driver is told the title only while there is a display and a native window to attach
        // it to.
        if (!w->title.empty() && !Users().display_lost && t->native) State().driver->TraceText(t->native, w->title);
    }
    DamageSurface(hwnd, clip);
}

}  // namespace platform::user
