// Behaviour tests of the clock on today's displays: on a dense one, scaled by a whole factor, it is
// the same clock in blocks and answers clicks anywhere in them; with several monitors it starts
// on the primary one and its keys take it to that monitor's edges; when the screen changes under
// it, it follows.
#include "clock_fixture.h"

namespace clocktest {
namespace {

class Display : public ClockProgram {
public:
    // A fresh program on a fresh desktop of this size, scale and primary monitor (none: the whole).
    void Restart(platform::Size screen, int scale, std::optional<Rect> primary = std::nullopt)
    {
        if (desktop_->Running())
            desktop_->Terminate();
        ResetProgramState();
        desktop_ = std::make_unique<VirtualDesktop>(screen);
        current_desktop = desktop_.get();
        desktop_->SetScale(scale);
        if (primary)
            desktop_->SetPrimaryMonitor(*primary);
        StartQuiet();
    }
    // A left click on the clock's pixel at `at` (the clock's own unscaled coordinates), on the
    // last display pixel of its block.
    void ClickClockPixel(Point at, int scale)
    {
        const Rect r = ClockRect();
        desktop_->Click({r.left + at.x * scale + scale - 1, r.top + at.y * scale + scale - 1});
    }
};

TEST_F(Display, ScaledByTwoItIsTheSameClockInBlocksAndClicksAnywhereInThem)
{
    // Two clicks on the clock's lower right, far from its centre: the first takes the focus, the
    // second shows the date. What the unscaled clock shows before and after them:
    const Point clicks[] = {{88, 15}, {70, 16}};
    platform::Surface time_face, date_face;
    Rect unscaled;
    Restart({640, 480}, 1);
    unscaled = ClockRect();
    time_face = desktop_->SurfacePixels(Clock());
    for (Point at : clicks)
        ClickClockPixel(at, 1);
    ASSERT_EQ(TimeOrDate, SHOW_DATE);
    date_face = desktop_->SurfacePixels(Clock());

    Restart({1280, 960}, 2);
    EXPECT_EQ(ClockRect(), Rect::FromSize(1280 - 2 * 2 * unscaled.Width(), 0, 2 * unscaled.Width(), 2 * unscaled.Height()))
        << "on a 640 x 480 screen of double pixels, at the same place";
    auto doubled = [](const platform::Surface& s) {
        platform::Surface out(2 * s.Width(), 2 * s.Height());
        for (int y = 0; y < out.Height(); y++)
            for (int x = 0; x < out.Width(); x++)
                out.Set(x, y, s.At(x / 2, y / 2));
        return out;
    };
    EXPECT_TRUE(desktop_->SurfacePixels(Clock()) == doubled(time_face));
    for (Point at : clicks)
        ClickClockPixel(at, 2);
    EXPECT_EQ(TimeOrDate, SHOW_DATE);
    EXPECT_TRUE(desktop_->SurfacePixels(Clock()) == doubled(date_face));
}

TEST_F(Display, StartsOnThePrimaryMonitorAndControlArrowsKeepToIt)
{
    // Two monitors side by side on a 3200 x 1136 root, the right one lower; each in turn primary.
    const Rect left = Rect::FromSize(0, 0, 1280, 1024), right = Rect::FromSize(1280, 56, 1920, 1080);
    for (Rect primary : {left, right}) {
        SCOPED_TRACE(primary.left);
        Restart({3200, 1136}, 1, primary);
        const Rect start = ClockRect();
        const int w = start.Width(), h = start.Height();
        EXPECT_EQ(start, Rect::FromSize(primary.right - 2 * w, primary.top, w, h));
        ClickClock();
        ASSERT_EQ(desktop_->Active(), Clock());
        struct Step {
            uint16_t vk;
            unsigned modifiers;
            Point want;
        } steps[] = {
            {VK_LEFT, 0, {start.left - primary.Width() / 80, primary.top}},  // a step of the monitor's width
            {VK_RIGHT, platform::kModControl, {primary.right - w, primary.top}},
            {VK_DOWN, platform::kModControl, {primary.right - w, primary.bottom - h}},
            {VK_LEFT, platform::kModControl, {primary.left, primary.bottom - h}},
            {VK_UP, platform::kModControl, {primary.left, primary.top}},
        };
        for (const Step& step : steps) {
            Key(step.vk, step.modifiers);
            EXPECT_EQ(ClockRect(), Rect::FromSize(step.want.x, step.want.y, w, h)) << "after key " << step.vk;
        }
        // Its desktop icon lies on the same monitor.
        Key('I');
        ASSERT_NE(ClockIcon(), 0u);
        const Rect icon = desktop_->SurfaceRect(ClockIcon()).value_or(Rect{});
        EXPECT_EQ(icon.Intersect(primary), icon) << "the icon at " << icon.left << "," << icon.top;
    }
}

TEST_F(Display, FollowsTheScreenAsItChangesUnderIt)
{
    // Another program active first, as when the clock is started from a terminal.
    desktop_ = std::make_unique<VirtualDesktop>(platform::Size{1024, 768});
    current_desktop = desktop_.get();
    ActivateOtherProgram("/usr/bin/terminal", 0x336699, Rect::FromSize(0, 100, 300, 200));
    StartQuiet();
    const Rect start = ClockRect();
    const int w = start.Width(), h = start.Height();
    ASSERT_EQ(start, Rect::FromSize(1024 - 2 * w, 0, w, h));
    struct Step {
        const char* what;
        platform::Size screen;
        std::optional<Rect> primary;
        Point comes_to;  // on the desktop, right after the change
        Rect edges;      // where Control with the arrows then takes it, ending at the bottom right
    } steps[] = {
        {"shrunk to 640 x 480: back from beyond the right edge", {640, 480}, std::nullopt, {640 - w, 0},
         Rect{0, 0, 640, 480}},
        {"grown again: left where it is", {1024, 768}, std::nullopt, {640 - w, 480 - h}, Rect{0, 0, 1024, 768}},
        {"a smaller primary monitor: onto it at the nearest place", {1024, 768}, Rect::FromSize(100, 50, 400, 300),
         {500 - w, 350 - h}, Rect::FromSize(100, 50, 400, 300)},
        {"the monitor unplugged: the whole screen again, its place on it kept", {1024, 768}, std::nullopt,
         {400 - w, 300 - h}, Rect{0, 0, 1024, 768}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        desktop_->ChangeScreen(step.screen, step.primary);
        EXPECT_EQ(ClockRect(), Rect::FromSize(step.comes_to.x, step.comes_to.y, w, h));
        EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), step.edges.Width());
        EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), step.edges.Height());
        EXPECT_TRUE(ShowsFace(TimeFaceNow())) << "drawn where it now is";
        if (desktop_->Active() != Clock())
            ClickClock();
        ASSERT_EQ(desktop_->Active(), Clock());
        Key(VK_LEFT, platform::kModControl);
        Key(VK_UP, platform::kModControl);
        EXPECT_EQ(ClockRect(), Rect::FromSize(step.edges.left, step.edges.top, w, h));
        Key(VK_RIGHT, platform::kModControl);
        Key(VK_DOWN, platform::kModControl);
        EXPECT_EQ(ClockRect(), Rect::FromSize(step.edges.right - w, step.edges.bottom - h, w, h));
    }
    // Iconic while the screen shrinks: its icon on the new screen, and restored onto it.
    Key(VK_UP, platform::kModControl);
    Key('I', 0, 'i');
    ASSERT_NE(ClockIcon(), 0u);
    desktop_->ChangeScreen({640, 480});
    const Rect icon = desktop_->SurfaceRect(ClockIcon()).value_or(Rect{});
    EXPECT_EQ(icon.Intersect(Rect{0, 0, 640, 480}), icon) << "the icon at " << icon.left << "," << icon.top;
    desktop_->DoubleClick({icon.left + icon.Width() / 2, icon.top + 10});
    ASSERT_TRUE(ClockVisible());
    EXPECT_EQ(ClockRect(), Rect::FromSize(640 - w, 0, w, h));
}

}  // namespace
}  // namespace clocktest
