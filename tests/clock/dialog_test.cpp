// Behaviour tests of the configuration dialog's life: it opens at start when the settings ask for
// it, centred and with the focus; there is only ever one; every way it ends writes the settings
// file; the help boxes show their texts while the dialog steps aside.
#include "dialog_fixture.h"
#include "file_size_limit.h"

namespace clocktest {
namespace {

using platform::MouseButton;

// Drives the clock through the virtual desktop with clicks and keys, then compares three views of
// the result: the windows on the desktop, the program's own globals such as hDlgModeLess and
// Settings, and the bytes of the settings file. The first test calls Start itself; the later ones
// go through Fresh, which ends a running program, clears its state and puts the wanted file in
// place before starting again. From there a test opens the dialog if it is not open yet, acts on
// it, closes it and reads the outcome. Tables of cases repeat one scenario with a different way of
// closing or a different help button.
TEST_F(WithDialog, OpensAtStartCentredWithTheFocusAndFilledFromTheSettings)
{
    Start();
    ASSERT_NE(Dialog(), 0u) << "the defaults open the dialog at start";
    // Item, Checked and ItemText find the controls through this handle, so the checks on the
    // controls below depend on it.
    EXPECT_NE(hDlgModeLess, 0);
    EXPECT_EQ(desktop_->Active(), Dialog());
    EXPECT_EQ(desktop_->Window(Dialog())->owner, Clock());
    const Rect r = desktop_->SurfaceRect(Dialog()).value();
    // The division is between integers, so an odd remainder rounds down: a dialog 301 pixels wide
    // would have to start at 339 / 2 = 169.
    EXPECT_EQ(r.left, (640 - r.Width()) / 2);
    EXPECT_EQ(r.top, (480 - r.Height()) / 2);
    EXPECT_FALSE(fs::exists(SettingsPath())) << "nothing is written before the dialog closes";

    EXPECT_EQ(ItemText(IDD_SCREENSAVER), "AD.EXE");
    EXPECT_EQ(ItemText(IDD_ALARMTIME), "11:11:11");
    EXPECT_TRUE(Checked(IDD_AM));
    EXPECT_FALSE(Checked(IDD_PM));
    EXPECT_FALSE(Checked(IDD_ALARMON));
    EXPECT_FALSE(Checked(IDD_BEEP));
    EXPECT_TRUE(Checked(IDD_SECINTIME));
    EXPECT_TRUE(Checked(IDD_CONFIGATSTART));
    EXPECT_TRUE(Checked(IDD_ONDURINGSS));
    EXPECT_EQ(SendMessage(Item(IDD_COLORLIST), CB_GETCOUNT, 0, 0), NUM_COLOR_SCHEMES);
    // Positions in the list count from zero, so 4 is the fifth colour scheme.
    EXPECT_EQ(SendMessage(Item(IDD_COLORLIST), CB_GETCURSEL, 0, 0), 4) << "BLACK and WHITE";
    EXPECT_EQ(SendMessage(Item(IDD_FONTLIST), CB_GETCOUNT, 0, 0), NUM_CLOCK_FONTS);
    EXPECT_EQ(SendMessage(Item(IDD_FONTLIST), CB_GETCURSEL, 0, 0), 0) << "SYSTEM_FONT";

    // No button is the default: Enter on OK presses nothing.
    ASSERT_TRUE(HasFocus(IDD_OK));
    Enter();
    EXPECT_NE(Dialog(), 0u);
    EXPECT_TRUE(DialogVisible());
}

TEST_F(WithDialog, ControlsShowTheSavedSettingsAndTheArmedAlarm)
{
    SettingsType s = Defaults();
    strcpy(s.ScreenSaver, "SAVER.SCR");
    s.OnDuringSS = 1;
    // Keeps the dialog closed at start, so that the alarm can be set up before the dialog opens
    // and fills its controls.
    s.ConfigAtStart = 0;
    s.SecInTime = 0;
    s.ForeColor = 0x00FFFFFF;  // WHITE and RED
    // A COLORREF holds red in its lowest byte, then green, then blue: 0x00000080 is red at 128
    // with no green or blue.
    s.BackColor = 0x00000080;
    s.Font = ANSI_VAR_FONT;
    Fresh(&s);
    ASSERT_EQ(Dialog(), 0u);
    // The alarm is not part of the settings record, so its state goes straight into the program's
    // globals. This has to happen before the H key below, because the dialog is expected to show
    // these values as it opens.
    IsAlarmOn = 1;
    IsBeepOn = 1;
    // One string feeds several controls: the edit box gets the 07:05:00 and the PM picks the
    // option button.
    strcpy(AlarmStr, "07:05:00 PM");
    // Keys go to the active window, and the clock leaves the focus alone when it starts, so it
    // must be activated before H can reach it.
    desktop_->Activate(Clock());
    Key('H', 0, 'h');
    ASSERT_NE(Dialog(), 0u);

    EXPECT_EQ(ItemText(IDD_SCREENSAVER), "SAVER.SCR");
    EXPECT_EQ(ItemText(IDD_ALARMTIME), "07:05:00");
    EXPECT_FALSE(Checked(IDD_AM));
    EXPECT_TRUE(Checked(IDD_PM));
    EXPECT_TRUE(Checked(IDD_ALARMON));
    EXPECT_TRUE(Checked(IDD_BEEP));
    EXPECT_FALSE(Checked(IDD_SECINTIME));
    EXPECT_TRUE(Checked(IDD_ONDURINGSS));
    EXPECT_FALSE(Checked(IDD_CONFIGATSTART));
    EXPECT_EQ(SendMessage(Item(IDD_COLORLIST), CB_GETCURSEL, 0, 0), 3) << "WHITE and RED";
    EXPECT_EQ(SendMessage(Item(IDD_FONTLIST), CB_GETCURSEL, 0, 0), 3) << "ANSI_VAR_FONT";
}

TEST_F(WithDialog, ASecondRequestActivatesTheOpenDialog)
{
    const SettingsType quiet = QuietSettings();
    Fresh(&quiet);
    ASSERT_EQ(Dialog(), 0u);
    ClickClock(MouseButton::Left, platform::kModControl);
    ASSERT_NE(Dialog(), 0u);
    const HWND first = hDlgModeLess;
    ASSERT_NE(first, 0);
    // Takes the activation away from the dialog. Without this the dialog would still be active
    // from its opening, and the last check would pass even if the second request did nothing.
    ActivateOtherProgram("/usr/bin/editor", 0x336699, Rect::FromSize(0, 200, 300, 200));
    ClickClock(MouseButton::Left, platform::kModControl);
    EXPECT_EQ(DialogCount(), 1u);
    // The count alone would also accept a dialog that was closed and opened anew; the unchanged
    // handle shows that it is the same one.
    EXPECT_EQ(hDlgModeLess, first);
    EXPECT_EQ(desktop_->Active(), Dialog()) << "the open dialog is brought forward";
}

// Each way the dialog closes writes the whole record once: what the file held, with the change
// made in the dialog (seconds turned on).
TEST_F(WithDialog, EveryWayOfClosingWritesTheSettingsFile)
{
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas capture nothing and get the fixture as their
        // argument.
        void (*close)(WithDialog&);
        bool program_ends;
    };
    const Case cases[] = {
        {"OK", [](WithDialog& t) { t.ClickItem(IDD_OK); }, false},
        {"Alt+O", [](WithDialog& t) { t.Key('O', platform::kModAlt, 'o'); }, false},
        {"Esc", [](WithDialog& t) { t.Key(VK_ESCAPE, 0, 27); }, false},
        {"the window manager's close button", [](WithDialog& t) { t.desktop_->RequestClose(t.Dialog()); },
         false},
        {"Off, then OK",
         [](WithDialog& t) {
             // Off alone does not complete this case; the Enter that follows supplies the OK, and
             // the program is expected to have ended after it.
             t.ClickItem(IDD_OFF);
             t.Enter();
         },
         true},
        {"the clock shut off with Esc, then OK",
         [](WithDialog& t) {
             // The dialog is active after the click on its check box. Without this step Esc would
             // go to the dialog and merely repeat the plain Esc case.
             t.desktop_->Activate(t.Clock());
             t.Key(VK_ESCAPE, 0, 27);
             t.Enter();
         },
         true},
        {"the session ends", [](WithDialog& t) { t.desktop_->Terminate(); }, true},
    };
    // ConfigAtStart keeps its default of 1, so Fresh opens the dialog without further steps. The
    // other fields mostly differ from the defaults, so a save that wrote defaults instead of the
    // loaded record would show.
    SettingsType before = Defaults();
    strcpy(before.ScreenSaver, "SAVER.SCR");
    before.OnDuringSS = 0;
    before.SecInTime = 0;
    before.ForeColor = 0x0000FFFF;  // YELLOW and BLUE
    before.BackColor = 0x00FF0000;
    before.Font = OEM_FIXED_FONT;
    SettingsType after = before;
    after.SecInTime = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Some cases leave the program running. Fresh ends it first and only then removes and
        // rewrites the file, so nothing saved by an earlier case can satisfy this one.
        Fresh(&before);
        ASSERT_NE(Dialog(), 0u);
        ClickItem(IDD_SECINTIME);
        // The click takes effect in memory at once, before the dialog closes. The unary plus
        // passes a plain value, which a failure prints as a number even if the field is a
        // character type.
        ASSERT_EQ(+Settings.SecInTime, 1);

