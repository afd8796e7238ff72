// Behaviour tests of the clock window's system menu and of iconising: what the menu offers in
// each state, the commands that iconise, and how little an iconic clock does.
#include "clock_fixture.h"

namespace clocktest {
namespace {

using platform::MouseButton;

// Drives the clock through clicks, keys, its system menu and its desktop icon on the virtual
// desktop, then compares what the window reports with the program's own globals. Each test starts
// from a quiet, restored clock; the helpers read the menu as a plain list and bring the clock back
// by double-clicking its icon, which works only while that icon exists. Keys go to the active
// window, so a test clicks the clock before typing unless it is active already.
class ClockWindow : public ClockProgram {
public:
    void SetUp() override
    {
        ClockProgram::SetUp();
        StartQuiet();
    }

    struct MenuEntry {
        UINT id;
        std::string text;
        bool grey;
        friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
        friend std::ostream& operator<<(std::ostream& os, const MenuEntry& e)
        {
            return os << "{" << e.id << ", \"" << e.text << "\", " << (e.grey ? "grey" : "enabled") << "}";
        }
    };
    // Walks the menu by position, so separators are in the list too. FALSE asks for the window's
    // current menu; TRUE would reset it to the default one and lose the clock's own items. The
    // text buffer is emptied for each item, so an item that yields no text cannot inherit the
    // previous one's.
    std::vector<MenuEntry> SystemMenu() const
    {
        std::vector<MenuEntry> entries;
        HMENU menu = GetSystemMenu(ClockHwnd(), FALSE);
        const int count = GetMenuItemCount(menu);
        for (int i = 0; i < count; i++) {
            char text[64] = "";
            GetMenuString(menu, i, text, sizeof text, MF_BYPOSITION);
            const UINT state = GetMenuState(menu, i, MF_BYPOSITION);
            entries.push_back({GetMenuItemID(menu, i), text, (state & MF_GRAYED) != 0});
        }
        return entries;
    }
    // Works on its own copy of the list. A separator is recognised by id 0 together with an empty
    // text. Where there is no tab, find returns npos and substr keeps the whole text.
    static std::vector<MenuEntry> WithoutSeparators(std::vector<MenuEntry> entries)
    {
        std::erase_if(entries, [](const MenuEntry& e) { return e.id == 0 && e.text.empty(); });
        // The accelerator hint after a tab is the platform's to choose.
        for (MenuEntry& e : entries)
            e.text = e.text.substr(0, e.text.find('\t'));
        return entries;
    }
    // A failed ASSERT here leaves only this helper, not the calling test, so callers check
    // afterwards that the clock is no longer iconic.
    void RestoreFromIcon()
    {
        const std::optional<Rect> icon = desktop_->SurfaceRect(ClockIcon());
        ASSERT_TRUE(icon.has_value()) << "no desktop icon";
        desktop_->DoubleClick({icon->left + icon->Width() / 2, icon->top + icon->Height() / 2});
    }
};

// The lists are compared whole and in order, so an extra Size or Maximize entry fails the test as
// surely as a missing one. Between the two states only the grey flags of Restore and Minimize
// swap.
TEST_F(ClockWindow, SystemMenuHasTheClocksOwnRestoreAndMinimizeAndNoSizeOrMaximize)
{
    const std::vector<MenuEntry> restored = {
        {IDM_RESTORE, "&Restore Perchlin", true},
        {SC_MOVE, "&Move", false},
        {IDM_MINIMIZE, "Mi&nimize Perchlin", false},
        {SC_CLOSE, "&Close", false},
    };
    EXPECT_EQ(WithoutSeparators(SystemMenu()), restored);

    ClickClock();
    Key('I', 0, 'i');
    ASSERT_TRUE(IsIconic(ClockHwnd()));
    const std::vector<MenuEntry> iconic = {
        {IDM_RESTORE, "&Restore Perchlin", false},
        {SC_MOVE, "&Move", false},
        {IDM_MINIMIZE, "Mi&nimize Perchlin", true},
        {SC_CLOSE, "&Close", false},
    };
    EXPECT_EQ(WithoutSeparators(SystemMenu()), iconic);

    RestoreFromIcon();
    ASSERT_FALSE(IsIconic(ClockHwnd()));
    EXPECT_EQ(WithoutSeparators(SystemMenu()), restored);
}

// The menu's surface while one is open: our visible popup other than the desktop icon.
NativeWindow OpenMenu(const VirtualDesktop& d)
{
    for (const platform::VirtualWindow& w : d.Surfaces())
        if (w.kind == platform::SurfaceKind::Popup && w.visible && w.title != "Perchlin")
            return w.id;
    return 0;
}

TEST_F(ClockWindow, SystemMenuCommandsMinimizeRestoreAndClose)
{
    ClickClock();
    ASSERT_EQ(desktop_->Active(), Clock());

    Key(VK_SPACE, platform::kModAlt, ' ');
    const NativeWindow menu = OpenMenu(*desktop_);
    ASSERT_NE(menu, 0u) << "Alt+Space opens the system menu";
    Key('N', 0, 'n');  // Mi&nimize Perchlin
    // A menu letter must both run the command and close the popup.
    EXPECT_EQ(OpenMenu(*desktop_), 0u);
    ASSERT_TRUE(IsIconic(ClockHwnd()));
    EXPECT_EQ(TimerActive, 0);

    // A click on the icon opens its menu; R is "&Restore Perchlin".
    const std::optional<Rect> icon = desktop_->SurfaceRect(ClockIcon());
    ASSERT_TRUE(icon.has_value());
    desktop_->Click({icon->left + icon->Width() / 2, icon->top + icon->Height() / 2});
    ASSERT_NE(OpenMenu(*desktop_), 0u) << "the icon's menu";
    Key('R', 0, 'r');
    EXPECT_FALSE(IsIconic(ClockHwnd()));
    EXPECT_EQ(TimerActive, 1);
    EXPECT_TRUE(ClockVisible());

    // Restoring through the icon's menu need not leave the clock active, and Alt+Space would then
    // go elsewhere.
    if (desktop_->Active() != Clock())
        ClickClock();
    Key(VK_SPACE, platform::kModAlt, ' ');
    ASSERT_NE(OpenMenu(*desktop_), 0u);
    Key('C', 0, 'c');  // &Close: the same question as Esc
    EXPECT_NE(OurTopLevel("Sure you want to..."), 0u);
    // Escape answers the question with no: the program runs on and the clock stays on screen.
    Key(VK_ESCAPE, 0, 27);
    EXPECT_TRUE(desktop_->Running());
    EXPECT_TRUE(ClockVisible());
}

TEST_F(ClockWindow, ShiftClickIAndMIconiseAndTheIconRestores)
{
    // The lambdas capture nothing, so they convert to plain function pointers and get the fixture
    // as an argument.
    struct Case {
        const char* what;
        void (*act)(ClockWindow&);
    };
    const Case cases[] = {
        {"shift click", [](ClockWindow& t) { t.ClickClock(MouseButton::Left, platform::kModShift); }},
        {"shift right click", [](ClockWindow& t) { t.ClickClock(MouseButton::Right, platform::kModShift); }},
        {"I", [](ClockWindow& t) { t.Key('I', 0, 'i'); }},
        {"M", [](ClockWindow& t) { t.Key('M', 0, 'm'); }},
    };
    // Taken once before the loop, so a clock that shifts a little with each restore is caught even
    // if one shift looks harmless.
    const Rect where = ClockRect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (desktop_->Active() != Clock())
            ClickClock();  // keys go to the active window
        ASSERT_EQ(desktop_->Active(), Clock());
        c.act(*this);
        EXPECT_TRUE(IsIconic(ClockHwnd()));
        EXPECT_EQ(TimerActive, 0);
        EXPECT_FALSE(ClockVisible());
        EXPECT_NE(ClockIcon(), 0u);
        // A plain right click switches to the stopwatch, so the shifted one must iconise without
        // doing that as well.
        EXPECT_EQ(ClockState, CLOCK_MODE) << "iconising toggles nothing";

        RestoreFromIcon();
        EXPECT_FALSE(IsIconic(ClockHwnd()));
        EXPECT_EQ(TimerActive, 1);
        EXPECT_TRUE(ClockVisible());
        EXPECT_EQ(ClockRect().left, where.left);
        EXPECT_EQ(ClockRect().top, where.top);
        EXPECT_EQ(ClockRect().Width(), where.Width());
        EXPECT_TRUE(ShowsFace(TimeFaceNow()));
    }
}

TEST_F(ClockWindow, IconicClockDoesNothingOnTicksAndCatchesUpAfterRestoring)
{
    ClickClock(MouseButton::Right);  // stopwatch mode
    ClickClock();                    // start
    Tick(2);
    ASSERT_EQ(SWCount, 2);
    Key('I', 0, 'i');
    ASSERT_TRUE(IsIconic(ClockHwnd()));

    // The alarm falls due 5 seconds into the 60 iconic ticks, and the made-up program name would
    // be overwritten by any identification. Both would show a tick that still did its work.
    IsAlarmOn = 1;
    AlarmSecTime = SecsSince1970() + 5;
    strcpy(ActiveAppName, "EARLIER.EXE");
    // Over the clock's place, not over the desktop icons at the bottom of the screen.
    NativeWindow other = ActivateOtherProgram("/usr/bin/editor", 0x336699, Rect::FromSize(0, 0, 640, 300));
    Tick(60);
    EXPECT_EQ(SWCount, 2) << "the stopwatch does not advance";
    EXPECT_EQ(AlarmGoneOff, 0) << "the alarm is not noticed";
    EXPECT_STREQ(ActiveAppName, "EARLIER.EXE") << "nobody is identified";
    EXPECT_EQ(desktop_->Active(), other);
    // Disarmed before restoring: the alarm time is long past, so the first tick would otherwise
    // show the alarm text instead of the stopwatch.
    IsAlarmOn = 0;

    RestoreFromIcon();
    ASSERT_TRUE(ClockVisible());
    Tick();
    // Two seconds before, sixty iconic and one more: all of it counted at the first tick.
    EXPECT_EQ(SWCount, 63);
    EXPECT_TRUE(ShowsFace("  00:01:03 sw  "));
    EXPECT_EQ(TopWindow(), Clock());
}

}  // namespace
}  // namespace clocktest
