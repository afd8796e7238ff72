// Tests of the X11 driver as the platform uses it, on a private Xvfb with no window manager:
// surfaces at their place with their pixels, Expose answered from the surface, showing and
// lifting without taking the focus, input, waiting, signals, the instance lock, losing the display.
#include <gtest/gtest.h>  // before Xlib, whose Bool macro it cannot take

#include "driver/x11/xlib.h"  // retires Xlib's macro names that collide with ours

#include <X11/keysym.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "driver/driver.h"
#include "driver/x11/x11_driver.h"
#include "root_pixels.h"
#include "xvfb_server.h"

namespace platform {
namespace {

// Runs the X11 driver against a private server and checks the result through a second connection,
// other_, so the assertions see what the server holds rather than what the driver believes. SetUp
// gives each fixture test its own server, driver and connection. PumpUntil keeps calling
// WaitEvent, so the driver can work while a condition is polled, and stores the events it meets in
// events_; NextEvent hands one event straight to the test. The helpers that map windows or send
// events through other_ end with XSync, so the server has handled the request before the driver is
// asked to react.
constexpr int64_t kDeadlineMs = 10000;  // generous: conditions normally hold within milliseconds

// The colour depends on the position, so a picture that is shifted or has its channels swapped
// does not match. At x 2, y 3 it is red 14, green 39, blue 5, which is 0x0E2705.
Surface Pattern(int width, int height) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.Set(x, y, static_cast<Pixel>((((x * 7) & 0xFF) << 16) | (((y * 13) & 0xFF) << 8) | ((x + y) & 0xFF)));
    return s;
}

class X11DriverTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, but TearDown still runs and so has
    // to cope with a null other_.
    void SetUp() override {
        ASSERT_TRUE(server_.started()) << server_.error();
        driver_ = Open();
        ASSERT_TRUE(driver_);
        other_ = XOpenDisplay(server_.display().c_str());
        ASSERT_NE(other_, nullptr);
    }
    // Tests that close other_ themselves must set it to null, or it would be closed twice here.
    void TearDown() override {
        driver_.reset();
        if (other_) XCloseDisplay(other_);
    }
    // Each call makes a separate connection, which lets one process play a second program beside
    // driver_.
    std::unique_ptr<Driver> Open() {
        std::string error;
        auto d = x11::OpenDisplayDriverOn(server_.display(), error);
        EXPECT_TRUE(d) << error;
        return d;
    }

    // Lets the driver handle what comes (Expose, map notifications) until `done` holds.
    bool PumpUntil(const std::function<bool()>& done) {
        // The deadline is taken from the driver's own clock because WaitEvent expects times on
        // that clock.
        int64_t end = driver_->MonotonicMs() + kDeadlineMs;
        // The condition is tested before any waiting, so one that already holds costs no time and
        // reads no event.
        while (!done()) {
            if (driver_->MonotonicMs() > end) return false;
            // Many conditions concern the server's state and bring the driver no event, so the
            // wait is cut into slices of 20 ms and the condition is tested again after each.
            Event e = driver_->WaitEvent(driver_->MonotonicMs() + 20);
            if (e.type != Event::Type::None) events_.push_back(e);
        }
        return true;
    }
    // Gives type None when nothing comes before the deadline. The event is not added to events_,
    // so a later search there will not find it.
    Event NextEvent() {
        Event e = driver_->WaitEvent(driver_->MonotonicMs() + kDeadlineMs);
        return e;
    }

