// DefWindowProc: what a window does with the messages its procedure leaves to the system.
#include <algorithm>
#include <cstring>

#include "state.h"
#include "user/menus/system_commands.h"
#include "user/paint/nonclient.h"
#include "user/state/pointer_params.h"
#include "user/windows/classes.h"
#include "user/windows/desktop_icons.h"
#include "user/windows/frame_layout.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

// Gives the default answers to window messages. DefWindowProc looks the window up, answers 0 if it
// is not the program's own, and picks the action by message; background erasing and title changes
// have their own helpers. Key and mouse gestures for closing, moving and the system menu are sent
// as WM_SYSCOMMAND to the window procedure first, so a program can catch them, and reach
// SystemCommand only if they are passed back here.
LRESULT EraseBackground(uint16_t hwnd, HDC hdc) {
    Window* w = OwnWindow(hwnd);
    WindowClass* c = w ? ClassOf(*w) : nullptr;
    // Returning 0 tells the sender that the background has not been erased.
    if (!c || !c->background || !hdc) return 0;
    RECT client;
    GetClientRect(hwnd, &client);
    HBRUSH brush = c->background;
    // COLOR_WINDOW + 1 is 6 and gives a brush of system colour 5. That brush is made for this one
    // fill and deleted, while the class's own brush is kept.
    if (brush <= COLOR_BTNTEXT + 1) {
        // A system colour index plus one stands for that colour.
        HBRUSH made = CreateSolidBrush(GetSysColor(brush - 1));
        FillRect(hdc, &client, made);
        DeleteObject(made);
    } else {
        FillRect(hdc, &client, brush);
    }
    return 1;
}

void SetTitle(uint16_t hwnd, const char* text) {
    Window* w = OwnWindow(hwnd);
    if (!w) return;
    w->title = text ? text : "";
    if (w->TopLevel() && !Users().display_lost) State().driver->SetSurfaceTitle(w->native, w->title);
    w->frame_dirty = true;
    RepaintDesktopIcon(hwnd);
}

}  // namespace

}  // namespace platform::user

using namespace platform;
using namespace platform::user;

LRESULT WINAPI DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = OwnWindow(hwnd);
    if (!w) return 0;
    switch (message) {
        case WM_NCCREATE: {
            auto* cs = static_cast<CREATESTRUCT*>(PointerFromParam(lParam));
            if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->title = cs->lpszName;
            return TRUE;
        }
        case WM_NCHITTEST: {
            Rect r = ScreenRectOf(hwnd);
            // The casts keep the sign for points left of or above the screen: a low word of 0xFFF6
            // is -10, not 65526. The point is then made relative to the window's corner.
            Point p{static_cast<int16_t>(LOWORD(lParam)) - r.left, static_cast<int16_t>(HIWORD(lParam)) - r.top};
            return HitTestFrame(w->style, r.Width(), r.Height(), p);
        }
        case WM_NCPAINT:
            PaintFrame(hwnd);
            return 0;
        case WM_NCACTIVATE:
            w->frame_dirty = true;
            return TRUE;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && HIWORD(lParam) == 0) SetFocus(hwnd);
            return 0;
        case WM_ERASEBKGND:
            return EraseBackground(hwnd, wParam);
        case WM_PAINT: {
            PAINTSTRUCT ps;
            // Nothing is drawn, but BeginPaint validates the update region; without it WM_PAINT
            // would keep coming back.
            BeginPaint(hwnd, &ps);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_CLOSE:
            DestroyWindow(hwnd);
            return 0;
        case WM_SETTEXT:
            SetTitle(hwnd, static_cast<const char*>(PointerFromParam(lParam)));
            return TRUE;
        case WM_GETTEXT: {
            auto* out = static_cast<char*>(PointerFromParam(lParam));
            if (!out || wParam == 0) return 0;
            // wParam counts the terminating zero: with room for 4, the title "Notes" is copied as
            // "Not" and 3 is returned.
            size_t n = std::min<size_t>(w->title.size(), wParam - 1u);
            std::memcpy(out, w->title.data(), n);
            out[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(w->title.size());
        case WM_SYSCOMMAND:
            return SystemCommand(hwnd, wParam, lParam);
        // Alt+F4 and Alt+Space are the top-level window's, whichever of its controls has the focus.
        case WM_SYSKEYDOWN:
            // Bit 29 of lParam is set while Alt is held down.
            if (wParam == VK_F4 && (lParam & (1L << 29))) SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        case WM_SYSCHAR:
            if (wParam == ' ' && (lParam & (1L << 29)))
                SendMessage(TopLevelOf(hwnd), WM_SYSCOMMAND, SC_KEYMENU, ' ');
            return 0;
        case WM_NCLBUTTONDOWN:
            // The hit-test code travels in the low four bits, which SystemCommand masks off before
            // comparing.
            if (wParam == HTSYSMENU) SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam);
            if (wParam == HTCAPTION) SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
            return 0;
        case WM_NCLBUTTONDBLCLK:
            if (wParam == HTSYSMENU) SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        case WM_QUERYOPEN:
        case WM_QUERYENDSESSION:
            return TRUE;
        default:
            return 0;
    }
}