        c.close(*this);
        EXPECT_EQ(Dialog(), 0u);
        ExpectFileIs(after);
        if (c.program_ends) {
            ASSERT_TRUE(desktop_->Exited());
            EXPECT_EQ(desktop_->ExitCode(), 0);
        } else {
            EXPECT_TRUE(desktop_->Running());
            EXPECT_EQ(hDlgModeLess, 0);
            EXPECT_TRUE(ClockVisible());
        }
    }
}

TEST_F(WithDialog, DisplayGoingAwaySavesFirst)
{
    FreshWithDialog();
    // Turns off a setting that is on by default, so the file expected below differs from a plain
    // set of defaults.
    ClickItem(IDD_CONFIGATSTART);
    desktop_->LoseDisplay();
    ASSERT_TRUE(desktop_->Exited());
    // Losing the display ends the program with 1, whereas a requested end gives 0.
    EXPECT_EQ(desktop_->ExitCode(), 1);
    SettingsType expected = Defaults();
    expected.ConfigAtStart = 0;
    ExpectFileIs(expected);
}

// A save that fails says so once and leaves the old file; the dialog still closes, and when the
// clock shuts off through Off the program still ends.
TEST_F(WithDialog, SettingsThatCannotBeSavedAreReportedOnceAndTheOldFileKept)
{
    struct Case {
        const char* what;
        void (*close)(WithDialog&);
        bool program_ends;
    };
    const Case cases[] = {
        {"Esc", [](WithDialog& t) { t.Key(VK_ESCAPE, 0, 27); }, false},
        {"Off, then OK",
         [](WithDialog& t) {
             t.ClickItem(IDD_OFF);
             t.Enter();
         },
         true},
    };
    SettingsType old = QuietSettings();
    old.Font = ANSI_VAR_FONT;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh(&old);
        // The quiet settings leave the dialog closed at start, so a click with Control opens it.
        ClickClock(MouseButton::Left, platform::kModControl);
        ASSERT_NE(Dialog(), 0u);
        ClickItem(IDD_SECINTIME);

        {
            // A disk too full for the new file.
            perchlin_test::FileSizeLimit limit(10);
            // The limit of 10 is below the 29 bytes of the record, so the new file cannot be
            // completed. The limit lives only within this block: it spans the whole close, and is
            // gone before the next case has to write its own file.
            ASSERT_TRUE(limit.ok());
            c.close(*this);
        }
        ASSERT_NE(Box("FileNot Opened!"), 0u) << "no failure message";
        // BoxText joins what the box drew in order: the caption, the message and the label of the
        // button.
        EXPECT_EQ(BoxText("FileNot Opened!"), "FileNot Opened! SaveSettings() Failed! OK");
        // Answers the message. A second report would bring up a box with the same caption, which
        // the next check would find.
        Enter();
        EXPECT_EQ(Box("FileNot Opened!"), 0u) << "the message shows once";
        EXPECT_EQ(Dialog(), 0u);
        // Compares the raw bytes of the whole record, so a shortened, emptied or missing file
        // fails as well as a changed one.
        EXPECT_EQ(FileBytes(), std::vector<char>((const char*)&old, (const char*)&old + sizeof old));
        EXPECT_EQ(desktop_->Exited(), c.program_ends);
        if (!c.program_ends) {
            // The click flipped the value in memory, and the failed save must not flip it back,
            // although the file still holds the old one.
            EXPECT_EQ(+Settings.SecInTime, !old.SecInTime) << "the settings in memory stay in force";
        }
    }
}

