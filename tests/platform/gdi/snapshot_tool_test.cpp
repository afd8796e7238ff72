// Tests of the snapshot tool end to end: a small Windows-style program (a window showing a tick
// count, centred) is run through scripts; the PNG files it writes must show what the program drew.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/resource_set.h"
#include "driver/virtual/virtual_desktop.h"
#include "gdi/fonts.h"
#include "gdi/renderer.h"
#include "png_decode.h"
#include "snapshot.h"
#include "windows.h"

// ---- the program under the tool
namespace {

// A small windowed program, and the tests that run it in this process through SnapshotMain. Each
// test passes script lines such as advance, click and shot; where a picture is expected, the PNG
// is decoded and compared with a surface drawn directly by the text renderer. The count g_ticks
// links the two sides: timer messages, clicks and the "ticks" command change it, painting reads
// it, so the face can be worked out from the script alone.
int g_ticks = 0;
constexpr COLORREF kText = RGB(0, 0, 160);
constexpr COLORREF kBack = RGB(255, 255, 128);

std::string Face() { return "Tick " + std::to_string(g_ticks); }

// Timer and click only change the count and invalidate the window; all drawing waits for WM_PAINT,
// which reads the count at that moment.
LRESULT CALLBACK DemoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            RECT rc;
            GetClientRect(hwnd, &rc);
            SetTextColor(hdc, kText);
            SetBkColor(hdc, kBack);
            SelectObject(hdc, GetStockObject(SYSTEM_FONT));
            std::string face = Face();
            // The background mode is left at its opaque default, and kBack is also the class
            // brush's colour, so the text cells merge with the window around them. Expected()
            // depends on both this and the centring.
            DrawText(hdc, face.c_str(), static_cast<int>(face.size()), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_TIMER:
            ++g_ticks;
            // TRUE has the background erased before the repaint: centred text moves when its width
            // changes, and parts of the old face would otherwise remain beside it.
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_LBUTTONDOWN:
            // A value the timer would need 100 seconds to reach, so a face of "Tick 100" shows
            // that the click arrived.
            g_ticks = 100;
            InvalidateRect(hwnd, nullptr, TRUE);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_ESCAPE) DestroyWindow(hwnd);
            return 0;
        case WM_DESTROY:
            // Makes GetMessage return 0, which ends the loop in WINMAIN; the 7 arrives in
            // msg.wParam and becomes the program's result. It does not become the tool's status: a
            // script that presses escape and then takes a shot still expects 0.
            PostQuitMessage(7);
            return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

int PASCAL WINMAIN(HINSTANCE hInstance, HINSTANCE, LPSTR, int) {
    // The tests start the program many times in one process, so the count left by the previous run
    // has to be cleared.
    g_ticks = 0;
    WNDCLASS wc{};
    wc.lpfnWndProc = DemoProc;
    wc.hInstance = hInstance;
    wc.hbrBackground = CreateSolidBrush(kBack);
    wc.lpszClassName = "SnapDemo";
    RegisterClass(&wc);
    // A popup without a border has a client area equal to the whole window: 200 by 40 pixels at
    // (100, 50). Expected() and the crops in the shot commands repeat these numbers, so they must
    // change together.
    HWND hwnd = CreateWindow("SnapDemo", "Snap demo", WS_POPUP | WS_VISIBLE, 100, 50, 200, 40, 0, 0, hInstance, nullptr);
    // One tick per 1000 ms of the desktop's time: "advance 3000" takes the count from 0 to 3.
    SetTimer(hwnd, 1, 1000, nullptr);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}

const platform::ResourceSet& platform::ProgramResources() {
    // Static, because the caller gets a reference that must stay valid after the return.
    static const ResourceSet none;
    return none;
}

// ---- the tests
namespace platform {
namespace {

class SnapshotToolTest : public ::testing::Test {
protected:
    // Only makes up a name and notes it for TearDown; no file is created. The process id keeps
    // test processes running side by side from overwriting each other's files.
    std::string Path(const std::string& name) {
        const char* tmp = std::getenv("TMPDIR");
        std::string p = std::string(tmp ? tmp : "/tmp") + "/perchlin_snapshot_test_" + std::to_string(::getpid()) + "_" + name;
        made_.push_back(p);
        return p;
    }
    void TearDown() override {
        // The result is ignored because some paths, such as never.png, are expected not to exist.
        for (const auto& p : made_) std::remove(p.c_str());
    }
    // Takes the words by value because argv needs writable strings. The program name is inserted
    // before any pointer is taken, since growing the vector later would leave the pointers
    // dangling.
    int Run(std::vector<std::string> args, const std::vector<SnapshotCommand>& commands = {}) {
        args.insert(args.begin(), "snapshot");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return SnapshotMain(static_cast<int>(argv.size()), argv.data(), {}, commands);
    }
    // The window's pixels as the program must have drawn them for `face`.
    static Surface Expected(const std::string& face) {
        Surface s(200, 40, PixelFromColorRef(kBack));
        const gdi::BitmapFont& font = gdi::SystemFont();
        // Half the free space on each side, rounded down: a face 51 pixels wide starts at x = 74.
        // The rounding must agree with DrawText's, or the comparison is off by one pixel.
        gdi::render::DrawTextRun(s, s.Bounds(), font, (200 - font.TextWidth(face)) / 2, (40 - font.Height()) / 2, face,
                                 PixelFromColorRef(kText), PixelFromColorRef(kBack), true);
        return s;
    }
    // Compares the part with the area of the same size whose top left corner is (x, y); the caller
    // keeps that area within the screen.
    static bool Shows(const Surface& screen, int x, int y, const Surface& part) {
        for (int py = 0; py < part.Height(); ++py)
            for (int px = 0; px < part.Width(); ++px)
                if (screen.At(x + px, y + py) != part.At(px, py)) return false;
        return true;
    }
    std::vector<std::string> made_;
};

// The second shot continues the same run, so its face is 3 + 2 = 5 ticks. Its crop is exactly the
// window, which lets the whole image be compared at once.
TEST_F(SnapshotToolTest, ShotShowsTheProgramAfterTimePasses) {
    std::string first = Path("a.png"), second = Path("b.png");
    ASSERT_EQ(Run({"-e", "screen 400 300", "-e", "advance 3000", "-e", "shot " + first, "-e", "advance 2000", "-e",
                   "shot " + second + " 100 50 200 40"}),
              0);
    testing::Decoded a = testing::DecodeFile(first);
    ASSERT_TRUE(a.ok) << a.error;
    EXPECT_EQ(a.width, 400);
    EXPECT_EQ(a.height, 300);
    EXPECT_TRUE(Shows(a.pixels, 100, 50, Expected("Tick 3")));
    EXPECT_EQ(a.pixels.At(0, 0), VirtualDesktop::kDefaultBackground);  // the desktop around it

    testing::Decoded b = testing::DecodeFile(second);
    ASSERT_TRUE(b.ok) << b.error;
    EXPECT_EQ(b.width, 200);
    EXPECT_TRUE(b.pixels == Expected("Tick 5"));
}

TEST_F(SnapshotToolTest, ScriptFileWithInputAndOtherWindows) {
    std::string shot = Path("c.png");
    std::string script = Path("demo.snap");
    FILE* f = std::fopen(script.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f,
                 "# click the window, then cover part of it\n"
                 "advance 1000\n"
                 "click 150 60\n"
                 "window editor 250 60 100 100 colour 008000 title Editor\n"
                 "shot %s\n",
                 shot.c_str());
    // Closing flushes the buffered text, so the tool finds the complete script when it opens the
    // file.
    std::fclose(f);
    ASSERT_EQ(Run({script}), 0);
    testing::Decoded d = testing::DecodeFile(shot);
    ASSERT_TRUE(d.ok) << d.error;
    Surface expected = Expected("Tick 100");
    // Left of the other window the clock shows; over it, the other window's colour.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 150; ++x) ASSERT_EQ(d.pixels.At(100 + x, 50 + y), expected.At(x, y)) << x << "," << y;
    // The point lies inside both windows, the clock's columns 100 to 299 and the editor's 250 to
    // 349, so the green shows that the later window is on top.
    EXPECT_EQ(d.pixels.At(260, 80), 0x008000u);
}

// Status 2 means the script or command line was refused before the program ran, 1 that a command
// failed during the run, and 0 success.
TEST_F(SnapshotToolTest, MistakesAreReportedAndFail) {
    // A bad line is found before anything runs (so no file is written).
    std::string never = Path("never.png");
    EXPECT_EQ(Run({"-e", "shot " + never, "-e", "clik 1 2"}), 2);
    EXPECT_FALSE(testing::DecodeFile(never).ok);
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"/nonexistent/script.snap"}), 2);
    // Failures while running.
    EXPECT_EQ(Run({"-e", "raise nobody"}), 1);
    EXPECT_EQ(Run({"-e", "advance 10", "-e", "screen 800 600"}), 1);  // too late to resize
    EXPECT_EQ(Run({"-e", "shot /nonexistent-dir/x.png"}), 1);
    EXPECT_EQ(Run({"-e", "shot " + Path("crop.png") + " 600 0 100 10"}), 1);  // crop off the screen
    // After the program ends, input cannot reach it, but the screen can still be shot.
    EXPECT_EQ(Run({"-e", "key esc", "-e", "advance 1000"}), 1);
    EXPECT_EQ(Run({"-e", "key esc", "-e", "shot " + Path("after.png")}), 0);
}

