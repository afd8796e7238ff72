// The virtual desktop as a display, used directly (no program thread): stacking and activation, the
// composed screen, other programs' windows, the instance locks and the waits of a single thread.
#include <gtest/gtest.h>

#include <unistd.h>

#include "driver/virtual/virtual_desktop.h"

namespace platform {
namespace {

using Type = Event::Type;
// Checks the virtual desktop from both of its sides on a single thread. The driver does what a
// program would do: it creates, shows, moves and presents surfaces and waits for events. The desk
// plays everything around it, such as the user, other programs and the clock, and lets the test
// look at the result. Surfaces start hidden and have to be shown before they appear in the
// stacking or on the screen. The clock starts at kMono0 and moves when the test advances it or
// when a wait falls within the time the test has allowed.
constexpr int64_t kMono0 = VirtualDesktop::kStartMonotonicMs;

class VirtualScreen : public ::testing::Test {
protected:
    // Creates a surface and fills it with one colour, but leaves it hidden, so that a test can
    // choose how it is shown. The pixels are the size of the rectangle, whatever its position.
    NativeWindow Make(Rect rect, SurfaceKind kind = SurfaceKind::TopLevel, Pixel colour = 0x0000FF) {
        SurfaceSpec wanted;
        wanted.rect = rect;
        wanted.kind = kind;
        wanted.title = "surface";
        NativeWindow w = driver->CreateSurface(wanted);
        Surface pixels(rect.Width(), rect.Height(), colour);
        driver->Present(w, pixels, pixels.Bounds());
        return w;
    }
    // Declared before the driver and so destroyed after it: the driver closes while its desktop
    // still exists.
    VirtualDesktop desk{Size{200, 100}};
    std::unique_ptr<Driver> driver = desk.OpenDriver();
};

TEST_F(VirtualScreen, ShowingWithoutActivatingNeverMovesTheFocus) {
    NativeWindow other = desk.AddWindow(Rect::FromSize(0, 0, 50, 50), "/bin/editor", 0xFF0000);
    desk.Activate(other);
    NativeWindow ours = Make(Rect::FromSize(20, 20, 50, 50));
    EXPECT_FALSE(desk.Window(ours)->visible) << "surfaces start hidden";
    driver->ShowSurface(ours, false);
    EXPECT_EQ(driver->ActiveWindow(), other);
    EXPECT_EQ(driver->TopmostWindow(), ours) << "a newly shown surface is on top";
    // The user's side lifts the other window, so that showing ours a second time has something to
    // lift it over.
    desk.Raise(other);
    EXPECT_EQ(driver->TopmostWindow(), other);
    driver->ShowSurface(ours, false);
    EXPECT_EQ(driver->TopmostWindow(), other) << "showing a shown surface does not lift it";
    // Raising changes the stacking alone; the focus moves with ActivateSurface below.
    driver->RaiseSurface(ours);
    EXPECT_EQ(driver->TopmostWindow(), ours);
    EXPECT_EQ(driver->ActiveWindow(), other);
    driver->ActivateSurface(ours);
    EXPECT_EQ(driver->ActiveWindow(), ours);
}

TEST_F(VirtualScreen, HiddenSurfacesCannotTakeTheFocusAndLoseItWhenHidden) {
    NativeWindow ours = Make(Rect::FromSize(0, 0, 10, 10));
    // Still hidden at this point, so the request has no effect and no window is active.
    driver->ActivateSurface(ours);
    EXPECT_EQ(driver->ActiveWindow(), 0u);
    driver->ShowSurface(ours, true);
    EXPECT_EQ(driver->ActiveWindow(), ours);
    driver->HideSurface(ours);
    EXPECT_EQ(driver->ActiveWindow(), 0u);
    // The surface still exists, but 0 is the answer when no top-level window is shown.
    EXPECT_EQ(driver->TopmostWindow(), 0u);
    EXPECT_TRUE(desk.Stacking().empty());
}

TEST_F(VirtualScreen, PopupsAreNeverTheTopmostTopLevelWindow) {
    NativeWindow top = Make(Rect::FromSize(0, 0, 10, 10));
    NativeWindow menu = Make(Rect::FromSize(0, 0, 10, 10), SurfaceKind::Popup);
    driver->ShowSurface(top, false);
    driver->ShowSurface(menu, false);
    // The full stacking does have the menu in front; TopmostWindow passes over it to the window
    // beneath.
    EXPECT_EQ(desk.Stacking().front(), menu);
    EXPECT_EQ(driver->TopmostWindow(), top);
}

TEST_F(VirtualScreen, TheScreenIsComposedBottomToTop) {
    desk.SetBackground(0x010101);
    NativeWindow ours = Make(Rect::FromSize(10, 10, 40, 20), SurfaceKind::TopLevel, 0x0000FF);
    driver->ShowSurface(ours, false);
    // Visible as soon as it is added, without a show call.
    NativeWindow other = desk.AddWindow(Rect::FromSize(30, 0, 40, 40), std::nullopt, 0xFF0000);
    Surface screen = desk.Screen();
    ASSERT_EQ(screen.Width(), 200);
    ASSERT_EQ(screen.Height(), 100);
    EXPECT_EQ(screen.At(0, 0), 0x010101u);
    EXPECT_EQ(screen.At(10, 10), 0x0000FFu);
    // A point both windows cover: they overlap from x 30 to 49 and y 10 to 29.
    EXPECT_EQ(screen.At(35, 15), 0xFF0000u) << "the other program's window was added on top";
    EXPECT_EQ(screen.At(69, 39), 0xFF0000u);
    EXPECT_EQ(screen.At(70, 39), 0x010101u) << "rectangles are half-open";
    desk.Raise(ours);
    EXPECT_EQ(desk.Screen().At(35, 15), 0x0000FFu);
    desk.Remove(other);
    // A point that only the removed window covered, so the background shows again.
    EXPECT_EQ(desk.ScreenPixel({60, 5}), 0x010101u);
    // With the other window gone, the screen is the background and our surface alone.
    Surface expected(200, 100, 0x010101);
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 50; ++x) expected.Set(x, y, 0x0000FF);
    EXPECT_EQ(desk.Screen(), expected);
}

TEST_F(VirtualScreen, PresentCopiesOnlyTheDirtyPart) {
    NativeWindow ours = Make(Rect::FromSize(0, 0, 20, 10), SurfaceKind::TopLevel, 0x000000);
    driver->ShowSurface(ours, false);
    Surface white(20, 10, 0xFFFFFF);
    // Left, top, right, bottom: 3 columns by 2 rows, hence the 6 white pixels counted below.
    driver->Present(ours, white, Rect{5, 2, 8, 4});
    Surface shown = desk.SurfacePixels(ours);
    int white_count = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            bool inside = Rect{5, 2, 8, 4}.Contains({x, y});
            EXPECT_EQ(shown.At(x, y), inside ? 0xFFFFFFu : 0u) << x << "," << y;
            white_count += shown.At(x, y) == 0xFFFFFF;
        }
    EXPECT_EQ(white_count, 6);
    // A dirty rectangle beyond either surface is cut to fit.
    driver->Present(ours, Surface(4, 4, 0x00FF00), Rect{-5, -5, 100, 100});
    // The last pixel the 4 x 4 source has.
    EXPECT_EQ(desk.SurfacePixels(ours).At(3, 3), 0x00FF00u);
    // Inside the dirty rectangle but beyond the source, so it keeps its old black.
    EXPECT_EQ(desk.SurfacePixels(ours).At(4, 4), 0u);
}