    // IsViewable requires the window and all its ancestors to be mapped. A window that no longer
    // exists makes the call fail, which counts as not viewable.
    bool Viewable(Window w) {
        XWindowAttributes a{};
        return XGetWindowAttributes(other_, w, &a) && a.map_state == IsViewable;
    }
    // The screen's pixels in a rectangle, as another client reads them.
    Surface ScreenPixels(const Rect& r) { return x11::testing::RootPixels(other_, r); }
    Window OtherWindow(const Rect& r, unsigned long colour) {
        // The colour is the window's background, which the server paints by itself, so this window
        // needs nobody to answer its Expose events.
        Window w = XCreateSimpleWindow(other_, DefaultRootWindow(other_), r.left, r.top, r.Width(), r.Height(), 0, 0, colour);
        XMapWindow(other_, w);
        // Waits until the server has handled the mapping, so callers can at once give the window
        // the focus or look at the stacking.
        XSync(other_, False);
        return w;
    }
    Window Focused() {
        Window f = 0;
        int revert = 0;
        XGetInputFocus(other_, &f, &revert);
        return f;
    }
    // XQueryTree lists the children from bottom to top, so the last match is the topmost. Unmapped
    // and override-redirect windows are passed over, and 0 means none qualified.
    Window TopOfStack() {
        Window root, parent, *children = nullptr;
        unsigned int n = 0;
        XQueryTree(other_, DefaultRootWindow(other_), &root, &parent, &children, &n);
        Window top = 0;
        for (unsigned int i = 0; i < n; ++i) {
            XWindowAttributes a{};
            if (XGetWindowAttributes(other_, children[i], &a) && a.map_state == IsViewable && !a.override_redirect)
                top = children[i];
        }
        if (children) XFree(children);
        return top;
    }
    // The picture is presented before the window is shown, and the function returns only once the
    // server has the window viewable. Its pixels may still be on their way, so tests that compare
    // them pump again.
    NativeWindow ShownSurface(const Rect& r, const Surface& pixels, SurfaceKind kind = SurfaceKind::TopLevel) {
        NativeWindow w = driver_->CreateSurface({kind, r, "Test", 0, false, {}});
        EXPECT_NE(w, 0u);
        driver_->Present(w, pixels, pixels.Bounds());
        driver_->ShowSurface(w, false);
        EXPECT_TRUE(PumpUntil([&] { return Viewable(w); }));
        return w;
    }
    void Send(Window w, XEvent& e, long mask) {
        // The mask picks the receivers: clients that selected one of these events on the window
        // get it. With an empty mask it goes to the client that created the window.
        XSendEvent(other_, w, False, mask, &e);
        XSync(other_, False);
    }

    // Members are destroyed in reverse order, so being declared first keeps the server alive
    // longer than the driver.
    x11::testing::XvfbServer server_;
    std::unique_ptr<Driver> driver_;
    Display* other_ = nullptr;
    std::vector<Event> events_;
};

// Uses no fixture, since failing to connect needs no server. It relies on nothing listening on
// display 59999.
TEST(X11DriverOpen, SaysWhyTheDisplayCannotBeOpened) {
    std::string error;
    EXPECT_EQ(x11::OpenDisplayDriverOn(":59999", error), nullptr);
    EXPECT_NE(error.find(":59999"), std::string::npos) << error;

    // The value is copied because the pointer from getenv need not stay valid after unsetenv. It
    // is put back at the end so that later code in the process finds its environment unchanged.
    std::string saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    unsetenv("DISPLAY");
    error.clear();
    EXPECT_EQ(x11::OpenDisplayDriver(error), nullptr);
    EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
}

