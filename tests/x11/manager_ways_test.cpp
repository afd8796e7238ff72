// Tests of the X11 driver under window managers it does not know, played by a stand-in on a
// private Xvfb: one that refuses every way of lifting a window but one, one that moves a window it
// maps, one that focuses it. The driver must find what works by looking at the server, take the
// window out of a manager's hands where nothing else does, hand back a focus given unasked, and
// still take the focus for a click that the manager let through late.
#include <gtest/gtest.h>  // before Xlib, whose Bool macro it cannot take

#include "driver/x11/xlib.h"

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "driver/driver.h"
#include "driver/x11/x11_driver.h"
#include "xvfb_server.h"

namespace platform {
namespace {

constexpr int64_t kDeadlineMs = 15000;  // the ladder of means takes a few looks of 300 ms each

// What the stand-in does with a window that asks to be mapped or lifted.
struct ManagerWays {
    const char* name;
    bool honours_raise = false;  // ConfigureRequest stacking changes
    bool honours_above = false;  // _NET_WM_STATE_ABOVE added: raises the window itself
    bool moves_at_map = false;   // places a new window by a rule of its own
    bool focuses_at_map = false; // whatever the window's input hint says
    bool keeps_its_place = false;  // refuses to move or resize a window it placed
};

// A window manager without frames: it announces itself, maps what asks to be mapped (with
// WM_STATE), and does with requests what its ways say.
class StandInManager {
public:
    StandInManager(const std::string& display, ManagerWays ways) : ways_(ways) {
        d_ = XOpenDisplay(display.c_str());
        if (!d_) return;
        root_ = DefaultRootWindow(d_);
        XSelectInput(d_, root_, SubstructureRedirectMask | SubstructureNotifyMask);
        check_ = XCreateSimpleWindow(d_, root_, -10, -10, 1, 1, 0, 0, 0);
        Atom supporting = XInternAtom(d_, "_NET_SUPPORTING_WM_CHECK", False);
        XChangeProperty(d_, root_, supporting, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&check_), 1);
        XChangeProperty(d_, check_, supporting, XA_WINDOW, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&check_), 1);
        XChangeProperty(d_, check_, XInternAtom(d_, "_NET_WM_NAME", False), XInternAtom(d_, "UTF8_STRING", False), 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>("Stand-in"), 8);
        wm_state_ = XInternAtom(d_, "WM_STATE", False);
        net_wm_state_ = XInternAtom(d_, "_NET_WM_STATE", False);
        above_ = XInternAtom(d_, "_NET_WM_STATE_ABOVE", False);
        XSync(d_, False);
    }
    ~StandInManager() {
        if (d_) XCloseDisplay(d_);
    }
    bool ok() const { return d_ != nullptr; }

    // What a click on a task bar does: the manager raises the window and focuses it.
    void BringForward(Window w) {
        XRaiseWindow(d_, w);
        XSetInputFocus(d_, w, RevertToPointerRoot, CurrentTime);
        XSync(d_, False);
    }

    // A click-to-focus manager's answer to a click on w made at the server's `time`: the focus at
    // once, and the click itself only once the manager lets it go on (one busy elsewhere may hold
    // it back a while); then it reaches the window stamped with the time it was made.
    void FocusForClick(Window w, Time time) {
        XSetInputFocus(d_, w, RevertToPointerRoot, time);
        XSync(d_, False);
    }
    void PassClickOn(Window w, const Rect& at, Time time) {
        for (int type : {ButtonPress, ButtonRelease}) {
            XEvent e{};
            e.xbutton.type = type;
            e.xbutton.window = w;
            e.xbutton.root = root_;
            e.xbutton.time = time;
            e.xbutton.x = 5, e.xbutton.y = 5;
            e.xbutton.x_root = at.left + 5, e.xbutton.y_root = at.top + 5;
            e.xbutton.button = Button1;
            e.xbutton.same_screen = True;
            XSendEvent(d_, w, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &e);
        }
        XSync(d_, False);
    }
    // The server's time now, as a property change stamps it.
    Time ServerTime() {
        XSelectInput(d_, check_, PropertyChangeMask);
        XChangeProperty(d_, check_, wm_state_, wm_state_, 32, PropModeAppend, nullptr, 0);
        XEvent e;
        XWindowEvent(d_, check_, PropertyChangeMask, &e);
        return e.xproperty.time;
    }

