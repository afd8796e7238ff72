// The EDIT class: one line of text the user types into, with a caret and a selection; ES_UPPERCASE
// and ES_LOWERCASE change letters as they are typed, ES_CENTER and ES_RIGHT place the text. With
// ES_AUTOHSCROLL the text scrolls to follow the caret; without it, typing stops at the box's width.
#include <algorithm>
#include <cctype>

#include "gdi/renderer.h"
#include "user/controls/controls.h"
#include "user/painters/sys_color_pixel.h"
#include "user/state/pointer_params.h"
#include "user/windows/window_table.h"

namespace platform::user {

namespace {

namespace render = gdi::render;

// Edits one line of text that lives in the window's title, while EditState holds the caret and
// anchor as character indexes into it and the scroll in pixels. EditProc turns keys, clicks and
// messages into calls of MoveCaret, which moves the indexes, or ReplaceSelection, which changes
// the text. Both paths end in Changed, which corrects the scroll and asks for a repaint. CharAt
// and Paint share TextLeft and the scroll, so a click lands on the character drawn there.
constexpr int kInset = 2;

int Length(const Window& w) { return static_cast<int>(w.title.size()); }

// Where the text starts in the client area for its alignment, before scrolling.
int TextLeft(const Window& w, int client_width) {
    const gdi::BitmapFont& font = ControlFont(w);
    int width = font.TextWidth(w.title);
    int room = client_width - 2 * kInset;
    // Alignment applies only while the text is narrower than the room. With a client width of 100
    // and text 40 wide, room is 96: centred text starts at 2 + 56 / 2 = 30, right-aligned text at
    // 2 + 96 - 40 = 58. Wider text starts at the inset, and scrolling does the rest.
    if (width < room) {
        if (w.style & ES_CENTER) return kInset + (room - width) / 2;
        if (w.style & ES_RIGHT) return kInset + room - width;
    }
    return kInset;
}

int ClientWidth(uint16_t hwnd) {
    RECT r;
    GetClientRect(hwnd, &r);
    return r.right - r.left;
}

// Scrolls so that the caret stays in view.
void KeepCaretInView(uint16_t hwnd, EditState& e) {
    Window* w = OwnWindow(hwnd);
    const gdi::BitmapFont& font = ControlFont(*w);
    int room = std::max(1, ClientWidth(hwnd) - 2 * kInset);
    int caret_x = font.TextWidth(std::string_view(w->title).substr(0, e.caret));
    // With room 96 and the caret at 120, scroll becomes 24, which puts the caret on the right
    // edge; moving it back to 10 then makes scroll 10. Text that fits entirely is never left
    // scrolled, since the last test resets it to 0.
    if (caret_x - e.scroll > room) e.scroll = caret_x - room;
    if (caret_x < e.scroll) e.scroll = caret_x;
    if (font.TextWidth(w->title) <= room) e.scroll = 0;
}

// Looks the state up afresh instead of taking a pointer, because it is called after NotifyParent,
// whose handler may have destroyed the window.
void Changed(uint16_t hwnd) {
    if (EditState* e = ExtraOf<EditState>(hwnd)) KeepCaretInView(hwnd, *e);
    InvalidateRect(hwnd, nullptr, FALSE);
}

// Replaces the selection with as much of `text` as the limit (and, without ES_AUTOHSCROLL, the
// box's width) lets in; true when anything changed. The parent hears EN_MAXTEXT when some of the
// text was refused.
bool ReplaceSelection(uint16_t hwnd, const std::string& text) {
    Window* w = OwnWindow(hwnd);
    EditState* e = ExtraOf<EditState>(hwnd);
    int from = std::min(e->caret, e->anchor), to = std::max(e->caret, e->anchor);
    // Selected characters are about to go, so they do not count: with a limit of 10, 8 characters
    // and 3 of them selected, 10 - (8 - 3) = 5 may come in. Text already over the limit makes this
    // negative, hence the max with 0 below.
    int room = e->limit - (Length(*w) - (to - from));
    std::string put = text.substr(0, static_cast<size_t>(std::max(0, room)));
    if (!(w->style & ES_AUTOHSCROLL)) {
        const gdi::BitmapFont& font = ControlFont(*w);
        int width = ClientWidth(hwnd) - 2 * kInset;
        std::string after = w->title;
        after.erase(static_cast<size_t>(from), static_cast<size_t>(to - from));
        // Measures the whole line as it would be after the insertion and drops characters from the
        // end of the new text until it fits. Deletions pass an empty text and skip the loop.
        while (!put.empty() && font.TextWidth(std::string(after).insert(static_cast<size_t>(from), put)) > width)
            put.pop_back();
    }
    bool refused = put.size() < text.size();
    // Removing a selection counts as a change even with nothing put in its place; Backspace and
    // Delete rely on this.
    bool changed = from != to || !put.empty();
    if (changed) {
        w->title.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), put);
        e->caret = e->anchor = from + static_cast<int>(put.size());
    }
    // Sent once text and caret agree again; after it only a local is read, so the parent's handler
    // may do what it likes with the window.
    if (refused) NotifyParent(hwnd, EN_MAXTEXT);
    return changed;
}