TEST_F(X11DriverTest, SurfaceShowsAtItsPlaceWithItsPixels) {
    Rect r = Rect::FromSize(454, 0, 93, 17);
    Surface pixels = Pattern(93, 17);
    NativeWindow w = ShownSurface(r, pixels);
    Window child;
    int x = -1, y = -1;
    // The window's origin is translated to root coordinates because the position in its attributes
    // is relative to the parent, which need not be the root.
    XTranslateCoordinates(other_, w, DefaultRootWindow(other_), 0, 0, &x, &y, &child);
    XWindowAttributes a{};
    XGetWindowAttributes(other_, w, &a);
    EXPECT_EQ(Rect::FromSize(x, y, a.width, a.height), r);
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixels(r) == pixels; }));

    // Moving and resizing keeps the presented pixels that still fit.
    Rect moved = Rect::FromSize(10, 20, 60, 10);
    // No Present follows the move, so the pixels checked below can come only from what was
    // presented earlier.
    driver_->MoveSurface(w, moved);
    EXPECT_TRUE(PumpUntil([&] {
        XTranslateCoordinates(other_, w, DefaultRootWindow(other_), 0, 0, &x, &y, &child);
        XGetWindowAttributes(other_, w, &a);
        return Rect::FromSize(x, y, a.width, a.height) == moved;
    }));
    // The part kept is the top left 60 by 10 of the 93 by 17 picture, cropped and not scaled.
    Surface kept(60, 10);
    for (int yy = 0; yy < 10; ++yy)
        for (int xx = 0; xx < 60; ++xx) kept.Set(xx, yy, pixels.At(xx, yy));
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixels(moved) == kept; }));
}

// X refuses a window of zero width or height, yet the driver must still return a usable handle for
// an empty rectangle, and that window must map and later take a real size.
TEST_F(X11DriverTest, AnEmptySurfaceIsAWindowThatCanGrow) {
    NativeWindow w = driver_->CreateSurface({SurfaceKind::TopLevel, Rect::FromSize(10, 10, 0, 0), "Empty", 0, false, {}});
    ASSERT_NE(w, 0u);
    driver_->ShowSurface(w, false);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(w); }));
    Rect grown = Rect::FromSize(10, 10, 30, 20);
    driver_->MoveSurface(w, grown);
    Surface pixels = Pattern(30, 20);
    driver_->Present(w, pixels, pixels.Bounds());
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixels(grown) == pixels; }));
}

TEST_F(X11DriverTest, TellsTheWindowManagerWhoItIs) {
    NativeWindow w = ShownSurface(Rect::FromSize(0, 0, 20, 20), Pattern(20, 20));
    // Reads a property as a list of numbers, and gives an empty list if it is missing or not in
    // 32-bit format, so the comparisons below fail cleanly.
    auto cardinals = [&](const char* name) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        std::vector<unsigned long> out;
        XGetWindowProperty(other_, w, XInternAtom(other_, name, False), 0, 16, False, AnyPropertyType, &type, &format, &n, &after, &data);
        // Xlib returns format 32 data as an array of long, even where a long has 64 bits, so
        // reading it as 32-bit integers would give wrong values.
        if (data && format == 32) out.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + n);
        if (data) XFree(data);
        return out;
    };
    // The first number, 2, says that the decorations field is set; the third is that field, and
    // its 0 asks for none.
    EXPECT_EQ(cardinals("_MOTIF_WM_HINTS"), (std::vector<unsigned long>{2, 0, 0, 0, 0}));  // no decorations
    EXPECT_EQ(cardinals("_NET_WM_PID"), std::vector<unsigned long>{static_cast<unsigned long>(getpid())});
    EXPECT_EQ(cardinals("_NET_WM_USER_TIME"), std::vector<unsigned long>{0});  // shown without activating
    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(other_, w, &hint));
    // The C library's short program name has no directory part, so the expected value follows
    // whatever the test binary is called.
    EXPECT_STREQ(hint.res_name, program_invocation_short_name);
    XFree(hint.res_name);
    XFree(hint.res_class);
    char* name = nullptr;
    ASSERT_TRUE(XFetchName(other_, w, &name));
    EXPECT_STREQ(name, "Test");
    XFree(name);
    XTextProperty machine{};
    ASSERT_TRUE(XGetWMClientMachine(other_, w, &machine));
    XFree(machine.value);
    XWindowAttributes a{};
    XGetWindowAttributes(other_, w, &a);
    EXPECT_FALSE(a.override_redirect);
    // An override-redirect window is left alone by a window manager. Popups need that, while the
    // top-level window checked above must stay managed.
    NativeWindow popup = ShownSurface(Rect::FromSize(30, 30, 20, 20), Pattern(20, 20), SurfaceKind::Popup);
    XGetWindowAttributes(other_, popup, &a);
    EXPECT_TRUE(a.override_redirect);
}

