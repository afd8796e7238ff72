// Painting: InvalidateRect, ValidateRect, UpdateWindow, GetUpdateRect, BeginPaint, EndPaint, GetDC,
// GetWindowDC, ReleaseDC.
#include "user/paint/painting.h"

#include "gdi/window_dc.h"
#include "state.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

// Keeps what each window still has to paint and turns it into WM_NCPAINT, WM_ERASEBKGND and
// WM_PAINT. Invalidating only enlarges a rectangle and sets flags; drawing waits until
// FindPaintWindow picks the window for TakeMessage, or UpdateWindow sends the message directly.
// BeginPaint consumes the rectangle and flags and returns a device context clipped to them, which
// EndPaint releases. Handlers can destroy windows, so a window pointer must be fetched again after
// a send.
int Depth(uint16_t hwnd) {
    int depth = 0;
    // The limit of 64 ends the walk even if the parent links were to form a ring.
    for (Window* w = OwnWindow(hwnd); w && !w->TopLevel() && depth < 64; w = OwnWindow(w->parent)) ++depth;
    return depth;
}

// The update rectangle left after `done` (client coordinates) has been painted: exact when the
// remainder is a rectangle, else the old rectangle (painting twice is harmless, missing is not).
Rect Subtract(const Rect& update, const Rect& done) {
    Rect overlap = update.Intersect(done);
    if (overlap.Empty()) return update;
    if (overlap == update) return {};
    bool full_width = overlap.left == update.left && overlap.right == update.right;
    bool full_height = overlap.top == update.top && overlap.bottom == update.bottom;
    Rect r = update;
    // An edge can be cut off only if the overlap spans the full width or height. From {0, 0, 100,
    // 80}, painting {0, 0, 100, 30} leaves {0, 30, 100, 80}, while painting {10, 10, 20, 20}
    // leaves the rectangle as it was.
    if (full_width && overlap.top == update.top) r.top = overlap.bottom;
    else if (full_width && overlap.bottom == update.bottom) r.bottom = overlap.top;
    else if (full_height && overlap.left == update.left) r.left = overlap.right;
    else if (full_height && overlap.right == update.right) r.right = overlap.left;
    return r;
}

// Children that a paint of `area` (the parent's client coordinates) draws over must paint again.
void ChildrenPaintAgain(uint16_t hwnd, const Rect& area) {
    for (uint16_t child : ChildrenOf(hwnd)) {
        Window* c = OwnWindow(child);
        if (!c || !c->Visible()) continue;
        Rect overlap = c->rect.Intersect(area);
        if (overlap.Empty()) continue;
        c->frame_dirty = true;
        Rect client = ClientRectInWindow(*c).Offset(c->rect.left, c->rect.top);
        // Shifted so that the child's client corner becomes (0, 0), as InvalidateClient expects.
        Rect in_client = overlap.Intersect(client).Offset(-client.left, -client.top);
        if (!in_client.Empty()) InvalidateClient(child, &in_client, true);
    }
}

}  // namespace

void InvalidateClient(uint16_t hwnd, const Rect* client, bool erase) {
    Window* w = OwnWindow(hwnd);
    // A window that is not shown collects no update area.
    if (!w || !IsShown(hwnd)) return;
    Rect all = ClientRectInWindow(*w);
    Rect bounds{0, 0, all.Width(), all.Height()};
    Rect r = client ? client->Intersect(bounds) : bounds;
    if (r.Empty()) return;
    // One rectangle holds everything, so distant parts merge into their bounding box: {0, 0, 10,
    // 10} and {50, 50, 60, 60} become {0, 0, 60, 60}.
    w->update = w->update.Union(r);
    // The flag is only ever raised here; a later call without `erase` does not withdraw an earlier
    // request.
    if (erase) w->erase = true;
}

void InvalidateWhole(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w) return;
    // Set even for a hidden window; PaintFrames passes over it until it is shown.
    w->frame_dirty = true;
    InvalidateClient(hwnd, nullptr, true);
    for (uint16_t child : ChildrenOf(hwnd)) InvalidateWhole(child);
}

void InvalidateScreenArea(uint16_t hwnd, const Rect& screen) {
    Window* w = OwnWindow(hwnd);
    if (!w) return;
    Rect client = ClientScreenRect(hwnd);
    Rect r = screen.Intersect(client).Offset(-client.left, -client.top);
    if (!r.Empty()) InvalidateClient(hwnd, &r, true);
    Rect hit = screen.Intersect(ScreenRectOf(hwnd));
    // The frame is stale only if part of the hit lies outside the client area, that is, if cutting
    // it to the client area changes it.
    if (!hit.Empty() && !(hit.Intersect(client) == hit)) w->frame_dirty = true;
}

uint16_t FindPaintWindow(const MessageFilter& filter) {
    if (!filter.AcceptsMessage(WM_PAINT)) return 0;
    uint16_t best = 0;
    int best_depth = 0;
    uint32_t best_order = 0;
    for (uint16_t h : Users().windows.Handles()) {
        Window* w = OwnWindow(h);
        if (!w || w->update.Empty() || !IsShown(h)) continue;
        if (filter.hwnd && !IsWithin(h, filter.hwnd)) continue;
        int depth = Depth(h);
        // The least nested window wins, and among equals the one with the lower order. A child
        // painted before its parent would have to paint again, because BeginPaint on the parent
        // invalidates the children it covers.
        if (!best || depth < best_depth || (depth == best_depth && w->order < best_order)) {
            best = h;
            best_depth = depth;
            best_order = w->order;
        }
    }
    return best;
}

