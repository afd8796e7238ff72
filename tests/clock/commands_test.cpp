// Behaviour tests of the clock's mouse and key commands: time and date, clock and stopwatch,
// starting, stopping and resetting the stopwatch, silencing the alarm, and moving the clock.
#include "clock_fixture.h"

namespace clocktest {
namespace {

using platform::MouseButton;

// Sends clicks and keys to a running clock and compares both the program's globals and the face it
// has painted. Commands starts the clock in SetUp, and FocusClock spends the click that only
// activates it, so that a later left click really is a command. Many tests are tables whose rows
// run in order on the same clock, so a row may depend on the state or position the row before it
// left. Virtual time begins at 09:59:58 and the tests move it on with Tick, which makes each
// expected face exact.
const char* const kAlarmFace = "     Alarm!     ";
const char* const kRingingFace = "    Ringing!    ";

class Commands : public ClockProgram {
public:
    void SetUp() override
    {
        ClockProgram::SetUp();
        StartQuiet();
    }
    // Gives the clock the focus with a first click, which toggles nothing.
    void FocusClock()
    {
        ClickClock();
        ASSERT_EQ(desktop_->Active(), Clock());
        // A failed ASSERT leaves only this helper, not the test that called it; the test goes on
        // but is marked as failed.
        ASSERT_EQ(TimeOrDate, SHOW_TIME);
    }
};

using Action = void (*)(Commands&);

// A left click is a command only if the clock was already active when it came. Three clicks
// therefore show time, date, time, and the count starts again whenever another program has had the
// focus.
TEST_F(Commands, FirstClickAfterGainingFocusDoesNotToggleTheSecondDoes)
{
    ClickClock();
    EXPECT_EQ(desktop_->Active(), Clock());
    EXPECT_EQ(TimeOrDate, SHOW_TIME);
    EXPECT_TRUE(ShowsFace("   09:59:58 am   "));

    ClickClock();
    EXPECT_EQ(TimeOrDate, SHOW_DATE);
    EXPECT_TRUE(ShowsFace("   07/04/2026   "));

    ClickClock();
    EXPECT_EQ(TimeOrDate, SHOW_TIME);
    EXPECT_TRUE(ShowsFace("   09:59:58 am   "));

    // Focus away and back: the first click is again only for the focus.
    NativeWindow other = ActivateOtherProgram("/usr/bin/editor");
    ASSERT_EQ(desktop_->Active(), other);
    desktop_->Remove(other);
    ClickClock();
    EXPECT_EQ(desktop_->Active(), Clock());
    EXPECT_EQ(TimeOrDate, SHOW_TIME);
}

// Unlike the left click, a right click acts even when it is the one that activates the clock: the
// first row works without FocusClock. It also gives the clock the focus that the T rows need, so
// the right clicks must come first.
TEST_F(Commands, RightClickAndTToggleStopwatchMode)
{
    struct Step {
        const char* what;
        Action act;
        int16_t clockState;
        const char* face;
    };
    const Step steps[] = {
        {"right click", [](Commands& t) { t.ClickClock(MouseButton::Right); }, STOPWATCH_MODE, "  00:00:00 sw  "},
        {"right click again", [](Commands& t) { t.ClickClock(MouseButton::Right); }, CLOCK_MODE,
         "   09:59:58 am   "},
        {"T", [](Commands& t) { t.Key('T', 0, 't'); }, STOPWATCH_MODE, "  00:00:00 sw  "},
        {"T again", [](Commands& t) { t.Key('T', 0, 't'); }, CLOCK_MODE, "   09:59:58 am   "},
    };
    for (const Step& step : steps) {
        step.act(*this);
        EXPECT_EQ(ClockState, step.clockState) << step.what;
        EXPECT_TRUE(ShowsFace(step.face)) << step.what;
    }
}

TEST_F(Commands, StopwatchStartsStopsAndResets)
{
    struct Step {
        const char* what;
        Action act;
        int seconds_after;  // virtual seconds that pass after the action
        int16_t running;
        const char* face;
    };
    const Action click = [](Commands& t) { t.ClickClock(); };
    const Action space = [](Commands& t) { t.Key(VK_SPACE, 0, ' '); };
    const Action zero = [](Commands& t) { t.Key('0', 0, '0'); };
    const Action keypad_zero = [](Commands& t) { t.Key(VK_NUMPAD0, 0, '0'); };
    const Action double_click = [](Commands& t) { t.DoubleClickClock(); };
    // The seconds add up only while the stopwatch runs: 3 seconds after the start show 00:00:03,
    // the next 2 pass while it is stopped and change nothing, and 2 more after the resume give
    // 00:00:05. The final double click arrives at 00:00:04 with the stopwatch running; its first
    // click stops it and the rest sets it to zero, so it ends stopped rather than started again.
    const Step steps[] = {
        {"left click starts", click, 3, 1, "  00:00:03 sw  "},
        {"left click stops", click, 2, 0, "  00:00:03 sw  "},
        {"space resumes", space, 2, 1, "  00:00:05 sw  "},
        {"space stops", space, 1, 0, "  00:00:05 sw  "},
        {"keypad 0 does not reset", keypad_zero, 0, 0, "  00:00:05 sw  "},
        {"main 0 resets", zero, 1, 0, "  00:00:00 sw  "},
        {"click starts again", click, 4, 1, "  00:00:04 sw  "},
        {"double click: the first click stops, the double click resets", double_click, 2, 0, "  00:00:00 sw  "},
    };
    ClickClock(MouseButton::Right);  // focus and stopwatch mode at once
    ASSERT_EQ(ClockState, STOPWATCH_MODE);
    for (const Step& step : steps) {
        step.act(*this);
        // A row with 0 seconds is checked straight after its action, with no tick in between.
        if (step.seconds_after)
            Tick(step.seconds_after);
        EXPECT_EQ(StopWatchState, step.running) << step.what;
        EXPECT_TRUE(ShowsFace(step.face)) << step.what;
    }
}

// The count goes on behind the clock face, and the reset commands belong to stopwatch mode alone.
// A 0 or a double click meant for the clock must not destroy a running measurement.
TEST_F(Commands, StopwatchKeepsRunningInClockModeWhereZeroAndDoubleClickDoNotResetIt)
{
    ClickClock(MouseButton::Right);
    ClickClock();  // start
    Tick(2);
    Key('T', 0, 't');  // back to the clock face
    Tick(3);
    Key('0', 0, '0');
    // Five seconds have passed in the two modes together, so 09:59:58 has become 10:00:03.
    EXPECT_TRUE(ShowsFace("   10:00:03 am   "));
    // In clock mode the double click's first click shows the date and its second does nothing.
    DoubleClickClock();
    // 2 seconds in stopwatch mode and 3 in clock mode; a reset by the 0 key or by the double click
    // would have left less.
    EXPECT_EQ(SWCount, 5);
    EXPECT_EQ(StopWatchState, 1);
    EXPECT_TRUE(ShowsFace("   07/04/2026   "));
    Key('T', 0, 't');
    EXPECT_TRUE(ShowsFace("  00:00:05 sw  "));
}

TEST_F(Commands, ControlClickHAndF1OpenTheDialogAndControlWins)
{
    struct Case {
        const char* what;
        Action act;
    };
    const Case cases[] = {
        {"control click", [](Commands& t) { t.ClickClock(MouseButton::Left, platform::kModControl); }},
        {"control shift click",
         [](Commands& t) { t.ClickClock(MouseButton::Left, platform::kModControl | platform::kModShift); }},
        {"control right click", [](Commands& t) { t.ClickClock(MouseButton::Right, platform::kModControl); }},
        {"control shift right click",
         [](Commands& t) { t.ClickClock(MouseButton::Right, platform::kModControl | platform::kModShift); }},
        {"H", [](Commands& t) { t.Key('H', 0, 'h'); }},
        {"F1", [](Commands& t) { t.Key(VK_F1); }},
    };
    // The clock is active before the first row, so a left click that ignored Control would show
    // the date and be caught by the TimeOrDate check below.
    FocusClock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(*this);
        EXPECT_FALSE(IsIconic(ClockHwnd())) << "Control wins over Shift";
        EXPECT_EQ(TimerActive, 1);
        // A right click that ignored Control would have switched to the stopwatch.
        EXPECT_EQ(ClockState, CLOCK_MODE);
        EXPECT_EQ(TimeOrDate, SHOW_TIME);
        EXPECT_TRUE(ClockVisible());
        const NativeWindow dialog = OurTopLevel("Perchlin v1.00");
        ASSERT_NE(dialog, 0u);
        ASSERT_NE(hDlgModeLess, 0);
        EXPECT_EQ(desktop_->Active(), dialog);

        // Asked again from the active clock: the open dialog comes forward, no second one.
        const HWND first = hDlgModeLess;
        // The dialog took the activation when it opened. Without this, the H and F1 rows would
        // send their second key to the dialog instead of the clock.
        desktop_->Activate(Clock());
        ASSERT_EQ(desktop_->Active(), Clock());
        c.act(*this);
        // Counting windows by title finds a second dialog even if hDlgModeLess still held the
        // first handle.
        size_t dialogs = 0;
        for (const platform::VirtualWindow& w : desktop_->Surfaces())
            dialogs += w.title == "Perchlin v1.00";
        EXPECT_EQ(dialogs, 1u);
        EXPECT_EQ(hDlgModeLess, first);
        EXPECT_EQ(desktop_->Active(), dialog);

        // Esc reaches the active dialog and closes it, which also clears hDlgModeLess. The clock
        // is then activated again so that the next row starts as the first did.
        Key(VK_ESCAPE, 0, 27);
        EXPECT_EQ(hDlgModeLess, 0);
        EXPECT_EQ(OurTopLevel("Perchlin v1.00"), 0u);
        desktop_->Activate(Clock());
        ASSERT_EQ(desktop_->Active(), Clock());
    }
}

// While the alarm rings, any of these inputs is used up by silencing it, and its usual command is
// not carried out. The row with a key that has no command shows that the input need not be a valid
// command to silence the alarm.
TEST_F(Commands, WhileRingingAClickOrKeyOnlySilencesTheAlarm)
{
    struct Case {
        const char* what;
        Action act;
    };
    const Case cases[] = {
        {"left click", [](Commands& t) { t.ClickClock(); }},
        {"right click", [](Commands& t) { t.ClickClock(MouseButton::Right); }},
        {"control click", [](Commands& t) { t.ClickClock(MouseButton::Left, platform::kModControl); }},
        {"shift click", [](Commands& t) { t.ClickClock(MouseButton::Left, platform::kModShift); }},
        {"space", [](Commands& t) { t.Key(VK_SPACE, 0, ' '); }},
        {"T", [](Commands& t) { t.Key('T', 0, 't'); }},
        {"left arrow", [](Commands& t) { t.Key(VK_LEFT); }},
        {"I", [](Commands& t) { t.Key('I', 0, 'i'); }},
        {"Esc", [](Commands& t) { t.Key(VK_ESCAPE, 0, 27); }},
        {"a key with no command", [](Commands& t) { t.Key('Q', 0, 'q'); }},
    };
    // Without the focus, the left click row would pass for the wrong reason, since an activating
    // click toggles nothing anyway.
    FocusClock();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The alarm is armed through the globals, without the dialog. Silencing it clears
        // IsAlarmOn, so each row must arm it again.
        IsAlarmOn = 1;
        // One second ahead, so the single Tick below reaches it.
        AlarmSecTime = SecsSince1970() + 1;
        Tick();
        ASSERT_EQ(AlarmGoneOff, 1);
        // The two ringing faces take turns, so either may be the one showing when a row gets here.
        EXPECT_TRUE(ShowsFace(kAlarmFace) || ShowsFace(kRingingFace));
        const Rect before = ClockRect();

        c.act(*this);
        EXPECT_EQ(AlarmGoneOff, 0);
        EXPECT_EQ(IsAlarmOn, 0);
        // These checks rule out the rows' own commands one after another: T or a right click would
        // change ClockState, a left click TimeOrDate, the left arrow the position, and a control
        // click would open the dialog.
        EXPECT_EQ(ClockState, CLOCK_MODE);
        EXPECT_EQ(TimeOrDate, SHOW_TIME);
        EXPECT_EQ(StopWatchState, 0);
        EXPECT_EQ(ClockRect().left, before.left);
        EXPECT_EQ(TimerActive, 1);
        EXPECT_EQ(hDlgModeLess, 0);
        EXPECT_TRUE(desktop_->Running());
        EXPECT_TRUE(desktop_->Window(Clock())->visible);
        // No tick comes between the action and this check, so silencing itself must repaint the
        // face. The expected time moves on with the rows, from 09:59:59 in the first to 10:00:08
        // in the tenth.
        EXPECT_TRUE(ShowsFace(TimeFaceNow())) << "the time face again at once";
    }
}

