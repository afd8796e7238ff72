// The end of a program: asked to end, or the display gone, USER destroys its windows in order (owned
// windows first, each with WM_DESTROY) and GetMessage returns 0; Shutdown after the message loop
// destroys whatever is left.
#include <gtest/gtest.h>

#include <vector>

#include "driver/virtual/virtual_desktop.h"
#include "state.h"
#include "test_program.h"
#include "user/windows/lifecycle.h"
#include "windows.h"

namespace platform::testing {
namespace {

struct RunLog {
    std::vector<std::string> destroyed;  // window titles in WM_DESTROY order
    int loop_result = -1;
    bool display_lost = false;
    int after_loop_get_message = -1;
};

RunLog* g_log = nullptr;
bool g_post_quit = true;

LRESULT CALLBACK LifeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        char title[32];
        GetWindowText(hwnd, title, sizeof title);
        g_log->destroyed.push_back(title);
        if (g_post_quit && std::string(title) == "main") PostQuitMessage(7);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A program with a main window, a window it owns, and a window of its own; it runs its loop and
// then shuts USER down as the entry does.
int Program(std::unique_ptr<Driver> driver, bool leave_windows) {
    ScopedPlatform platform(std::move(driver));
    RegisterProgramClass("Life", &LifeProc);
    HWND main = CreateWindow("Life", "main", WS_POPUP | WS_BORDER, 10, 10, 100, 30, 0, 0, 0, nullptr);
    CreateWindow("Life", "owned", WS_POPUP | WS_CAPTION, 40, 40, 100, 60, main, 0, 0, nullptr);
    CreateWindow("Life", "alone", WS_POPUP | WS_BORDER, 300, 10, 100, 30, 0, 0, 0, nullptr);
    ShowWindow(main, SW_SHOWNOACTIVATE);
    SetTimer(main, 1, 1000, nullptr);
    g_log->loop_result = static_cast<int>(RunMessageLoop());
    MSG m;
    if (leave_windows)
        g_log->destroyed.push_back("--loop ended--");
    else
        g_log->after_loop_get_message = GetMessage(&m, 0, 0, 0);  // the program is being ended
    user::Shutdown();
    g_log->display_lost = user::DisplayLost();
    return g_log->display_lost ? 1 : static_cast<int>(g_log->loop_result);
}

struct EndCase {
    const char* name;
    bool lose_display;
    bool post_quit;
    int exit_code;
    int loop_result;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class Ending : public ::testing::TestWithParam<EndCase> {};

TEST_P(Ending, WindowsAreDestroyedOwnedFirstAndTheLoopEnds) {
    const EndCase& c = GetParam();
    RunLog log;
    g_log = &log;
    g_post_quit = c.post_quit;
    VirtualDesktop desk;
    desk.Start([](std::unique_ptr<Driver> d) { return Program(std::move(d), false); });
    desk.Advance(2500);  // a few ticks go by
    ASSERT_TRUE(desk.Running());
    int code;
    if (c.lose_display) {
        desk.LoseDisplay();
        ASSERT_TRUE(desk.Exited());
        code = desk.ExitCode();
    } else {
        code = desk.Terminate();
    }
    EXPECT_EQ(code, c.exit_code);
    EXPECT_EQ(log.destroyed, (std::vector<std::string>{"owned", "main", "alone"}));
    EXPECT_EQ(log.loop_result, c.loop_result);
    EXPECT_EQ(log.after_loop_get_message, 0);  // once ending, GetMessage never waits again
    EXPECT_EQ(log.display_lost, c.lose_display);
    EXPECT_TRUE(desk.Surfaces().empty());
    g_log = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Ways, Ending,
                         ::testing::Values(EndCase{"terminate", false, true, 7, 7},
                                           EndCase{"terminate_without_quit", false, false, 0, 0},
                                           EndCase{"display_lost", true, true, 1, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Shutdown, DestroysWhatTheProgramLeftOwnedWindowsFirst) {
    RunLog log;
    g_log = &log;
    g_post_quit = true;
    VirtualDesktop desk;
    desk.Start([](std::unique_ptr<Driver> d) { return Program(std::move(d), true); });
    NativeWindow main = desk.FindSurface("main");
    ASSERT_NE(main, 0u);
    // The window manager's close button: WM_SYSCOMMAND SC_CLOSE, WM_CLOSE, DestroyWindow of main,
    // whose owned window goes first; the loop ends and Shutdown takes the window left over.
    desk.RequestClose(main);
    ASSERT_TRUE(desk.Exited()) << ::testing::PrintToString(log.destroyed);
    EXPECT_EQ(desk.ExitCode(), 7);
    EXPECT_EQ(log.destroyed, (std::vector<std::string>{"owned", "main", "--loop ended--", "alone"}));
    EXPECT_FALSE(log.display_lost);
    g_log = nullptr;
}

}  // namespace
}  // namespace platform::testing
