// Where windows are and whether they show: ShowWindow, MoveWindow, GetWindowRect, GetClientRect,
// ScreenToClient, ClientToScreen, BringWindowToTop.
#include <algorithm>

#include "state.h"
#include "user/paint/painting.h"
#include "user/painters/sys_color_pixel.h"
#include "user/window_ops/iconic.h"
#include "user/windows/activation.h"
#include "user/windows/classes.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

// Lifts a shown top-level window, and then the shown windows it owns (its dialogs, their message
// boxes) above it again, so that what a window owns never ends up beneath it.
void RaiseWithOwned(uint16_t hwnd, int depth = 0) {
    Window* w = OwnWindow(hwnd);
    // A window that is not visible ends its branch, so what it owns is not lifted either. The
    // depth limit keeps a ring of owners from recursing for ever.
    if (!w || !w->Visible() || Users().display_lost || depth > 16) return;
    State().driver->RaiseSurface(w->native);
    for (uint16_t owned : OwnedBy(hwnd)) RaiseWithOwned(owned, depth + 1);
}

// The caller must have checked that the window exists and is not iconic, as ShowWindow does.
// Raising applies only to a window that was already visible; activation is tried in either case.
void Show(uint16_t hwnd, bool activate, bool raise) {
    Window* w = OwnWindow(hwnd);
    if (!w->Visible()) {
        SendTo(hwnd, WM_SHOWWINDOW, TRUE, 0);
        // The WM_SHOWWINDOW handler may have destroyed the window.
        w = OwnWindow(hwnd);
        if (!w) return;
        w->style |= WS_VISIBLE;
        if (w->TopLevel()) {
            w->damage = w->surface.Bounds();
            if (!Users().display_lost) State().driver->ShowSurface(w->native, activate);
        }
        InvalidateWhole(hwnd);
    } else if (raise && w->TopLevel()) {
        RaiseWithOwned(hwnd);
    }
    w = OwnWindow(hwnd);
    if (activate && w && w->TopLevel()) Activate(hwnd, WA_ACTIVE, true);
}

// What the commands that show a window do: whether an iconic window comes back from its icon (or
// only shows the icon), and whether the window is activated and lifted to the top.
struct ShowCommand {
    int cmd;
    bool restores_icon;
    bool activates;
    bool raises;
};

// On an iconic window, SW_SHOW and SW_SHOWNA only show the icon, while the other three bring the
// window back. SW_SHOWNOACTIVATE restores without activating, which is how RestoreFromIcon brings
// back owned windows.
constexpr ShowCommand kShowCommands[] = {
    {SW_SHOWNORMAL, true, true, true},      {SW_RESTORE, true, true, true}, {SW_SHOW, false, true, false},
    {SW_SHOWNOACTIVATE, true, false, false}, {SW_SHOWNA, false, false, true},
};

const ShowCommand* ShowCommandOf(int cmd) {
    for (const auto& c : kShowCommands)
        if (c.cmd == cmd) return &c;
    // No row means that the command hides, minimises or is unsupported, which ShowWindow sorts out
    // in its switch.
    return nullptr;
}

void Hide(uint16_t hwnd) {
    SendTo(hwnd, WM_SHOWWINDOW, FALSE, 0);
    Window* w = OwnWindow(hwnd);
    // The handler may have destroyed or hidden the window already, and then nothing is left to do.
    if (!w || !w->Visible()) return;
    if (w->TopLevel()) {
        ActivationLeaves(hwnd);
        w = OwnWindow(hwnd);
        if (!w) return;
        w->style &= ~static_cast<uint32_t>(WS_VISIBLE);
        if (!Users().display_lost) State().driver->HideSurface(w->native);
    } else {
        FocusLeaves(hwnd);
        w = OwnWindow(hwnd);
        if (!w) return;
        // A child has no driver surface to hide, so the area it covered is noted and the parent
        // repaints it.
        Rect area = ScreenRectOf(hwnd);
        w->style &= ~static_cast<uint32_t>(WS_VISIBLE);
        InvalidateScreenArea(w->parent, area);
    }
}

}  // namespace

}  // namespace platform::user

using namespace platform;
using namespace platform::user;

// Returns whether the window was showing before the call, with an icon counted as showing. That is
// read first, since the commands below change it. Commands that show a window are looked up in the
// table and the rest go through the switch; an unsupported one returns FALSE and changes nothing.
BOOL WINAPI ShowWindow(HWND hwnd, int cmd) {
    Window* w = OwnWindow(hwnd);
    if (!w || w->destroying) return FALSE;
    BOOL was_visible = (w->Visible() || w->Iconic()) ? TRUE : FALSE;
    if (const ShowCommand* how = ShowCommandOf(cmd)) {
        if (!w->Iconic())
            Show(hwnd, how->activates, how->raises);
        else if (how->restores_icon)
            RestoreFromIcon(hwnd, how->activates);
        else
            ShowIconOf(hwnd);
        return was_visible;
    }
    switch (cmd) {
        case SW_HIDE:
            // An iconic window loses only its icon here; it stays iconic, so a later SW_SHOW
            // brings the icon back and not the window.
            if (w->Iconic())
                HideIconOf(hwnd);
            else if (w->Visible())
                Hide(hwnd);
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
            if (!w->TopLevel()) {
                ReportUnsupported("minimising a child window");
                return FALSE;
            }
            MakeIconic(hwnd);
            break;
        default:
            ReportUnsupported("ShowWindow with this command (maximised windows)");
            return FALSE;
    }
    return was_visible;
}