// The program's own commands: "ticks N" sets the program's count while it runs; "before" only
// counts its runs and may come only before the start; "broken" always fails.
class SnapshotProgramCommands : public SnapshotToolTest {
protected:
    // The functions capture the fixture, so the list must not outlive the test. An empty string
    // returned from a check or a command means success; other text is the error.
    std::vector<SnapshotCommand> Commands() {
        auto number = [](const std::vector<std::string>& args) -> std::string {
            // Exactly one word made of digits: "41" passes, while "many", "-1", an empty word or
            // no word gives the message.
            return args.size() == 1 && !args[0].empty() && args[0].find_first_not_of("0123456789") == std::string::npos
                       ? ""
                       : "ticks needs a number";
        };
        return {
            {"ticks", "N", "sets the count", false, number,
             [this](VirtualDesktop& d, const std::vector<std::string>& args) {
                 running_when_run_ = d.Running();
                 // The check has already ensured that the word exists and holds only digits. No
                 // repaint is requested, so the new count first shows after the next tick.
                 g_ticks = std::stoi(args[0]);
                 return std::string();
             }},
            {"before", "", "counts", true, {},
             [this](VirtualDesktop& d, const std::vector<std::string>&) {
                 running_when_run_ = d.Running();
                 ++before_runs_;
                 return std::string();
             }},
            {"broken", "", "fails", false, {},
             [](VirtualDesktop&, const std::vector<std::string>&) { return std::string("it broke"); }},
        };
    }
    // Overwritten by each command that records it, so after a script it tells about the last one.
    bool running_when_run_ = false;
    int before_runs_ = 0;
};