TEST_F(X11DriverTest, TheIconsPixmapsHoldItsPictureAndMask) {
    // 5 x 3: a transparent column at the left, a hole in the middle row, a transparent corner.
    IconImage icon;
    icon.width = 5;
    icon.height = 3;
    const char* rows[] = {".xxxx", ".x.xx", ".xxx."};
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            // Each pixel gets its own colour, so a swapped row or column shows up: x 4, y 2 gives
            // 0x50A0F2.
            icon.color.push_back(static_cast<Pixel>(0x102030 * (x + 1) + y));
            // The two masks have opposite senses. Here 1 means transparent, while in the X mask
            // checked below 1 means shown, so the driver has to invert it.
            icon.mask.push_back(rows[y][x] == '.' ? 1 : 0);
        }
    NativeWindow w = driver_->CreateSurface({SurfaceKind::TopLevel, Rect::FromSize(0, 0, 20, 20), "Test", 0, false, icon});
    ASSERT_NE(w, 0u);
    driver_->ShowSurface(w, false);
    ASSERT_TRUE(PumpUntil([&] { return Viewable(w); }));
    XWMHints* hints = XGetWMHints(other_, w);
    ASSERT_NE(hints, nullptr);
    ASSERT_TRUE(hints->flags & IconPixmapHint);
    ASSERT_TRUE(hints->flags & IconMaskHint);
    // The mask is a bitmap of depth 1, so plane 1 is all there is to read; the picture is read
    // with all its planes.
    XImage* mask = XGetImage(other_, hints->icon_mask, 0, 0, 5, 3, 1, XYPixmap);
    XImage* picture = XGetImage(other_, hints->icon_pixmap, 0, 0, 5, 3, AllPlanes, ZPixmap);
    // Frees only the structure; the pixmaps it names stay on the server. It must come after both
    // reads, which take the pixmap ids from it.
    XFree(hints);
    ASSERT_NE(mask, nullptr);
    ASSERT_NE(picture, nullptr);
    for (int y = 0; y < icon.height; ++y)
        for (int x = 0; x < icon.width; ++x) {
            bool shown = rows[y][x] == 'x';
            EXPECT_EQ(XGetPixel(mask, x, y), shown ? 1ul : 0ul) << x << "," << y;
            // Colours under transparent pixels are left unchecked, since they are never seen. The
            // mask to 24 bits drops any padding above the colour.
            if (shown) {
                EXPECT_EQ(XGetPixel(picture, x, y) & 0xFFFFFF, icon.color[y * 5 + x]) << x << "," << y;
            }
        }
    XDestroyImage(mask);
    XDestroyImage(picture);
}

TEST_F(X11DriverTest, ExposeIsAnsweredFromTheSurface) {
    Rect r = Rect::FromSize(100, 100, 40, 30);
    Surface pixels = Pattern(40, 30);
    ShownSurface(r, pixels);
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixels(r) == pixels; }));
    // The cover spans 90 to 170 both ways and so hides the whole surface, which ends at 140 across
    // and 130 down.
    Window cover = OtherWindow(Rect::FromSize(90, 90, 80, 80), 0x00FF00);
    // Waiting for the green proves that the pixels were really covered; otherwise the last check
    // could pass on pixels that had never been lost.
    ASSERT_TRUE(PumpUntil([&] { return ScreenPixels(r) == Surface(40, 30, 0x00FF00); }));
    XDestroyWindow(other_, cover);
    XSync(other_, False);
    // Nothing is presented again: the driver repaints from its copy.
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixels(r) == pixels; }));
}