TEST_F(VirtualScreen, SurfacesPartlyOffTheScreenAreClipped) {
    // Covers x from -10 to 19 and y from 90 to 119, of which x 0 to 19 and y 90 to 99 are on the
    // 200 x 100 screen.
    NativeWindow ours = Make(Rect::FromSize(-10, 90, 30, 30), SurfaceKind::TopLevel, 0x00FF00);
    driver->ShowSurface(ours, false);
    Surface screen = desk.Screen();
    EXPECT_EQ(screen.At(0, 99), 0x00FF00u);
    EXPECT_EQ(screen.At(19, 90), 0x00FF00u);
    // The first column to the right of the surface.
    EXPECT_EQ(screen.At(20, 90), VirtualDesktop::kDefaultBackground);
}

TEST_F(VirtualScreen, MovingASurfaceKeepsWhatItShowed) {
    NativeWindow ours = Make(Rect::FromSize(0, 0, 10, 10), SurfaceKind::TopLevel, 0x00FF00);
    driver->ShowSurface(ours, false);
    // Changes the size as well, from 10 x 10 to 20 x 5. The old picture stays at the top left, cut
    // to the 10 x 5 both sizes share.
    driver->MoveSurface(ours, Rect::FromSize(50, 50, 20, 5));
    EXPECT_EQ(desk.SurfaceRect(ours), Rect::FromSize(50, 50, 20, 5));
    Surface shown = desk.SurfacePixels(ours);
    ASSERT_EQ(shown.Width(), 20);
    ASSERT_EQ(shown.Height(), 5);
    // The last pixel of that shared part.
    EXPECT_EQ(shown.At(9, 4), 0x00FF00u);
    EXPECT_EQ(desk.ScreenPixel({50, 50}), 0x00FF00u);
}

