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
#include "user/painters/text_lines.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::testing {
namespace {

// Filled by the program while it runs and read by the test once the program has ended. The two
// "after" fields start as values the test does not expect (not enabled, no active window), so a
// program that never came back from its box cannot pass by default.
struct BoxRun {
    std::vector<UINT> owner_messages;  // input and timer messages the owner got while the box was up
    HWND owner = 0;
    bool owner_enabled_during = true;
    bool owner_enabled_after = false;
    HWND active_after = 0;
};

// A window procedure has no argument to carry the test's record, so it is reached through this
// pointer. A test sets it before Start, because AskingProgram writes through it without a null
// check; OwnerProc does check.
BoxRun* g_run = nullptr;

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The message is noted and then still handled by DefWindowProc, so recording does not change
    // how the owner behaves.
    if (g_run && (message == WM_LBUTTONDOWN || message == WM_KEYDOWN || message == WM_TIMER))
        g_run->owner_messages.push_back(message);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A program with one window that asks a question as the clock does, and ends with the answer.
int AskingProgram(std::unique_ptr<Driver> driver, UINT flags, bool owned) {
    // Takes over the driver before the first window call and lives until the function returns, so
    // the reads of window state after the box still have a platform to ask.
    ScopedPlatform platform(std::move(driver));
    RegisterProgramClass("Owner", &OwnerProc);
    HWND owner = CreateWindow("Owner", "owner", WS_POPUP | WS_BORDER, 10, 10, 100, 30, 0, 0, 0, nullptr);
    g_run->owner = owner;
    ShowWindow(owner, SW_SHOWNORMAL);
    // No callback is given, so each tick comes to OwnerProc as WM_TIMER. That is how a test can
    // see that the owner's timer runs on while the box is up.
    SetTimer(owner, 1, 1000, nullptr);
    // Blocks until the box is answered, so the two lines after it see the state with the box gone.
    // Unowned, the box gets 0 for its owner. The answer becomes the program's exit code, which is
    // what the tests compare.
    int answer = MessageBox(owned ? owner : 0, "Shut Perchlin off?", "Sure you want to...", flags);
    g_run->owner_enabled_after = IsWindowEnabled(owner);
    g_run->active_after = GetActiveWindow();
    return answer;
}

struct AnswerCase {
    const char* name;
    UINT flags;
    // Receives the box's rectangle on the screen, so that click cases can work out where a button
    // is; the key cases ignore it.
    std::function<void(VirtualDesktop&, const Rect& box)> answer;
    int result;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. A failure then shows the case's name instead of its raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class Answers : public ::testing::TestWithParam<AnswerCase> {};

// The box's buttons on the screen, found from its layout.
Point ButtonCentre(const Rect& box, UINT flags, int index) {
    // Lays the box out a second time, apart from the one on the screen. The text and flags must be
    // those AskingProgram passed, or the buttons found here would not be where the real ones are.
    user::BoxLayout l = user::LayOutBox("Shut Perchlin off?", flags, gdi::SystemFont(), {640 - 8, 480 - 27}, 0);
    Rect b = l.buttons[index].rect;
    int frame = GetSystemMetrics(SM_CXDLGFRAME);
    int caption = GetSystemMetrics(SM_CYCAPTION) - 1;
    // The box is at least as wide as its layout; buttons are centred in its client area.
    int client_w = box.Width() - 2 * frame;
    // Half of the spare width. With a client area 300 wide and a layout 280 wide, dx is 10 and
    // each button lies 10 pixels further right than its layout rectangle says.
    int dx = (client_w - l.client.width) / 2;
    // Button rectangles count from the client area's corner, so the frame and, downwards, the
    // caption are added to the box's corner to reach screen coordinates.
    return {box.left + frame + dx + b.left + b.Width() / 2, box.top + frame + caption + b.top + b.Height() / 2};
}

// Start returns with the program waiting inside MessageBox. The case's input then lets it run to
// its end, and only after that do the exit code and the fields of run mean anything.
TEST_P(Answers, TheBoxReturnsWhatTheUserChose) {
    const AnswerCase& c = GetParam();
    BoxRun run;
    g_run = &run;
    VirtualDesktop desk;
    UINT flags = c.flags;
    desk.Start([flags](std::unique_ptr<Driver> d) { return AskingProgram(std::move(d), flags, true); });
    ASSERT_TRUE(desk.Running());
    NativeWindow box = desk.FindSurface("Sure you want to...");
    // Stops the test here when no box is found, as the rectangle below is dereferenced without a
    // further check.
    ASSERT_NE(box, 0u);
    EXPECT_EQ(desk.Active(), box);
    Rect r = *desk.SurfaceRect(box);
    c.answer(desk, r);
    ASSERT_TRUE(desk.Exited());
    EXPECT_EQ(desk.ExitCode(), c.result);
    EXPECT_TRUE(run.owner_enabled_after);
    EXPECT_EQ(run.active_after, run.owner);  // activation goes back to the owner
    g_run = nullptr;
}

// Shared by the program and by ButtonCentre so that both see the same buttons: index 0 is OK,
// index 1 is Cancel.
constexpr UINT kAsk = MB_OKCANCEL | MB_ICONQUESTION;
// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores. Two results may surprise: Escape on a box with OK alone gives IDOK, as there is
// no Cancel to choose, and with MB_DEFBUTTON2 Enter gives IDCANCEL, as the second button is then
// the default.
INSTANTIATE_TEST_SUITE_P(
    Ways, Answers,
    ::testing::Values(
        AnswerCase{"enter_is_ok", kAsk, [](VirtualDesktop& d, const Rect&) { d.Key(VK_RETURN, 0, '\r'); }, IDOK},
        AnswerCase{"escape_is_cancel", kAsk, [](VirtualDesktop& d, const Rect&) { d.Key(VK_ESCAPE, 0, 27); }, IDCANCEL},
        AnswerCase{"escape_on_ok_alone", MB_OK | MB_ICONHAND,
                   [](VirtualDesktop& d, const Rect&) { d.Key(VK_ESCAPE, 0, 27); }, IDOK},
        AnswerCase{"tab_then_enter", kAsk,
                   [](VirtualDesktop& d, const Rect&) {
                       // Moves the focus from OK to Cancel, so the Enter that follows gives
                       // IDCANCEL where Enter alone would give IDOK.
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
                       // The press lands on OK but the release comes near the box's top left
                       // corner, which must choose nothing. Had the press alone counted, the box
                       // would have ended with IDOK before Escape could give IDCANCEL.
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
    // Halving odd sizes loses half a pixel, hence the tolerance of 1. A box 301 wide placed at
    // (640 - 301) / 2 = 169 has its middle at 169 + 150 = 319, not 320.
    EXPECT_NEAR(r.left + r.Width() / 2, 320, 1);
    EXPECT_NEAR(r.top + r.Height() / 2, 240, 1);
    EXPECT_EQ(desk.Window(box)->title, "Sure you want to...");
    auto trace = desk.TextTrace(box);
    // Whole entries of the trace are compared, so this also shows that the question was drawn as
    // one piece and not broken over two lines.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Shut Perchlin off?"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Cancel"), trace.end());
    auto open = user::OpenMessageBoxes();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].text, "Shut Perchlin off?");
    // Just the icon's bits are expected here, although the program passed them combined with
    // MB_OKCANCEL.
    EXPECT_EQ(open[0].icon, static_cast<UINT>(MB_ICONQUESTION));
    EXPECT_EQ(open[0].buttons, (std::vector<std::string>{"OK", "Cancel"}));
    // The icon is drawn at the box's left: something there is not the white of the box.
    Surface pixels = desk.SurfacePixels(box);
    // Counts the pixels that are not white in a 32 x 32 square. More than 50 of the 1024 are asked
    // for, which shows that something is drawn there without fixing its shape.
    int coloured = 0;
    for (int y = 30; y < 30 + 32; ++y)
        for (int x = 16; x < 16 + 32; ++x) coloured += pixels.At(x, y) != 0xFFFFFF;
    EXPECT_GT(coloured, 50);
    // The row of buttons is centred in the box: across the middle of the buttons (the layout says
    // only at which height), as much of the box's white lies left of the first button as right of
    // the last.
    {
        int frame = GetSystemMetrics(SM_CXDLGFRAME);
        // ButtonCentre answers in screen coordinates, while the pixels count from the box's own
        // corner, so the box's top is taken off.
        int y = ButtonCentre(r, kAsk, 0).y - r.top;
        int first = -1, last = -1;
        // Leaves out the frame on both sides, whose pixels would otherwise be taken for the edges
        // of buttons. A first of -1 means that no button pixel has been met yet.
        for (int x = frame; x < r.Width() - frame; ++x) {
            if (pixels.At(x, y) == 0xFFFFFF) continue;
            if (first < 0) first = x;
            last = x;
        }
        ASSERT_GE(first, 0) << "no button drawn on row " << y;
        // With a frame of 4 and a box 300 wide, x runs from 4 to 295. Buttons from 80 to 219 leave
        // 80 - 4 = 76 on the left and 300 - 4 - 1 - 219 = 76 on the right.
        EXPECT_NEAR(first - frame, r.Width() - frame - 1 - last, 1) << "buttons from " << first << " to " << last;
    }

    // The owner is held: a click on it brings the box forward, keys go to the box; its timer runs on.
    desk.Click({50, 20});
    EXPECT_EQ(desk.Active(), box);
    // Three periods of the owner's 1000 ms timer. The check below asks for at least two ticks, so
    // it does not depend on exactly when the first one falls.
    desk.Advance(3000);
    EXPECT_TRUE(desk.Running());
    EXPECT_EQ(std::count(run.owner_messages.begin(), run.owner_messages.end(), WM_LBUTTONDOWN), 0);
    EXPECT_GE(std::count(run.owner_messages.begin(), run.owner_messages.end(), WM_TIMER), 2);
    desk.Key(VK_ESCAPE, 0, 27);
    ASSERT_TRUE(desk.Exited());
    EXPECT_EQ(desk.ExitCode(), IDCANCEL);
    EXPECT_TRUE(desk.FindSurface("Sure you want to...") == 0);
    g_run = nullptr;
}

// The box has no owner here. MessageBox has to return for AskingProgram to reach its end, and the
// IDCANCEL it gives is passed on as the program's result.
TEST(MessageBoxes, EndingTheProgramWhileABoxIsUpAnswersItAsCancel) {
    BoxRun run;
    g_run = &run;
    VirtualDesktop desk;
    desk.Start([](std::unique_ptr<Driver> d) { return AskingProgram(std::move(d), kAsk, false); });
    // Makes sure the program is already waiting in its box, so that Terminate ends it there and
    // not at some other point.
    ASSERT_NE(desk.FindSurface("Sure you want to..."), 0u);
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
    // In a fixed font a width of max_chars characters holds exactly that many, whichever letters
    // they are, so the expected lines can be counted by hand.
    const gdi::BitmapFont& font = gdi::CompiledFont(gdi::FontFace::SystemFixed);
    EXPECT_EQ(user::BreakLines(c.text, font, c.max_chars * font.ave_char_width), c.lines);
}

// At width 8, "aaa bbb" takes 7 and fits, but adding " ccc" makes 11, so the line breaks there and
// the space is dropped. A word of 12 letters at width 5 is cut into 5, 5 and 2. An empty line
// between two breaks is kept, and empty text gives one empty line, not none.
INSTANTIATE_TEST_SUITE_P(
    Cases, Breaking,
    ::testing::Values(BreakCase{"fits", "Got a Problem!", 40, {"Got a Problem!"}},
                      BreakCase{"line_breaks", "one\n\ntwo", 40, {"one", "", "two"}},
                      BreakCase{"between_words", "aaa bbb ccc ddd", 8, {"aaa bbb", "ccc ddd"}},
                      BreakCase{"long_word_is_cut", "abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
                      BreakCase{"empty", "", 10, {""}}),
    [](const auto& info) { return std::string(info.param.name); });

// The clock's long help texts and its bad-time message, each in a box on a 640 x 480 screen.
struct LongText {
    const char* name;
    const char* caption;
    UINT icon;
    const char* text;
};

void PrintTo(const LongText& c, std::ostream* os) { *os << c.name; }

// The last text is the one with tabs; its two rows of time forms are measured on their own in the
// layout tests at the end.
const LongText kLongTexts[] = {
        LongText{"help", "Using Perchlin...", MB_ICONASTERISK,
                 "If the 'On while Screen Saver Active' Check Box is checked then every 7 seconds the Clock should blank for 1 second when the designated Screen Saver is Active! To change from the default AD.EXE type a new Screen Saver executable filename in and hit Enter to validate. {Don't include the path in the filename you type in, but do include any extension! The filename will automatically be converted to upper case as it is entered.}\n\nTo minimize and temporarily disable the Clock hit the I (for iconize) Key when the Clock is the active window, click the Iconize button in the Config/Help window, or click on the Clock itself with the Shift Key down. This is handy when you're using your PC for CPU intensive tasks and don't want the code which updates the Clock to execute and slow things down.\n\nClick on the various Icons in the Config/Help Window for more information..."},
        LongText{"alarm", "Using Perchlin as an Alarm...", MB_ICONASTERISK,
                 "'Alarm On' Check Box toggles the Alarm On/Off.\n\nSet the Alarm by entering a time in the Text Box, then hit Enter to check for acceptability of format. If unacceptable, an Error message will be displayed. If OK as entered the time will be displayed in HH:MM:SS form.\n\nSet AM or PM with the option buttons. Do not add AM or PM to the time string!\n\nWhen the Alarm goes off it will flash a message in the Clock Face. A beep will also sound if the Beep Check Box is checked. To turn the Alarm Off click on the Clock or the 'Alarm On' Check Box.\n\nCertain CPU intensive processes will keep the Clock from being updated. If the Alarm is set and the Alarm time is passed while the Clock is effectively disabled the Alarm will go off when the Clock is next updated!"},
        LongText{"stopwatch", "Using Perchlin as a StopWatch...", MB_ICONASTERISK,
                 "The letters 'sw' appear to the right of the elapsed time when the Clock is in StopWatch Mode.\n\nWhen the Clock is not iconized...\n\nToggle between Time/Date Mode and StopWatch Mode by clicking on the Clock with the Right Mouse Button.\n\nIf the Clock is in StopWatch Mode a click with the Left Mouse Button will Start/Stop the StopWatch.\n\nWhen in StopWatch Mode a double-click with the Left Mouse Button will Reset the StopWatch.\n\nIf the StopWatch is not reset it will continue to run even after the Clock is toggled to Time/Date Mode with a Right Mouse Button click."},
        LongText{"mouse", "Controlling Perchlin with a Mouse...", MB_ICONASTERISK,
                 "To iconize and disable the Clock click on it while holding the Shift Key down.\n\nWhen the Clock is not iconized...\n\nClicking on the Clock with the Control Key down opens the Config/Help Window.\n\nToggle between Time/Date Mode and StopWatch Mode by clicking on the Clock with the Right Mouse Button.\n\nIf the Clock is in Time/Date Mode a click with the Left Mouse Button will toggle Time and Date.\n\nIf the Clock is in StopWatch Mode a click with the Left Mouse Button will Start/Stop the StopWatch, and a double-click with the Left Mouse Button will Reset the StopWatch."},
        LongText{"keyboard", "Controlling Perchlin with the Keyboard...", MB_ICONASTERISK,
                 "The I Key will iconize and disable the Clock.\n\nWhen the Clock is not iconized these Keys have these Effects...\n\nU or Up Cursor move the Clock Up.\nD or Down Cursor move the Clock Down.\nL or Left Cursor move the Clock Left.\nR or Right Cursor move the Clock Right.\n\nCtrl-Cursor Key Combinations will move the Clock all the way in the Cursor direction!\n\nT toggles Clock-Calender/StopWatch.\n\nSpaceBar toggles Time/Date, Starts/Stops the StopWatch and shuts off a ringing Alarm.\n\n0 (the number) resets the StopWatch.\n\nH or F1 will open the Config/Help Window.\n\nX or Esc will shut the Clock off."},
        LongText{"bad_time", "Bad Alarm Time!", MB_ICONEXCLAMATION,
                 "Alarm times must be entered in one of the following forms...\n\n\tH:MM\tH:MM:SS\n\n\tHH:MM\tHH:MM:SS\n\nAlarm times are based on a 12 hour clock, so use the Radio Buttons to designate AM or PM - Don't include AM or PM in the Alarm time itself!"},
};

class LongTexts : public ::testing::TestWithParam<LongText> {};

// Breaking drops spaces and line breaks at the ends of lines, so texts before and after it can be
// compared only with the blanks removed. It also counts the characters of a line that should leave
// ink.
std::string WithoutBlanks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != ' ' && c != '\n' && c != '\t') out += c;
    return out;
}

TEST_P(LongTexts, TheBoxLiesOnTheScreenAndDrawsEveryLine) {
    const LongText& c = GetParam();
    VirtualDesktop desk;
    // Comes before Start, so that the box is laid out and placed for this screen size.
    desk.SetScreenSize({640, 480});
    desk.Start([&c](std::unique_ptr<Driver> d) {
        ScopedPlatform platform(std::move(d));
        return MessageBox(0, c.text, c.caption, MB_OK | c.icon);
    });
    NativeWindow box = desk.FindSurface(c.caption);
    ASSERT_NE(box, 0u);
    Rect r = *desk.SurfaceRect(box);
    // The part of the box on the screen equals the whole box only when no edge lies outside.
    EXPECT_EQ(r.Intersect({0, 0, 640, 480}), r) << r.left << "," << r.top << " " << r.Width() << "x" << r.Height();
    // Wider before taller: no box of these is more than three quarters of the screen's height
    // while it could still have been wider.
    EXPECT_TRUE(r.Height() <= 480 * 3 / 4 || r.Width() >= 600) << r.Width() << "x" << r.Height();

    auto open = user::OpenMessageBoxes();
    ASSERT_EQ(open.size(), 1u);
    // This refers to the open box's own layout in the window table, so it is used only before the
    // Enter below closes the box.
    const user::BoxLayout& l = user::Users().message_boxes.at(open[0].hwnd).layout;
    const gdi::BitmapFont& font = gdi::SystemFont();
    // Lines are joined with nothing between them, so a long word that was cut comes back whole.
    std::string joined;
    for (const auto& line : l.lines) joined += line;
    EXPECT_EQ(WithoutBlanks(joined), WithoutBlanks(c.text)) << "text lost in the breaking";
    int frame = GetSystemMetrics(SM_CXDLGFRAME), caption = GetSystemMetrics(SM_CYCAPTION) - 1;
    EXPECT_EQ(l.client.width, r.Width() - 2 * frame);
    EXPECT_EQ(l.client.height, r.Height() - 2 * frame - caption);
    // The lower edge of the last line, counted in the client area like the button's top, so that
    // text and button cannot overlap.
    int text_bottom = l.text_origin.y + static_cast<int>(l.lines.size()) * font.Height();
    EXPECT_LE(text_bottom, l.buttons[0].rect.top);
    Surface pixels = desk.SurfacePixels(box);
    for (size_t i = 0; i < l.lines.size(); ++i) {
        int width = user::LineWidth(l.lines[i], font);
        EXPECT_LE(l.text_origin.x + width, l.client.width) << "line " << i << " runs past the box";
        // Empty lines are the gaps between paragraphs and leave no ink to look for.
        if (l.lines[i].empty()) continue;
        // Turns the line's place in the client area into a row of the box's surface; the third
        // line, for example, lies two font heights below the first.
        int top = frame + caption + l.text_origin.y + static_cast<int>(i) * font.Height();
        int ink = 0;
        for (int y = top; y < top + font.Height(); ++y)
            for (int x = frame + l.text_origin.x; x < frame + l.text_origin.x + width; ++x)
                ink += pixels.At(x, y) == 0x000000u;
        // Asks for more than two black pixels for each visible character: a line with 40 of them
        // needs at least 81. A line that is missing or mostly cut off falls short.
        EXPECT_GT(ink, 2 * static_cast<int>(WithoutBlanks(l.lines[i]).size())) << "line " << i << " not drawn";
    }
    desk.Key(VK_RETURN, 0, '\r');
    ASSERT_TRUE(desk.Exited());
    EXPECT_EQ(desk.ExitCode(), IDOK);
}

INSTANTIATE_TEST_SUITE_P(Texts, LongTexts, ::testing::ValuesIn(kLongTexts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBoxLayout, TabbedColumnsLineUpWithAGapInTheSystemFont) {
    const gdi::BitmapFont& font = gdi::SystemFont();
    // Each piece is a position and the text that starts there. The leading tab leaves an empty
    // piece in front, so two tabs make three pieces.
    auto short_row = user::LinePieces("\tH:MM\tH:MM:SS", font);
    auto long_row = user::LinePieces("\tHH:MM\tHH:MM:SS", font);
    ASSERT_EQ(short_row.size(), 3u);
    ASSERT_EQ(long_row.size(), 3u);
    // Starts at 1 to pass over the empty piece. "H:MM" and "HH:MM" differ in width, yet what
    // follows them must start at the same place, or the two rows would not form columns.
    for (size_t i = 1; i < 3; ++i) EXPECT_EQ(short_row[i].first, long_row[i].first) << "column " << i;
    // With three pieces the inner loop looks at one gap, from the end of the short time to the
    // start of the long one. It must be at least an average character wide, or the columns would
    // seem to run together.
    for (const auto& row : {short_row, long_row})
        for (size_t i = 1; i + 1 < row.size(); ++i)
            EXPECT_GE(row[i + 1].first - (row[i].first + font.TextWidth(row[i].second)), font.ave_char_width)
                << row[i].second;
}

TEST(MessageBoxLayout, TabsStopAtEveryEightCharacters) {
    const gdi::BitmapFont& font = gdi::CompiledFont(gdi::FontFace::SystemFixed);
    int c = font.ave_char_width;
    auto pieces = user::LinePieces("\tH:MM\tH:MM:SS", font);
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].first, 0);
    // The empty piece ends at 0, so the first tab goes to 8 characters. "H:MM" then ends at 12,
    // and the next stop after that is 16.
    EXPECT_EQ(pieces[1].first, 8 * c);
    EXPECT_EQ(pieces[2].first, 16 * c);
    // The line's width runs to the end of its last piece, gaps included: 16 characters to the last
    // stop and 7 more for "H:MM:SS", 23 in all.
    EXPECT_EQ(user::LineWidth("\tH:MM\tH:MM:SS", font), 16 * c + font.TextWidth("H:MM:SS"));
}

}  // namespace
}  // namespace platform::testing