TEST_F(X11DriverTest, ShowingAndLiftingNeverTakeTheFocus) {
    // Stands for another program's window that the user is typing in. No window manager runs, so
    // the focus moves only when a client asks for it.
    Window editor = OtherWindow(Rect::FromSize(0, 0, 300, 300), 0xFFFFFF);
    XSetInputFocus(other_, editor, RevertToParent, CurrentTime);
    XSync(other_, False);
    NativeWindow w = ShownSurface(Rect::FromSize(50, 50, 40, 20), Pattern(40, 20));
    EXPECT_EQ(Focused(), editor);
    // The new surface was mapped above the editor, so the editor is raised first; only then can
    // the lift below be seen to change anything.
    XRaiseWindow(other_, editor);
    XSync(other_, False);
    EXPECT_TRUE(PumpUntil([&] { return driver_->TopmostWindow() == editor; }));  // seen at the next tick
    EXPECT_EQ(driver_->ActiveWindow(), editor);

    driver_->RaiseSurface(w);
    EXPECT_TRUE(PumpUntil([&] { return TopOfStack() == w; }));
    EXPECT_TRUE(PumpUntil([&] { return driver_->TopmostWindow() == w; }));
    // The lift has been seen to take effect by now, so a focus that moved along with it would show
    // here.
    EXPECT_EQ(Focused(), editor);
    EXPECT_EQ(driver_->ActiveWindow(), editor);
    // The other program is this test process; its program file is ours.
    char self[4096] = {};
    // readlink writes no terminator. The zeroed buffer and the byte held back make the result a
    // proper string.
    ASSERT_GT(readlink("/proc/self/exe", self, sizeof self - 1), 0);
    EXPECT_EQ(driver_->ProgramFile(editor), std::optional<std::string>(self));
}

// A window and the windows it owns are lifted one after the other in one tick: each lift after
// the first must be sent, though the stacking the driver last saw had that window on top.
TEST_F(X11DriverTest, WindowsLiftedInOneTickEndInTheOrderLifted) {
    NativeWindow owner = ShownSurface(Rect::FromSize(10, 10, 60, 30), Pattern(60, 30));
    NativeWindow dialog = ShownSurface(Rect::FromSize(20, 20, 60, 30), Pattern(60, 30));
    NativeWindow box = ShownSurface(Rect::FromSize(30, 30, 60, 30), Pattern(60, 30));
    // Other windows may exist under the root, so only these three are picked out of the stacking.
    auto order = [&] {
        Window root, parent, *children = nullptr;
        unsigned int n = 0;
        XQueryTree(other_, DefaultRootWindow(other_), &root, &parent, &children, &n);
        std::vector<Window> ours;
        for (unsigned int i = 0; i < n; ++i)
            if (children[i] == owner || children[i] == dialog || children[i] == box) ours.push_back(children[i]);
        if (children) XFree(children);
        return ours;  // bottom first
    };
    const std::vector<Window> lifted{owner, dialog, box};
    // Waiting for the driver's own view as well matters: the case tested needs it to believe that
    // the box is on top.
    ASSERT_TRUE(PumpUntil([&] { return order() == lifted && driver_->TopmostWindow() == box; }));
    for (int round = 0; round < 3; ++round) {
        driver_->WaitEvent(driver_->MonotonicMs());  // a new tick: the driver knows the box is on top
        // Starting from owner, dialog, box, the first two lifts leave box, owner, dialog. If the
        // third were skipped because the box was on top when the tick began, the box would end at
        // the bottom.
        for (Window w : lifted) driver_->RaiseSurface(w);
        EXPECT_TRUE(PumpUntil([&] { return order() == lifted; })) << "round " << round;
    }
}