int CharAt(uint16_t hwnd, int client_x) {
    Window* w = OwnWindow(hwnd);
    EditState* e = ExtraOf<EditState>(hwnd);
    const gdi::BitmapFont& font = ControlFont(*w);
    // Undoes the placement in Paint, turning a client coordinate into a distance from the start of
    // the text.
    int x = client_x - TextLeft(*w, ClientWidth(hwnd)) + e->scroll;
    int pos = 0;
    for (int i = 0; i < Length(*w); ++i) {
        int mid = font.TextWidth(std::string_view(w->title).substr(0, i)) +
                  font.TextWidth(std::string_view(w->title).substr(i, 1)) / 2;
        // The caret goes after each character whose middle lies left of x. With characters 8 wide
        // the middles are 4, 12 and 20, so x = 13 gives position 2. A click before the text gives
        // 0, one past it the length.
        if (x > mid) pos = i + 1;
    }
    return pos;
}

void Paint(uint16_t hwnd) {
    PaintControl<EditState>(hwnd, [&](const ControlCanvas& c, Window& w, EditState& e) {
        const gdi::BitmapFont& font = ControlFont(w);
        render::FillRect(*c.surface, c.clip, c.client, SysPixel(COLOR_WINDOW));
        Rect inner{c.client.left + kInset, c.client.top, c.client.right - kInset, c.client.bottom};
        // Text is kept out of the insets, while the caret below uses the wider clip so that it
        // still shows at the very edge of the text area.
        Rect clip = c.clip.Intersect(inner);
        int x = c.client.left + TextLeft(w, c.client.Width()) - e.scroll;
        int y = c.client.top + (c.client.Height() - font.Height()) / 2;
        bool focused = GetFocus() == hwnd;
        Pixel fg = w.Enabled() ? SysPixel(COLOR_WINDOWTEXT) : SysPixel(COLOR_GRAYTEXT);
        render::DrawTextRun(*c.surface, clip, font, x, y, w.title, fg, 0, false);
        int from = std::min(e.caret, e.anchor), to = std::max(e.caret, e.anchor);
        // The selected part is drawn a second time, over the plain text, at the offset of its
        // first character, and only while the control has the focus.
        if (focused && from != to) {
            std::string_view all(w.title);
            int sx = x + font.TextWidth(all.substr(0, from));
            render::DrawTextRun(*c.surface, clip, font, sx, y, all.substr(from, to - from),
                                SysPixel(COLOR_HIGHLIGHTTEXT), SysPixel(COLOR_HIGHLIGHT), true);
        }
        if (focused) {
            int cx = x + font.TextWidth(std::string_view(w.title).substr(0, e.caret));
            render::VLine(*c.surface, c.clip, cx, y, y + font.Height(), SysPixel(COLOR_WINDOWTEXT));
        }
    });
}

