// The BUTTON class: push buttons, check boxes, radio buttons and group boxes.
#include <algorithm>

#include "gdi/renderer.h"
#include "user/controls/controls.h"
#include "user/painters/button_painter.h"
#include "user/painters/mnemonic_text.h"
#include "user/painters/sys_color_pixel.h"
#include "user/windows/window_table.h"

namespace platform::user {

namespace {

namespace render = gdi::render;

// Runs the BUTTON class, where the low four style bits pick the kind and most messages branch on
// it. Mouse and space bar first set a pressed look, and the release leads to Click, which changes
// the check state of the automatic kinds and then tells the parent. Handlers do not draw: they
// change ButtonState and invalidate, and WM_PAINT later draws from that state.
int Kind(const Window& w) { return static_cast<int>(w.style & 0x0F); }
bool IsPush(int kind) { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || kind == BS_OWNERDRAW; }
bool IsCheck(int kind) { return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE; }
bool IsRadio(int kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }

// The radio buttons of the group `hwnd` is in: from the last WS_GROUP sibling up to the next.
std::vector<uint16_t> GroupOf(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    std::vector<uint16_t> siblings = ChildrenOf(w->parent);
    // The search relies on ChildrenOf giving siblings in group order, since a group is only a run
    // of neighbours in that list.
    auto at = std::find(siblings.begin(), siblings.end(), hwnd);
    auto first = at;
    while (first != siblings.begin() && !(OwnWindow(*first)->style & WS_GROUP)) --first;
    auto last = at + 1;
    while (last != siblings.end() && !(OwnWindow(*last)->style & WS_GROUP)) ++last;
    // The range leaves out `last`, the sibling that opens the next group. With WS_GROUP on
    // siblings 0 and 3 of five, a button at 1 gets 0 to 2. Siblings of other kinds in the run are
    // included, so callers must test the kind.
    return {first, last};
}

// Reached from both the mouse and the space bar, after the pressed look is cleared. Kinds that are
// not automatic keep their check state here, and the parent must set it with BM_SETCHECK.
void Click(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    ButtonState* b = ExtraOf<ButtonState>(hwnd);
    if (!w || !b) return;
    int kind = Kind(*w);
    if (kind == BS_AUTOCHECKBOX) b->check = b->check ? 0 : 1;
    // Goes round 0, 1, 2 and back to 0: a check of 2 gives 3 % 3 = 0.
    if (kind == BS_AUTO3STATE) b->check = (b->check + 1) % 3;
    if (kind == BS_AUTORADIOBUTTON) {
        for (uint16_t other : GroupOf(hwnd)) {
            Window* o = OwnWindow(other);
            // Clearing goes through BM_SETCHECK so that each button also repaints itself. That
            // message sends no notice, so the parent hears only of the button that was clicked.
            if (other != hwnd && o && Kind(*o) == BS_AUTORADIOBUTTON) SendMessage(other, BM_SETCHECK, 0, 0);
        }
        b->check = 1;
    }
    InvalidateRect(hwnd, nullptr, FALSE);
    // The notice comes last, because the parent's handler may destroy this window; neither `w` nor
    // `b` is used after it.
    NotifyParent(hwnd, BN_CLICKED);
}

void DrawBoxAndLabel(const ControlCanvas& c, const Window& w, const ButtonState& b, bool focused) {
    const gdi::BitmapFont& font = ControlFont(w);
    Rect r = c.client;
    render::FillRect(*c.surface, c.clip, r, SysPixel(COLOR_WINDOW));
    // The box is as high as the client area but kept within 6 to 12 pixels: a height of 20 gives a
    // box of 12 placed 4 pixels down, a height of 8 gives a box of 8.
    int size = std::min(12, std::max(6, r.Height()));
    int top = r.top + (r.Height() - size) / 2;
    Rect box = Rect::FromSize(r.left, top, size, size);
    Pixel ink = SysPixel(COLOR_WINDOWFRAME);
    int kind = Kind(w);
    if (IsRadio(kind)) {
        // A circle, drawn point by point, with a dot in it when checked.
        int cx2 = box.left * 2 + size - 1, cy2 = box.top * 2 + size - 1;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                // Distances are doubled so that a centre between two pixels stays a whole number.
                // For size 12 at 0 the doubled centre is 11: point (0, 5) gives 121 + 1 = 122,
                // inside the ring from 100 to 144, while the corner gives 242 and is left out.
                int dx = x * 2 - cx2, dy = y * 2 - cy2;
                int d = dx * dx + dy * dy;
                int outer = size * size, inner = (size - 2) * (size - 2);
                if (d <= outer && d > inner) render::SetPixel(*c.surface, c.clip, {x, y}, ink);
                // The dot is 3 pixels smaller in radius than the ring. At size 12 the limit is 36,
                // so along the middle rows it covers x from 3 to 8.
                if (b.check && d <= (size - 6) * (size - 6)) render::SetPixel(*c.surface, c.clip, {x, y}, ink);
            }
    } else {
        render::FillRect(*c.surface, c.clip, box, b.pressed ? SysPixel(COLOR_BTNFACE) : SysPixel(COLOR_WINDOW));
        render::FrameRect(*c.surface, c.clip, box, ink);
        // A check of 1 is drawn as a cross and 2, the third state, as a shaded block; 0 leaves the
        // box empty.
        if (b.check == 1) {
            render::Line(*c.surface, c.clip, {box.left + 1, box.top + 1}, {box.right - 1, box.bottom - 1}, ink);
            render::Line(*c.surface, c.clip, {box.right - 2, box.top + 1}, {box.left, box.bottom - 1}, ink);
        } else if (b.check == 2) {
            render::FillRect(*c.surface, c.clip, {box.left + 2, box.top + 2, box.right - 2, box.bottom - 2},
                             SysPixel(COLOR_BTNSHADOW));
        }
    }
    int x = box.right + 4;
    int y = r.top + (r.Height() - font.Height()) / 2;
    Pixel fg = w.Enabled() ? SysPixel(COLOR_WINDOWTEXT) : SysPixel(COLOR_GRAYTEXT);
    int width = DrawMnemonicText(*c.surface, c.clip.Intersect(r), font, x, y, w.title, fg);
    // The dots follow the measured label, one pixel wider on each side, not the whole client area.
    if (focused) PaintFocusDots(*c.surface, c.clip, {x - 1, y, x + width + 1, y + font.Height()}, ink);
}

void DrawGroupBox(const ControlCanvas& c, const Window& w) {
    const gdi::BitmapFont& font = ControlFont(w);
    Rect r = c.client;
    // The top line runs through the middle of the caption's height, so the caption sits on the
    // frame.
    int line_y = r.top + font.Height() / 2;
    render::FrameRect(*c.surface, c.clip, {r.left, line_y, r.right, r.bottom}, SysPixel(COLOR_WINDOWFRAME));
    if (w.title.empty()) return;
    int width = MnemonicTextWidth(font, w.title);
    // Wipes a gap in the top line before the text is drawn, 2 pixels wider than the text at each
    // end: a width of 40 clears 6 to 50 and the text takes 8 to 48.
    render::FillRect(*c.surface, c.clip, {r.left + 6, r.top, r.left + 10 + width, r.top + font.Height()},
                     SysPixel(COLOR_WINDOW));
    DrawMnemonicText(*c.surface, c.clip, font, r.left + 8, r.top, w.title, SysPixel(COLOR_WINDOWTEXT));
}

void Paint(uint16_t hwnd) {
    PaintControl<ButtonState>(hwnd, [&](const ControlCanvas& c, Window& w, ButtonState& b) {
        int kind = Kind(w);
        bool focused = GetFocus() == hwnd;
        if (kind == BS_GROUPBOX) {
            DrawGroupBox(c, w);
        } else if (IsCheck(kind) || IsRadio(kind)) {
            DrawBoxAndLabel(c, w, b, focused);
        } else {
            // Kinds that are not group, check or radio end here, so BS_OWNERDRAW gets the push
            // button look too.
            bool is_default = kind == BS_DEFPUSHBUTTON;
            PaintPushButton(*c.surface, c.clip, c.client, w.title, ControlFont(w),
                            ButtonLook{is_default, focused, b.pressed, !w.Enabled()});
        }
    });
}

void SetPressed(uint16_t hwnd, bool pressed) {
    ButtonState* b = ExtraOf<ButtonState>(hwnd);
    // Mouse moves call this over and over while tracking, so an unchanged state must not cause a
    // repaint.
    if (!b || b->pressed == pressed) return;
    b->pressed = pressed;
    InvalidateRect(hwnd, nullptr, FALSE);
}

bool Inside(uint16_t hwnd, LPARAM lParam) {
    RECT r;
    GetClientRect(hwnd, &r);
    // Under capture the pointer can be left of or above the window, so each half is read as
    // signed: 0xFFFD means -3, not 65533, and counts as outside.
    return ToRect(r).Contains({static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))});
}

}  // namespace

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = OwnWindow(hwnd);
    ButtonState* b = ExtraOf<ButtonState>(hwnd);
    if (!w || !b) return 0;
    int kind = Kind(*w);
    switch (message) {
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_ERASEBKGND:
            return 1;  // the paint covers everything
        case WM_GETDLGCODE:
            if (IsPush(kind)) return DLGC_BUTTON | (kind == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
            if (IsRadio(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
            if (kind == BS_GROUPBOX) return DLGC_STATIC;
            return DLGC_BUTTON;
        case WM_NCHITTEST:
            // Lets the mouse reach the controls that lie within the frame of the group box.
            if (kind == BS_GROUPBOX) return HTTRANSPARENT;
            return DefWindowProc(hwnd, message, wParam, lParam);
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (kind == BS_GROUPBOX) return 0;
            SetFocus(hwnd);
            // SetFocus sends messages whose handlers may destroy this window, so it is looked up
            // again and `b` is fetched anew before use.
            if (!OwnWindow(hwnd)) return 0;
            b = ExtraOf<ButtonState>(hwnd);
            b->tracking = true;
            SetCapture(hwnd);
            SetPressed(hwnd, true);
            return 0;
        case WM_MOUSEMOVE:
            // While the button is held, the pressed look follows the pointer: off when it leaves,
            // on again when it returns.
            if (b->tracking) SetPressed(hwnd, Inside(hwnd, lParam));
            return 0;
        case WM_LBUTTONUP:
            if (!b->tracking) return 0;
            // Tracking ends before the capture is released and the click is sent, so messages
            // handled during those calls do not see a press still in progress.
            b->tracking = false;
            ReleaseCapture();
            SetPressed(hwnd, false);
            // Letting go outside the button cancels the click.
            if (Inside(hwnd, lParam)) Click(hwnd);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_SPACE && kind != BS_GROUPBOX) {
                b->space_down = true;
                SetPressed(hwnd, true);
            }
            return 0;
        case WM_KEYUP:
            // A click needs the key to have gone down here as well; a space bar pressed in another
            // window and let go here does nothing.
            if (wParam == VK_SPACE && b->space_down) {
                b->space_down = false;
                SetPressed(hwnd, false);
                Click(hwnd);
            }
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
            if (message == WM_KILLFOCUS) {
                // Losing the focus drops a held space bar, so its later release cannot click.
                b->space_down = false;
                b->pressed = false;
            }
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case BM_GETCHECK:
            return b->check;
        case BM_SETCHECK:
            if (IsCheck(kind) || IsRadio(kind)) {
                // Anything above 2 counts as 2, so 5 becomes 2. Push buttons and group boxes
                // ignore the message.
                b->check = std::min<int>(wParam, 2);
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            return 0;
        case BM_GETSTATE:
            // The check state takes the low two bits, 4 means pressed and 8 focused: a checked
            // button with the focus gives 1 + 8 = 9.
            return b->check | (b->pressed ? 4 : 0) | (GetFocus() == hwnd ? 8 : 0);
        case BM_SETSTATE:
            SetPressed(hwnd, wParam != 0);
            return 0;
        case BM_SETSTYLE:
            // Only the four kind bits are replaced; the other style bits, such as WS_GROUP, must
            // survive.
            w->style = (w->style & ~0x0Fu) | (wParam & 0x0F);
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_SETTEXT: {
            LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
            InvalidateRect(hwnd, nullptr, FALSE);
            return r;
        }
        case WM_SETFONT:
        case WM_GETFONT:
            return FontMessage(hwnd, message, wParam, lParam);
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace platform::user
