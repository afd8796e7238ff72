// Creating and destroying windows: CreateWindow, DestroyWindow.
#include <algorithm>

#include "resources/resources.h"
#include "state.h"
#include "user/controls/controls.h"
#include "user/menus/menus.h"
#include "user/paint/painting.h"
#include "user/paint/surfaces.h"
#include "user/painters/sys_color_pixel.h"
#include "user/state/pointer_params.h"
#include "user/window_ops/iconic.h"
#include "user/windows/activation.h"
#include "user/windows/classes.h"
#include "user/windows/foreign.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

// Where a top-level window goes when the program leaves it to the system.
Rect DefaultPlacement(int x, int y, int width, int height) {
    Size screen = State().driver->ScreenSize();
    // Eight steps, then round again: order 10 gives n = 2 and the place (60, 60), order 16 gives n
    // = 0 and (20, 20).
    int n = static_cast<int>(Users().next_order % 8);
    // A default x replaces y as well, whatever y was passed.
    if (x == CW_USEDEFAULT) {
        x = 20 * (n + 1);
        y = 20 * (n + 1);
    }
    // Width alone decides for both sizes; a 640 by 480 screen gives 480 by 360.
    if (width == CW_USEDEFAULT) {
        width = screen.width * 3 / 4;
        height = screen.height * 3 / 4;
    }
    return Rect::FromSize(x, y, std::max(0, width), std::max(0, height));
}

// Sends WM_DESTROY to the window and then to everything inside it.
void SendDestroy(uint16_t hwnd) {
    // The handler of a window visited earlier may already have destroyed this one.
    if (!OwnWindow(hwnd)) return;
    SendTo(hwnd, WM_DESTROY, 0, 0);
    for (uint16_t child : ChildrenOf(hwnd)) SendDestroy(child);
}

// Sends WM_NCDESTROY from the innermost windows outwards and frees each.
void FreeTree(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w) return;
    for (uint16_t child : ChildrenOf(hwnd)) FreeTree(child);
    SendTo(hwnd, WM_NCDESTROY, 0, 0);
    // The WM_NCDESTROY handler is program code, so the pointer from before the call cannot be
    // relied on.
    w = OwnWindow(hwnd);
    if (!w) return;
    auto& u = Users();
    // Timers, queued messages, capture, focus and activation are cleared before the table entry
    // goes, so that none of them still names a handle that no longer exists.
    u.timers.KillWindow(hwnd);
    u.queue.RemoveFor(hwnd);
    if (u.input.capture == hwnd) u.input.capture = 0;
    if (u.focus == hwnd) u.focus = 0;
    if (u.active == hwnd) u.active = 0;
    if (WindowClass* c = ClassOf(*w)) --c->windows;
    FreeSystemMenu(*w);
    // Only top-level windows have a surface of the driver's. It must go before Remove, because its
    // handle is kept in the window record.
    if (w->TopLevel() && w->native && !u.display_lost) State().driver->DestroySurface(w->native);
    u.windows.Remove(hwnd);
}

}  // namespace

}  // namespace platform::user

using namespace platform;
using namespace platform::user;

