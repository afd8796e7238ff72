// Tests of the X11 driver's program screen: which monitor is the primary one, the scale factor
// from PERCHLIN_SCALE and Xft.dpi, and the driver on a private Xvfb with RandR monitors and a
// density set: the screen it reports, where its windows go, their pixels, and input; and how it
// follows the display as another client changes the monitors and the root's size.
#include <gtest/gtest.h>  // before Xlib, whose Bool macro it cannot take

#include "driver/x11/xlib.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "driver/x11/program_screen.h"
#include "driver/x11/x11_driver.h"
#include "root_pixels.h"
#include "xvfb_server.h"

namespace platform::x11 {
namespace {

// Two tables check the pure choices, monitor and scale factor, without a server; the later tests
// run the driver against a private one. There a second client sets up monitors and density before
// the driver opens, and later looks at the windows from outside, so the checks rest on what the
// server holds. A program coordinate maps to the root as the primary monitor's origin plus the
// coordinate times the factor, and the expected numbers follow from that.
TEST(PrimaryMonitor, IsRandrsPrimaryElseTheOneAtTheOriginElseTheRoot) {
    // The root just encloses both monitors: 1280 + 1920 = 3200 wide and 56 + 1080 = 1136 high.
    const Size root{3200, 1136};
    const Rect left = Rect::FromSize(0, 0, 1280, 1024), right = Rect::FromSize(1280, 56, 1920, 1080);
    struct Case {
        const char* what;
        std::vector<Monitor> monitors;
        // In root coordinates, as left, top, right and bottom edges. The monitor at 2000 would end
        // at 3920 x 1200, so it is cut to 3200 x 1136.
        Rect want;
    } cases[] = {
        {"the primary on the left", {{left, true}, {right, false}}, left},
        {"the primary on the right", {{left, false}, {right, true}}, right},
        {"no primary: the one at the origin", {{right, false}, {left, false}}, left},
        {"none at the origin: the root", {{right, false}}, Rect{0, 0, 3200, 1136}},
        {"no monitors: the root", {}, Rect{0, 0, 3200, 1136}},
        {"a primary off the root is passed over", {{Rect::FromSize(4000, 0, 100, 100), true}, {left, false}}, left},
        {"a monitor past the root's edge is cut to it", {{Rect::FromSize(2000, 0, 1920, 1200), true}},
         Rect{2000, 0, 3200, 1136}},
    };
    for (const Case& c : cases) EXPECT_EQ(PrimaryMonitor(c.monitors, root), c.want) << c.what;
}

// A whole number in range wins as the setting; otherwise the factor is the density over 96,
// rounded and held between 1 and kMaxFactor. So 144 gives 1.5 and rounds to 2, while 143.9 stays
// at 1. The two sources differ past the range: a setting of 9 is refused, a density of 5000 is
// clamped.
TEST(ScaleFactor, ComesFromTheSettingElseFromXftDpi) {
    struct Case {
        const char* setting;
        const char* resources;
        int want;
        // Expected only for a non-empty setting that is refused; an unusable density falls back to
        // 1 silently.
        bool warns;
    } cases[] = {
        {nullptr, nullptr, 1, false},
        {nullptr, "", 1, false},
        {nullptr, "Xft.dpi:\t96\n", 1, false},
        {nullptr, "Xft.dpi: 192\n", 2, false},
        {nullptr, "Xft.antialias: 1\nXft.dpi: 144\nXft.hinting: 1\n", 2, false},  // round(1.5)
        {nullptr, "Xft.dpi: 140\n", 1, false},
        {nullptr, "*dpi: 288\n", 3, false},  // as other programs read it, wildcards included
        {nullptr, "Xft.dpi: 72\n", 1, false},  // at least 1
        {nullptr, "Xft.dpi: 5000\n", ScreenMapping::kMaxFactor, false},
        {nullptr, "Xft.dpi: 1e300\n", ScreenMapping::kMaxFactor, false},  // past any whole number
        {nullptr, "Xft.dpi: 143.9\n", 1, false},
        {nullptr, "Xft.dpi: 815\n", 8, false},  // 8.49
        {nullptr, "Xft.dpi: dense\n", 1, false},
        {nullptr, "Xft.dpi: -192\n", 1, false},
        {nullptr, "Xterm.dpi: 192\n", 1, false},
        {"3", "Xft.dpi: 192\n", 3, false},
        {"1", "Xft.dpi: 192\n", 1, false},
        {"", "Xft.dpi: 192\n", 2, false},  // set but empty: as if not set
        {"0", "Xft.dpi: 192\n", 2, true},
        {"9", nullptr, 1, true},
        {"2x", "Xft.dpi: 192\n", 2, true},
        {"1.5", nullptr, 1, true},
        {"-2", nullptr, 1, true},
    };
    for (const Case& c : cases) {
        std::string warning;
        std::string what = std::string(c.setting ? c.setting : "(unset)") + " / " + (c.resources ? c.resources : "(none)");
        EXPECT_EQ(ScaleFactor(c.setting, c.resources, warning), c.want) << what;
        EXPECT_EQ(!warning.empty(), c.warns) << what << ": " << warning;
        if (c.warns) {
            // Every row that warns has a non-null setting, which find needs.
            EXPECT_NE(warning.find(c.setting), std::string::npos) << "it names what was refused";
        }
    }
}

// Limits a single wait, not a whole test; a wait that succeeds ends as soon as its condition
// holds.
constexpr int64_t kDeadlineMs = 10000;

// A display of two monitors, the smaller on the left and the primary on the right at 300,40, with
// a density of 192 dpi in the resource database; another client sets it up as a desktop would.
class ScaledDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        unsetenv("PERCHLIN_SCALE");
        ASSERT_TRUE(server_.started()) << server_.error();
        other_ = XOpenDisplay(server_.display().c_str());
        ASSERT_NE(other_, nullptr);
        AddMonitor("LEFT", Rect::FromSize(0, 0, 300, 200), false);
        AddMonitor("RIGHT", Rect::FromSize(300, 40, 500, 400), true);
        std::string resources = "Xft.dpi:\t192\n";
        XChangeProperty(other_, DefaultRootWindow(other_), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
        XSync(other_, False);
    }
    void TearDown() override {
        driver_.reset();
        if (other_) XCloseDisplay(other_);
        unsetenv("PERCHLIN_SCALE");
    }
    void AddMonitor(const char* name, const Rect& r, bool primary) {
        XRRMonitorInfo* m = XRRAllocateMonitor(other_, 0);
        ASSERT_NE(m, nullptr);
        m->name = XInternAtom(other_, name, False);
        m->primary = primary;
        m->x = r.left, m->y = r.top, m->width = r.Width(), m->height = r.Height();
        m->mwidth = r.Width() / 4, m->mheight = r.Height() / 4;
        XRRSetMonitor(other_, DefaultRootWindow(other_), m);
        XRRFreeMonitors(m);
    }
    void Open() {
        std::string error;
        driver_ = OpenDisplayDriverOn(server_.display(), error);
        ASSERT_TRUE(driver_) << error;
    }
    // Waits for the driver's events until `done` holds; screen_changes_ counts the changes reported.
    bool PumpUntil(const std::function<bool()>& done) {
        int64_t end = driver_->MonotonicMs() + kDeadlineMs;
        while (!done()) {
            if (driver_->MonotonicMs() > end) return false;
            if (driver_->WaitEvent(driver_->MonotonicMs() + 20).type == Event::Type::ScreenChanged) ++screen_changes_;
        }
        return true;
    }
    // Resizes the root as a display settings tool does: a mode of that size for the one output,
    // shown at 0,0, and the root cut to it.
    void ResizeRoot(int width, int height) {
        Window root = DefaultRootWindow(other_);
        XRRScreenResources* resources = XRRGetScreenResources(other_, root);
        ASSERT_NE(resources, nullptr);
        ASSERT_GT(resources->noutput, 0);
        ASSERT_GT(resources->ncrtc, 0);
        std::string name = "test-" + std::to_string(width) + "x" + std::to_string(height);
        XRRModeInfo mode{};
        mode.width = width, mode.height = height;
        mode.dotClock = 25175000, mode.hTotal = width + 160, mode.vTotal = height + 45;
        mode.name = name.data();
        mode.nameLength = static_cast<unsigned int>(name.size());
        RRMode id = XRRCreateMode(other_, root, &mode);
        RROutput output = resources->outputs[0];
        XRRAddOutputMode(other_, output, id);
        Status shown = XRRSetCrtcConfig(other_, resources, resources->crtcs[0], CurrentTime, 0, 0, id, RR_Rotate_0,
                                        &output, 1);
        EXPECT_EQ(shown, Success);
        XRRSetScreenSize(other_, root, width, height, width / 4, height / 4);
        XRRFreeScreenResources(resources);
        XSync(other_, False);
    }
    void RemoveMonitor(const char* name) {
        XRRDeleteMonitor(other_, DefaultRootWindow(other_), XInternAtom(other_, name, False));
        XSync(other_, False);
    }
    Rect RootRect(Window w) {
        Window child;
        int x = 0, y = 0;
        XWindowAttributes a{};
        XTranslateCoordinates(other_, w, DefaultRootWindow(other_), 0, 0, &x, &y, &child);
        XGetWindowAttributes(other_, w, &a);
        return Rect::FromSize(x, y, a.width, a.height);
    }
    Surface RootPixels(const Rect& r) { return testing::RootPixels(other_, r); }

