// Desktop icons of iconic windows: placing, drawing, clicks.
#include "user/windows/desktop_icons.h"

#include <algorithm>
#include <set>

#include "resources/resources.h"
#include "state.h"
#include "user/painters/icon_painter.h"
#include "user/windows/activation.h"
#include "user/windows/classes.h"
#include "user/windows/popup_surfaces.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

// The surface made for an icon and its place on the screen both come from this size, so the
// picture fills its cell exactly.
Size CellSize() { return {GetSystemMetrics(SM_CXICONSPACING), IconCellHeight()}; }

// Picks the lowest slot that no other shown icon holds, so gaps are filled first: with 0 and 2
// taken it returns 1. Only windows with icon_shown set count as holding a slot.
int FreeSlot(uint16_t self) {
    std::set<int> used;
    for (uint16_t h : Users().windows.Handles()) {
        Window* w = OwnWindow(h);
        if (w && h != self && w->icon_shown && w->icon_slot >= 0) used.insert(w->icon_slot);
    }
    int slot = 0;
    while (used.count(slot)) ++slot;
    return slot;
}

uint16_t IconOwner(NativeWindow native) {
    // A window whose icon surface is not made yet has icon_native 0, so a zero handle must not
    // reach the comparison below.
    if (!native) return 0;
    for (uint16_t h : Users().windows.Handles()) {
        Window* w = OwnWindow(h);
        if (w && w->icon_shown && w->icon_native == native) return h;
    }
    return 0;
}

void Draw(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w || !w->icon_native) return;
    WindowClass* c = ClassOf(*w);
    const IconImage* image = c ? resources::IconImageOf(c->icon) : nullptr;
    PaintDesktopIcon(w->icon_surface, image, w->title);
    // The picture is still painted into icon_surface once the display is lost; only the driver
    // calls are left out.
    if (!Users().display_lost) {
        State().driver->Present(w->icon_native, w->icon_surface, w->icon_surface.Bounds());
        State().driver->TraceText(w->icon_native, w->title);
    }
}

}  // namespace

Rect DesktopIconCell(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w || w->icon_slot < 0) return {};
    // Along the bottom of the work area, so never under a panel.
    Size cell = CellSize();
    Rect area = State().driver->WorkArea();
    // Slots run left to right from the work area's left edge: with cells 80 wide and the area
    // starting at 0, slot 2 begins at x = 160.
    return Rect::FromSize(area.left + w->icon_slot * cell.width, area.bottom - cell.height, cell.width, cell.height);
}

Rect DesktopIconRect(uint16_t hwnd) {
    Rect cell = DesktopIconCell(hwnd);
    if (cell.Empty()) return {};
    int size = GetSystemMetrics(SM_CXICON);
    // Centres the picture in the cell: a 32-pixel icon in an 80-pixel cell starts 24 pixels in.
    int left = cell.left + (cell.Width() - size) / 2;
    return Rect::FromSize(left, cell.top + kIconTopMargin, size, GetSystemMetrics(SM_CYICON));
}

void ShowDesktopIcon(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w) return;
    auto& u = Users();
    // The slot must be settled before DesktopIconCell is asked, which returns an empty rectangle
    // for a negative one. An icon that already has a slot keeps it.
    if (w->icon_slot < 0) w->icon_slot = FreeSlot(hwnd);
    Rect cell = DesktopIconCell(hwnd);
    if (!w->icon_native && !u.display_lost) {
        w->icon_native = OpenPopupSurface(hwnd, cell, 0, w->title);
        if (!w->icon_native) return;
    }
    w->icon_surface = Surface(cell.Width(), cell.Height());
    if (!u.display_lost) State().driver->ShowSurface(w->icon_native, false);
    Draw(hwnd);
}

void RemoveDesktopIcon(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w) return;
    if (w->icon_native) ClosePopupSurface(w->icon_native);
    w->icon_native = 0;
    // Giving up the slot lets FreeSlot hand it out again, and this window gets a fresh one when
    // its icon is next shown. icon_shown is left as it was.
    w->icon_slot = -1;
    w->icon_surface = Surface();
}

void PlaceDesktopIcons() {
    if (Users().display_lost) return;
    for (uint16_t h : Users().windows.Handles()) {
        Window* w = OwnWindow(h);
        if (w && w->icon_shown && w->icon_native) State().driver->MoveSurface(w->icon_native, DesktopIconCell(h));
    }
}

void RepaintDesktopIcon(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (w && w->icon_shown) Draw(hwnd);
}

bool DesktopIconEvent(const Event& e) {
    uint16_t hwnd = IconOwner(e.window);
    if (!hwnd) return false;
    auto& u = Users();
    Window* w = OwnWindow(hwnd);
    // Other events on an icon, and clicks on a disabled window's icon, are swallowed: true means
    // handled, even though nothing happens.
    if (e.type != Event::Type::ButtonDown || e.button != MouseButton::Left || !w->Enabled()) return true;
    bool is_double = u.input.clicks.Down(hwnd, 32, e.screen, e.time_ms);
    // A click on an icon activates its window, so that its menu takes the keyboard.
    if (u.active != hwnd) {
        Activate(hwnd, WA_CLICKACTIVE, true);
        // Activation sends messages at once, and a handler may destroy the window, so the handle
        // is looked up again before anything is posted to it.
        if (!OwnWindow(hwnd)) return true;
    }
    QueuedMessage m;
    m.msg.hwnd = hwnd;
    m.msg.message = WM_SYSCOMMAND;
    m.msg.time = static_cast<DWORD>(e.time_ms);
    m.msg.pt = POINT{static_cast<int16_t>(e.screen.x), static_cast<int16_t>(e.screen.y)};
    m.msg.lParam = MAKELPARAM(e.screen.x, e.screen.y);
    if (is_double) {
        // The first click's menu has not opened yet: the double click restores instead.
        u.queue.RemoveIf([&](const QueuedMessage& q) {
            // Matches only this window's menu command, so its other system commands and those of
            // other windows stay queued.
            return q.msg.hwnd == hwnd && q.msg.message == WM_SYSCOMMAND && q.msg.wParam == SC_MOUSEMENU;
        });
        m.msg.wParam = SC_RESTORE;
    } else {
        m.msg.wParam = SC_MOUSEMENU;
    }
    // The command is queued rather than carried out here, which is what lets a second click
    // withdraw the first one's SC_MOUSEMENU.
    u.queue.Post(m);
    return true;
}

}  // namespace platform::user
