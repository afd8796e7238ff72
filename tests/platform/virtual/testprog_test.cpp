// The platform's test program on the virtual desktop, through the real entry: its window where it
// asked for it, one tick per virtual second, its centred text in its colours and font as the pixels
// show it, lifting over another program without taking the focus, input reaching it, and the ways
// it ends.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>

#include "driver/virtual/virtual_desktop.h"
#include "gdi/fonts.h"
#include "gdi/renderer.h"
#include "kernel/modules.h"
#include "png_writer.h"
#include "resources/resources.h"
#include "testprog.h"

namespace platform {
namespace {

// Starts the test program through the entry and returns its one window.
NativeWindow StartTestProgram(VirtualDesktop& desk, const std::string& command_line) {
    // Runs the program's entry inside the virtual desktop. By the time this returns, the program
    // has either put up its window or already ended, so the checks below can follow at once.
    desk.StartProgram(ProgramResources(), command_line);
    // These are EXPECT checks because ASSERT can only be used in a function returning void. A
    // failure here is recorded and the function still returns.
    EXPECT_TRUE(desk.Running()) << "the program ended at once with " << desk.ExitCode();
    std::vector<VirtualWindow> surfaces = desk.Surfaces();
    EXPECT_EQ(surfaces.size(), 1u);
    // 0 stands for no window. Callers check for it before they use the handle.
    return surfaces.empty() ? 0 : surfaces[0].id;
}

// A window's client area as the screen shows it (the 1-pixel border taken off).
Surface ClientOf(const VirtualDesktop& desk, NativeWindow window) {
    // The window must have a surface on the desktop, since the result is dereferenced without a
    // check.
    Rect r = *desk.SurfaceRect(window);
    Surface screen = desk.Screen();
    // A window 200 wide and 40 high gives a client area of 198 by 38.
    Surface out(r.Width() - 2, r.Height() - 2);
    // Copies from the composed screen, not from the window's own surface, so anything lying over
    // the window would show up in the copy too. The + 1 steps over the left and top border.
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) out.Set(x, y, screen.At(r.left + 1 + x, r.top + 1 + y));
    return out;
}

// Each test gets a fixture object of its own, and so a fresh desktop. Tests in which the program
// should end at once call desk.StartProgram themselves, because Run expects a program that is
// still running with one window.
class TestProgram : public ::testing::Test {
protected:
    void Run(const std::string& command_line) {
        window = StartTestProgram(desk, command_line);
        ASSERT_NE(window, 0u);
    }
    VirtualDesktop desk;
    NativeWindow window = 0;
};

// The pixels of one colour in a surface, cut to their bounding box.
struct Ink {
    // In the coordinates of the scanned surface, which lets the centring test work back to where
    // the text was placed.
    Rect box;
    std::vector<bool> mask;  // row by row over box
    // Compares size and shape but not position, so text in a window can equal the same text drawn
    // elsewhere on a reference surface.
    bool operator==(const Ink& o) const { return box.Width() == o.box.Width() && box.Height() == o.box.Height() && mask == o.mask; }
};

// Works in two passes: the first grows the box around every pixel of exactly this colour, the
// second records which pixels inside the finished box have it. The mask can't be built in the
// first pass because its row length is the box's final width.
Ink InkOf(const Surface& s, Pixel colour) {
    Ink ink;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.At(x, y) == colour) ink.box = ink.box.Union(Rect{x, y, x + 1, y + 1});
    for (int y = ink.box.top; y < ink.box.bottom; ++y)
        for (int x = ink.box.left; x < ink.box.right; ++x) ink.mask.push_back(s.At(x, y) == colour);
    return ink;
}

// How `text` looks in a stock font, drawn by the renderer on its own with its pen at (kPen, kPen).
constexpr int kPen = 10;
// Draws black on white whatever colours the program was given. That is enough, because Ink keeps
// only the shape and InkOf is told which colour to look for.
Ink ExpectedInk(const std::string& text, int stock_font) {
    const gdi::BitmapFont* font = gdi::StockFont(stock_font);
    EXPECT_NE(font, nullptr);
    // Leaves a margin of kPen pixels on every side of the text cells, so ink reaching a little
    // outside a cell would still be caught.
    Surface s(font->TextWidth(text) + 2 * kPen, font->Height() + 2 * kPen, 0xFFFFFF);
    gdi::render::DrawTextRun(s, s.Bounds(), *font, kPen, kPen, text, 0x000000, 0xFFFFFF, false);
    return InkOf(s, 0x000000);
}