TEST_F(VirtualScreen, OtherProgramsAnswerWithTheirFileAndOwner) {
    NativeWindow editor = desk.AddWindow(Rect::FromSize(0, 0, 10, 10), "/usr/bin/EDIT.EXE", 0xFF0000, "Edit");
    NativeWindow dialog = desk.AddWindow(Rect::FromSize(0, 0, 5, 5), "/usr/bin/EDIT.EXE", 0xFF0000, "Find", editor);
    NativeWindow unknown = desk.AddWindow(Rect::FromSize(0, 0, 5, 5), std::nullopt, 0xFF0000);
    NativeWindow ours = Make(Rect::FromSize(0, 0, 5, 5));
    EXPECT_EQ(driver->ProgramFile(editor), "/usr/bin/EDIT.EXE");
    EXPECT_EQ(driver->Owner(dialog), editor);
    EXPECT_EQ(driver->Owner(editor), 0u);
    EXPECT_EQ(driver->ProgramFile(unknown), std::nullopt);
    // A handle that belongs to no window gets the same answer as a window whose program is
    // unknown.
    EXPECT_EQ(driver->ProgramFile(999999), std::nullopt);
    char exe[4096];
    // Our own surfaces answer with the running executable until a test names another file.
    // readlink adds no terminator, so the string is built from the length it returns.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe);
    ASSERT_GT(n, 0);
    EXPECT_EQ(driver->ProgramFile(ours), std::string(exe, static_cast<size_t>(n)));
    desk.SetOwnProgramFile("/opt/clock");
    EXPECT_EQ(driver->ProgramFile(ours), "/opt/clock");
    desk.SetProgramFile(unknown, "/bin/AD.EXE");
    EXPECT_EQ(driver->ProgramFile(unknown), "/bin/AD.EXE");
}

TEST_F(VirtualScreen, OneInstanceLockPerNameUntilItsHolderCloses) {
    std::unique_ptr<Driver> second = desk.OpenDriver();
    EXPECT_TRUE(driver->ClaimSingleInstance("clock"));
    EXPECT_TRUE(driver->ClaimSingleInstance("clock")) << "the holder may claim again";
    EXPECT_FALSE(second->ClaimSingleInstance("clock"));
    EXPECT_TRUE(second->ClaimSingleInstance("other"));
    // Held by nobody the test has a driver for, as if by another program.
    desk.HoldInstanceLock("held");
    EXPECT_FALSE(second->ClaimSingleInstance("held"));
    // Listed by name, not in the order they were taken: "other" was claimed before "held".
    EXPECT_EQ(desk.InstanceLocks(), (std::vector<std::string>{"clock", "held", "other"}));
    // Closing the driver is what frees "clock" for the second one.
    driver.reset();
    EXPECT_TRUE(second->ClaimSingleInstance("clock"));
}

TEST_F(VirtualScreen, ClosingADriverTakesItsSurfacesAway) {
    std::unique_ptr<Driver> second = desk.OpenDriver();
    NativeWindow mine = Make(Rect::FromSize(0, 0, 5, 5));
    SurfaceSpec wanted;
    wanted.rect = Rect::FromSize(0, 0, 5, 5);
    NativeWindow theirs = second->CreateSurface(wanted);
    driver->DestroySurface(theirs);  // not this driver's: refused
    // Both drivers share one desktop and can name each other's surfaces, but each may destroy only
    // its own.
    EXPECT_TRUE(desk.Window(theirs));
    second.reset();
    EXPECT_FALSE(desk.Window(theirs));
    EXPECT_TRUE(desk.Window(mine));
}