    testing::XvfbServer server_{1000, 600};
    Display* other_ = nullptr;
    std::unique_ptr<Driver> driver_;
    int screen_changes_ = 0;
};

// Gives each pixel its own colour, so a shifted or swapped block shows. The channels stay within a
// byte up to 7 x 6 pixels; the tests use 5 x 4.
Surface Pattern(int width, int height) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.Set(x, y, static_cast<Pixel>(((x * 40) << 16) | ((y * 50) << 8) | (x + y)));
    return s;
}

TEST_F(ScaledDisplay, TheProgramSeesThePrimaryMonitorAtHalfItsSizeAndDrawsInBlocks) {
    Open();
    EXPECT_EQ(driver_->ScreenSize(), (Size{250, 200}));
    Surface pixels = Pattern(5, 4);
    NativeWindow w = driver_->CreateSurface({SurfaceKind::TopLevel, Rect::FromSize(10, 5, 5, 4), "Test", 0, false, {}});
    ASSERT_NE(w, 0u);
    driver_->Present(w, pixels, pixels.Bounds());
    driver_->ShowSurface(w, false);
    const Rect on_root = Rect::FromSize(320, 50, 10, 8);
    ASSERT_TRUE(PumpUntil([&] { return RootRect(w) == on_root; })) << "at 300 + 2 x 10, 40 + 2 x 5";
    Surface doubled(10, 8);
    // Integer division repeats each program pixel: columns 8 and 9 both take column 4.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) doubled.Set(x, y, pixels.At(x / 2, y / 2));
    EXPECT_TRUE(PumpUntil([&] { return RootPixels(on_root) == doubled; }));

    // A part presented alone changes only its blocks.
    Surface changed = pixels;
    changed.Set(4, 3, 0xFF00FF);
    driver_->Present(w, changed, Rect::FromSize(4, 3, 1, 1));
    // Pixel 4,3 becomes columns 8 and 9 of rows 6 and 7. The whole surface is compared again, so a
    // change elsewhere would fail too.
    for (int y = 6; y < 8; ++y)
        for (int x = 8; x < 10; ++x) doubled.Set(x, y, 0xFF00FF);
    EXPECT_TRUE(PumpUntil([&] { return RootPixels(on_root) == doubled; }));

    // Moved to the left monitor, which lies at negative program coordinates.
    driver_->MoveSurface(w, Rect::FromSize(-100, 0, 5, 4));
    // 300 - 2 x 100 = 100 across, and 40 + 0 down.
    EXPECT_TRUE(PumpUntil([&] { return RootRect(w) == Rect::FromSize(100, 40, 10, 8); }));
}

