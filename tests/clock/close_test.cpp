// Behaviour tests of the clock's end: the confirmation before shutting off, a second instance
// refused, and shutting down when the session asks it to.
#include "clock_fixture.h"
#include "kernel/modules.h"

namespace clocktest {
namespace {

// Runs the clock on a virtual desktop and ends it by key, by refusal, by termination and by loss
// of the display, checking the exit code and what is left on the screen. Box finds a message box
// by its caption, and BoxSays searches the texts that box drew, so questions and buttons are
// checked as the user sees them. The program's state lives in globals that outlast a run, so a
// further run in the same test needs both ResetProgramState and a new desktop before the clock
// starts again.
class Closing : public ClockProgram {
public:
    NativeWindow Box(const std::string& caption) const { return OurTopLevel(caption); }
    // The comparison is with whole drawn texts: a longer text that merely contains the words "OK"
    // does not count as the OK button.
    bool BoxSays(const std::string& caption, const std::string& text) const
    {
        const std::vector<std::string> trace = desktop_->TextTrace(Box(caption));
        return std::find(trace.begin(), trace.end(), text) != trace.end();
    }
};

TEST_F(Closing, EscAndXAskFirstCancelLeavesEverythingOkQuits)
{
    struct Case {
        const char* what;
        uint16_t key;
        uint8_t ch;
        bool ok;
    };
    // Each key meets both answers, because the same question must be able to end the program or
    // leave it alone.
    const Case cases[] = {
        {"Esc, then Cancel", VK_ESCAPE, 27, false},
        {"X, then Cancel", 'X', 'x', false},
        {"Esc, then OK", VK_ESCAPE, 27, true},
        {"X, then OK", 'X', 'x', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProgramState();
        StartQuiet();
        ClickClock(platform::MouseButton::Right);  // the focus, and a state to keep: stopwatch mode
        ASSERT_EQ(desktop_->Active(), Clock());
        const Rect where = ClockRect();

        Key(c.key, 0, c.ch);
        ASSERT_NE(Box("Sure you want to..."), 0u) << "no confirmation";
        EXPECT_TRUE(BoxSays("Sure you want to...", "Shut Perchlin off?"));
        EXPECT_TRUE(BoxSays("Sure you want to...", "OK"));
        EXPECT_TRUE(BoxSays("Sure you want to...", "Cancel"));
        EXPECT_TRUE(desktop_->Running());

        if (c.ok) {
            Key(VK_RETURN, 0, '\r');
            ASSERT_TRUE(desktop_->Exited());
            EXPECT_EQ(desktop_->ExitCode(), 0);
            EXPECT_EQ(Clock(), 0u);
        } else {
            // Esc now goes to the box and means Cancel, even in the row where Esc opened it; it
            // does not ask a second time.
            Key(VK_ESCAPE, 0, 27);
            EXPECT_EQ(Box("Sure you want to..."), 0u);
            EXPECT_TRUE(desktop_->Running());
            EXPECT_TRUE(ClockVisible());
            EXPECT_EQ(ClockState, STOPWATCH_MODE);
            EXPECT_EQ(ClockRect().left, where.left);
            // The stopwatch was never started, so its face must still read zero a second later.
            Tick();
            EXPECT_TRUE(ShowsFace("  00:00:00 sw  ")) << "still ticking";
            // The cancelled rows end here, so both branches leave a finished program before the
            // desktop is replaced.
            EXPECT_EQ(desktop_->Terminate(), 0);
        }
        // The assignment destroys the old desktop, so current_desktop must be pointed at the new
        // one before anything uses it.
        desktop_ = std::make_unique<VirtualDesktop>(platform::Size{640, 480});
        current_desktop = desktop_.get();
    }
}

TEST_F(Closing, SecondInstanceIsRefused)
{
    // The lock is taken before Start, so the program finds it held while starting and shows its
    // box instead of a clock.
    desktop_->HoldInstanceLock(platform::kernel::InstanceLockName());
    Start();
    ASSERT_NE(Box("Hey You!"), 0u);
    EXPECT_TRUE(BoxSays("Hey You!", "Perchlin is already running!"));
    EXPECT_EQ(Clock(), 0u);
    Key(VK_RETURN, 0, '\r');
    ASSERT_TRUE(desktop_->Exited());
    EXPECT_EQ(desktop_->ExitCode(), 0);
    EXPECT_EQ(Clock(), 0u);
    // A refused instance must end without writing settings, which belong to the one already
    // running.
    EXPECT_FALSE(fs::exists(SettingsPath()));
}

// The two endings differ in their exit code: 0 when the session asks, 1 when the display is lost.
TEST_F(Closing, TerminateAndDisplayLossEndTheClock)
{
    StartQuiet();
    EXPECT_EQ(desktop_->Terminate(), 0);
    EXPECT_EQ(Clock(), 0u);

    desktop_ = std::make_unique<VirtualDesktop>(platform::Size{640, 480});
    current_desktop = desktop_.get();
    ResetProgramState();
    StartQuiet();
    desktop_->LoseDisplay();
    ASSERT_TRUE(desktop_->Exited());
    EXPECT_EQ(desktop_->ExitCode(), 1);
}

}  // namespace
}  // namespace clocktest