TEST_F(Commands, AlarmRingsOnceASecondAlternatingWithTheBell)
{
    IsBeepOn = 1;
    IsAlarmOn = 1;
    // Two seconds ahead is 10:00:00, which leaves one silent tick at 09:59:59 to show that nothing
    // rings early.
    AlarmSecTime = SecsSince1970() + 2;
    ::testing::internal::CaptureStdout();
    Tick(1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(ShowsFace("   09:59:59 am   "));

    ::testing::internal::CaptureStdout();
    Tick(1);
    // Which of the two faces comes first is left open; only the alternation after it is fixed.
    const bool alarm_first = ShowsFace(kAlarmFace);
    EXPECT_TRUE(alarm_first || ShowsFace(kRingingFace));
    Tick(1);
    EXPECT_TRUE(ShowsFace(alarm_first ? kRingingFace : kAlarmFace));
    Tick(1);
    EXPECT_TRUE(ShowsFace(alarm_first ? kAlarmFace : kRingingFace));
    // The capture spans the ticks at 10:00:00, 10:00:01 and 10:00:02, and each rings once.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\a\a\a");
}

// A step is 8 pixels in both directions, while Control with an arrow goes straight to the edge. At
// an edge, a further step towards it changes nothing.
TEST_F(Commands, MovingStepsAndControlArrows)
{
    FocusClock();
    const int width = ClockRect().Width();
    const int height = ClockRect().Height();
    struct Step {
        const char* what;
        uint16_t vk;
        unsigned modifiers;
        int left, top;
    };
    const int right_edge = 640 - width;
    const int bottom_edge = 480 - height;
    // The clock starts at the top, two of its own widths from the right edge. With a width of 93
    // that is 640 - 186 = 454.
    const int start = 640 - 2 * width;
    // Each row goes on from where the last one left the clock. With a width of 93, R and the right
    // arrow take it from 454 to 470, Control right to 547, and one step left from there to 539.
    const Step steps[] = {
        {"up at the top does nothing", VK_UP, 0, start, 0},
        {"U at the top does nothing", 'U', 0, start, 0},
        {"down one step", VK_DOWN, 0, start, 8},
        {"D one step", 'D', 0, start, 16},
        {"R one step", 'R', 0, start + 8, 16},
        {"right one step", VK_RIGHT, 0, start + 16, 16},
        {"a key with no command", 'Q', 0, start + 16, 16},
        {"control down: flush with the bottom", VK_DOWN, platform::kModControl, start + 16, bottom_edge},
        {"down at the bottom does nothing", VK_DOWN, 0, start + 16, bottom_edge},
        {"control right: flush with the right edge", VK_RIGHT, platform::kModControl, right_edge, bottom_edge},
        {"right at the edge does nothing", VK_RIGHT, 0, right_edge, bottom_edge},
        {"left one step", VK_LEFT, 0, right_edge - 8, bottom_edge},
        {"up one step", VK_UP, 0, right_edge - 8, bottom_edge - 8},
        {"control up: flush with the top", VK_UP, platform::kModControl, right_edge - 8, 0},
        {"control left: flush with the left edge", VK_LEFT, platform::kModControl, 0, 0},
        {"left at the edge does nothing", VK_LEFT, 0, 0, 0},
    };
    for (const Step& step : steps) {
        Key(step.vk, step.modifiers);
        EXPECT_EQ(ClockRect().left, step.left) << step.what;
        EXPECT_EQ(ClockRect().top, step.top) << step.what;
        // A move must not resize the clock, so both dimensions are compared after every step.
        EXPECT_EQ(ClockRect().Width(), width) << step.what;
        EXPECT_EQ(ClockRect().Height(), height) << step.what;
    }
}

// Stepping towards an edge in 8-pixel steps (640 / 80): the last step leaves the clock partly off
// the screen, the next puts it flush with the edge, and then it stays. The arrow and the letter of
// each direction are the same command.
TEST_F(Commands, StepsPastEachEdgeThenFlushWithArrowsAndLetters)
{
    FocusClock();
    const int width = ClockRect().Width();
    const int height = ClockRect().Height();
    // The pixel positions 3, -5, 544, 552 and 547 in the table hold only for this width: 640 - 93
    // = 547 is the flush right position, and 547 is 68 steps of 8 with 3 left over.
    ASSERT_EQ(width, 93);
    const int bottom_edge = 480 - height;
    struct Case {
        const char* what;
        uint16_t vk;
        uint8_t ch;
        uint16_t from;     // Control and this key put the clock at the far edge to start from
        bool vertical;
        int near;          // where the steps stop short of the edge, less than a step from it
        int partly_off;    // one more step
        int flush;
    };
    // Integer division rounds the bottom position down to a whole number of steps, which is the
    // last stop before the edge when stepping down from 0.
    const int down_near = bottom_edge / 8 * 8;
    // Going left from 547, 68 steps reach 3, one more gives -5, and the next is set to 0. Going
    // right from 0, 68 steps reach 544, one more gives 552, and the next is pulled back to 547.
    const Case cases[] = {
        {"left arrow", VK_LEFT, 0, VK_RIGHT, false, 3, -5, 0},
        {"L", 'L', 'l', VK_RIGHT, false, 3, -5, 0},
        {"right arrow", VK_RIGHT, 0, VK_LEFT, false, 544, 552, 547},
        {"R", 'R', 'r', VK_LEFT, false, 544, 552, 547},
        {"up arrow", VK_UP, 0, VK_DOWN, true, bottom_edge % 8, bottom_edge % 8 - 8, 0},
        {"U", 'U', 'u', VK_DOWN, true, bottom_edge % 8, bottom_edge % 8 - 8, 0},
        {"down arrow", VK_DOWN, 0, VK_UP, true, down_near, down_near + 8, bottom_edge},
        {"D", 'D', 'd', VK_UP, true, down_near, down_near + 8, bottom_edge},
    };
    // Without a remainder the steps would land exactly on the edge, and there would be no partly
    // hidden position to check.
    ASSERT_NE(bottom_edge % 8, 0) << "the vertical cases need an edge that is not a whole number of steps";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Key(c.from, platform::kModControl);
        // Reads the window afresh at each call, along the axis the row moves on.
        const auto position = [&] { return c.vertical ? ClockRect().top : ClockRect().left; };
        const int far = position();
        // The division is exact, because the start and the near position always differ by a
        // multiple of 8: (547 - 3) / 8 = 68.
        const int steps = std::abs(c.near - far) / 8;
        for (int i = 0; i < steps; i++)
            Key(c.vk, 0, c.ch);
        EXPECT_EQ(position(), c.near);
        Key(c.vk, 0, c.ch);
        EXPECT_EQ(position(), c.partly_off) << "partly off the screen";
        Key(c.vk, 0, c.ch);
        EXPECT_EQ(position(), c.flush) << "flush with the edge";
        Key(c.vk, 0, c.ch);
        EXPECT_EQ(position(), c.flush) << "stays";
        EXPECT_EQ(ClockRect().Width(), width);
        EXPECT_EQ(ClockRect().Height(), height);
    }
}

TEST_F(Commands, MovedClockRepaintsItsFace)
{
    FocusClock();
    // A change the clock has not painted yet; the move paints it.
    TimeOrDate = SHOW_DATE;
    // Changing the variable alone paints nothing. This must hold first, or the date face below
    // would not show that the move repainted the clock.
    ASSERT_TRUE(ShowsFace("   09:59:58 am   "));
    Key(VK_DOWN);
    EXPECT_TRUE(ShowsFace("   07/04/2026   "));
}

}  // namespace
}  // namespace clocktest
