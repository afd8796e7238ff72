// Push buttons' pictures.
#include "user/painters/button_painter.h"

#include "gdi/renderer.h"
#include "user/painters/mnemonic_text.h"
#include "user/painters/sys_color_pixel.h"
#include "windows.h"

namespace platform::user {

// Draws push buttons from filled rectangles and single lines, working inwards: face, outline,
// edges, label, focus dots. The pressed, default, grey and focused states only vary these steps,
// and every step is clipped. PaintFocusDots is separate so that other controls can use it too.
void PaintFocusDots(Surface& s, const Rect& clip, const Rect& r, Pixel colour) {
    namespace render = gdi::render;
    // Right and bottom edges are exclusive: from 10 to 16 the dots fall on 10, 12 and 14.
    for (int px = r.left; px < r.right; px += 2) {
        render::SetPixel(s, clip, {px, r.top}, colour);
        render::SetPixel(s, clip, {px, r.bottom - 1}, colour);
    }
    for (int py = r.top; py < r.bottom; py += 2) {
        render::SetPixel(s, clip, {r.left, py}, colour);
        render::SetPixel(s, clip, {r.right - 1, py}, colour);
    }
}

void PaintPushButton(Surface& s, const Rect& clip, const Rect& r, const std::string& label,
                     const gdi::BitmapFont& font, ButtonLook look) {
    namespace render = gdi::render;
    Pixel frame = SysPixel(COLOR_WINDOWFRAME);
    render::FillRect(s, clip, r, SysPixel(COLOR_BTNFACE));
    int t = look.is_default ? 2 : 1;
    // The strips stop one pixel short of each corner, so the corner pixels keep the face colour
    // and look rounded.
    render::FillRect(s, clip, {r.left + 1, r.top, r.right - 1, r.top + t}, frame);
    render::FillRect(s, clip, {r.left + 1, r.bottom - t, r.right - 1, r.bottom}, frame);
    render::FillRect(s, clip, {r.left, r.top + 1, r.left + t, r.bottom - 1}, frame);
    render::FillRect(s, clip, {r.right - t, r.top + 1, r.right, r.bottom - 1}, frame);
    // What is left inside the outline: a default button {0, 0, 80, 24} has the face {2, 2, 78,
    // 22}.
    Rect face{r.left + t, r.top + t, r.right - t, r.bottom - t};
    if (look.pressed) {
        render::HLine(s, clip, face.left, face.right, face.top, SysPixel(COLOR_BTNSHADOW));
        render::VLine(s, clip, face.left, face.top, face.bottom, SysPixel(COLOR_BTNSHADOW));
    } else if (face.Height() > 2 && face.Width() > 2) {
        Pixel white = PixelFromColorRef(RGB(255, 255, 255));
        // The white lines end one pixel early, leaving the upper-right and lower-left corners to
        // the shadow.
        render::HLine(s, clip, face.left, face.right - 1, face.top, white);
        render::VLine(s, clip, face.left, face.top, face.bottom - 1, white);
        render::HLine(s, clip, face.left, face.right, face.bottom - 1, SysPixel(COLOR_BTNSHADOW));
        render::VLine(s, clip, face.right - 1, face.top, face.bottom, SysPixel(COLOR_BTNSHADOW));
        // A second shadow line needs room; it starts one pixel further in, which gives the edge a
        // slanted corner.
        if (face.Height() > 6) {
            render::HLine(s, clip, face.left + 1, face.right, face.bottom - 2, SysPixel(COLOR_BTNSHADOW));
            render::VLine(s, clip, face.right - 2, face.top + 1, face.bottom, SysPixel(COLOR_BTNSHADOW));
        }
    }
    if (label.empty()) {
        if (look.focused && face.Height() > 2) PaintFocusDots(s, clip, {face.left + 1, face.top + 1, face.right - 2, face.bottom - 2}, frame);
        return;
    }
    int w = MnemonicTextWidth(font, label);
    // A pressed label moves one pixel right and down. A 30-pixel label on an 80-pixel button
    // starts 25 pixels in, or 26 when pressed.
    int x = r.left + (r.Width() - w) / 2 + (look.pressed ? 1 : 0);
    int y = r.top + (r.Height() - font.Height()) / 2 + (look.pressed ? 1 : 0);
    // Clipping to the face keeps an overlong label off the outline.
    DrawMnemonicText(s, face.Intersect(clip), font, x, y, label,
                     SysPixel(look.grey ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    if (look.focused) PaintFocusDots(s, face.Intersect(clip), {x - 2, y, x + w + 2, y + font.Height()}, frame);
}

}  // namespace platform::user