TEST_F(TestProgram, ItsWindowAppearsWhereItAskedAndDoesNotTakeTheFocusWithShowNoActivate) {
    // The other window is made active before the program starts, so a program that took the focus
    // on showing itself would change desk.Active().
    NativeWindow other = desk.AddWindow(Rect::FromSize(0, 300, 100, 100), "/usr/bin/editor", 0x00FF00);
    desk.Activate(other);
    // show=4 is SW_SHOWNOACTIVATE: show the window without activating it.
    Run("x=40 y=30 w=160 h=40 bg=FFFF00 show=4");
    VirtualWindow w = *desk.Window(window);
    EXPECT_EQ(w.rect, Rect::FromSize(40, 30, 160, 40));
    EXPECT_TRUE(w.visible);
    EXPECT_EQ(w.title, "TestProg");
    EXPECT_EQ(desk.Active(), other);
    EXPECT_EQ(desk.Stacking().front(), window);
    // The window's corner is at (40, 30), so (41, 31) is the first pixel inside the 1-pixel border
    // and (39, 29) lies just outside the window.
    EXPECT_EQ(desk.ScreenPixel({41, 31}), 0xFFFF00u) << "the client area is filled with the class brush";
    EXPECT_EQ(desk.ScreenPixel({39, 29}), VirtualDesktop::kDefaultBackground);
    // Its class icon came from its compiled resource script.
    const IconImage* icon = resources::IconImageOf(GetClassWord(hwndTest, GCW_HICON));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->width, 32);
    // The pixels are stored row by row, 32 to a row: index 0 is the corner (0, 0) and 32 + 1 is
    // (1, 1), the first pixel inside the frame.
    EXPECT_EQ(icon->color.at(0), 0x000000u) << "the test card's black frame";
    EXPECT_EQ(icon->color.at(32 + 1), 0xFFFFFFu);
}

TEST_F(TestProgram, ItsTimerTicksOncePerVirtualSecond) {
    Run("");
    // Step up to the first tick, wherever on the second it falls.
    int steps = 0;
    while (Ticks == 0 && steps++ < 1000) desk.Advance(1);
    // The loop above gives up after 1000 steps of one millisecond, so a timer that never fires
    // fails here instead of hanging the test.
    ASSERT_EQ(Ticks, 1) << "no tick within the first second";
    // The clock now stands exactly on the first tick. 999 ms must not bring another, and the one
    // millisecond after that must.
    desk.Advance(999);
    EXPECT_EQ(Ticks, 1) << "a tick came early";
    desk.Advance(1);
    EXPECT_EQ(Ticks, 2);
    // Takes the count from 2 to 5, one tick for each whole second.
    for (int i = 1; i <= 3; ++i) {
        desk.Advance(1000);
        EXPECT_EQ(Ticks, 2 + i);
    }
    // A single advance over five periods must deliver all five ticks: 5 + 5 = 10.
    desk.Advance(5000);
    EXPECT_EQ(Ticks, 10) << "ticks lost or doubled over a longer advance";
    EXPECT_STREQ(FaceText, "Tick 10");
}