// Sets the new rect, brings the surface or the parent's area into line, invalidates what has to be
// painted, and then sends WM_MOVE before WM_SIZE, each only if that part changed. Negative sizes
// become 0. With `repaint` false, newly gained client area is still invalidated.
BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    Window* w = OwnWindow(hwnd);
    if (!w || w->destroying) return FALSE;
    width = std::max(0, width);
    height = std::max(0, height);
    Rect next = Rect::FromSize(x, y, width, height);
    if (w->Iconic()) {
        // An iconic window keeps the place it will be restored to.
        w->restore_rect = next;
        return TRUE;
    }
    Rect old = w->rect;
    // The old screen and client rects must be taken before w->rect changes, as both are worked out
    // from the window's current place and size.
    Rect old_screen = ScreenRectOf(hwnd);
    Rect old_client = ClientRectInWindow(*w);
    bool sized = old.Width() != width || old.Height() != height;
    bool moved = old.left != x || old.top != y;
    if (!sized && !moved) {
        if (repaint) InvalidateWhole(hwnd);
        return TRUE;
    }
    w->rect = next;
    if (w->TopLevel()) {
        if (sized) w->surface.Resize(width, height, SysPixel(COLOR_WINDOW));
        if (!Users().display_lost) State().driver->MoveSurface(w->native, next);
    } else if (w->Visible()) {
        // The parent has to repaint the place the child has left.
        InvalidateScreenArea(w->parent, old_screen);
    }
    Rect client = ClientRectInWindow(*w);
    if (sized) {
        // The frame moves with the size; what the client area gained was never painted.
        w->frame_dirty = true;
        // Growing the client area from 100 by 80 to 120 by 90 gives a right strip from (100, 0) to
        // (120, 90) and a bottom strip from (0, 80) to (120, 90). They overlap in the corner.
        Rect gained_right{old_client.Width(), 0, client.Width(), client.Height()};
        Rect gained_bottom{0, old_client.Height(), client.Width(), client.Height()};
        if (!gained_right.Empty()) InvalidateClient(hwnd, &gained_right, true);
        if (!gained_bottom.Empty()) InvalidateClient(hwnd, &gained_bottom, true);
        WindowClass* c = ClassOf(*w);
        uint16_t cs = c ? c->style : 0;
        // A class with CS_HREDRAW or CS_VREDRAW wants its whole client area painted again, but
        // only when that dimension of the client area has changed.
        if (((cs & CS_HREDRAW) && client.Width() != old_client.Width()) ||
            ((cs & CS_VREDRAW) && client.Height() != old_client.Height()))
            InvalidateClient(hwnd, nullptr, true);
    }
    if (repaint) InvalidateWhole(hwnd);
    if (moved) {
        Rect pos = w->TopLevel() ? ClientScreenRect(hwnd) : client.Offset(next.left, next.top);
        SendTo(hwnd, WM_MOVE, 0, MAKELPARAM(pos.left, pos.top));
    }
    // The WM_MOVE handler may have destroyed the window.
    if (sized && OwnWindow(hwnd)) SendTo(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    return TRUE;
}

void WINAPI GetWindowRect(HWND hwnd, LPRECT out) {
    if (!out) return;
    Window* w = Started() ? AnyWindow(hwnd) : nullptr;
    if (!w) {
        *out = RECT{};
        return;
    }
    // While iconic, a window is where its icon is; its own rect still holds the old place.
    if (!w->foreign && !w->desktop && w->Iconic()) {
        *out = ToRECT(IconRectOf(hwnd));
        return;
    }
    *out = ToRECT(ScreenRectOf(hwnd));
}

void WINAPI GetClientRect(HWND hwnd, LPRECT out) {
    if (!out) return;
    *out = RECT{};
    Window* w = Started() ? AnyWindow(hwnd) : nullptr;
    if (!w) return;
    Rect r = (w->foreign || w->desktop) ? ScreenRectOf(hwnd) : ClientRectInWindow(*w);
    // An iconic window has no client area, so its size is reported as 0 by 0.
    if (!w->foreign && !w->desktop && w->Iconic()) r = {};
    *out = ToRECT(Rect{0, 0, r.Width(), r.Height()});
}

void WINAPI ScreenToClient(HWND hwnd, LPPOINT p) {
    if (!p || !OwnWindow(hwnd)) return;
    Rect c = ClientScreenRect(hwnd);
    // With the client area at (200, 150), the screen point (210, 170) becomes (10, 20).
    // ClientToScreen adds the same corner back.
    p->x = static_cast<int16_t>(p->x - c.left);
    p->y = static_cast<int16_t>(p->y - c.top);
}

void WINAPI ClientToScreen(HWND hwnd, LPPOINT p) {
    if (!p || !OwnWindow(hwnd)) return;
    Rect c = ClientScreenRect(hwnd);
    p->x = static_cast<int16_t>(p->x + c.left);
    p->y = static_cast<int16_t>(p->y + c.top);
}

BOOL WINAPI BringWindowToTop(HWND hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w) return FALSE;
    if (!w->TopLevel()) {
        ReportUnsupported("BringWindowToTop on a child window");
        return FALSE;
    }
    // This changes only the stacking and does not activate. A hidden window is not lifted, yet the
    // result is still TRUE.
    RaiseWithOwned(hwnd);
    return TRUE;
}

HWND WINAPI WindowFromPoint(POINT) {
    ReportUnsupported("WindowFromPoint");
    return 0;
}
