// Message boxes on the virtual desktop, answered as a user would: by key or by click. The box is
// modal for its owner, centred, shows its caption, text and icon, and returns what was chosen.
#include <gtest/gtest.h>

#include <algorithm>

#include "driver/virtual/virtual_desktop.h"
#include "gdi/fonts.h"
#include "state.h"
#include "test_program.h"
#include "user/dialogs/message_box.h"
#include "user/dialogs/message_box_layout.h"
#include "windows.h"

namespace platform::testing {
namespace {

// Each box test points g_run at a BoxRun on its own stack, starts AskingProgram on a
// VirtualDesktop and then plays the user against the box's surface. The program stays inside
// MessageBox until an answer arrives, and the answer comes back to the test as the program's exit
// code. OwnerProc and AskingProgram fill in the record as they run, and the test reads it between
// its calls to the desk. The line-breaking and tab tests need no desktop and call the layout
// functions directly with a fixed font.
struct BoxRun {
    std::vector<UINT> owner_messages;  // input and timer messages the owner got while the box was up
    HWND owner = 0;
    bool owner_enabled_during = true;
    bool owner_enabled_after = false;
    HWND active_after = 0;
};

// A window procedure has no parameter for the test's record, so it is reached through this global.
// OwnerProc accepts null and records nothing, but AskingProgram writes through it unchecked, so it
// must be set before Start.
BoxRun* g_run = nullptr;

// Recorded messages still go on to DefWindowProc, so watching the owner does not change how it
// behaves.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_run && (message == WM_LBUTTONDOWN || message == WM_KEYDOWN || message == WM_TIMER))
        g_run->owner_messages.push_back(message);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A program with one window that asks a question as the clock does, and ends with the answer.
int AskingProgram(std::unique_ptr<Driver> driver, UINT flags, bool owned) {
    ScopedPlatform platform(std::move(driver));
    RegisterProgramClass("Owner", &OwnerProc);
    HWND owner = CreateWindow("Owner", "owner", WS_POPUP | WS_BORDER, 10, 10, 100, 30, 0, 0, 0, nullptr);
    g_run->owner = owner;
    ShowWindow(owner, SW_SHOWNORMAL);
    // Set before the box opens. This program has no message loop of its own, so a WM_TIMER that
    // reaches the owner was dispatched from inside MessageBox.
    SetTimer(owner, 1, 1000, nullptr);
    int answer = MessageBox(owned ? owner : 0, "Shut Perchlin off?", "Sure you want to...", flags);
    // Sampled only once MessageBox has returned: by then the owner must be enabled and active
    // again.
    g_run->owner_enabled_after = IsWindowEnabled(owner);
    g_run->active_after = GetActiveWindow();
    return answer;
}

// The answer function gets the box's screen rectangle so that click cases can work out where a
// button lies; key cases ignore it. The result is compared with the program's exit code.
struct AnswerCase {
    const char* name;
    UINT flags;
    std::function<void(VirtualDesktop&, const Rect& box)> answer;
    int result;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class Answers : public ::testing::TestWithParam<AnswerCase> {};

// The box's buttons on the screen, found from its layout.
Point ButtonCentre(const Rect& box, UINT flags, int index) {
    // The text and flags must match what AskingProgram passes to MessageBox, otherwise the
    // computed buttons would not lie where the box has them.
    user::BoxLayout l = user::LayOutBox("Shut Perchlin off?", flags, gdi::SystemFont(), {640, 480}, 0);
    Rect b = l.buttons[index].rect;
    int frame = GetSystemMetrics(SM_CXDLGFRAME);
    int caption = GetSystemMetrics(SM_CYCAPTION) - 1;
    // The box is at least as wide as its layout; buttons are centred in its client area.
    int client_w = box.Width() - 2 * frame;
    // Half of the spare width goes to the left of the buttons: a client area of 200 with a layout
    // of 180 shifts them by 10.
    int dx = (client_w - l.client.width) / 2;
    // Button rectangles count from the client area's corner, so the frame, and vertically the
    // caption too, are added to get a screen point.
    return {box.left + frame + dx + b.left + b.Width() / 2, box.top + frame + caption + b.top + b.Height() / 2};
}

TEST_P(Answers, TheBoxReturnsWhatTheUserChose) {
    const AnswerCase& c = GetParam();
    BoxRun run;
    g_run = &run;
    VirtualDesktop desk;
    UINT flags = c.flags;
    desk.Start([flags](std::unique_ptr<Driver> d) { return AskingProgram(std::move(d), flags, true); });
    ASSERT_TRUE(desk.Running());
    NativeWindow box = desk.FindSurface("Sure you want to...");
    ASSERT_NE(box, 0u);
    EXPECT_EQ(desk.Active(), box);
    // Copied while the box is still up, since the answer takes its surface away.
    Rect r = *desk.SurfaceRect(box);
    c.answer(desk, r);
    ASSERT_TRUE(desk.Exited());
    EXPECT_EQ(desk.ExitCode(), c.result);
    EXPECT_TRUE(run.owner_enabled_after);
    EXPECT_EQ(run.active_after, run.owner);  // activation goes back to the owner
    g_run = nullptr;
}

constexpr UINT kAsk = MB_OKCANCEL | MB_ICONQUESTION;
// Button index 0 is OK and 1 is Cancel for kAsk. A box with OK alone has no Cancel to fall back
// on, so Escape there returns IDOK.
INSTANTIATE_TEST_SUITE_P(
    Ways, Answers,
    ::testing::Values(
        AnswerCase{"enter_is_ok", kAsk, [](VirtualDesktop& d, const Rect&) { d.Key(VK_RETURN, 0, '\r'); }, IDOK},
        AnswerCase{"escape_is_cancel", kAsk, [](VirtualDesktop& d, const Rect&) { d.Key(VK_ESCAPE, 0, 27); }, IDCANCEL},
        AnswerCase{"escape_on_ok_alone", MB_OK | MB_ICONHAND,
                   [](VirtualDesktop& d, const Rect&) { d.Key(VK_ESCAPE, 0, 27); }, IDOK},
        AnswerCase{"tab_then_enter", kAsk,
                   [](VirtualDesktop& d, const Rect&) {
                       // The focus starts on OK, so one Tab carries it to Cancel and Enter then
                       // presses the focused button, not the original default.
                       d.Key(VK_TAB, 0, '\t');
                       d.Key(VK_RETURN, 0, '\r');
                   },
                   IDCANCEL},
        AnswerCase{"second_button_default", kAsk | MB_DEFBUTTON2,
                   [](VirtualDesktop& d, const Rect&) { d.Key(VK_RETURN, 0, '\r'); }, IDCANCEL},
        AnswerCase{"click_ok", kAsk, [](VirtualDesktop& d, const Rect& r) { d.Click(ButtonCentre(r, kAsk, 0)); }, IDOK},
        AnswerCase{"click_cancel", kAsk, [](VirtualDesktop& d, const Rect& r) { d.Click(ButtonCentre(r, kAsk, 1)); },
                   IDCANCEL},
        AnswerCase{"press_on_ok_release_elsewhere_then_escape", kAsk,
                   [](VirtualDesktop& d, const Rect& r) {
                       // The release lies outside the button, so the press must not count as a
                       // click. Had it chosen OK, the box would have ended with IDOK before Escape
                       // arrived.
                       d.ButtonDown(ButtonCentre(r, kAsk, 0));
                       d.ButtonUp({r.left + 5, r.top + 30});
                       d.Key(VK_ESCAPE, 0, 27);
                   },
                   IDCANCEL},
        AnswerCase{"alt_f4_closes_as_cancel", kAsk,
                   [](VirtualDesktop& d, const Rect&) { d.Key(VK_F4, kModAlt); }, IDCANCEL},
        AnswerCase{"yes_by_its_letter", MB_YESNO, [](VirtualDesktop& d, const Rect&) { d.Key('Y', 0, 'y'); }, IDYES}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBoxes, CentredWithCaptionTextAndIconAndTheOwnerTakesNoInput) {
    BoxRun run;
    g_run = &run;
    VirtualDesktop desk;
    desk.Start([](std::unique_ptr<Driver> d) { return AskingProgram(std::move(d), kAsk, true); });
    NativeWindow box = desk.FindSurface("Sure you want to...");
    ASSERT_NE(box, 0u);
    Rect r = *desk.SurfaceRect(box);
    // The tolerance of 1 covers halving odd sizes: a width of 201 centred on 640 starts at 219,
    // and 219 + 100 gives 319.
    EXPECT_NEAR(r.left + r.Width() / 2, 320, 1);
    EXPECT_NEAR(r.top + r.Height() / 2, 240, 1);
    EXPECT_EQ(desk.Window(box)->title, "Sure you want to...");
    auto trace = desk.TextTrace(box);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Shut Perchlin off?"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Cancel"), trace.end());
    auto open = user::OpenMessageBoxes();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].text, "Shut Perchlin off?");
    EXPECT_EQ(open[0].icon, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(open[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
    // The icon is drawn at the box's left: something there is not the white of the box.
    Surface pixels = desk.SurfacePixels(box);
    int coloured = 0;
    // Looks at a 32 by 32 square, 1024 pixels, and asks for more than 50 that are not white, so a
    // few stray pixels do not pass for an icon.
    for (int y = 30; y < 30 + 32; ++y)
        for (int x = 16; x < 16 + 32; ++x) coloured += pixels.At(x, y) != 0xFFFFFF;
    EXPECT_GT(coloured, 50);

    // The owner is held: a click on it brings the box forward, keys go to the box; its timer runs on.
    desk.Click({50, 20});
    // The point (50, 20) is inside the owner, which covers 10 to 110 across and 10 to 40 down.
    EXPECT_EQ(desk.Active(), box);
    desk.Advance(3000);
    EXPECT_TRUE(desk.Running());
    EXPECT_EQ(std::count(run.owner_messages.begin(), run.owner_messages.end(), WM_LBUTTONDOWN), 0);
    // Three seconds of a one-second timer must bring at least two ticks: a disabled owner loses
    // input but not its timers.
    EXPECT_GE(std::count(run.owner_messages.begin(), run.owner_messages.end(), WM_TIMER), 2);
    desk.Key(VK_ESCAPE, 0, 27);
    ASSERT_TRUE(desk.Exited());
    EXPECT_EQ(desk.ExitCode(), IDCANCEL);
    EXPECT_TRUE(desk.FindSurface("Sure you want to...") == 0);
    g_run = nullptr;
}

TEST(MessageBoxes, EndingTheProgramWhileABoxIsUpAnswersItAsCancel) {
    BoxRun run;
    g_run = &run;
    VirtualDesktop desk;
    desk.Start([](std::unique_ptr<Driver> d) { return AskingProgram(std::move(d), kAsk, false); });
    ASSERT_NE(desk.FindSurface("Sure you want to..."), 0u);
    // The exit code is MessageBox's own return value, so IDCANCEL here shows that the call
    // returned and AskingProgram ran to its end.
    EXPECT_EQ(desk.Terminate(), IDCANCEL);
    g_run = nullptr;
}

struct BreakCase {
    const char* name;
    std::string text;
    int max_chars;  // the line width, in average characters of a fixed font
    std::vector<std::string> lines;
};

void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class Breaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(Breaking, TextBreaksAtLineBreaksAndBetweenWords) {
    const BreakCase& c = GetParam();
    const gdi::BitmapFont& font = gdi::CompiledFont(gdi::FontFace::SystemFixed);
    // The limit is given to BreakLines in pixels; with a fixed font that is a whole number of
    // characters.
    EXPECT_EQ(user::BreakLines(c.text, font, c.max_chars * font.ave_char_width), c.lines);
}

// With room for 8 characters, "aaa bbb" takes 7 and " ccc" would make 11, so the line breaks there
// and the space at the break is dropped. Twelve letters at 5 a line give 5, 5 and 2. Empty text
// still makes one empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, Breaking,
    ::testing::Values(BreakCase{"fits", "Got a Problem!", 40, {"Got a Problem!"}},
                      BreakCase{"line_breaks", "one\n\ntwo", 40, {"one", "", "two"}},
                      BreakCase{"between_words", "aaa bbb ccc ddd", 8, {"aaa bbb", "ccc ddd"}},
                      BreakCase{"long_word_is_cut", "abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
                      BreakCase{"empty", "", 10, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBoxLayout, TabsStopAtEveryEightCharacters) {
    const gdi::BitmapFont& font = gdi::CompiledFont(gdi::FontFace::SystemFixed);
    int c = font.ave_char_width;
    auto pieces = user::LinePieces("\tH:MM\tH:MM:SS", font);
    // The leading tab leaves an empty first piece at 0. "H:MM" starts at column 8 and ends at 12,
    // so the next tab goes on to column 16.
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].first, 0);
    EXPECT_EQ(pieces[1].first, 8 * c);
    EXPECT_EQ(pieces[2].first, 16 * c);
    EXPECT_EQ(user::LineWidth("\tH:MM\tH:MM:SS", font), 16 * c + font.TextWidth("H:MM:SS"));
}

}  // namespace
}  // namespace platform::testing