    void Handle() {
        while (XPending(d_) > 0) {
            XEvent e;
            XNextEvent(d_, &e);
            if (e.type == MapRequest) {
                Window w = e.xmaprequest.window;
                long state[2] = {1, 0};  // NormalState, no icon
                XChangeProperty(d_, w, wm_state_, wm_state_, 32, PropModeReplace, reinterpret_cast<unsigned char*>(state), 2);
                if (ways_.moves_at_map) XMoveWindow(d_, w, 10, 10);
                XMapWindow(d_, w);
                if (ways_.focuses_at_map) XSetInputFocus(d_, w, RevertToPointerRoot, CurrentTime);
            } else if (e.type == ConfigureRequest) {
                const XConfigureRequestEvent& r = e.xconfigurerequest;
                XWindowChanges to{};
                to.x = r.x, to.y = r.y, to.width = r.width, to.height = r.height, to.border_width = r.border_width;
                to.sibling = r.above, to.stack_mode = r.detail;
                unsigned long mask = r.value_mask;
                if (!ways_.honours_raise) mask &= ~static_cast<unsigned long>(CWSibling | CWStackMode);
                if (ways_.keeps_its_place) mask &= ~static_cast<unsigned long>(CWX | CWY | CWWidth | CWHeight | CWBorderWidth);
                if (mask) XConfigureWindow(d_, r.window, static_cast<unsigned int>(mask), &to);
            } else if (e.type == ClientMessage && e.xclient.message_type == net_wm_state_) {
                if (ways_.honours_above && e.xclient.data.l[0] == 1 && static_cast<Atom>(e.xclient.data.l[1]) == above_)
                    XRaiseWindow(d_, e.xclient.window);
            } else if (e.type == UnmapNotify && e.xunmap.send_event) {
                XDeleteProperty(d_, e.xunmap.window, wm_state_);  // withdrawn: let go
            }
        }
        XFlush(d_);
    }

private:
    ManagerWays ways_;
    Display* d_ = nullptr;
    Window root_ = 0, check_ = 0;
    Atom wm_state_ = 0, net_wm_state_ = 0, above_ = 0;
};

class ManagerWaysTest : public ::testing::TestWithParam<ManagerWays> {
protected:
    void SetUp() override {
        ASSERT_TRUE(server_.started()) << server_.error();
        other_ = XOpenDisplay(server_.display().c_str());
        ASSERT_NE(other_, nullptr);
        manager_ = std::make_unique<StandInManager>(server_.display(), GetParam());
        ASSERT_TRUE(manager_->ok());
        // Another program's window, active before the clock starts, as when it is started from a terminal.
        editor_ = XCreateSimpleWindow(other_, DefaultRootWindow(other_), 0, 0, 600, 400, 0, 0, 0xFFFFFF);
        XMapWindow(other_, editor_);
        XSync(other_, False);
        ASSERT_TRUE(Until([&] { return Viewable(editor_); }));
        manager_->BringForward(editor_);
        std::string error;
        driver_ = x11::OpenDisplayDriverOn(server_.display(), error);
        ASSERT_TRUE(driver_) << error;
    }
    void TearDown() override {
        driver_.reset();
        manager_.reset();
        if (other_) XCloseDisplay(other_);
    }

    // The manager and the driver each take their turn until `done` holds; every `tick_ms` the
    // program lifts the clock, as its timer does.
    bool Until(const std::function<bool()>& done, NativeWindow lift = 0, int64_t tick_ms = 400) {
        for (int64_t waited = 0; waited < kDeadlineMs; waited += 10) {
            manager_->Handle();
            if (done()) return true;
            if (driver_) {
                Event e = driver_->WaitEvent(driver_->MonotonicMs() + 10);
                if (e.type != Event::Type::None) events_.push_back(e);
                if (lift && waited % tick_ms == 0) driver_->RaiseSurface(lift);
            } else {
                usleep(10000);
            }
        }
        return false;
    }
    bool Viewable(Window w) {
        XWindowAttributes a{};
        return XGetWindowAttributes(other_, w, &a) && a.map_state == IsViewable;
    }
    bool OverrideRedirect(Window w) {
        XWindowAttributes a{};
        return XGetWindowAttributes(other_, w, &a) && a.override_redirect;
    }
    bool StandsAbove(Window upper, Window lower) {
        Window root, parent, *children = nullptr;
        unsigned int n = 0;
        XQueryTree(other_, DefaultRootWindow(other_), &root, &parent, &children, &n);
        int at_upper = -1, at_lower = -1;
        for (unsigned int i = 0; i < n; ++i) {
            if (children[i] == upper) at_upper = static_cast<int>(i);
            if (children[i] == lower) at_lower = static_cast<int>(i);
        }
        if (children) XFree(children);
        return at_upper > at_lower && at_lower >= 0;
    }
    Window Focused() {
        Window f = 0;
        int revert = 0;
        XGetInputFocus(other_, &f, &revert);
        return f;
    }
    Rect PlaceOf(Window w) {
        Window child = 0;
        int x = 0, y = 0;
        XWindowAttributes a{};
        XTranslateCoordinates(other_, w, DefaultRootWindow(other_), 0, 0, &x, &y, &child);
        XGetWindowAttributes(other_, w, &a);
        return Rect::FromSize(x, y, a.width, a.height);
    }
    NativeWindow ShownClock() {
        NativeWindow w = driver_->CreateSurface({SurfaceKind::TopLevel, kClock, "Perchlin", 0, false, {}});
        EXPECT_NE(w, 0u);
        driver_->Present(w, Surface(kClock.Width(), kClock.Height()), Rect::FromSize(0, 0, kClock.Width(), kClock.Height()));
        driver_->ShowSurface(w, false);
        EXPECT_TRUE(Until([&] { return Viewable(w); }));
        return w;
    }