void MoveCaret(uint16_t hwnd, int to, bool extend) {
    Window* w = OwnWindow(hwnd);
    EditState* e = ExtraOf<EditState>(hwnd);
    // Callers pass caret - 1 or caret + 1 unchecked; the clamp makes the arrows stop at both ends.
    e->caret = std::clamp(to, 0, Length(*w));
    // When extending, the anchor stays put and the selection grows or shrinks between it and the
    // caret.
    if (!extend) e->anchor = e->caret;
    Changed(hwnd);
}

}  // namespace

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = OwnWindow(hwnd);
    EditState* e = ExtraOf<EditState>(hwnd);
    if (!w || !e) return 0;
    bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (message) {
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_ERASEBKGND:
            // Reports the background as erased, since Paint fills the whole client area itself.
            return 1;
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_SETTEXT: {
            LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
            e = ExtraOf<EditState>(hwnd);
            // The old indexes may lie beyond the end of a shorter new text, where the string calls
            // in ReplaceSelection and Paint would throw.
            e->caret = e->anchor = 0;
            e->scroll = 0;
            Changed(hwnd);
            return r;
        }
        case WM_CHAR: {
            if (wParam == '\b') {
                // With no selection, Backspace first selects the character before the caret and
                // then removes it like any selection. At position 0 nothing is selected, so there
                // is no EN_CHANGE.
                if (e->caret == e->anchor && e->caret > 0) e->anchor = e->caret - 1;
                if (ReplaceSelection(hwnd, "")) NotifyParent(hwnd, EN_CHANGE);
                Changed(hwnd);
                return 0;
            }
            if (wParam < 32 || wParam == 127) return 0;
            char ch = static_cast<char>(wParam);
            // The cast to unsigned char is needed because toupper and tolower are undefined for
            // negative values, which characters above 127 can have.
            if (w->style & ES_UPPERCASE) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            if (w->style & ES_LOWERCASE) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            if (ReplaceSelection(hwnd, std::string(1, ch))) NotifyParent(hwnd, EN_CHANGE);
            Changed(hwnd);
            return 0;
        }
        case WM_KEYDOWN:
            switch (wParam) {
                case VK_LEFT: MoveCaret(hwnd, e->caret - 1, shift); return 0;
                case VK_RIGHT: MoveCaret(hwnd, e->caret + 1, shift); return 0;
                case VK_HOME: MoveCaret(hwnd, 0, shift); return 0;
                case VK_END: MoveCaret(hwnd, Length(*w), shift); return 0;
                case VK_DELETE:
                    // The mirror of Backspace: the character after the caret becomes the
                    // selection, unless the caret is at the end.
                    if (e->caret == e->anchor && e->caret < Length(*w)) e->anchor = e->caret + 1;
                    if (ReplaceSelection(hwnd, "")) NotifyParent(hwnd, EN_CHANGE);
                    Changed(hwnd);
                    return 0;
                default: return 0;
            }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetFocus(hwnd);
            // The focus change sends notifications to parents, whose handlers may destroy this
            // window, and CharAt and MoveCaret use it without a test.
            if (!OwnWindow(hwnd)) return 0;
            MoveCaret(hwnd, CharAt(hwnd, static_cast<int16_t>(LOWORD(lParam))), false);
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(hwnd, nullptr, FALSE);
            NotifyParent(hwnd, message == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
            return 0;
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_SETFONT:
        case WM_GETFONT:
            return FontMessage(hwnd, message, wParam, lParam);
        case EM_GETSEL:
            return MAKELONG(std::min(e->caret, e->anchor), std::max(e->caret, e->anchor));
        case EM_SETSEL: {
            int from = static_cast<int16_t>(LOWORD(lParam));
            int to = static_cast<int16_t>(HIWORD(lParam));
            int n = Length(*w);
            if (from < 0) {
                e->anchor = e->caret;  // no selection
            } else {
                // An end of -1 means the end of the text. FocusControl sends 0 and 0xFFFF, which
                // reads as 0 and -1 here: with 5 characters the anchor becomes 0 and the caret 5,
                // so all is selected.
                if (to < 0 || to > n) to = n;
                e->anchor = std::clamp(from, 0, n);
                e->caret = to;
            }
            Changed(hwnd);
            return 0;
        }
        case EM_LIMITTEXT:
            // Zero restores the default. The limit governs only what ReplaceSelection lets in
            // later; text already there is not cut.
            e->limit = wParam ? static_cast<int>(wParam) : 30000;
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace platform::user
