// Tests of the X11 driver's memory of the screen: after every kind of change another program or a
// window manager makes (a window raised, lowered, mapped, unmapped, destroyed, reparented into a
// frame, the active window changed, the manager arriving, replaced or gone), the answers kept from
// events match what fresh questions to the server say, checked at random moments.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

#include "driver/x11/screen_windows.h"
#include "server_fixture.h"

namespace platform::x11 {
namespace {

class ScreenCacheTest : public testing::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; going on from there
        // could use a null other_.
        if (HasFatalFailure()) return;
        root_ = DefaultRootWindow(other_);
        wm_state_ = Named("WM_STATE");
        check_ = Named("_NET_SUPPORTING_WM_CHECK");
        active_ = Named("_NET_ACTIVE_WINDOW");
        stacking_ = Named("_NET_CLIENT_LIST_STACKING");
        supported_ = Named("_NET_SUPPORTED");
    }

    // ---- What the server says now, asked afresh every time.
    std::vector<Window> Children(Window w, Window* parent = nullptr) {
        Window r = 0, up = 0, *children = nullptr;
        unsigned int n = 0;
        std::vector<Window> out;
        if (!XQueryTree(other_, w, &r, &up, &children, &n)) return out;
        out.assign(children, children + n);
        if (children) XFree(children);
        if (parent) *parent = up;
        return out;
    }
    bool Items(Window w, Atom property, Atom type, std::vector<unsigned long>& out, bool* missing = nullptr) {
        Atom got = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        out.clear();
        if (missing) *missing = false;
        if (XGetWindowProperty(other_, w, property, 0, 1 << 16, False, type, &got, &format, &n, &after, &data) != Success)
            return false;
        bool ok = got == type && format == 32;
        if (ok) out.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + n);
        if (missing) *missing = got == 0;
        if (data) XFree(data);
        return ok;
    }
    Window FreshManager() {
        std::vector<unsigned long> a, b;
        if (!Items(root_, check_, XA_WINDOW, a) || a.size() != 1 || a[0] == 0) return 0;
        if (!Items(a[0], check_, XA_WINDOW, b) || b.size() != 1 || b[0] != a[0]) return 0;
        return a[0];
    }
    Window FreshClientOf(Window frame) {
        std::deque<Window> queue{frame};
        std::vector<unsigned long> state;
        for (int looked = 0; !queue.empty() && looked < 64; ++looked) {
            Window w = queue.front();
            queue.pop_front();
            bool missing = false;
            if (Items(w, wm_state_, wm_state_, state, &missing)) return w;
            for (Window child : Children(w)) queue.push_back(child);
        }
        return frame;
    }
    Window FreshTopLevelOf(Window w) {
        while (w && w != root_) {
            Window parent = 0;
            Children(w, &parent);
            if (parent == 0) return 0;
            if (parent == root_) return w;
            w = parent;
        }
        return 0;
    }
    Window FreshActive() {
        if (FreshManager()) {
            std::vector<unsigned long> items, supported;
            bool missing = false;
            if (Items(root_, active_, XA_WINDOW, items, &missing) && items.size() == 1) return items[0];
            Items(root_, supported_, XA_ATOM, supported);
            if (missing && std::count(supported.begin(), supported.end(), active_)) return 0;
        }
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(other_, &focus, &revert);
        if (focus == PointerRoot) {
            Window r = 0, child = 0;
            int rx, ry, wx, wy;
            unsigned int mask;
            XQueryPointer(other_, root_, &r, &child, &rx, &ry, &wx, &wy, &mask);
            focus = child;
        }
        if (focus == kNone || focus == root_) return 0;
        Window top = FreshTopLevelOf(focus);
        return top ? FreshClientOf(top) : 0;
    }
    // The server's own order, whatever the manager lists: the highest mapped child of the root that
    // is drawn and not override-redirect, unless it is a frame around a client.
    Window FreshTopmost() {
        std::vector<Window> children = Children(root_);
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            XWindowAttributes a{};
            if (!XGetWindowAttributes(other_, *it, &a)) continue;
            if (a.map_state == IsUnmapped || a.c_class == InputOnly) continue;
            Window client = FreshClientOf(*it);
            if (a.override_redirect && client == *it && !HasState(*it)) continue;
            return client;
        }
        return 0;
    }
    bool HasState(Window w) {
        std::vector<unsigned long> items;
        return Items(w, wm_state_, wm_state_, items);
    }
    Window FreshOwner(Window w) {
        std::vector<unsigned long> items;
        if (!Items(w, XA_WM_TRANSIENT_FOR, XA_WINDOW, items) || items.size() != 1) return 0;
        return items[0] == root_ || items[0] == w ? 0 : items[0];
    }

    // ---- The other programs and the window manager.
    Window NewWindow(Window parent, bool override_redirect, bool input_only = false) {
        XSetWindowAttributes a{};
        a.override_redirect = override_redirect;
        // Depth and border are both 0, as the server demands for an input-only window; for the
        // other class a depth of 0 means the parent's.
        Window w = XCreateWindow(other_, parent, Pick(0, 500), Pick(0, 400), 60, 40, 0, CopyFromParent,
                                 input_only ? InputOnly : InputOutput, CopyFromParent, CWOverrideRedirect, &a);
        return w;
    }
    void Put(Window on, Atom property, Atom type, const std::vector<unsigned long>& items) {
        // Xlib reads format 32 data as longs, so the items are passed in a vector of long.
        std::vector<long> data(items.begin(), items.end());
        XChangeProperty(other_, on, property, type, 32, PropModeReplace, reinterpret_cast<unsigned char*>(data.data()),
                        static_cast<int>(data.size()));
    }
    // Both ends are included: Pick(0, 3) == 0 holds one time in four.
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    Window AnyOf(const std::vector<Window>& pool) { return pool.empty() ? 0 : pool[Pick(0, static_cast<int>(pool.size()) - 1)]; }
    void Forget(Window w) {
        std::erase(tops_, w);
        std::erase(clients_, w);
    }

    Window root_ = 0;
    Atom wm_state_ = 0, check_ = 0, active_ = 0, stacking_ = 0, supported_ = 0;
    // The fixed seed repeats the same choices from run to run with the same standard library, so a
    // failing step can be reached again.
    std::mt19937 random_{14};
    std::vector<Window> tops_;     // the root's children made here
    std::vector<Window> clients_;  // every program window made here (some inside frames)
    Window manager_ = 0;           // the pretend window manager's check window
};

