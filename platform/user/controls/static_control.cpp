// The STATIC class: text (left, centred, right, broken between words), icons and frames. Statics
// take no input: the mouse goes through them to their parent.
#include "gdi/renderer.h"
#include "resources/resources.h"
#include "user/controls/controls.h"
#include "user/painters/mnemonic_text.h"
#include "user/painters/sys_color_pixel.h"
#include "user/painters/text_lines.h"
#include "user/windows/window_table.h"

namespace platform::user {

namespace {

namespace render = gdi::render;

// Shows text, an icon, a filled rectangle or a frame, chosen by the low four bits of the window
// style. StaticProc loads the icon named by the window's text into StaticState on creation and
// again when the text changes, and Paint draws from that state. Kinds that Paint does not name go
// to DrawText, which breaks the text into lines and places each by its alignment. Colours and font
// are looked up at each paint, so a change needs only a repaint.
void DrawText(const ControlCanvas& c, const Window& w) {
    const gdi::BitmapFont& font = ControlFont(w);
    int kind = static_cast<int>(w.style & 0x0F);
    render::FillRect(*c.surface, c.clip, c.client, SysPixel(COLOR_WINDOW));
    bool prefix = !(w.style & SS_NOPREFIX);
    // Widths and line breaks are worked out on the text without its mnemonic marks, as those are
    // not drawn as characters.
    std::string text = prefix ? MnemonicPlain(w.title) : w.title;
    std::vector<std::string> lines =
        (kind == SS_LEFTNOWORDWRAP || kind == SS_SIMPLE) ? std::vector<std::string>{text}
                                                          : BreakLines(text, font, c.client.Width());
    Pixel fg = w.Enabled() ? SysPixel(COLOR_WINDOWTEXT) : SysPixel(COLOR_GRAYTEXT);
    int y = c.client.top;
    for (size_t i = 0; i < lines.size(); ++i) {
        int width = LineWidth(lines[i], font);
        int x = c.client.left;
        // Each line is placed by its own width: in a client area 100 wide, a line of 40 moves
        // right by 30 when centred and by 60 when right-aligned.
        if (kind == SS_CENTER) x += (c.client.Width() - width) / 2;
        if (kind == SS_RIGHT) x += c.client.Width() - width;
        // Only a label of one line shows its underlined letter. DrawMnemonicText needs the title
        // with its marks, while broken lines come from the plain text, where the marks are gone.
        if (prefix && i == 0 && lines.size() == 1)
            DrawMnemonicText(*c.surface, c.clip, font, x, y, w.title, fg);
        else
            for (const auto& [dx, piece] : LinePieces(lines[i], font))
                render::DrawTextRun(*c.surface, c.clip, font, x + dx, y, piece, fg, 0, false);
        y += font.Height();
    }
}

void Paint(uint16_t hwnd) {
    PaintControl<StaticState>(hwnd, [&](const ControlCanvas& c, Window& w, StaticState& st) {
        switch (w.style & 0x0F) {
            case SS_ICON:
                // The background is filled first so that it shows wherever the icon does not cover
                // it; if there is no image for the handle, the background is all that appears.
                render::FillRect(*c.surface, c.clip, c.client, SysPixel(COLOR_WINDOW));
                if (const IconImage* image = resources::IconImageOf(st.icon))
                    render::BlitIcon(*c.surface, c.clip, *image, c.client.left, c.client.top);
                break;
            case SS_BLACKRECT: render::FillRect(*c.surface, c.clip, c.client, SysPixel(COLOR_WINDOWFRAME)); break;
            case SS_GRAYRECT: render::FillRect(*c.surface, c.clip, c.client, SysPixel(COLOR_BTNSHADOW)); break;
            case SS_WHITERECT: render::FillRect(*c.surface, c.clip, c.client, SysPixel(COLOR_WINDOW)); break;
            case SS_BLACKFRAME: render::FrameRect(*c.surface, c.clip, c.client, SysPixel(COLOR_WINDOWFRAME)); break;
            case SS_GRAYFRAME: render::FrameRect(*c.surface, c.clip, c.client, SysPixel(COLOR_BTNSHADOW)); break;
            case SS_WHITEFRAME: render::FrameRect(*c.surface, c.clip, c.client, SysPixel(COLOR_WINDOW)); break;
            default: DrawText(c, w); break;
        }
    });
}

}  // namespace

LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = OwnWindow(hwnd);
    StaticState* st = ExtraOf<StaticState>(hwnd);
    if (!w || !st) return 0;
    // Taken from the style before any message is handled, so it can still be used after
    // DefWindowProc without touching the window.
    bool is_icon = (w->style & 0x0F) == SS_ICON;
    switch (message) {
        case WM_CREATE:
            if (is_icon) {
                // The text names the icon; the control takes the icon's size.
                st->icon = LoadIcon(w->instance, w->title.c_str());
                // The top left corner stays where it was created, and the width and height given
                // at creation are replaced by the system icon size.
                w->rect.right = w->rect.left + GetSystemMetrics(SM_CXICON);
                w->rect.bottom = w->rect.top + GetSystemMetrics(SM_CYICON);
            }
            return 0;
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_ERASEBKGND:
            // Paint covers the background where a kind needs it, so no separate erasing is done.
            return 1;
        case WM_NCHITTEST:
            return HTTRANSPARENT;
        case WM_GETDLGCODE:
            // The dialog keyboard reads this code to pass over statics when the arrows move the
            // focus, and to send a label's mnemonic on to the control after it.
            return DLGC_STATIC;
        case WM_SETTEXT: {
            LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
            if (is_icon) {
                // DefWindowProc has to run first, because the icon is loaded by the window's new
                // title; the window and its state are then looked up again. The size is left alone
                // here.
                if (Window* again = OwnWindow(hwnd)) {
                    StaticState* s2 = ExtraOf<StaticState>(hwnd);
                    s2->icon = LoadIcon(again->instance, again->title.c_str());
                }
            }
            InvalidateRect(hwnd, nullptr, TRUE);
            return r;
        }
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_SETFONT:
        case WM_GETFONT:
            return FontMessage(hwnd, message, wParam, lParam);
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace platform::user