TEST_F(ScaledDisplay, InputIsInTheProgramsCoordinates) {
    Open();
    NativeWindow w = driver_->CreateSurface({SurfaceKind::TopLevel, Rect::FromSize(10, 5, 5, 4), "Test", 0, false, {}});
    driver_->ShowSurface(w, false);
    ASSERT_TRUE(PumpUntil([&] { return RootRect(w) == Rect::FromSize(320, 50, 10, 8); })) << "known to the server";
    XEvent e{};
    e.xbutton.type = ButtonPress;
    e.xbutton.window = w;
    e.xbutton.root = DefaultRootWindow(other_);
    // The last root pixel of the 10 x 8 window: 320 + 9 = 329 and 50 + 7 = 57. Going back, (329 -
    // 300) / 2 and (57 - 40) / 2 round down to 14 and 8.
    e.xbutton.x = 9, e.xbutton.y = 7, e.xbutton.x_root = 329, e.xbutton.y_root = 57;
    e.xbutton.button = Button1;
    e.xbutton.same_screen = True;
    XSendEvent(other_, w, False, ButtonPressMask, &e);
    XSync(other_, False);
    Event got = driver_->WaitEvent(driver_->MonotonicMs() + kDeadlineMs);
    // Showing the window may bring other events first, so they are skipped. None ends the loop as
    // well, and the assertion then fails instead of the test hanging.
    while (got.type != Event::Type::ButtonDown && got.type != Event::Type::None)
        got = driver_->WaitEvent(driver_->MonotonicMs() + kDeadlineMs);
    ASSERT_EQ(got.type, Event::Type::ButtonDown);
    EXPECT_EQ(got.screen, (Point{14, 8})) << "the last program pixel of the surface";
}