TEST_F(SnapshotProgramCommands, RunInOrderWithTheirWords) {
    std::string shot = Path("ticks.png");
    ASSERT_EQ(Run({"-e", "before", "-e", "advance 1000", "-e", "ticks 41", "-e", "advance 1000", "-e",
                   "shot " + shot + " 100 50 200 40"},
                  Commands()),
              0);
    EXPECT_EQ(before_runs_, 1);
    EXPECT_TRUE(running_when_run_);  // "ticks" ran with the program up
    testing::Decoded d = testing::DecodeFile(shot);
    ASSERT_TRUE(d.ok) << d.error;
    // The count goes to 1, is set to 41, and the last second makes it 42, so the command ran
    // between the two advances.
    EXPECT_TRUE(d.pixels == Expected("Tick 42"));
}

TEST_F(SnapshotProgramCommands, MistakesAreReported) {
    struct Case {
        std::vector<std::string> lines;
        int status;
    };
    const std::string never = Path("never.png");
    const Case cases[] = {
        {{"shot " + never, "ticks many"}, 2},  // its check runs when the script is read
        {{"shot " + never, "ticks"}, 2},
        {{"advance 10", "before"}, 1},  // too late
        {{"broken"}, 1},
        {{"unknown"}, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args;
        for (const std::string& line : c.lines) {
            args.push_back("-e");
            args.push_back(line);
        }
        EXPECT_EQ(Run(args, Commands()), c.status) << c.lines.back();
    }
    // The late "before" was refused without being called, and no other case uses it.
    EXPECT_EQ(before_runs_, 0);
    EXPECT_FALSE(testing::DecodeFile(never).ok);

    // A program's command may not take a name of the tool's own, nor be given twice.
    std::vector<SnapshotCommand> clash = Commands();
    clash[0].name = "shot";
    // The script is valid by itself, so the 2 can only come from the command list.
    EXPECT_EQ(Run({"-e", "advance 10"}, clash), 2);
    std::vector<SnapshotCommand> twice = Commands();
    twice[1].name = "ticks";
    EXPECT_EQ(Run({"-e", "advance 10"}, twice), 2);
}

}  // namespace
}  // namespace platform