    static constexpr Rect kClock{454, 0, 547, 19};
    x11::testing::XvfbServer server_;
    Display* other_ = nullptr;
    std::unique_ptr<StandInManager> manager_;
    std::unique_ptr<Driver> driver_;
    Window editor_ = 0;
    std::vector<Event> events_;
};

TEST_P(ManagerWaysTest, TheClockEndsAboveTheActiveWindowAtItsPlaceWithoutTheFocus) {
    const ManagerWays& ways = GetParam();
    NativeWindow clock = ShownClock();
    manager_->BringForward(editor_);  // the user brings the editor forward
    ASSERT_TRUE(StandsAbove(editor_, clock));
    EXPECT_TRUE(Until([&] { return StandsAbove(clock, editor_) && PlaceOf(clock) == kClock; }, clock))
        << "place " << PlaceOf(clock).left << "," << PlaceOf(clock).top;
    // Once it works it keeps working: the editor brought forward again is lifted over at once.
    manager_->BringForward(editor_);
    ASSERT_TRUE(StandsAbove(editor_, clock));
    EXPECT_TRUE(Until([&] { return StandsAbove(clock, editor_); }, clock));
    // Out of the manager's hands only where nothing else keeps it on top; a manager that moved it
    // once, at map, and then honours its asking to be put back keeps it.
    EXPECT_EQ(OverrideRedirect(clock), (!ways.honours_raise && !ways.honours_above) || ways.keeps_its_place);
    EXPECT_EQ(Focused(), editor_);
    for (const Event& e : events_) EXPECT_NE(e.type, Event::Type::FocusIn) << "a focus nobody asked for was reported";
}

// A click that the manager holds back until after the driver has handed back the focus it gave
// for it (taken, for want of the click, as given unasked) still activates the clock.
using SlowClickTest = ManagerWaysTest;
TEST_P(SlowClickTest, AClickHeldBackByTheManagerStillActivatesTheClock) {
    NativeWindow clock = ShownClock();
    ASSERT_EQ(Focused(), editor_);
    Time clicked = manager_->ServerTime();
    manager_->FocusForClick(clock, clicked);
    ASSERT_TRUE(Until([&] { return Focused() == clock; }));
    ASSERT_TRUE(Until([&] { return Focused() == editor_; })) << "the focus without its click was kept";
    manager_->PassClickOn(clock, kClock, clicked);
    EXPECT_TRUE(Until([&] { return Focused() == clock; })) << "the click left the focus on the editor";
}
INSTANTIATE_TEST_SUITE_P(Ways, SlowClickTest, ::testing::Values(ManagerWays{"honours_raises", true}),
                         [](const ::testing::TestParamInfo<ManagerWays>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Ways, ManagerWaysTest,
    ::testing::Values(ManagerWays{"honours_raises", true, false, false, false},
                      ManagerWays{"only_the_above_state", false, true, false, false},
                      ManagerWays{"refuses_every_lift", false, false, false, false},
                      ManagerWays{"moves_a_new_window", true, false, true, false},
                      ManagerWays{"focuses_a_new_window", true, false, false, true},
                      ManagerWays{"keeps_a_new_window_where_it_put_it", true, false, true, false, true}),
    [](const ::testing::TestParamInfo<ManagerWays>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