// Doesn't use the fixture, because every font needs a desktop and a program run of its own.
TEST(TestProgramText, IsCentredOnTheScreenInItsColoursAndFont) {
    struct Case {
        int font;
        Pixel fg, bg;         // as the screen shows them, 0x00RRGGBB
        const char* colours;  // as the command line gives them
    };
    // The colours differ from case to case, so a program that ignored fg or bg would fail.
    const Case cases[] = {
        {SYSTEM_FONT, 0x0000FF, 0xFFFF00, "fg=0000FF bg=FFFF00"},
        {ANSI_FIXED_FONT, 0x800000, 0xFFFFFF, "fg=800000 bg=FFFFFF"},
        {OEM_FIXED_FONT, 0xFFFFFF, 0x000000, "fg=FFFFFF bg=000000"},
        {ANSI_VAR_FONT, 0x000000, 0xFFFFFF, "fg=000000 bg=FFFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.font);
        // A new desktop for each case. The check for "Tick 1" below also shows that the tick count
        // starts again with each run.
        VirtualDesktop desk;
        NativeWindow window = StartTestProgram(desk, "w=200 h=40 font=" + std::to_string(c.font) + " " + c.colours);
        ASSERT_NE(window, 0u);
        desk.Advance(1000);
        ASSERT_STREQ(FaceText, "Tick 1");
        Surface client = ClientOf(desk, window);
        // Collects every distinct colour in the client area. A smoothed edge or a stray pixel
        // would add a third one.
        std::set<Pixel> colours(client.Pixels().begin(), client.Pixels().end());
        EXPECT_EQ(colours, (std::set<Pixel>{c.fg, c.bg})) << "only the two colours are drawn";
        Ink ink = InkOf(client, c.fg);
        Ink expected = ExpectedInk("Tick 1", c.font);
        EXPECT_EQ(ink, expected) << "the text is not drawn in the chosen font";
        if (c.font != SYSTEM_FONT) {
            // Guards the comparison above: if the reference text looked the same in both fonts, a
            // program that ignored font= would pass unnoticed.
            EXPECT_FALSE(expected == ExpectedInk("Tick 1", SYSTEM_FONT)) << "the fonts cannot be told apart";
        }
        // Where the run of character cells lies, from where its ink lies.
        const gdi::BitmapFont& font = *gdi::StockFont(c.font);
        // expected.box.left - kPen is the gap between the pen and the first ink. With a gap of 1
        // the reference ink starts at 11, and ink found at 61 in the client area means that the
        // run starts at 60.
        int run_left = ink.box.left - (expected.box.left - kPen);
        int run_top = ink.box.top - (expected.box.top - kPen);
        // The margins are measured from the character cells, not from the ink, because blank
        // columns and rows inside the cells count towards the text's extent.
        int left = run_left, right = client.Width() - (run_left + font.TextWidth("Tick 1"));
        int top = run_top, bottom = client.Height() - (run_top + font.Height());
        // An odd remainder can't be halved evenly: 151 spare pixels split into 75 and 76, hence
        // the tolerance of 1.
        EXPECT_LE(std::abs(left - right), 1) << "not centred across: " << left << " | " << right;
        EXPECT_LE(std::abs(top - bottom), 1) << "not centred down: " << top << " | " << bottom;
    }
}

TEST_F(TestProgram, ShowNaLiftsItOverAnotherProgramWithoutChangingTheActiveWindow) {
    Run("x=20 y=20 w=160 h=40 lift=1 bg=FFFF00");
    // Covers the program's window completely, so the pixel at (30, 30) tells which of the two is
    // in front.
    NativeWindow other = desk.AddWindow(Rect::FromSize(0, 0, 300, 200), "/usr/bin/editor", 0x00FF00);
    desk.Activate(other);
    // Repeated so that lifting is seen to work each time the window is covered again, not just
    // once.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        desk.Raise(other);
        // Checked before the clock moves. Otherwise a window that had never been covered would
        // pass as lifted.
        ASSERT_EQ(desk.ScreenPixel({30, 30}), 0x00FF00u) << "covered";
        desk.Advance(1000);
        EXPECT_EQ(desk.Stacking().front(), window);
        EXPECT_EQ(desk.ScreenPixel({30, 30}), 0xFFFF00u) << "lifted over the other window";
        EXPECT_EQ(desk.Active(), other) << "the other program keeps the focus";
    }
}

TEST_F(TestProgram, WithoutLiftingItStaysCovered) {
    Run("x=20 y=20 w=160 h=40");
    NativeWindow other = desk.AddWindow(Rect::FromSize(0, 0, 300, 200), std::nullopt, 0x00FF00);
    // Three seconds take in several ticks, each of which would have been a chance to lift.
    desk.Advance(3000);
    EXPECT_EQ(desk.Stacking().front(), other);
}

TEST_F(TestProgram, TheLiftKeyTurnsLiftingOn) {
    Run("x=20 y=20 w=160 h=40");
    // Keys go to the active window, so this must hold before the L key is sent.
    ASSERT_EQ(desk.Active(), window) << "SW_SHOWNORMAL activates it";
    desk.Key('L', 0, 'l');
    // Added only after the key press, so that the key can't go to this window and the lift has
    // something to rise above.
    NativeWindow other = desk.AddWindow(Rect::FromSize(0, 0, 300, 200), std::nullopt, 0x00FF00);
    desk.Advance(1000);
    EXPECT_EQ(desk.Stacking().front(), window);
    EXPECT_EQ(desk.Active(), window);
    EXPECT_NE(desk.Active(), other);
}

TEST_F(TestProgram, InputReachesItAndShowsInItsFace) {
    Run("x=20 y=20 w=200 h=40");
    struct Step {
        // Sends one input to the desktop. The lambdas capture nothing and get the desktop as an
        // argument, so the table doesn't depend on the fixture.
        std::function<void(VirtualDesktop&)> act;
        const char* last_input;
    };
    // Clicks are given in screen coordinates and reported in client coordinates. The window is at
    // (20, 20) and its client area starts at (21, 21), so (31, 26) becomes 10,5 and (25, 30)
    // becomes 4,9. Key codes are shown in hexadecimal.
    const Step steps[] = {
        {[](VirtualDesktop& d) { d.Click({31, 26}); }, "L 10,5"},
        {[](VirtualDesktop& d) { d.Click({31, 26}, MouseButton::Right, kModShift); }, "S+R 10,5"},
        {[](VirtualDesktop& d) { d.DoubleClick({25, 30}); }, "LL 4,9"},
        {[](VirtualDesktop& d) { d.Type("q"); }, "Char q"},
        {[](VirtualDesktop& d) { d.Key(0x70); }, "Key 70"},
        {[](VirtualDesktop& d) { d.Key(0x26, kModControl); }, "C+Key 26"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.last_input);
        s.act(desk);
        EXPECT_STREQ(LastInput, s.last_input);
        // Uses the program's current tick count instead of a fixed number, so the check holds even
        // if the clock moves during a step.
        EXPECT_EQ(std::string(FaceText), "Tick " + std::to_string(Ticks) + " " + s.last_input);
    }
    // Three mouse steps give four clicks, because the double click counts as two: 1 + 1 + 2.
    EXPECT_EQ(Clicks, 4);
    // The typed q counts once, like each of the two plain key presses.
    EXPECT_EQ(Keys, 3);
}

