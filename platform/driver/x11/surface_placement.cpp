// X11 driver: keeping a plain top-level window of ours where and as large as it asked,
// undecorated and on every workspace: a look at what the window manager did once it has mapped,
// moved or reframed the window, and taking the window out of the manager's hands when it is not
// so: withdrawn, so that the manager lets it go, then made anew as override-redirect (under the
// same id, the program's name for it) and shown again.
#include "surfaces.h"

#include <algorithm>
#include <vector>

#include "event_loop.h"
#include "properties.h"
#include "window_tree.h"

namespace platform::x11 {

namespace {

constexpr int64_t kPlaceLookMs = 400;  // a manager places a window it maps, moves or frames within this
constexpr int64_t kLetGoMs = 1000;     // how long a manager may take to hand back a withdrawn window
constexpr unsigned long kAllDesktops = 0xFFFFFFFFul;
constexpr int kPlaceMissesToTakeOver = 2;  // one look may come before the manager has done its part

}  // namespace

void Surfaces::OnReparented(Window w, Window parent) {
    Entry* e = Find(w);
    if (!e) return;
    e->parent = parent;
    if (e->withdrawing && !e->mapped && parent == c_.root()) FinishTakeOver(w, *e);
    else LookAtPlaceSoon(*e);  // a new frame may bring a border or a title bar
}

void Surfaces::OnConfigured(Window w, const Rect& told, int border, bool on_root) {
    Entry* e = Find(w);
    if (!e) return;
    // Where the window is told to be (on the root when the manager says it, or when it has no
    // frame) or its size is not what it asked: looked at.
    const bool sized = told.Width() == static_cast<int>(XSize(e->rect.Width())) &&
                       told.Height() == static_cast<int>(XSize(e->rect.Height())) && border == 0;
    const bool placed = !on_root || (told.left == e->rect.left && told.top == e->rect.top);
    if (!sized || !placed) LookAtPlaceSoon(*e);
}

void Surfaces::LookAtPlaceSoon(Entry& e) {
    if (!Keepable(e) || !e.mapped || !manager_.runs || profile_.xwayland || e.withdrawing || e.place_check_due >= 0)
        return;
    e.place_check_due = MonotonicNowMs() + kPlaceLookMs;
}

void Surfaces::CheckPlace(Window w, Entry& e, int64_t now_ms) {
    e.place_check_due = -1;
    if (c_.gone() || !e.mapped || e.withdrawing) return;
    Display* d = c_.display();
    ErrorTrap trap(c_);
    // Where the window is on the root, and how large, and the frame around it if any.
    Window child = 0, root = 0;
    int x = 0, y = 0, gx = 0, gy = 0;
    unsigned int gw = 0, gh = 0, border = 0, depth = 0;
    if (!XTranslateCoordinates(d, w, c_.root(), 0, 0, &x, &y, &child) ||
        !XGetGeometry(d, w, &root, &gx, &gy, &gw, &gh, &border, &depth))
        return;
    bool exact = x == e.rect.left && y == e.rect.top && gw == XSize(e.rect.Width()) && gh == XSize(e.rect.Height()) &&
                 border == 0;
    if (e.taken_over) {
        // Only a manager letting it go late moves it now: put it back.
        if (!exact) {
            XMoveResizeWindow(d, w, e.rect.left, e.rect.top, XSize(e.rect.Width()), XSize(e.rect.Height()));
            XSetWindowBorderWidth(d, w, 0);
        }
    } else {
        Window top = w, parent = 0;
        for (int depth_left = 64; depth_left > 0; --depth_left) {
            ChildrenOf(c_, top, &parent);
            if (parent == 0 || parent == c_.root()) break;
            top = parent;
        }
        if (top != w) {
            int fx = 0, fy = 0;
            unsigned int fw = 0, fh = 0, fb = 0;
            if (XGetGeometry(d, top, &root, &fx, &fy, &fw, &fh, &fb, &depth))
                exact = exact && fx == x && fy == y && fw + 2 * fb == gw && fh + 2 * fb == gh;
        }
        // On every workspace: the manager says so of the window, or has one workspace only.
        auto desktop = ReadOneItem(c_, w, c_.atoms().net_wm_desktop, XA_CARDINAL);
        auto desktops = ReadOneItem(c_, c_.root(), c_.atoms().net_number_of_desktops, XA_CARDINAL);
        std::vector<unsigned long> state;
        bool sticky = ReadItems(c_, w, c_.atoms().net_wm_state, XA_ATOM, 32, state) == ReadStatus::Ok &&
                      std::find(state.begin(), state.end(), c_.atoms().net_wm_state_sticky) != state.end();
        bool everywhere = sticky || (desktop && *desktop == kAllDesktops) || !desktops || *desktops <= 1;
        if (exact && everywhere) {
            e.place_misses = 0;
        } else if (++e.place_misses < kPlaceMissesToTakeOver) {
            // Perhaps only late (a move of ours not yet carried out): asked again, looked at again.
            XMoveResizeWindow(d, w, e.rect.left, e.rect.top, XSize(e.rect.Width()), XSize(e.rect.Height()));
            XSetWindowBorderWidth(d, w, 0);
            e.place_check_due = now_ms + kPlaceLookMs;
        } else {
            TakeOver(w, e, now_ms, false);
            return;
        }
    }
    c_.Flush();
}

void Surfaces::TakeOver(Window w, Entry& e, int64_t now_ms, bool below) {
    if (e.taken_over || c_.gone()) return;
    e.taken_over = true;
    e.taken_over_below = below;
    e.lift_check_due = -1;
    lift_.Forget(w);
    if (!e.mapped) {
        FinishTakeOver(w, e);
        return;
    }
    // Withdrawn first, so that the manager lets it go and takes it out of its frame.
    e.withdrawing = true;
    e.takeover_due = now_ms + kLetGoMs;
    XWithdrawWindow(c_.display(), w, c_.screen());
    c_.Flush();
}

void Surfaces::FinishTakeOver(Window w, Entry& e) {
    e.withdrawing = false;
    e.takeover_due = -1;
    if (c_.gone()) return;
    Display* d = c_.display();
    ErrorTrap trap(c_);
    Recreate(w, e);
    // A manager letting go late may still move it: looked at once mapped.
    if (e.shown && e.taken_over_below) {
        XMapWindow(d, w);
        lift_.PutUnder(w);
    } else if (e.shown) {
        XMapRaised(d, w);
    }
    c_.Flush();
}

void Surfaces::Recreate(Window w, Entry& e) {
    Display* d = c_.display();
    XDestroyWindow(d, w);
    e.parent = c_.root();
    e.mapped = false;
    FreeIconPixmaps(c_, e.icon);
    e.icon = {};
    // The attributes Create gives, in xcb's order of their bits, and override-redirect.
    const uint32_t mask = XCB_CW_BACK_PIXMAP | XCB_CW_BORDER_PIXEL | XCB_CW_BIT_GRAVITY | XCB_CW_OVERRIDE_REDIRECT |
                          XCB_CW_EVENT_MASK | XCB_CW_COLORMAP;
    const uint32_t values[] = {XCB_BACK_PIXMAP_NONE, 0, XCB_GRAVITY_NORTH_WEST, 1, static_cast<uint32_t>(kEventMask),
                               static_cast<uint32_t>(DefaultColormap(d, c_.screen()))};
    // Xlib hands over what it has queued (the destruction) before xcb sends.
    xcb_void_cookie_t sent = xcb_create_window(
        c_.xcb(), static_cast<uint8_t>(depth_), static_cast<xcb_window_t>(w), static_cast<xcb_window_t>(c_.root()),
        static_cast<int16_t>(e.rect.left), static_cast<int16_t>(e.rect.top), static_cast<uint16_t>(XSize(e.rect.Width())),
        static_cast<uint16_t>(XSize(e.rect.Height())), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
        static_cast<xcb_visualid_t>(XVisualIDFromVisual(visual_)), mask, values);
    c_.NoteSentThroughXcb(sent.sequence);
    Identify(w, e);
}

}  // namespace platform::x11