TEST_F(ScreenCacheTest, KeptAnswersMatchFreshQuestionsThroughRandomChanges) {
    // Built before any test window exists, so it has to learn of them all from later changes.
    ScreenWindows screen(*c_);
    for (int i = 0; i < 4; ++i) {
        Window w = NewWindow(root_, false);
        XMapWindow(other_, w);
        tops_.push_back(w);
        clients_.push_back(w);
    }
    XSync(other_, False);
    int checks = 0;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(::testing::Message() << "step " << step);
        Window top = AnyOf(tops_);
        switch (Pick(0, 13)) {
            case 0: {  // a new window, sometimes override-redirect or input-only, mapped or not
                Window w = NewWindow(root_, Pick(0, 3) == 0, Pick(0, 5) == 0);
                if (Pick(0, 3)) XMapWindow(other_, w);
                tops_.push_back(w);
                clients_.push_back(w);
                break;
            }
            case 1: if (top) XRaiseWindow(other_, top); break;
            case 2: if (top) XLowerWindow(other_, top); break;
            case 3: if (top) XMapWindow(other_, top); break;
            case 4: if (top) XUnmapWindow(other_, top); break;
            case 5:
                // Leaves at least two windows in tops_ for the other cases to work on.
                if (top && tops_.size() > 2) {
                    // The children must be asked for before the destruction, because the server
                    // destroys them along with their parent.
                    for (Window child : Children(top)) Forget(child);
                    XDestroyWindow(other_, top);
                    Forget(top);
                }
                break;
            case 6: {  // a window manager frames a program's window and marks it
                Window client = AnyOf(tops_);
                if (!client) break;
                Window frame = NewWindow(root_, false);
                XReparentWindow(other_, client, frame, 0, 0);
                XMapWindow(other_, client);
                Put(client, wm_state_, wm_state_, {1, 0});
                XMapWindow(other_, frame);
                // The client is no longer a child of the root, so the frame takes its place in
                // tops_; it stays in clients_ as a program's window.
                std::erase(tops_, client);
                tops_.push_back(frame);
                break;
            }
            case 7: {  // the focus moves: to a window, to the pointer's, to nothing
                int how = Pick(0, 4);
                Window to = how == 0 ? PointerRoot : how == 1 ? kNone : AnyOf(clients_);
                XWindowAttributes a{};
                // The server refuses the focus to a window that is not viewable, so such a pick
                // skips the step.
                if (to != PointerRoot && to != kNone && (!XGetWindowAttributes(other_, to, &a) || a.map_state != IsViewable))
                    break;
                XSetInputFocus(other_, to, RevertToPointerRoot, CurrentTime);
                XWarpPointer(other_, kNone, root_, 0, 0, 0, 0, Pick(0, 639), Pick(0, 479));
                break;
            }
            case 8:  // the manager names the active window, or takes the name away
                if (Pick(0, 3) == 0)
                    XDeleteProperty(other_, root_, active_);
                else
                    Put(root_, active_, XA_WINDOW, {AnyOf(clients_)});
                break;
            case 9: {  // the manager restacks its list
                std::vector<unsigned long> order(clients_.begin(), clients_.end());
                std::shuffle(order.begin(), order.end(), random_);
                // The shuffled order need not agree with the tree, so reading the wrong source
                // shows up as a different topmost window.
                Put(root_, stacking_, XA_WINDOW, order);
                break;
            }
            case 10: {  // a manager arrives, or another replaces it
                Window old = manager_;
                manager_ = NewWindow(root_, true);
                Put(manager_, check_, XA_WINDOW, {manager_});
                Put(root_, check_, XA_WINDOW, {manager_});
                // Half of the managers do not list the active-window property, which exercises
                // both outcomes when it is missing.
                Put(root_, supported_, XA_ATOM, Pick(0, 1) ? std::vector<unsigned long>{active_, stacking_}
                                                           : std::vector<unsigned long>{stacking_});
                // The old check window goes last, when the root already names the new one.
                if (old) XDestroyWindow(other_, old);
                break;
            }
            case 11:  // the manager goes, leaving its properties behind
                if (manager_) XDestroyWindow(other_, manager_);
                manager_ = 0;
                break;
            case 12: {  // a program names an owner for its window
                Window w = AnyOf(clients_);
                // One time in three the owner is the root; otherwise it is a random client,
                // possibly w itself. Root and self must both read as no owner.
                if (w) Put(w, XA_WM_TRANSIENT_FOR, XA_WINDOW, {Pick(0, 2) ? AnyOf(clients_) : root_});
                break;
            }
            case 13:  // only the pointer moves (the keyboard may be following it)
                XWarpPointer(other_, kNone, root_, 0, 0, 0, 0, Pick(0, 639), Pick(0, 479));
                break;
        }
        // Waits until the server has carried out the step, so that both sides are asked about the
        // same state.
        XSync(other_, False);
        if (Pick(0, 2) != 0) continue;  // checked at random moments, so changes also pile up unseen
        ++checks;
        screen.BeginTick();
        EXPECT_EQ(screen.Topmost(), FreshTopmost());
        EXPECT_EQ(screen.Active(), FreshActive());
        EXPECT_EQ(screen.WindowManagerRuns(), FreshManager() != 0);
        for (Window w : clients_) EXPECT_EQ(screen.Owner(w), FreshOwner(w)) << "window " << w;
        if (HasFailure()) break;
    }
    // About a third of 400 steps, some 133, should be checked; the floor keeps the test from
    // passing with hardly any comparisons.
    EXPECT_GT(checks, 50);
}

}  // namespace
}  // namespace platform::x11