// Each help bar (and Help) hides the dialog, shows its text in a box with an OK button, and
// brings the dialog back when the box is answered.
TEST_F(WithDialog, HelpBoxesShowTheirTextsWhileTheDialogStepsAside)
{
    struct Case {
        int id;
        const char* caption;
        const char* text;  // the whole text, or (for the information) a part of it
    };
    const Case cases[] = {
        {IDD_HELP, "Using Perchlin...",
         "If the 'On while Screen Saver Active' Check Box is checked then every 7 seconds the Clock should "
         "blank for 1 second when the designated Screen Saver is Active! To change from the default AD.EXE "
         "type a new Screen Saver executable filename in and hit Enter to validate. {Don't include the path "
         "in the filename you type in, but do include any extension! The filename will automatically be "
         "converted to upper case as it is entered.}\n\nTo minimize and temporarily disable the Clock hit the "
         "I (for iconize) Key when the Clock is the active window, click the Iconize button in the "
         "Config/Help window, or click on the Clock itself with the Shift Key down. This is handy when "
         "you're using your PC for CPU intensive tasks and don't want the code which updates the Clock to "
         "execute and slow things down.\n\nClick on the various Icons in the Config/Help Window for more "
         "information..."},
        {IDD_HELPALARM, "Using Perchlin as an Alarm...",
         "'Alarm On' Check Box toggles the Alarm On/Off.\n\nSet the Alarm by entering a time in the Text "
         "Box, then hit Enter to check for acceptability of format. If unacceptable, an Error message will "
         "be displayed. If OK as entered the time will be displayed in HH:MM:SS form.\n\nSet AM or PM with "
         "the option buttons. Do not add AM or PM to the time string!\n\nWhen the Alarm goes off it will "
         "flash a message in the Clock Face. A beep will also sound if the Beep Check Box is checked. To "
         "turn the Alarm Off click on the Clock or the 'Alarm On' Check Box.\n\nCertain CPU intensive "
         "processes will keep the Clock from being updated. If the Alarm is set and the Alarm time is "
         "passed while the Clock is effectively disabled the Alarm will go off when the Clock is next "
         "updated!"},
        {IDD_HELPSTOPWATCH, "Using Perchlin as a StopWatch...",
         "The letters 'sw' appear to the right of the elapsed time when the Clock is in StopWatch "
         "Mode.\n\nWhen the Clock is not iconized...\n\nToggle between Time/Date Mode and StopWatch Mode by "
         "clicking on the Clock with the Right Mouse Button.\n\nIf the Clock is in StopWatch Mode a click "
         "with the Left Mouse Button will Start/Stop the StopWatch.\n\nWhen in StopWatch Mode a "
         "double-click with the Left Mouse Button will Reset the StopWatch.\n\nIf the StopWatch is not reset "
         "it will continue to run even after the Clock is toggled to Time/Date Mode with a Right Mouse "
         "Button click."},
        {IDD_HELPMOUSE, "Controlling Perchlin with a Mouse...",
         "To iconize and disable the Clock click on it while holding the Shift Key down.\n\nWhen the Clock "
         "is not iconized...\n\nClicking on the Clock with the Control Key down opens the Config/Help "
         "Window.\n\nToggle between Time/Date Mode and StopWatch Mode by clicking on the Clock with the "
         "Right Mouse Button.\n\nIf the Clock is in Time/Date Mode a click with the Left Mouse Button will "
         "toggle Time and Date.\n\nIf the Clock is in StopWatch Mode a click with the Left Mouse Button "
         "will Start/Stop the StopWatch, and a double-click with the Left Mouse Button will Reset the "
         "StopWatch."},
        {IDD_HELPKEYBOARD, "Controlling Perchlin with the Keyboard...",
         "The I Key will iconize and disable the Clock.\n\nWhen the Clock is not iconized these Keys have "
         "these Effects...\n\nU or Up Cursor move the Clock Up.\nD or Down Cursor move the Clock Down.\nL or "
         "Left Cursor move the Clock Left.\nR or Right Cursor move the Clock Right.\n\nCtrl-Cursor Key "
         "Combinations will move the Clock all the way in the Cursor direction!\n\nT toggles "
         "Clock-Calender/StopWatch.\n\nSpaceBar toggles Time/Date, Starts/Stops the StopWatch and shuts "
         "off a ringing Alarm.\n\n0 (the number) resets the StopWatch.\n\nH or F1 will open the Config/Help "
         "Window.\n\nX or Esc will shut the Clock off."},
        {IDD_INFO, "For Your Information...", "Perchlin v1.00"},
    };
    FreshWithDialog();
    // One dialog serves all the cases, so each must end with it visible again for the next click
    // to land on its button.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ClickItem(c.id);
        ASSERT_NE(Box(c.caption), 0u) << "no help box";
        EXPECT_FALSE(DialogVisible()) << "the dialog steps aside";
        EXPECT_EQ(desktop_->Window(Box(c.caption))->owner, Dialog());
        const std::string shown = BoxText(c.caption);
        // Both sides have their white space squeezed: the \n\n between paragraphs becomes one
        // blank, just like the places where the box wrapped a line.
        EXPECT_NE(shown.find(Squeezed(c.text)), std::string::npos) << shown;
        EXPECT_NE(shown.find(" OK"), std::string::npos) << "an OK button";
        if (c.id == IDD_INFO) {
            EXPECT_NE(shown.find("free software under the MIT (Expat) licence"), std::string::npos) << shown;
            // The path depends on where the test runs, so it cannot stand in the table and is
            // looked up here.
            EXPECT_NE(shown.find(SettingsPath().string()), std::string::npos) << "the settings file in use";
        }
        Enter();
        EXPECT_EQ(Box(c.caption), 0u);
        EXPECT_TRUE(DialogVisible());
        EXPECT_EQ(desktop_->Active(), Dialog());
    }
}

}  // namespace
}  // namespace clocktest