TEST_F(TestProgram, EchoShowsTheFaceInTheTitle) {
    Run("echo=1");
    desk.Advance(1000);
    EXPECT_EQ(desk.Window(window)->title, "Tick 1");
}

TEST_F(TestProgram, EscQuitsCleanlyWithItsExitCode) {
    Run("quit=5");
    // 0x1B is the virtual key of Esc and 27 the character it produces.
    desk.Key(0x1B, 0, 27);
    EXPECT_TRUE(desk.Exited());
    EXPECT_EQ(desk.ExitCode(), 5);
    EXPECT_TRUE(desk.Surfaces().empty());
    // Esc ends the program with its window still standing, unlike the D key in the next test, so
    // the cleanup after the entry returns has to destroy it and clear the handle.
    EXPECT_EQ(hwndTest, 0) << "the window left over was destroyed after WINMAIN returned";
    EXPECT_TRUE(desk.InstanceLocks().empty());
}

TEST_F(TestProgram, DestroyingItsWindowQuits) {
    Run("quit=6");
    // Ends the program by way of its window's destruction. The exit code must still be the one
    // given with quit=.
    desk.Key('D', 0, 'd');
    EXPECT_TRUE(desk.Exited());
    EXPECT_EQ(desk.ExitCode(), 6);
}

TEST_F(TestProgram, TerminateShutsItDownThroughItsOwnWindowProcedure) {
    Run("quit=7");
    // Terminate returns the exit code itself. Getting 7 shows that the program went through its
    // normal ending.
    EXPECT_EQ(desk.Terminate(), 7);
    EXPECT_EQ(hwndTest, 0);
}

TEST_F(TestProgram, ALostDisplayEndsItWithOne) {
    // quit=7 makes a normal ending distinguishable from the 1 expected after the display is lost.
    Run("quit=7");
    desk.LoseDisplay();
    EXPECT_TRUE(desk.Exited());
    EXPECT_EQ(desk.ExitCode(), 1);
}

TEST_F(TestProgram, ASecondInstanceIsToldAboutTheFirst) {
    // Holding the lock stands in for a first instance, so no second program has to run. It must be
    // taken before the start, when the program looks for it.
    desk.HoldInstanceLock(kernel::InstanceLockName());
    desk.StartProgram(ProgramResources(), "");
    EXPECT_TRUE(desk.Exited());
    EXPECT_EQ(desk.ExitCode(), 3) << "hPrevInstance was not set";
}

TEST_F(TestProgram, ABadCommandLineIsRefused) {
    // Started directly because Run would fail on a program that ends at once. Exit code 2 keeps a
    // refused command line apart from a lost display (1) and a second instance (3).
    desk.StartProgram(ProgramResources(), "x=ten");
    EXPECT_TRUE(desk.Exited());
    EXPECT_EQ(desk.ExitCode(), 2);
}

TEST_F(TestProgram, WhatItDrawsCanBeSavedAsAPng) {
    Run("x=0 y=0 w=160 h=40 fg=0000FF bg=FFFF00");
    desk.Advance(1000);
    std::string path = ::testing::TempDir() + "testprog-screen.png";
    std::string error;
    ASSERT_TRUE(WritePng(path, desk.Screen(), error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 8-byte signature and the 25-byte IHDR chunk come to 33 bytes, so all the reads below
    // stay in range.
    ASSERT_GT(bytes.size(), 33u);
    const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(std::begin(signature), std::end(signature), bytes.begin()));
    // PNG stores its numbers with the high byte first. The bytes are widened to uint32_t before
    // the shift, so a byte of 0x80 or more can't run into the sign bit of an int.
    auto be32 = [&](size_t at) {
        return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3];
    };
    // The width follows the 8-byte signature, the chunk length and the chunk type, which puts it
    // at 16 and the height at 20. The size is that of the whole virtual screen, not of the 160 by
    // 40 window.
    EXPECT_EQ(be32(16), 640u);
    EXPECT_EQ(be32(20), 480u);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace platform