TEST_F(X11DriverTest, ActivatingTakesTheFocusAndReportsIt) {
    Window editor = OtherWindow(Rect::FromSize(0, 0, 300, 300), 0xFFFFFF);
    XSetInputFocus(other_, editor, RevertToParent, CurrentTime);
    XSync(other_, False);
    NativeWindow w = ShownSurface(Rect::FromSize(50, 50, 40, 20), Pattern(40, 20));
    // Unlike ShowSurface with false and RaiseSurface, this call is meant to move the focus; the
    // test needs the editor to hold it first so that the change can be seen.
    driver_->ActivateSurface(w);
    // The whole list is searched, because other events may have been stored before or after the
    // one looked for.
    EXPECT_TRUE(PumpUntil([&] {
        for (const Event& e : events_)
            if (e.type == Event::Type::FocusIn && e.window == w) return true;
        return false;
    }));
    EXPECT_EQ(Focused(), w);
    EXPECT_EQ(driver_->ActiveWindow(), w);
    XSetInputFocus(other_, editor, RevertToParent, CurrentTime);
    XSync(other_, False);
    // The list cannot be empty here, since the FocusIn found above is in it. The newest event must
    // be the FocusOut, so a later event of another kind would keep this waiting.
    EXPECT_TRUE(PumpUntil([&] { return events_.back().type == Event::Type::FocusOut && events_.back().window == w; }));
}

TEST_F(X11DriverTest, InputArrivesAsPlatformEvents) {
    NativeWindow w = ShownSurface(Rect::FromSize(50, 60, 40, 20), Pattern(40, 20));
    XEvent e{};
    e.xbutton.type = ButtonPress;
    e.xbutton.window = w;
    e.xbutton.root = DefaultRootWindow(other_);
    // The surface starts at 50,60, so 5,6 inside it is 55,66 on the screen. The platform event is
    // expected to carry the screen position.
    e.xbutton.x = 5, e.xbutton.y = 6, e.xbutton.x_root = 55, e.xbutton.y_root = 66;
    e.xbutton.state = ShiftMask | ControlMask;
    e.xbutton.button = Button1;
    e.xbutton.same_screen = True;
    Send(w, e, ButtonPressMask);
    Event got = NextEvent();
    EXPECT_EQ(got.type, Event::Type::ButtonDown);
    EXPECT_EQ(got.window, w);
    EXPECT_EQ(got.button, MouseButton::Left);
    EXPECT_EQ(got.screen, (Point{55, 66}));
    EXPECT_EQ(got.modifiers, unsigned{kModShift | kModControl});

    // The same structure is sent again, so the fields not set here keep the values of the press.
    e.xbutton.type = ButtonRelease;
    e.xbutton.button = Button3;
    e.xbutton.state = 0;
    Send(w, e, ButtonReleaseMask);
    got = NextEvent();
    EXPECT_EQ(got.type, Event::Type::ButtonUp);
    EXPECT_EQ(got.button, MouseButton::Right);
    EXPECT_EQ(got.modifiers, 0u);

    XEvent k{};
    k.xkey.type = KeyPress;
    k.xkey.window = w;
    k.xkey.root = DefaultRootWindow(other_);
    // Keycodes depend on the server's keyboard map, so the code for q is looked up and not written
    // as a number.
    k.xkey.keycode = XKeysymToKeycode(other_, XK_q);
    k.xkey.same_screen = True;
    Send(w, k, KeyPressMask);
    got = NextEvent();
    EXPECT_EQ(got.type, Event::Type::KeyDown);
    // The key code is the capital letter whatever the shift state, while the character is what was
    // typed; the release below carries the code but no character.
    EXPECT_EQ(got.vk, 'Q');
    EXPECT_EQ(got.ch, 'q');
    k.xkey.type = KeyRelease;
    Send(w, k, KeyReleaseMask);
    got = NextEvent();
    EXPECT_EQ(got.type, Event::Type::KeyUp);
    EXPECT_EQ(got.vk, 'Q');
    EXPECT_EQ(got.ch, 0);

    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = w;
    close.xclient.message_type = XInternAtom(other_, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    // A window manager asks for closing with this message: the type is WM_PROTOCOLS and the first
    // data item names the protocol.
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(other_, "WM_DELETE_WINDOW", False));
    // With no mask the event goes to the window's creator, here the driver, whatever events it
    // selected.
    Send(w, close, NoEventMask);
    got = NextEvent();
    EXPECT_EQ(got.type, Event::Type::CloseRequest);
    EXPECT_EQ(got.window, w);
}

