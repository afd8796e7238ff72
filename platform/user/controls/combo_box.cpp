// The COMBOBOX class as a drop-down list: the chosen item in a box with a button beside it; the
// arrow keys and the first letters change the choice, a click or F4 drops the list down. A change
// the user makes is told to the parent as CBN_SELCHANGE.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

#include "gdi/renderer.h"
#include "user/controls/combo_list.h"
#include "user/controls/controls.h"
#include "user/painters/button_painter.h"
#include "user/painters/sys_color_pixel.h"
#include "user/state/pointer_params.h"
#include "user/windows/window_table.h"

namespace platform::user {

namespace {

namespace render = gdi::render;

// Runs the COMBOBOX class on a list of strings, the index of the chosen one (-1 for none) and the
// height the open list may use. Keys, letters and the open list all end in Select, which tells the
// parent of a real change; CB_ messages change the state directly and send no CBN_SELCHANGE.
// WM_CREATE must come before the first drop, because it saves the full height and then shrinks the
// window to one row. Changes are drawn later, by WM_PAINT.
int ClosedHeight(const Window& w) { return ControlFont(w).Height() + 6; }

void Select(uint16_t hwnd, int index, bool by_user) {
    ComboState* c = ExtraOf<ComboState>(hwnd);
    int n = static_cast<int>(c->items.size());
    if (n == 0) return;
    // Callers may step past the ends: Up on item 0 asks for -1, which becomes 0 and is then
    // dropped as no change. With nothing chosen, Up and Down both land on item 0.
    index = std::clamp(index, 0, n - 1);
    if (index == c->selected) return;
    c->selected = index;
    InvalidateRect(hwnd, nullptr, FALSE);
    // Sent last, when the new choice is already stored, so a parent that asks with CB_GETCURSEL
    // gets the new index.
    if (by_user) NotifyParent(hwnd, CBN_SELCHANGE);
}

int Insert(uint16_t hwnd, int at, const char* text) {
    Window* w = OwnWindow(hwnd);
    ComboState* c = ExtraOf<ComboState>(hwnd);
    if (!text) return CB_ERR;
    int n = static_cast<int>(c->items.size());
    // A position out of range means the end; CB_ADDSTRING passes -1 for this.
    if (at < 0 || at > n) at = n;
    if (w->style & CBS_SORT) {
        // The sorted place is after all strings that are equal or lower, ignoring case: adding "b"
        // to "A", "B", "c" gives 2. The scan needs the list to be in order already.
        at = 0;
        while (at < n && strcasecmp(c->items[at].c_str(), text) <= 0) ++at;
    }
    c->items.insert(c->items.begin() + at, text);
    // Keeps the choice on the same string: with item 2 chosen, an insert at 1 moves it to 3. A
    // choice of -1 stays, since `at` is never negative.
    if (c->selected >= at) ++c->selected;
    InvalidateRect(hwnd, nullptr, FALSE);
    return at;
}

// Looks for a string that starts with `prefix`, ignoring case. It begins after `after`, wraps
// round and tries `after` itself last.
int Find(const ComboState& c, int after, const char* prefix) {
    if (!prefix) return CB_ERR;
    int n = static_cast<int>(c.items.size());
    size_t len = std::strlen(prefix);
    for (int k = 1; k <= n; ++k) {
        // With three items and `after` 2 the order is 0, 1, 2; with -1 it is the same, from the
        // top. The second `+ n` keeps the index from going negative, as % keeps the sign: -2 % 3
        // is -2, which becomes 1.
        int i = ((after + k) % n + n) % n;
        if (strncasecmp(c.items[i].c_str(), prefix, len) == 0) return i;
    }
    return CB_ERR;
}

void Paint(uint16_t hwnd) {
    PaintControl<ComboState>(hwnd, [&](const ControlCanvas& cv, Window& w, ComboState& c) {
        const gdi::BitmapFont& font = ControlFont(w);
        Rect r = cv.client;
        render::FillRect(*cv.surface, cv.clip, r, SysPixel(COLOR_WINDOW));
        render::FrameRect(*cv.surface, cv.clip, r, SysPixel(COLOR_WINDOWFRAME));
        // The button is a square as wide as the control is high.
        int side = r.Height();
        Rect button{r.right - side, r.top, r.right, r.bottom};
        PaintPushButton(*cv.surface, cv.clip, button, "", font, ButtonLook{});
        // The arrow on the button.
        int ax = button.left + side / 2, ay = button.top + side / 2 - 2;
        // Each row starts one pixel further right and ends one sooner, so the spans are 7, 5, 3
        // and 1 and the arrow points down.
        for (int k = 0; k < 4; ++k)
            render::HLine(*cv.surface, cv.clip, ax - 3 + k, ax + 4 - k, ay + k, SysPixel(COLOR_BTNTEXT));
        Rect field{r.left + 2, r.top + 2, button.left - 1, r.bottom - 2};
        bool focused = GetFocus() == hwnd;
        // The highlighted field is the only sign of focus, and it is drawn even when nothing is
        // chosen.
        if (focused) render::FillRect(*cv.surface, cv.clip, field, SysPixel(COLOR_HIGHLIGHT));
        // The index is -1 when nothing is chosen; the field then stays without text.
        if (c.selected >= 0 && c.selected < static_cast<int>(c.items.size())) {
            int y = field.top + (field.Height() - font.Height()) / 2;
            Pixel fg = SysPixel(focused ? COLOR_HIGHLIGHTTEXT : w.Enabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
            render::DrawTextRun(*cv.surface, cv.clip.Intersect(field), font, field.left + 2, y, c.items[c.selected],
                                fg, 0, false);
        }
    });
}

void DropDown(uint16_t hwnd) {
    ComboState* c = ExtraOf<ComboState>(hwnd);
    if (!c || c->items.empty()) return;
    NotifyParent(hwnd, CBN_DROPDOWN);
    // The parent's handler for CBN_DROPDOWN may destroy the combo box or change its items, so the
    // window is checked and the state fetched again.
    if (!OwnWindow(hwnd)) return;
    Rect box = ScreenRectOf(hwnd);
    c = ExtraOf<ComboState>(hwnd);
    // The stored height includes the closed box, so that is taken off: 100 with a box of 19 leaves
    // 81 for the list. The call returns only when the list has closed.
    int chosen = RunComboList(hwnd, box, c->items, c->selected, std::max(c->list_height - box.Height(), 0));
    // A result of -1 means the list was left without a choice. The window is checked again because
    // it can go away while the list is open.
    if (chosen >= 0 && OwnWindow(hwnd)) Select(hwnd, chosen, true);
}

}  // namespace

LRESULT CALLBACK ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = OwnWindow(hwnd);
    ComboState* c = ExtraOf<ComboState>(hwnd);
    if (!w || !c) return 0;
    switch (message) {
        case WM_CREATE:
            if ((w->style & 0x03) != CBS_DROPDOWNLIST) ReportUnsupported("combo boxes other than drop-down lists");
            // The template's height is the height with the list dropped; closed, the box is one row.
            c->list_height = w->rect.Height();
            w->rect.bottom = w->rect.top + ClosedHeight(*w);
            return 0;
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_GETDLGCODE:
            // Asks the dialog's keyboard handling to pass arrows and characters on, which the keys
            // below depend on.
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_ENABLE:
            InvalidateRect(hwnd, nullptr, FALSE);
            // Only focus changes have a notice for the parent; WM_ENABLE just repaints in the
            // other text colour.
            if (message != WM_ENABLE) NotifyParent(hwnd, message == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetFocus(hwnd);
            if (OwnWindow(hwnd)) DropDown(hwnd);
            return 0;
        case WM_KEYDOWN:
            switch (wParam) {
                case VK_UP:
                case VK_LEFT: Select(hwnd, c->selected - 1, true); return 0;
                case VK_DOWN:
                case VK_RIGHT: Select(hwnd, c->selected + 1, true); return 0;
                case VK_HOME: Select(hwnd, 0, true); return 0;
                case VK_END: Select(hwnd, static_cast<int>(c->items.size()) - 1, true); return 0;
                case VK_F4: DropDown(hwnd); return 0;
                default: return 0;
            }
        case WM_SYSKEYDOWN:
            // Alt with Down opens the list, as F4 does; other system keys must go on to
            // DefWindowProc.
            if (wParam == VK_DOWN) {
                DropDown(hwnd);
                return 0;
            }
            return DefWindowProc(hwnd, message, wParam, lParam);
        case WM_CHAR: {
            char key[2] = {static_cast<char>(wParam), 0};
            // The cast keeps characters above 127 from reaching isalnum as negative numbers, for
            // which it is undefined.
            if (std::isalnum(static_cast<unsigned char>(key[0]))) {
                // The search starts after the current choice, so pressing a letter again steps
                // through its items: with "Ben" and "Bob", B goes from one to the other and back.
                int i = Find(*c, c->selected, key);
                if (i >= 0) Select(hwnd, i, true);
            }
            return 0;
        }
        case WM_SETFONT:
        case WM_GETFONT: {
            LRESULT r = FontMessage(hwnd, message, wParam, lParam);
            // Closed, the box is one row of its font.
            if (message == WM_SETFONT && (w = OwnWindow(hwnd)) != nullptr)
                MoveWindow(hwnd, w->rect.left, w->rect.top, w->rect.Width(), ClosedHeight(*w), FALSE);
            return r;
        }
        case CB_ADDSTRING:
            return Insert(hwnd, -1, static_cast<const char*>(PointerFromParam(lParam)));
        case CB_INSERTSTRING:
            return Insert(hwnd, static_cast<int16_t>(wParam), static_cast<const char*>(PointerFromParam(lParam)));
        case CB_DELETESTRING: {
            // The index is read as signed 16 bits, so 0xFFFF is -1 and is refused.
            int i = static_cast<int16_t>(wParam);
            if (i < 0 || i >= static_cast<int>(c->items.size())) return CB_ERR;
            c->items.erase(c->items.begin() + i);
            // Deleting the chosen item leaves none chosen; deleting one above it moves the index
            // up, so 2 becomes 1 when item 0 goes. The parent gets no notice of either.
            if (c->selected == i) c->selected = -1;
            else if (c->selected > i) --c->selected;
            InvalidateRect(hwnd, nullptr, FALSE);
            return static_cast<LRESULT>(c->items.size());
        }
        case CB_RESETCONTENT:
            c->items.clear();
            c->selected = -1;
            InvalidateRect(hwnd, nullptr, FALSE);
            return CB_OKAY;
        case CB_GETCOUNT:
            return static_cast<LRESULT>(c->items.size());
        case CB_GETCURSEL:
            return c->selected;
        case CB_SETCURSEL: {
            int i = static_cast<int16_t>(wParam);
            if (i < 0 || i >= static_cast<int>(c->items.size())) {
                // An index out of range, such as -1, is the way to clear the choice, and CB_ERR is
                // returned for that too.
                c->selected = -1;
                InvalidateRect(hwnd, nullptr, FALSE);
                return CB_ERR;
            }
            c->selected = i;
            InvalidateRect(hwnd, nullptr, FALSE);
            return i;
        }
        case CB_GETLBTEXT: {
            int i = static_cast<int16_t>(wParam);
            auto* out = static_cast<char*>(PointerFromParam(lParam));
            if (i < 0 || i >= static_cast<int>(c->items.size()) || !out) return CB_ERR;
            std::strcpy(out, c->items[i].c_str());
            return static_cast<LRESULT>(c->items[i].size());
        }
        case CB_GETLBTEXTLEN: {
            int i = static_cast<int16_t>(wParam);
            if (i < 0 || i >= static_cast<int>(c->items.size())) return CB_ERR;
            // The length leaves out the ending zero, so a buffer for CB_GETLBTEXT needs one byte
            // more.
            return static_cast<LRESULT>(c->items[i].size());
        }
        case CB_FINDSTRING:
            return Find(*c, static_cast<int16_t>(wParam), static_cast<const char*>(PointerFromParam(lParam)));
        case CB_SELECTSTRING: {
            int i = Find(*c, static_cast<int16_t>(wParam), static_cast<const char*>(PointerFromParam(lParam)));
            // When nothing matches, the old choice stays and CB_ERR is returned.
            if (i >= 0) {
                c->selected = i;
                InvalidateRect(hwnd, nullptr, FALSE);
            }
            return i;
        }
        case CB_SHOWDROPDOWN:
            if (wParam) DropDown(hwnd);
            return TRUE;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace platform::user
