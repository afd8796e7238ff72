// Window lookup and window geometry.
#include "user/windows/window_table.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "state.h"
#include "user/windows/frame_layout.h"

namespace platform::user {

// Resolves 16-bit handles through the one window table in the shared state and derives geometry
// from its entries. A child's rectangle is stored relative to its parent's client area, a
// top-level window's in screen coordinates, so ScreenRectOf and ClientScreenRect call each other
// up the parent chain until a top-level window ends it. The surface functions build on those
// results by subtracting the top-level window's screen origin.
UserState& Users() { return State().user; }

Window* AnyWindow(uint16_t hwnd) {
    // Tested before Users() is called, so a lookup made while the platform is not started never
    // reaches the table.
    if (hwnd == 0 || !Started()) return nullptr;
    return Users().windows.Get(hwnd);
}

Window* OwnWindow(uint16_t hwnd) {
    Window* w = AnyWindow(hwnd);
    return (w && !w->foreign && !w->desktop) ? w : nullptr;
}

uint16_t TopLevelOf(uint16_t hwnd) {
    // The cap turns a cycle of parents into a 0 result instead of an endless loop; a window with
    // 64 or more parents above it gets 0 too.
    for (int depth = 0; depth < 64; ++depth) {
        Window* w = OwnWindow(hwnd);
        if (!w) return 0;
        if (w->TopLevel()) return hwnd;
        hwnd = w->parent;
    }
    return 0;
}

uint16_t OwnWindowForNative(NativeWindow native) {
    if (native == 0) return 0;
    for (uint16_t h : Users().windows.Handles()) {
        Window* w = Users().windows.Get(h);
        if (!w->foreign && !w->desktop && w->TopLevel() && w->native == native) return h;
    }
    return 0;
}

// Direct children only. A lower order value is nearer the top, so orders 2, 0, 1 come back as 0,
// 1, 2.
std::vector<uint16_t> ChildrenOf(uint16_t hwnd) {
    std::vector<uint16_t> out;
    for (uint16_t h : Users().windows.Handles()) {
        Window* w = Users().windows.Get(h);
        if (!w->foreign && !w->desktop && !w->TopLevel() && w->parent == hwnd) out.push_back(h);
    }
    std::sort(out.begin(), out.end(), [](uint16_t a, uint16_t b) {
        return Users().windows.Get(a)->order < Users().windows.Get(b)->order;
    });
    return out;
}

std::vector<uint16_t> OwnedBy(uint16_t hwnd) {
    std::vector<uint16_t> out;
    for (uint16_t h : Users().windows.Handles()) {
        Window* w = Users().windows.Get(h);
        if (!w->foreign && !w->desktop && w->TopLevel() && w->owner == hwnd) out.push_back(h);
    }
    std::sort(out.begin(), out.end(), [](uint16_t a, uint16_t b) {
        return Users().windows.Get(a)->order < Users().windows.Get(b)->order;
    });
    return out;
}

// The handles are compared before any lookup, so a nonzero handle is within itself even when it is
// no longer live. The climb stops at a top-level window; its owner does not count as an ancestor.
bool IsWithin(uint16_t hwnd, uint16_t ancestor) {
    for (int depth = 0; depth < 64 && hwnd; ++depth) {
        if (hwnd == ancestor) return true;
        Window* w = OwnWindow(hwnd);
        if (!w || w->TopLevel()) return false;
        hwnd = w->parent;
    }
    return false;
}

bool IsShown(uint16_t hwnd) {
    for (int depth = 0; depth < 64; ++depth) {
        Window* w = OwnWindow(hwnd);
        if (!w || !w->Visible()) return false;
        if (w->TopLevel()) return true;
        hwnd = w->parent;
    }
    return false;
}

Rect ClientRectInWindow(const Window& w) {
    Rect r = ClientArea(w.style, w.rect.Width(), w.rect.Height());
    return r;
}

Rect ScreenRectOf(uint16_t hwnd) {
    Window* w = AnyWindow(hwnd);
    if (!w) return {};
    if (w->desktop) {
        Size s = State().driver->ScreenSize();
        return {0, 0, s.width, s.height};
    }
    if (w->foreign || w->TopLevel()) return w->rect;
    Rect parent_client = ClientScreenRect(w->parent);
    // With the parent's client area at screen (100, 120), a child stored at (10, 5) lands at (110,
    // 125).
    return w->rect.Offset(parent_client.left, parent_client.top);
}

Rect ClientScreenRect(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    // The desktop and foreign windows get no frame deducted: their whole rectangle counts as
    // client area.
    if (!w) return ScreenRectOf(hwnd);
    Rect screen = ScreenRectOf(hwnd);
    return ClientRectInWindow(*w).Offset(screen.left, screen.top);
}

Point WindowOriginInSurface(uint16_t hwnd) {
    uint16_t top = TopLevelOf(hwnd);
    if (!top) return {};
    Rect mine = ScreenRectOf(hwnd);
    Rect theirs = ScreenRectOf(top);
    return {mine.left - theirs.left, mine.top - theirs.top};
}

Point ClientOriginInSurface(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w) return {};
    Rect client = ClientRectInWindow(*w);
    if (w->TopLevel()) return {client.left, client.top};  // the surface is its own, from its top-left
    Point origin = WindowOriginInSurface(hwnd);
    return {origin.x + client.left, origin.y + client.top};
}

Rect ClientClipInSurface(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w) return {};
    if (w->TopLevel()) return ClientRectInWindow(*w).Intersect(w->surface.Bounds());
    Point origin = ClientOriginInSurface(hwnd);
    Rect client = ClientRectInWindow(*w);
    Rect clip = Rect::FromSize(origin.x, origin.y, client.Width(), client.Height());
    // Clips accumulate up the chain: a client area spanning x 50 to 250 under a parent's clip of
    // 20 to 200 keeps 50 to 200.
    if (!w->TopLevel()) clip = clip.Intersect(ClientClipInSurface(w->parent));
    uint16_t top = TopLevelOf(hwnd);
    if (Window* t = OwnWindow(top)) clip = clip.Intersect(t->surface.Bounds());
    return clip;
}

// The procedure runs nested inside this call and may destroy windows, so callers should look up
// any Window pointer again afterwards.
LRESULT SendTo(uint16_t hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* w = OwnWindow(hwnd);
    if (!w || !w->proc) return 0;
    WINDOWPROC proc = w->proc;  // the window may be gone by the time the procedure returns
    return proc(hwnd, message, wParam, lParam);
}

void ReportUnsupported(const char* what) {
    // insert().second is true only the first time `what` is added; before start-up nothing is
    // recorded, so every call prints.
    if (!Started() || Users().reported.insert(what).second)
        std::fprintf(stderr, "perchlin: not supported: %s\n", what);
}

}  // namespace platform::user