void PaintFrames() {
    for (uint16_t h : Users().windows.Handles()) {
        Window* w = OwnWindow(h);
        if (!w || !w->frame_dirty || !IsShown(h)) continue;
        // Cleared before the send, so a handler that leaves WM_NCPAINT undrawn is not asked again
        // at each present.
        w->frame_dirty = false;
        SendTo(h, WM_NCPAINT, 1, 0);
    }
}

}  // namespace platform::user

using namespace platform;
using namespace platform::user;

void WINAPI InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase) {
    if (!Started()) return;
    if (hwnd == 0) {
        // Window 0 means all top-level windows with their children; they are always erased,
        // whatever `erase` says.
        for (uint16_t h : Users().windows.Handles())
            if (Window* w = OwnWindow(h); w && w->TopLevel()) InvalidateWhole(h);
        return;
    }
    if (rect) {
        Rect r = ToRect(*rect);
        InvalidateClient(hwnd, &r, erase != 0);
    } else {
        InvalidateClient(hwnd, nullptr, erase != 0);
    }
}

void WINAPI ValidateRect(HWND hwnd, LPCRECT rect) {
    Window* w = OwnWindow(hwnd);
    if (!w) return;
    if (rect)
        w->update = Subtract(w->update, ToRect(*rect));
    else
        w->update = {};
    // With nothing left to paint, a leftover erase request would otherwise carry over to the next,
    // unrelated invalidation.
    if (w->update.Empty()) w->erase = false;
}

void WINAPI UpdateWindow(HWND hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w || !IsShown(hwnd)) return;
    // With an update area pending the frame is left to BeginPaint, which sends WM_NCPAINT itself.
    if (w->frame_dirty && w->update.Empty()) {
        w->frame_dirty = false;
        SendTo(hwnd, WM_NCPAINT, 1, 0);
    }
    w = OwnWindow(hwnd);
    if (w && !w->update.Empty()) SendTo(hwnd, WM_PAINT, 0, 0);
    // Children come last because painting the parent may have added to their update areas.
    for (uint16_t child : ChildrenOf(hwnd)) UpdateWindow(child);
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT out, BOOL erase) {
    Window* w = OwnWindow(hwnd);
    if (!w) return FALSE;
    if (out) *out = ToRECT(w->update);
    bool any = !w->update.Empty();
    if (any && erase && w->erase) {
        // The update area stays, but the erase request is used up, so a following BeginPaint does
        // not erase a second time.
        w->erase = false;
        Point origin = ClientOriginInSurface(hwnd);
        Rect clip = w->update.Offset(origin.x, origin.y).Intersect(ClientClipInSurface(hwnd));
        if (uint16_t hdc = gdi::CreateWindowDC(hwnd, origin, clip)) {
            SendTo(hwnd, WM_ERASEBKGND, hdc, 0);
            gdi::ReleaseWindowDC(hdc);
        }
    }
    return any ? TRUE : FALSE;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
    Window* w = OwnWindow(hwnd);
    if (!w || !ps) return 0;
    *ps = PAINTSTRUCT{};
    // The frame is drawn before the client area, and its handler may destroy the window, hence the
    // second lookup.
    if (w->frame_dirty) {
        w->frame_dirty = false;
        SendTo(hwnd, WM_NCPAINT, 1, 0);
        w = OwnWindow(hwnd);
        if (!w) return 0;
    }
    Rect update = w->update;
    bool erase = w->erase;
    // Taken over before the background is erased, so whatever the program invalidates from then on
    // survives for the next WM_PAINT.
    w->update = {};
    w->erase = false;
    if (!update.Empty()) {
        Rect client = ClientRectInWindow(*w);
        ChildrenPaintAgain(hwnd, update.Offset(client.left, client.top));
    }
    Point origin = ClientOriginInSurface(hwnd);
    Rect clip = update.Offset(origin.x, origin.y).Intersect(ClientClipInSurface(hwnd));
    uint16_t hdc = gdi::CreateWindowDC(hwnd, origin, clip);
    ps->hdc = hdc;
    ps->rcPaint = ToRECT(update);
    ps->fErase = FALSE;
    // TRUE tells the program to erase the background itself: erasing was due, but there was no
    // device context or the handler returned 0.
    if (erase) ps->fErase = (hdc && SendTo(hwnd, WM_ERASEBKGND, hdc, 0)) ? FALSE : TRUE;
    return hdc;
}

void WINAPI EndPaint(HWND, const PAINTSTRUCT FAR* ps) {
    if (ps && ps->hdc) gdi::ReleaseWindowDC(ps->hdc);
}

HDC WINAPI GetDC(HWND hwnd) {
    if (hwnd == 0) {
        ReportUnsupported("GetDC of the whole screen");
        return 0;
    }
    if (!OwnWindow(hwnd)) return 0;
    // Clipped to the visible client area, not to the update rectangle as in BeginPaint.
    return gdi::CreateWindowDC(hwnd, ClientOriginInSurface(hwnd), ClientClipInSurface(hwnd));
}

HDC WINAPI GetWindowDC(HWND hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w) return 0;
    Point origin = WindowOriginInSurface(hwnd);
    Rect clip = Rect::FromSize(origin.x, origin.y, w->rect.Width(), w->rect.Height());
    if (!w->TopLevel()) clip = clip.Intersect(ClientClipInSurface(w->parent));
    if (Window* t = OwnWindow(TopLevelOf(hwnd))) clip = clip.Intersect(t->surface.Bounds());
    return gdi::CreateWindowDC(hwnd, origin, clip);
}

int WINAPI ReleaseDC(HWND hwnd, HDC hdc) {
    if (!Started() || !hdc) return 0;
    // A window that is named must be the one the device context belongs to; 0 skips the check.
    if (hwnd && gdi::WindowOfDC(hdc) != hwnd) return 0;
    return gdi::ReleaseWindowDC(hdc) ? 1 : 0;
}