// All four events are sent before the driver is asked for any, so it finds them waiting together
// and has the chance to merge them.
TEST_F(X11DriverTest, MotionIsCoalescedButNeverPassesAButton) {
    NativeWindow w = ShownSurface(Rect::FromSize(0, 0, 100, 100), Pattern(100, 100));
    auto motion = [&](int x) {
        XEvent e{};
        e.xmotion.type = MotionNotify;
        e.xmotion.window = w;
        e.xmotion.root = DefaultRootWindow(other_);
        e.xmotion.x = e.xmotion.x_root = x;
        e.xmotion.same_screen = True;
        Send(w, e, PointerMotionMask);
    };
    // These two should merge into one motion at 20. The motion to 30 must stay behind the release;
    // merged too far, it would come out before the button.
    motion(10);
    motion(20);
    XEvent up{};
    up.xbutton.type = ButtonRelease;
    up.xbutton.window = w;
    up.xbutton.root = DefaultRootWindow(other_);
    up.xbutton.x = up.xbutton.x_root = 20;
    up.xbutton.button = Button1;
    up.xbutton.same_screen = True;
    Send(w, up, ButtonReleaseMask);
    motion(30);
    std::vector<std::pair<Event::Type, int>> got;
    // A lost event makes NextEvent time out with None, and the assertion then ends the test
    // instead of letting it loop forever.
    while (got.size() < 3) {
        Event e = NextEvent();
        ASSERT_NE(e.type, Event::Type::None) << "an event went missing";
        got.push_back({e.type, e.screen.x});
    }
    // Without merging, the first entry would be a motion at 10, so this list checks both the
    // merging and its limit.
    std::vector<std::pair<Event::Type, int>> expected = {
        {Event::Type::Motion, 20}, {Event::Type::ButtonUp, 20}, {Event::Type::Motion, 30}};
    EXPECT_EQ(got, expected);
}

TEST_F(X11DriverTest, WaitsForTheDeadlineWithoutSpinning) {
    rusage before{}, after{};
    // Processor time is measured for the whole process, user and system together, so a busy loop
    // in the driver or in Xlib would count.
    getrusage(RUSAGE_SELF, &before);
    int64_t deadline = driver_->MonotonicMs() + 300;
    Event e = driver_->WaitEvent(deadline);
    getrusage(RUSAGE_SELF, &after);
    EXPECT_EQ(e.type, Event::Type::None);
    EXPECT_GE(driver_->MonotonicMs(), deadline);
    auto cpu_us = [](const rusage& u) {
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000000L + u.ru_utime.tv_usec + u.ru_stime.tv_usec;
    };
    // The wait lasts 300 ms and may use at most 100 ms of processor time; a loop that polled
    // throughout would use close to the full 300.
    EXPECT_LT(cpu_us(after) - cpu_us(before), 100000) << "the wait must sleep, not poll in a loop";
    // A deadline already passed returns at once.
    EXPECT_EQ(driver_->WaitEvent(driver_->MonotonicMs() - 5).type, Event::Type::None);
}

TEST_F(X11DriverTest, ATerminationSignalEndsTheWait) {
    driver_->WaitEvent(driver_->MonotonicMs());  // the first wait: from now on the signals are held
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        raise(signal_number);  // held by the driver: it waits to be read, the process lives on
        EXPECT_EQ(driver_->WaitEvent(-1).type, Event::Type::Terminate);
        // No second signal is raised for this call: once told to end, the driver must go on saying
        // so.
        EXPECT_EQ(driver_->WaitEvent(-1).type, Event::Type::Terminate);
    }
}

