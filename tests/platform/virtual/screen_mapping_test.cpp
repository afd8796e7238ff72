// The program's screen on a display: the mapping itself (points and rectangles both ways, pixels
// as blocks), and the virtual desktop running a program through it at a factor and an offset.
#include <gtest/gtest.h>

#include "driver/screen_mapping.h"
#include "driver/virtual/virtual_desktop.h"

namespace platform {
namespace {

TEST(ScreenMapping, TheProgramSeesThePrimaryMonitorDividedByTheFactor) {
    struct Case {
        Rect monitor;
        int factor;
        Size program;
    } cases[] = {
        {{0, 0, 3840, 2160}, 2, {1920, 1080}},
        {{1280, 56, 3200, 1136}, 1, {1920, 1080}},
        {{0, 0, 1366, 769}, 2, {683, 384}},  // a part pixel at the edge is not the program's
        {{0, 0, 640, 480}, 0, {640, 480}},   // factors are kept within 1..kMaxFactor
        {{0, 0, 640, 480}, 100, {80, 60}},
    };
    for (const Case& c : cases) {
        ScreenMapping m(c.monitor, c.factor);
        EXPECT_EQ(m.ProgramScreen(), c.program) << c.monitor.left << "," << c.monitor.top << " x" << c.factor;
    }
}

TEST(ScreenMapping, PointsFallInTheProgramPixelWhoseBlockHoldsThem) {
    ScreenMapping m(Rect::FromSize(1280, 56, 1920, 1080), 2);
    struct Case {
        Point display;
        Point program;
    } cases[] = {
        {{1280, 56}, {0, 0}},
        {{1281, 57}, {0, 0}},
        {{1282, 58}, {1, 1}},
        {{1279, 55}, {-1, -1}},  // left of and above the monitor: still the block that holds it
        {{1278, 54}, {-1, -1}},
        {{1277, 53}, {-2, -2}},
        {{0, 0}, {-640, -28}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m.ToProgram(c.display), c.program) << c.display.x << "," << c.display.y;
        Point back = m.ToDisplay(c.program);
        EXPECT_TRUE(Rect::FromSize(back.x, back.y, 2, 2).Contains(c.display)) << "the block holds the point";
    }
}

TEST(ScreenMapping, RectanglesGoToTheDisplayAsBlocksAndComeBackWithEveryPixelTheyTouch) {
    ScreenMapping m(Rect::FromSize(100, 10, 800, 600), 3);
    Rect program = Rect::FromSize(5, 2, 93, 19);
    Rect display = m.ToDisplay(program);
    EXPECT_EQ(display, Rect::FromSize(115, 16, 279, 57));
    EXPECT_EQ(m.ToProgram(display), program);
    // Another program's window that does not lie on whole blocks keeps every block it covers part of.
    EXPECT_EQ(m.ToProgram(Rect{116, 17, 117, 18}), Rect::FromSize(5, 2, 1, 1));
    EXPECT_EQ(m.ToProgram(Rect{114, 15, 119, 22}), (Rect{4, 1, 7, 4}));
    EXPECT_EQ(m.ToDisplayArea(Rect{1, 2, 3, 4}), (Rect{3, 6, 9, 12}));
}

Surface Numbered(int width, int height) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.Set(x, y, static_cast<Pixel>(y * 100 + x + 1));
    return s;
}

TEST(ScreenMapping, PixelsBecomeBlocksOnlyInsideTheAreaAndBothSurfaces) {
    Surface program = Numbered(4, 3);
    ScreenMapping m(Rect{0, 0, 100, 100}, 2);
    Surface display(7, 6, 0xEEEEEE);  // one column short of the whole surface
    m.ScalePixels(program, Rect{1, 1, 9, 9}, display);
    for (int y = 0; y < display.Height(); ++y) {
        for (int x = 0; x < display.Width(); ++x) {
            bool in_area = x >= 2 && y >= 2;
            Pixel want = in_area ? program.At(x / 2, y / 2) : 0xEEEEEE;
            EXPECT_EQ(display.At(x, y), want) << x << "," << y;
        }
    }
    Surface same(4, 3);
    ScreenMapping(Rect{0, 0, 10, 10}, 1).ScalePixels(program, program.Bounds(), same);
    EXPECT_EQ(same, program);
}

// A program talking to the virtual desktop's driver directly, at factor 2 on a monitor at 40,20.
class ScaledDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        desk.SetScale(2);
        desk.SetPrimaryMonitor(Rect::FromSize(40, 20, 200, 100));
    }
    VirtualDesktop desk{Size{300, 200}};
    std::unique_ptr<Driver> driver = desk.OpenDriver();
};

TEST_F(ScaledDesktop, SurfacesLieOnTheMonitorInBlocks) {
    EXPECT_EQ(driver->ScreenSize(), (Size{100, 50}));
    SurfaceSpec wanted;
    wanted.rect = Rect::FromSize(10, 5, 4, 3);
    NativeWindow w = driver->CreateSurface(wanted);
    EXPECT_EQ(desk.SurfaceRect(w), Rect::FromSize(60, 30, 8, 6));
    Surface pixels = Numbered(4, 3);
    driver->Present(w, pixels, pixels.Bounds());
    driver->ShowSurface(w, false);
    Surface shown = desk.SurfacePixels(w);
    ASSERT_EQ(shown.Width(), 8);
    ASSERT_EQ(shown.Height(), 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) EXPECT_EQ(shown.At(x, y), pixels.At(x / 2, y / 2)) << x << "," << y;
    EXPECT_EQ(desk.ScreenPixel({67, 35}), pixels.At(3, 2));

    wanted.rect = Rect::FromSize(-3, 0, 2, 2);  // moved off the monitor to its left
    driver->MoveSurface(w, wanted.rect);
    EXPECT_EQ(desk.SurfaceRect(w), Rect::FromSize(34, 20, 4, 4));
    EXPECT_EQ(desk.SurfacePixels(w).Width(), 4);
}

TEST_F(ScaledDesktop, InputComesInTheProgramsCoordinates) {
    SurfaceSpec wanted;
    wanted.rect = Rect::FromSize(10, 5, 4, 3);
    NativeWindow w = driver->CreateSurface(wanted);
    driver->ShowSurface(w, true);
    desk.Click({67, 35});
    Event down = driver->WaitEvent(-1);
    ASSERT_EQ(down.type, Event::Type::ButtonDown);
    EXPECT_EQ(down.window, w);
    EXPECT_EQ(down.screen, (Point{13, 7}));
    EXPECT_EQ(driver->WaitEvent(-1).screen, (Point{13, 7}));
    desk.Key(0x41);
    EXPECT_EQ(driver->WaitEvent(-1).screen, (Point{13, 7})) << "keys carry the pointer too";
}

}  // namespace
}  // namespace platform
