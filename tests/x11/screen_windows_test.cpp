// Tests of the X11 driver's view of the whole screen: which window is active and which on top,
// from a window manager's EWMH properties when one runs, and from the focus and the stacking of
// the root's children when none does (or one has gone and left its properties behind).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "driver/x11/screen_windows.h"
#include "server_fixture.h"

namespace platform::x11 {
namespace {

class ScreenWindowsTest : public testing::ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        if (HasFatalFailure()) return;
        root_ = DefaultRootWindow(other_);
    }
    Window Mapped(Window parent, int x = 0) {
        Window w = XCreateSimpleWindow(other_, parent, x, 0, 50, 50, 0, 0, 0);
        XMapWindow(other_, w);
        XSync(other_, False);
        return w;
    }
    // A window manager's frame around a client, the client marked with WM_STATE.
    Window Framed(Window& client) {
        Window frame = Mapped(root_);
        client = Mapped(frame);
        long state[2] = {1, 0};
        XChangeProperty(other_, client, Named("WM_STATE"), Named("WM_STATE"), 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(state), 2);
        XSync(other_, False);
        return frame;
    }
    void PutWindows(Window on, const char* property, Atom type, std::vector<long> items) {
        XChangeProperty(other_, on, Named(property), type, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(items.data()), static_cast<int>(items.size()));
        XSync(other_, False);
    }
    // A window that says a window manager runs (the EWMH check window names itself).
    Window AnnounceWindowManager() {
        Window check = XCreateSimpleWindow(other_, root_, -10, -10, 1, 1, 0, 0, 0);
        PutWindows(check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, {static_cast<long>(check)});
        PutWindows(root_, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, {static_cast<long>(check)});
        return check;
    }
    void Focus(Window w) {
        XSetInputFocus(other_, w, RevertToParent, CurrentTime);
        XSync(other_, False);
    }

    Window root_ = 0;
};

TEST_F(ScreenWindowsTest, WithoutAWindowManagerTheTreeAndTheFocusTell) {
    Window below = Mapped(root_);
    Window client_a = 0;
    Framed(client_a);
    Window inner = Mapped(client_a);
    Window popup = 0;
    {
        XSetWindowAttributes a{};
        a.override_redirect = True;
        popup = XCreateWindow(other_, root_, 0, 0, 10, 10, 0, CopyFromParent, InputOutput, CopyFromParent,
                              CWOverrideRedirect, &a);
        XMapWindow(other_, popup);
    }
    XCreateSimpleWindow(other_, root_, 0, 0, 10, 10, 0, 0, 0);  // never mapped, on top
    XSync(other_, False);
    ScreenWindows screen(*c_);
    // Override-redirect and unmapped windows are not top-level windows of a program; the frame's
    // client is the program's window.
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_EQ(screen.Topmost(), client_a);
    Focus(inner);
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_EQ(screen.Active(), client_a);
    Focus(below);
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_EQ(screen.Active(), below);
    XRaiseWindow(other_, below);
    XSync(other_, False);
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_EQ(screen.Topmost(), below);
    Focus(kNone);
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_EQ(screen.Active(), 0u);
}

TEST_F(ScreenWindowsTest, UnderAWindowManagerTheActiveWindowIsItsWordAndTheStackingTheServers) {
    Window a = Mapped(root_);
    Window b = Mapped(root_);
    AnnounceWindowManager();
    // The manager's stacking list says a is on top; the server has b there, and is believed.
    PutWindows(root_, "_NET_CLIENT_LIST_STACKING", XA_WINDOW, {static_cast<long>(b), static_cast<long>(a)});
    PutWindows(root_, "_NET_ACTIVE_WINDOW", XA_WINDOW, {static_cast<long>(b)});
    Focus(a);
    ScreenWindows screen(*c_);
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_EQ(screen.Topmost(), b);
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_EQ(screen.Active(), b);
    PutWindows(root_, "_NET_ACTIVE_WINDOW", XA_WINDOW, {0});
    screen.BeginTick();  // a new tick reads what changed
    EXPECT_EQ(screen.Active(), 0u);  // the manager says nothing is active
}

TEST_F(ScreenWindowsTest, PropertiesLeftBehindOrMistypedAreNotBelieved) {
    Window a = Mapped(root_);
    Window b = Mapped(root_);  // b is on top in the tree
    ScreenWindows screen(*c_);
    struct Case {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"the manager's check window is gone",
         [&] {
             Window check = AnnounceWindowManager();
             XDestroyWindow(other_, check);
             PutWindows(root_, "_NET_CLIENT_LIST_STACKING", XA_WINDOW, {static_cast<long>(b), static_cast<long>(a)});
         }},
        {"the stacking list has the wrong type",
         [&] {
             AnnounceWindowManager();
             PutWindows(root_, "_NET_CLIENT_LIST_STACKING", XA_CARDINAL, {static_cast<long>(b), static_cast<long>(a)});
         }},
        {"the stacking list is empty",
         [&] {
             AnnounceWindowManager();
             PutWindows(root_, "_NET_CLIENT_LIST_STACKING", XA_WINDOW, {});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        k.arrange();
        XSync(other_, False);
        screen.BeginTick();  // a new tick reads what changed
        EXPECT_EQ(screen.Topmost(), b);
    }
}

}  // namespace
}  // namespace platform::x11