TEST_F(VirtualScreen, DirectWaitsNeverBlock) {
    // Nothing queued and no allowance: the deadline is not reached and the clock stays.
    EXPECT_EQ(driver->WaitEvent(kMono0 + 1000).type, Type::None);
    // -1 means no deadline; with an empty queue even this wait comes straight back.
    EXPECT_EQ(driver->WaitEvent(-1).type, Type::None);
    EXPECT_EQ(driver->MonotonicMs(), kMono0);
    // Within the allowance a wait moves the clock to its deadline, beyond it not at all.
    desk.AllowWaitUntil(kMono0 + 1500);
    EXPECT_EQ(driver->WaitEvent(kMono0 + 1000).type, Type::None);
    EXPECT_EQ(driver->MonotonicMs(), kMono0 + 1000);
    // 2000 lies past the allowance of 1500, so the clock stays at 1000 and does not creep up to
    // 1500.
    EXPECT_EQ(driver->WaitEvent(kMono0 + 2000).type, Type::None);
    EXPECT_EQ(driver->MonotonicMs(), kMono0 + 1000);
    // A deadline already passed returns at once.
    EXPECT_EQ(driver->WaitEvent(kMono0).type, Type::None);
    EXPECT_EQ(driver->MonotonicMs(), kMono0 + 1000);
}

TEST_F(VirtualScreen, DirectInputIsQueuedInOrder) {
    NativeWindow ours = Make(Rect::FromSize(0, 0, 50, 50));
    driver->ShowSurface(ours, true);
    desk.Click({5, 6});
    desk.Key(0x1B, 0, 27);
    // Moves the clock between giving the input and reading it, so that the two times can be told
    // apart.
    desk.Advance(250);
    // A click and a key each give two events, a press and a release.
    const Type expected[] = {Type::ButtonDown, Type::ButtonUp, Type::KeyDown, Type::KeyUp};
    for (Type t : expected) {
        Event e = driver->WaitEvent(-1);
        EXPECT_EQ(e.type, t);
        EXPECT_EQ(e.window, ours);
        EXPECT_EQ(e.time_ms, kMono0) << "stamped when given, not when read";
    }
    EXPECT_EQ(driver->WaitEvent(-1).type, Type::None);
    // Reading events does not move the clock; the 250 come from Advance alone.
    EXPECT_EQ(driver->MonotonicMs(), kMono0 + 250);
}

TEST_F(VirtualScreen, ALostDisplayStaysLost) {
    // Given before the loss, yet the first wait already reports the lost display.
    desk.Click({5, 5});
    desk.LoseDisplay();
    // Asked three times because the event must not be used up by reading it.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(driver->WaitEvent(-1).type, Type::DisplayGone);
}

TEST_F(VirtualScreen, TextTracesAreKeptPerSurface) {
    NativeWindow a = Make(Rect::FromSize(0, 0, 5, 5));
    NativeWindow b = Make(Rect::FromSize(0, 0, 5, 5));
    driver->TraceText(a, "OK");
    driver->TraceText(a, "Cancel");
    driver->TraceText(b, "Tick 1");
    EXPECT_EQ(desk.TextTrace(a), (std::vector<std::string>{"OK", "Cancel"}));
    EXPECT_EQ(desk.TextTrace(b), (std::vector<std::string>{"Tick 1"}));
    // The trace goes away with its surface, and asking for it afterwards gives an empty list.
    driver->DestroySurface(a);
    EXPECT_TRUE(desk.TextTrace(a).empty());
}

TEST(VirtualScreenDeath, APlatformLoopingOnAnEmptyQueueIsStopped) {
    // This style runs the test binary again for the dying process instead of merely forking, which
    // matters when threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The loop has no end of its own: the test passes if the desktop ends the process with a
    // message containing these words. The desktop and driver are made inside the statement, so
    // they exist just in the process that dies.
    EXPECT_DEATH(
        {
            VirtualDesktop desk;
            std::unique_ptr<Driver> d = desk.OpenDriver();
            for (;;) d->WaitEvent(-1);
        },
        "never gives");
}

}  // namespace
}  // namespace platform
