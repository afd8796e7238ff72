// Behaviour tests of the configuration dialog's controls: the alarm (its time, Alarm On, AM and
// PM, the beep), the screen saver's name, the colour and font lists, the three options, Iconize and
// Off. Each change takes effect at once; OK writes it to the settings file.
#include "dialog_fixture.h"

namespace clocktest {
namespace {

using Action = void (*)(WithDialog&);

// Runs one table of user actions against the dialog and compares the alarm-time box, the Alarm On
// check box and the program's alarm globals after each. The desktop's clock stands near 09:59:58,
// which decides whether an alarm time falls today or tomorrow.
TEST_F(WithDialog, AlarmTimeAlarmOnAndTheHalfOfTheDay)
{
    struct Case {
        const char* what;
        Action act;
        bool bad_time;          // the bad-time box shows, over the visible dialog, and is answered
        const char* box;        // the alarm-time box afterwards
        bool alarm_on;          // Alarm On checked, and the alarm armed
        const char* alarm_str;  // when armed
        int32_t alarm_at;       // when armed
    };
    // 19:30 is still ahead of 09:59:58, so a 7:30 PM alarm is due on the first day. 7:30 AM has
    // passed, so it is due at hour 24 + 7 = 31, counted from the first day's midnight.
    const int32_t today_1930 = OnTheFirstDay(19, 30, 0);
    const Case cases[] = {
        {"7:30, PM, Enter",
         [](WithDialog& t) {
             // With the alarm still off, this click only selects the half of the day; Enter then
             // arms the alarm for that half and rewrites 7:30 as 07:30:00.
             t.ClickItem(IDD_PM);
             t.TypeInto(IDD_ALARMTIME, "7:30");
             t.Enter();
         },
         false, "07:30:00", true, "07:30:00 PM", today_1930},
        {"7:30 AM armed, then PM",
         [](WithDialog& t) {
             t.TypeInto(IDD_ALARMTIME, "7:30");
             t.Enter();
             // A failed ASSERT in here leaves only this lambda, so the checks in the loop below
             // still run on whatever state was reached.
             ASSERT_EQ(IsAlarmOn, 1);
             ASSERT_STREQ(AlarmStr, "07:30:00 AM");
             ASSERT_EQ(AlarmSecTime, OnTheFirstDay(24 + 7, 30, 0)) << "07:30 has passed: tomorrow";
             // With the alarm armed, changing the half re-arms it at once: the due time moves from
             // tomorrow 07:30 back to today 19:30, without another Enter.
             t.ClickItem(IDD_PM);
         },
         false, "07:30:00", true, "07:30:00 PM", today_1930},
        {"7:30 PM armed, then AM",
         [](WithDialog& t) {
             t.ClickItem(IDD_PM);
             t.TypeInto(IDD_ALARMTIME, "7:30");
             t.Enter();
             t.ClickItem(IDD_AM);
         },
         false, "07:30:00", true, "07:30:00 AM", OnTheFirstDay(24 + 7, 30, 0)},
        {"PM with the alarm off only chooses",
         [](WithDialog& t) {
             t.TypeInto(IDD_ALARMTIME, "7:30");
             // The box keeps the raw 7:30, because the text is put into its full form only when
             // the alarm is armed.
             t.ClickItem(IDD_PM);
         },
         false, "7:30", false, nullptr, 0},
        {"Alarm On with a good time",
         [](WithDialog& t) {
             t.TypeInto(IDD_ALARMTIME, "11:45:10");
             t.ClickItem(IDD_ALARMON);
         },
         false, "11:45:10", true, "11:45:10 AM", OnTheFirstDay(11, 45, 10)},
        {"Alarm On with an empty box",
         [](WithDialog& t) {
             t.TypeInto(IDD_ALARMTIME, "");
             t.ClickItem(IDD_ALARMON);
         },
         true, "", false, nullptr, 0},
        {"a bad time and Enter",
         [](WithDialog& t) {
             t.TypeInto(IDD_ALARMTIME, "25:00");
             t.Enter();
         },
         true, "25:00", false, nullptr, 0},
        {"a bad time, PM, with the alarm armed",
         [](WithDialog& t) {
             t.TypeInto(IDD_ALARMTIME, "7:30");
             t.Enter();
             t.TypeInto(IDD_ALARMTIME, "13:00");
             // The click takes the time from the box again, and 13:00 is refused on a twelve-hour
             // clock. The earlier 7:30 alarm does not survive this: the case ends disarmed, with
             // the refused text left in the box.
             t.ClickItem(IDD_PM);
         },
         true, "13:00", false, nullptr, 0},
        {"Alarm On unchecked disarms",
         [](WithDialog& t) {
             t.TypeInto(IDD_ALARMTIME, "11:45");
             t.ClickItem(IDD_ALARMON);
             // The second click disarms but leaves the text alone, so the box still shows the
             // 11:45:00 that the first click made of 11:45.
             t.ClickItem(IDD_ALARMON);
         },
         false, "11:45:00", false, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected values hold only from a known start (alarm off, AM selected, clock near
        // 09:59:58), so each case needs its own start.
        FreshWithDialog();
        c.act(*this);
        if (c.bad_time) {
            // This has to stop the test on failure: without a box, the lookup of its owner below
            // would dereference an empty optional.
            ASSERT_NE(Box("Bad Alarm Time!"), 0u) << "no bad-time message";
            EXPECT_TRUE(DialogVisible()) << "the dialog stays";
            EXPECT_EQ(desktop_->Window(Box("Bad Alarm Time!"))->owner, Dialog());
            EXPECT_NE(BoxText("Bad Alarm Time!").find("Alarm times must be entered in one of the following forms..."),
                      std::string::npos);
            // This Enter answers the message box, not the dialog, so it does not submit the bad
            // time a second time.
            Enter();
            EXPECT_EQ(Box("Bad Alarm Time!"), 0u);
            EXPECT_TRUE(HasFocus(IDD_ALARMTIME)) << "the focus is back in the alarm-time box";
        } else {
            EXPECT_EQ(Box("Bad Alarm Time!"), 0u);
        }
        EXPECT_EQ(ItemText(IDD_ALARMTIME), c.box);
        EXPECT_EQ(Checked(IDD_ALARMON), c.alarm_on);
        EXPECT_EQ(IsAlarmOn, c.alarm_on ? 1 : 0);
        // The disarmed cases carry a null alarm_str, which must not reach strstr.
        if (c.alarm_on) {
            EXPECT_STREQ(AlarmStr, c.alarm_str);
            EXPECT_EQ(AlarmSecTime, c.alarm_at);
            EXPECT_EQ(Checked(IDD_PM), strstr(c.alarm_str, "PM") != nullptr);
        }
    }
}

// Follows one alarm through waiting, ringing, being silenced and ringing again without the beep.
// The bell is the character \a on standard output, so each phase captures the output separately.
TEST_F(WithDialog, BeepRingsOneBellAFaceAndUncheckingAlarmOnSilences)
{
    FreshWithDialog();
    ClickItem(IDD_BEEP);
    EXPECT_EQ(IsBeepOn, 1);
    TypeInto(IDD_ALARMTIME, "10:00:01");  // the desktop's clock shows 09:59:58
    Enter();
    ASSERT_EQ(IsAlarmOn, 1);

    ::testing::internal::CaptureStdout();
    // The alarm is three seconds after 09:59:58, so two ticks stop one second short of it and
    // nothing may have rung yet.
    Tick(2);  // 09:59:59, 10:00:00
    const std::string before = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(before, "");
    ::testing::internal::CaptureStdout();
    // One bell for each tick from the due second on: three ticks give exactly three \a characters.
    Tick(3);  // rings at 10:00:01, 10:00:02, 10:00:03
    const std::string ringing = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ringing, "\a\a\a");
    ASSERT_EQ(AlarmGoneOff, 1);
    // The ringing clock has two faces, and either one is accepted here.
    EXPECT_TRUE(ShowsFace("     Alarm!     ") || ShowsFace("    Ringing!    "));

    ::testing::internal::CaptureStdout();
    // The click lies inside the capture, so a bell rung by the unchecking itself would be caught
    // as well as one from the tick after it.
    ClickItem(IDD_ALARMON);
    EXPECT_EQ(AlarmGoneOff, 0);
    EXPECT_EQ(IsAlarmOn, 0);
    EXPECT_FALSE(Checked(IDD_ALARMON));
    EXPECT_TRUE(ShowsFace(TimeFaceNow())) << "the time again at once";
    Tick();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    // With the beep off the alarm rings silently.
    ClickItem(IDD_BEEP);
    EXPECT_EQ(IsBeepOn, 0);
    ClickItem(IDD_ALARMON);  // the box still holds 10:00:01, now tomorrow
    ASSERT_EQ(IsAlarmOn, 1);
    // Arming from the box puts the alarm almost a day away, so the due time is moved directly to
    // the next second; the two ticks then pass it.
    AlarmSecTime = SecsSince1970() + 1;
    ::testing::internal::CaptureStdout();
    Tick(2);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // Shows that the alarm did go off; without this, the empty output could also mean that it
    // never came due.
    EXPECT_EQ(AlarmGoneOff, 1);
}

// Types names into the screen saver box and checks the text while typing, after Enter, in the
// settings and in the saved file. The limit of twelve characters applies after the blanks are
// dropped: "  abcdefgh.scr " has fifteen characters typed but twelve left, and is accepted.
TEST_F(WithDialog, ScreenSaverNameIsCompactedOrRefused)
{
    struct Case {
        const char* what;
        const char* typed;
        const char* shown_while_typing;
        bool refused;
        const char* stored;
    };
    const Case cases[] = {
        {"blanks are dropped", "my saver.scr", "MY SAVER.SCR", false, "MYSAVER.SCR"},
        {"twelve characters", "  abcdefgh.scr ", "  ABCDEFGH.SCR ", false, "ABCDEFGH.SCR"},
        {"thirteen characters", "abcdefghi.scr", "ABCDEFGHI.SCR", true, "AD.EXE"},
        {"an empty name is taken", "", "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshWithDialog();
        TypeInto(IDD_SCREENSAVER, c.typed);
        EXPECT_EQ(ItemText(IDD_SCREENSAVER), c.shown_while_typing);
        Enter();
        if (c.refused) {
            ASSERT_NE(Box("Bad Screen Saver Name!"), 0u);
            EXPECT_FALSE(DialogVisible()) << "the dialog steps aside";
            EXPECT_EQ(BoxText("Bad Screen Saver Name!"),
                      "Bad Screen Saver Name! Make sure the Screen Saver name you type in is a legal DOS filename! {Don't include the "
                      "Path, but do include any extension.} OK");
            Enter();
            EXPECT_EQ(Box("Bad Screen Saver Name!"), 0u);
            EXPECT_TRUE(DialogVisible());
            // The refused name stays in the box for the user to correct, while the settings keep
            // AD.EXE.
            EXPECT_EQ(ItemText(IDD_SCREENSAVER), c.shown_while_typing);
        } else {
            EXPECT_EQ(Box("Bad Screen Saver Name!"), 0u);
            EXPECT_EQ(ItemText(IDD_SCREENSAVER), c.stored);
        }
        EXPECT_STREQ(Settings.ScreenSaver, c.stored);
        // In the refused case the box still holds the thirteen-character name at this point, yet
        // the file must get the old AD.EXE.
        ClickItem(IDD_OK);
        SettingsType expected = Defaults();
        // The file is a byte copy of the record, including what follows the name's terminator.
        // Copying an empty name over AD.EXE alone would leave D.EXE behind it.
        memset(expected.ScreenSaver, 0, sizeof expected.ScreenSaver);
        strcpy(expected.ScreenSaver, c.stored);
        ExpectFileIs(expected);
    }
}

// Each colour scheme from the list: the clock repaints in it at once, its background brush
// included, and OK saves it. In a font shorter than the clock, the rows above and below the face
// show the class brush alone.
TEST_F(WithDialog, EachColourSchemeRepaintsTheClockAndIsSaved)
{
    for (int position = 0; position < NUM_COLOR_SCHEMES; position++) {
        const ColorScheme& scheme = ColorSchemes[position];
        SCOPED_TRACE(scheme.Label);
        FreshWithDialog();
        ChooseInList(IDD_FONTLIST, 1);
        ASSERT_EQ(+Settings.Font, SYSTEM_FIXED_FONT);
        // Precondition for the pixel counts: only a face shorter than the client area leaves rows
        // that the text does not paint, where an old background brush would show.
        ASSERT_LT(platform::gdi::StockFont(SYSTEM_FIXED_FONT)->Height(), ClientPixels().Height());
        ChooseInList(IDD_COLORLIST, position);
        // The unary plus makes a temporary copy, since the check macros take references and a
        // field of the packed record cannot be bound to one.
        EXPECT_EQ(+Settings.ForeColor, scheme.ForeColor);
        EXPECT_EQ(+Settings.BackColor, scheme.BackColor);
        const Pixel fg = platform::PixelFromColorRef((uint32_t)scheme.ForeColor);
        const Pixel bg = platform::PixelFromColorRef((uint32_t)scheme.BackColor);
        const platform::Surface client = ClientPixels();
        const size_t all = client.Pixels().size();
        const size_t back = (size_t)std::count(client.Pixels().begin(), client.Pixels().end(), bg);
        const size_t text = (size_t)std::count(client.Pixels().begin(), client.Pixels().end(), fg);
        EXPECT_GT(back, all / 2);
        EXPECT_GT(text, 0u);
        // A pixel left in any third colour, such as the previous background, makes the sum fall
        // short of the whole area.
        EXPECT_EQ(back + text, all) << "only the scheme's two colours";
        EXPECT_TRUE(ShowsFace(TimeFaceNow()));
        // The first face came from the repaint on choosing; this tick checks that the timer's own
        // drawing uses the new colours too.
        Tick();
        EXPECT_TRUE(ShowsFace(TimeFaceNow()));

        ClickItem(IDD_OK);
        SettingsType expected = Defaults();
        expected.ForeColor = scheme.ForeColor;
        expected.BackColor = scheme.BackColor;
        expected.Font = SYSTEM_FIXED_FONT;
        ExpectFileIs(expected);
    }
}

// Each font from the list: the clock takes its width at once, keeps its place and height, shows
// the face in it, and OK saves it.
TEST_F(WithDialog, EachFontResizesTheClockAndIsSaved)
{
    for (int position = NUM_CLOCK_FONTS - 1; position >= 0; position--) {
        const ClockFont& font = ClockFonts[position];
        SCOPED_TRACE(font.Label);
        FreshWithDialog();
        const Rect before = ClockRect();
        ChooseInList(IDD_FONTLIST, position);
        EXPECT_EQ(+Settings.Font, font.Font);
        // The same sum as ClockWidthFor with a border of one pixel, written out here as an
        // independent check: an average character width of 8 gives 13 * 8 + 2 = 106.
        const int width = 13 * platform::gdi::StockFont(font.Font)->ave_char_width + 2;
        const Rect r = ClockRect();
        EXPECT_EQ(r.Width(), width);
        EXPECT_EQ(wClock, width) << "the clock's WM_SIZE recorded it";
        EXPECT_EQ(r.left, before.left);
        EXPECT_EQ(r.top, before.top);
        EXPECT_EQ(r.Height(), before.Height());
        EXPECT_TRUE(ShowsFace(TimeFaceNow()));

        ClickItem(IDD_OK);
        SettingsType expected = Defaults();
        expected.Font = font.Font;
        ExpectFileIs(expected);
    }
}

// Clicks each option three times: changed, back again, changed. The record saved by OK therefore
// differs from the defaults in that one flag.
TEST_F(WithDialog, OptionBoxesChangeTheSettingsAtOnce)
{
    struct Case {
        int id;
        size_t field;  // its offset in the packed record
        const char* face_after;  // the clock's face at once, when the option shows in it
    };
    const Case cases[] = {
        {IDD_SECINTIME, offsetof(SettingsType, SecInTime), "    09:59 am    "},
        {IDD_CONFIGATSTART, offsetof(SettingsType, ConfigAtStart), nullptr},
        {IDD_ONDURINGSS, offsetof(SettingsType, OnDuringSS), nullptr},
    };
    // The record is packed: its flags are read and written byte by byte.
    const auto flag = [](const SettingsType& s, size_t at) {
        int16_t v;
        // Copying the bytes avoids reading through an int16_t pointer that may be misaligned
        // inside the packed record.
        memcpy(&v, reinterpret_cast<const char*>(&s) + at, sizeof v);
        return v;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        FreshWithDialog();
        const int16_t was = flag(Settings, c.field);
        ClickItem(c.id);
        // Comparing with !was works because the flags hold only 0 or 1.
        EXPECT_EQ(flag(Settings, c.field), !was);
        EXPECT_EQ(Checked(c.id), !was);
        if (c.face_after) {
            EXPECT_TRUE(ShowsFace(c.face_after));
        }
        ClickItem(c.id);
        EXPECT_EQ(flag(Settings, c.field), was);
        ClickItem(c.id);
        ClickItem(IDD_OK);
        SettingsType expected = Defaults();
        const int16_t now = (int16_t)!was;
        memcpy(reinterpret_cast<char*>(&expected) + c.field, &now, sizeof now);
        ExpectFileIs(expected);
    }
}

// The dialog stays open; as a window the clock owns, it is hidden while the clock is an icon and
// comes back with it.
TEST_F(WithDialog, IconizeMinimisesTheClockAndTheDialogStaysOpen)
{
    FreshWithDialog();
    const HWND dialog = hDlgModeLess;
    ClickItem(IDD_ICONIZE);
    EXPECT_TRUE(IsIconic(ClockHwnd()));
    EXPECT_EQ(TimerActive, 0);
    // Must stop the test on failure, because the icon's rectangle is taken below with value(),
    // which throws when there is no such surface.
    ASSERT_NE(ClockIcon(), 0u);
    EXPECT_EQ(hDlgModeLess, dialog);
    EXPECT_NE(Dialog(), 0u);
    EXPECT_TRUE(desktop_->Running());

    const Rect icon = desktop_->SurfaceRect(ClockIcon()).value();
    desktop_->DoubleClick({icon.left + icon.Width() / 2, icon.top + icon.Height() / 2});
    EXPECT_FALSE(IsIconic(ClockHwnd()));
    // The same handle as before shows that the dialog was hidden and shown again, not destroyed
    // and created anew.
    EXPECT_EQ(hDlgModeLess, dialog);
    EXPECT_TRUE(DialogVisible());
}

TEST_F(WithDialog, OffAsksAndCancelBringsTheDialogBack)
{
    FreshWithDialog();
    ClickItem(IDD_OFF);
    ASSERT_NE(Box("Sure you want to..."), 0u);
    EXPECT_FALSE(DialogVisible()) << "the dialog steps aside while the clock asks";
    // The clock owns this box, unlike the bad-time box, which belongs to the dialog; the dialog is
    // hidden while the question stands.
    EXPECT_EQ(desktop_->Window(Box("Sure you want to..."))->owner, Clock());
    Key(VK_ESCAPE, 0, 27);
    EXPECT_EQ(Box("Sure you want to..."), 0u);
    EXPECT_TRUE(DialogVisible());
    EXPECT_NE(hDlgModeLess, 0);
    EXPECT_TRUE(desktop_->Running());
    EXPECT_TRUE(ClockVisible());
    EXPECT_FALSE(fs::exists(SettingsPath())) << "nothing saved while the dialog stays";
    // A further second must show on the face, so the cancelled question has not stopped the
    // clock's timer.
    Tick();
    EXPECT_TRUE(ShowsFace(TimeFaceNow())) << "the clock runs on";
}

}  // namespace
}  // namespace clocktest