// Before the first wait nothing reads them: start-up may be stuck anywhere, so they end the
// process at once, as an orderly end does.
TEST_F(X11DriverTest, BeforeTheFirstWaitATerminationSignalEndsTheProcessWithStatusZero) {
    for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal_number);
        // The block runs in a child process, so the signal ends the child and the test goes on.
        // Dying from the signal itself would not count as an exit with status 0.
        EXPECT_EXIT(
            {
                auto late = Open();
                raise(signal_number);
                std::_Exit(3);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// The two connections play two running programs. Claiming again by the holder succeeds, another
// connection is refused, and a different name is a separate lock.
TEST_F(X11DriverTest, OneInstanceHoldsTheLockUntilItsConnectionCloses) {
    auto second = Open();
    ASSERT_TRUE(second);
    EXPECT_TRUE(driver_->ClaimSingleInstance("Clock"));
    EXPECT_TRUE(driver_->ClaimSingleInstance("Clock"));
    EXPECT_FALSE(second->ClaimSingleInstance("Clock"));
    EXPECT_TRUE(second->ClaimSingleInstance("Other program"));
    driver_.reset();  // the server drops the selection with the connection
    // The same claim that was refused above must now succeed, so a refusal leaves the driver able
    // to try again.
    EXPECT_TRUE(second->ClaimSingleInstance("Clock"));
}

TEST_F(X11DriverTest, DrawingOnADisplayThatHasJustGoneDoesNotKillTheProgram) {
    NativeWindow w = ShownSurface(Rect::FromSize(0, 0, 200, 200), Pattern(200, 200));
    // Closed while the server still lives, because Xlib by default exits the process when a
    // connection in use breaks.
    XCloseDisplay(other_);
    other_ = nullptr;
    server_.Kill();
    // Before the driver has read of the loss, it writes to the closed connection.
    for (int i = 0; i < 50; ++i) {
        driver_->Present(w, Pattern(200, 200), Rect::FromSize(0, 0, 200, 200));
        driver_->RaiseSurface(w);
    }
    EXPECT_EQ(driver_->WaitEvent(driver_->MonotonicMs() + kDeadlineMs).type, Event::Type::DisplayGone);
}

// Each call after the loss must return its empty answer: 0 for a window, no value for a program
// file, false for a claim and a zero size for the screen.
TEST_F(X11DriverTest, LosingTheDisplayIsReportedAndLaterCallsDoNothing) {
    NativeWindow w = ShownSurface(Rect::FromSize(0, 0, 20, 20), Pattern(20, 20));
    XCloseDisplay(other_);
    other_ = nullptr;
    server_.Kill();
    EXPECT_EQ(driver_->WaitEvent(driver_->MonotonicMs() + kDeadlineMs).type, Event::Type::DisplayGone);
    // The loss is not reported just once: a caller that waits again must be told again, not left
    // waiting for events that cannot come.
    EXPECT_EQ(driver_->WaitEvent(-1).type, Event::Type::DisplayGone);
    EXPECT_EQ(driver_->CreateSurface({SurfaceKind::TopLevel, Rect::FromSize(0, 0, 5, 5), "x", 0, false, {}}), 0u);
    // The old handle is passed on purpose, since a program may still hold its windows when the
    // display goes.
    driver_->Present(w, Pattern(20, 20), Rect::FromSize(0, 0, 20, 20));
    driver_->RaiseSurface(w);
    driver_->ShowSurface(w, true);
    driver_->DestroySurface(w);
    EXPECT_EQ(driver_->ActiveWindow(), 0u);
    EXPECT_EQ(driver_->TopmostWindow(), 0u);
    EXPECT_FALSE(driver_->ProgramFile(w).has_value());
    // Nobody has claimed this name in this test, so the refusal comes from the lost display and
    // not from another holder.
    EXPECT_FALSE(driver_->ClaimSingleInstance("Clock"));
    EXPECT_EQ(driver_->ScreenSize(), Size{});
}

}  // namespace
}  // namespace platform
