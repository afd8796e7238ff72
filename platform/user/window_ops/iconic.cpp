// Iconic windows: minimising and restoring.
#include "user/window_ops/iconic.h"

#include "state.h"
#include "user/paint/painting.h"
#include "user/painters/sys_color_pixel.h"
#include "user/windows/activation.h"
#include "user/windows/desktop_icons.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

// Turns a top-level window into a desktop icon and back. MakeIconic saves the rect in restore_rect
// and swaps WS_VISIBLE for WS_MINIMIZE; RestoreFromIcon reverses both and repaints everything. The
// hidden_with_owner mark links the two for owned windows. Both send messages that may destroy the
// window, so it is looked up again before later steps.
void MakeIconic(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w || w->Iconic() || !w->TopLevel()) return;
    ActivationLeaves(hwnd);
    w = OwnWindow(hwnd);
    if (!w) return;
    w->restore_rect = w->rect;
    bool was_visible = w->Visible();
    w->style = (w->style | WS_MINIMIZE) & ~static_cast<uint32_t>(WS_VISIBLE);
    if (was_visible && !Users().display_lost) State().driver->HideSurface(w->native);
    // What the window owns hides with it and comes back when it is restored.
    for (uint16_t owned : OwnedBy(hwnd)) {
        Window* o = OwnWindow(owned);
        if (o && o->Visible()) {
            ShowWindow(owned, SW_HIDE);
            // Only windows that were showing get the mark, so one the program had hidden itself
            // stays hidden after the restore.
            if (Window* again = OwnWindow(owned)) again->hidden_with_owner = true;
        }
    }
    ShowIconOf(hwnd);
    SendTo(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
}

void RestoreFromIcon(uint16_t hwnd, bool activate) {
    Window* w = OwnWindow(hwnd);
    if (!w || !w->Iconic()) return;
    HideIconOf(hwnd);
    w = OwnWindow(hwnd);
    if (!w) return;
    w->style &= ~static_cast<uint32_t>(WS_MINIMIZE);
    Rect target = w->restore_rect;
    // The two rects can differ, because MoveWindow on an iconic window changes restore_rect alone.
    // The comparison must come before rect is overwritten.
    bool moved = target.left != w->rect.left || target.top != w->rect.top;
    bool sized = target.Width() != w->rect.Width() || target.Height() != w->rect.Height();
    w->rect = target;
    // The surface must match the new size before its bounds are taken as damage below.
    if (sized) w->surface.Resize(target.Width(), target.Height(), SysPixel(COLOR_WINDOW));
    if (!Users().display_lost) {
        if (moved || sized) State().driver->MoveSurface(w->native, target);
    }
    w->style |= WS_VISIBLE;
    w->damage = w->surface.Bounds();
    if (!Users().display_lost) State().driver->ShowSurface(w->native, activate);
    InvalidateWhole(hwnd);
    Rect client = ClientRectInWindow(*w);
    SendTo(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    if (moved && OwnWindow(hwnd)) {
        Rect pos = ClientScreenRect(hwnd);
        SendTo(hwnd, WM_MOVE, 0, MAKELPARAM(pos.left, pos.top));
    }
    for (uint16_t owned : OwnedBy(hwnd)) {
        Window* o = OwnWindow(owned);
        if (o && o->hidden_with_owner) {
            // Cleared before showing, so that a later restore does not show the window again if
            // the program has hidden it meanwhile.
            o->hidden_with_owner = false;
            ShowWindow(owned, SW_SHOWNOACTIVATE);
        }
    }
    if (activate && OwnWindow(hwnd)) {
        if (Users().active == hwnd) {
            // Active as an icon already: the window itself takes the focus back.
            if (!Users().display_lost) State().driver->ActivateSurface(OwnWindow(hwnd)->native);
            SetFocus(hwnd);
        } else {
            Activate(hwnd, WA_ACTIVE, true);
        }
    }
}

void ShowIconOf(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w || !w->Iconic()) return;
    w->icon_shown = true;
    ShowDesktopIcon(hwnd);
}

void HideIconOf(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w) return;
    w->icon_shown = false;
    RemoveDesktopIcon(hwnd);
}

Rect IconRectOf(uint16_t hwnd) { return DesktopIconRect(hwnd); }

}  // namespace platform::user