// Fills in a window record, adds it to the table, gives a top-level window its driver surface, and
// then sends WM_NCCREATE, WM_CREATE, WM_SIZE and WM_MOVE in that order. Showing comes last. Each
// message runs the program's procedure, which may destroy the window, so the handle is looked up
// again afterwards and 0 is returned when it is gone.
HWND WINAPI CreateWindow(LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
                         int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID params) {
    if (!Started() || !class_name || IS_INTRESOURCE(class_name)) return 0;
    auto& u = Users();
    if (u.shutting_down) return 0;
    int class_index = FindClass(class_name);
    if (class_index < 0) {
        RegisterControlClasses();  // the system's own control classes come into being when first used
        class_index = FindClass(class_name);
    }
    if (class_index < 0) return 0;

    Window w;
    w.class_index = class_index;
    w.proc = u.classes[class_index].proc;
    // WS_VISIBLE is held back until the ShowWindow call at the end; were it set now, Show would
    // take the window for one already on the screen and skip WM_SHOWWINDOW and the driver call.
    w.style = style & ~static_cast<uint32_t>(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    if (window_name && !IS_INTRESOURCE(window_name)) w.title = window_name;
    w.instance = instance;
    // Counted up before DefaultPlacement reads it, so successive windows are staggered.
    w.order = ++u.next_order;
    if (style & WS_CHILD) {
        if (!OwnWindow(parent)) return 0;
        w.parent = parent;
        w.id = menu;
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
        w.rect = Rect::FromSize(x, y, std::max(0, width), std::max(0, height));
    } else {
        if (parent && parent != DesktopHandle()) {
            // The owner is the top-level window around the given parent, so passing a control
            // makes its dialog or main window the owner.
            uint16_t owner = TopLevelOf(parent);
            if (!owner) return 0;
            w.owner = owner;
        }
        if (menu) {
            ReportUnsupported("CreateWindow with a menu bar");
            return 0;
        }
        w.rect = DefaultPlacement(x, y, width, height);
        w.surface = Surface(w.rect.Width(), w.rect.Height(), SysPixel(COLOR_WINDOW));
    }
    if (style & (WS_MINIMIZE | WS_MAXIMIZE)) ReportUnsupported("CreateWindow minimised or maximised");

    uint16_t hwnd = u.windows.Add(std::move(w));
    if (!hwnd) return 0;
    Window* win = OwnWindow(hwnd);
    // Counts the windows of the class. The failure path below takes it back by hand; once the
    // surface exists, FreeTree does so.
    ++u.classes[class_index].windows;
    if (win->TopLevel()) {
        SurfaceSpec request;
        request.kind = SurfaceKind::TopLevel;
        request.rect = win->rect;
        request.title = win->title;
        request.dialog = (win->style & DS_MODALFRAME) != 0;  // dialogs and message boxes
        if (Window* owner = OwnWindow(win->owner)) request.owner = owner->native;
        WindowClass* c = ClassOf(*win);
        if (const IconImage* icon = c ? resources::IconImageOf(c->icon) : nullptr) request.icon = *icon;
        win->native = State().driver->CreateSurface(request);
        if (!win->native) {
            --u.classes[class_index].windows;
            u.windows.Remove(hwnd);
            return 0;
        }
    }

    CREATESTRUCT cs{};
    cs.lpCreateParams = params;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    // Size and place come from the finished rect, so the procedure sees the numbers chosen for
    // CW_USEDEFAULT. The style below is the caller's, with WS_VISIBLE still in it.
    cs.cx = static_cast<int16_t>(win->rect.Width());
    cs.cy = static_cast<int16_t>(win->rect.Height());
    cs.x = static_cast<int16_t>(win->rect.left);
    cs.y = static_cast<int16_t>(win->rect.top);
    cs.style = static_cast<LONG>(style);
    cs.lpszName = window_name;
    cs.lpszClass = class_name;
    {
        LentPointer lent(&cs);
        // Creation is refused by 0 from WM_NCCREATE or by -1 from WM_CREATE. If the handler has
        // already destroyed the window, the DestroyWindow call finds nothing and returns FALSE.
        if (!SendTo(hwnd, WM_NCCREATE, 0, lent.param())) {
            DestroyWindow(hwnd);
            return 0;
        }
        if (!OwnWindow(hwnd) || SendTo(hwnd, WM_CREATE, 0, lent.param()) == -1) {
            DestroyWindow(hwnd);
            return 0;
        }
    }
    win = OwnWindow(hwnd);
    if (!win) return 0;
    win->created = true;
    Rect client = ClientRectInWindow(*win);
    SendTo(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    win = OwnWindow(hwnd);
    if (!win) return 0;
    // WM_MOVE carries the corner of the client area, in screen coordinates for a top-level window
    // and relative to the parent for a child.
    Rect client_pos = win->TopLevel() ? ClientScreenRect(hwnd) : client.Offset(win->rect.left, win->rect.top);
    SendTo(hwnd, WM_MOVE, 0, MAKELPARAM(client_pos.left, client_pos.top));
    if (OwnWindow(hwnd) && (style & WS_VISIBLE)) ShowWindow(hwnd, SW_SHOW);
    return OwnWindow(hwnd) ? hwnd : 0;
}

// Takes a window down in a fixed order: owned windows, activation or focus, visibility, icon,
// WM_DESTROY from the outside in, then WM_NCDESTROY and freeing from the inside out. The
// destroying flag is set first, so a handler that calls DestroyWindow again for the same window
// gets FALSE, and ShowWindow and MoveWindow refuse it too.
BOOL WINAPI DestroyWindow(HWND hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w || w->destroying) return FALSE;
    w->destroying = true;
    auto& u = Users();

    // What the window owns goes first, each with its own WM_DESTROY.
    for (uint16_t owned : OwnedBy(hwnd)) DestroyWindow(owned);
    w = OwnWindow(hwnd);
    if (!w) return TRUE;

    if (w->Visible()) {
        if (w->TopLevel()) {
            ActivationLeaves(hwnd);
            w = OwnWindow(hwnd);
            if (!w) return TRUE;
            w->style &= ~static_cast<uint32_t>(WS_VISIBLE);
            if (!u.display_lost) State().driver->HideSurface(w->native);
        } else {
            FocusLeaves(hwnd);
            w = OwnWindow(hwnd);
            if (!w) return TRUE;
            // The area is taken while the child is still in the table; the parent needs it to
            // repaint what the child covered.
            Rect area = ScreenRectOf(hwnd);
            w->style &= ~static_cast<uint32_t>(WS_VISIBLE);
            InvalidateScreenArea(w->parent, area);
        }
    } else {
        FocusLeaves(hwnd);
    }
    HideIconOf(hwnd);
    SendDestroy(hwnd);
    FreeTree(hwnd);
    return TRUE;
}