TEST_F(ScaledDisplay, TheSettingWinsOverTheDensity) {
    // Must follow SetUp, which clears the variable, and precede Open; TearDown clears it again for
    // the next test.
    setenv("PERCHLIN_SCALE", "1", 1);
    Open();
    EXPECT_EQ(driver_->ScreenSize(), (Size{500, 400}));
    NativeWindow w = driver_->CreateSurface({SurfaceKind::Popup, Rect::FromSize(0, 0, 5, 4), "Menu", 0, false, {}});
    driver_->ShowSurface(w, false);
    // With a factor of 1 sizes are unchanged, but the origin is still that of the primary monitor.
    EXPECT_TRUE(PumpUntil([&] { return RootRect(w) == Rect::FromSize(300, 40, 5, 4); }))
        << "popups lie on the program's screen too";
}

TEST_F(ScaledDisplay, TheScreenFollowsTheMonitorsAndTheRootsSize) {
    Open();
    NativeWindow w = driver_->CreateSurface({SurfaceKind::TopLevel, Rect::FromSize(10, 5, 5, 4), "Test", 0, false, {}});
    driver_->ShowSurface(w, false);
    ASSERT_TRUE(PumpUntil([&] { return RootRect(w) == Rect::FromSize(320, 50, 10, 8); }));
    // A press on the surface at this root point, sent by the other client after what it did
    // before, so that the driver has taken that in once it reports the press: where it says.
    auto press = [&](Point root) {
        XEvent e{};
        e.xbutton.type = ButtonPress;
        e.xbutton.window = w;
        e.xbutton.root = DefaultRootWindow(other_);
        e.xbutton.x_root = root.x, e.xbutton.y_root = root.y;
        e.xbutton.button = Button1;
        e.xbutton.same_screen = True;
        XSendEvent(other_, w, False, ButtonPressMask, &e);
        XSync(other_, False);
        std::optional<Point> pressed;
        EXPECT_TRUE(PumpUntil([&] {
            Event got = driver_->WaitEvent(driver_->MonotonicMs() + 20);
            if (got.type == Event::Type::ScreenChanged) ++screen_changes_;
            if (got.type == Event::Type::ButtonDown) pressed = got.screen;
            return pressed.has_value();
        }));
        return pressed;
    };

    // A monitor that is not the primary one comes: the program's screen is the same.
    AddMonitor("THIRD", Rect::FromSize(0, 300, 200, 200), false);
    EXPECT_EQ(press({321, 51}), (Point{10, 5}));
    EXPECT_EQ(screen_changes_, 0) << "no change reported for a monitor that changes nothing";

    // The left monitor, plugged anew, becomes the primary one: 150 x 100 at the root's origin.
    RemoveMonitor("LEFT");
    AddMonitor("LEFT", Rect::FromSize(0, 0, 300, 200), true);
    XSync(other_, False);
    ASSERT_TRUE(PumpUntil([&] { return driver_->ScreenSize() == Size{150, 100}; }));
    EXPECT_EQ(screen_changes_, 1);
    EXPECT_EQ(driver_->WorkArea(), (Rect{0, 0, 150, 100}));
    // Input comes in the new screen's terms; the surface stays until moved, and moved lies on it.
    EXPECT_EQ(press({321, 51}), (Point{160, 25}));
    driver_->MoveSurface(w, Rect::FromSize(10, 5, 5, 4));
    EXPECT_TRUE(PumpUntil([&] { return RootRect(w) == Rect::FromSize(20, 10, 10, 8); }));

    // Every monitor of our own unplugged and the root shrunk to 640 x 480: the whole root at
    // factor 2, the factor kept from the start.
    RemoveMonitor("LEFT");
    RemoveMonitor("RIGHT");
    RemoveMonitor("THIRD");
    ResizeRoot(640, 480);
    EXPECT_TRUE(PumpUntil([&] { return driver_->ScreenSize() == Size{320, 240}; }));
    driver_->MoveSurface(w, Rect::FromSize(300, 200, 5, 4));
    EXPECT_TRUE(PumpUntil([&] { return RootRect(w) == Rect::FromSize(600, 400, 10, 8); }));
}

}  // namespace
}  // namespace platform::x11
