/* Configuration dialog: its procedure and helpers.
 * The modeless configuration and help window: it fills its controls from the settings and the
 * alarm when it opens, applies every change at once, shows the help texts, and saves the settings
 * whenever it is destroyed (closed, or destroyed with the clock). */
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "MYFUNCS.h"

// Turns the dialog's messages into changes of the shared Settings and alarm globals, then updates
// the clock, which is the dialog's parent window. WM_INITDIALOG fills the controls and records the
// two text boxes' handles here; OnEnter compares them with the focus, and ArmAlarmFromBox reads
// the alarm time through the first. Clicks and list choices arrive through OnCommand, the Enter
// key through DM_GETDEFID. Handlers change Settings in memory only, and SaveSettings is called on
// WM_DESTROY.
static HWND AlarmTimeHwnd = 0;
static HWND ScrSavHwnd = 0;

/* ---- the help texts, one message box each ---- */

static const char szHelpCaption[] = "Using Perchlin...";
static const char szHelpText[] =
    "If the 'On while Screen Saver Active' Check Box is checked then every 7 seconds the Clock should blank "
    "for 1 second when the designated Screen Saver is Active! To change from the default AD.EXE type a new "
    "Screen Saver executable filename in and hit Enter to validate. {Don't include the path in the filename "
    "you type in, but do include any extension! The filename will automatically be converted to upper case "
    "as it is entered.}\n\nTo minimize and temporarily disable the Clock hit the I (for iconize) Key when "
    "the Clock is the active window, click the Iconize button in the Config/Help window, or click on the "
    "Clock itself with the Shift Key down. This is handy when you're using your PC for CPU intensive tasks "
    "and don't want the code which updates the Clock to execute and slow things down.\n\nClick on the "
    "various Icons in the Config/Help Window for more information...";

static const char szAlarmCaption[] = "Using Perchlin as an Alarm...";
static const char szAlarmText[] =
    "'Alarm On' Check Box toggles the Alarm On/Off.\n\nSet the Alarm by entering a time in the Text Box, "
    "then hit Enter to check for acceptability of format. If unacceptable, an Error message will be "
    "displayed. If OK as entered the time will be displayed in HH:MM:SS form.\n\nSet AM or PM with the "
    "option buttons. Do not add AM or PM to the time string!\n\nWhen the Alarm goes off it will flash a "
    "message in the Clock Face. A beep will also sound if the Beep Check Box is checked. To turn the Alarm "
    "Off click on the Clock or the 'Alarm On' Check Box.\n\nCertain CPU intensive processes will keep the "
    "Clock from being updated. If the Alarm is set and the Alarm time is passed while the Clock is "
    "effectively disabled the Alarm will go off when the Clock is next updated!";

static const char szStopWatchCaption[] = "Using Perchlin as a StopWatch...";
static const char szStopWatchText[] =
    "The letters 'sw' appear to the right of the elapsed time when the Clock is in StopWatch Mode.\n\nWhen "
    "the Clock is not iconized...\n\nToggle between Time/Date Mode and StopWatch Mode by clicking on the "
    "Clock with the Right Mouse Button.\n\nIf the Clock is in StopWatch Mode a click with the Left Mouse "
    "Button will Start/Stop the StopWatch.\n\nWhen in StopWatch Mode a double-click with the Left Mouse "
    "Button will Reset the StopWatch.\n\nIf the StopWatch is not reset it will continue to run even after "
    "the Clock is toggled to Time/Date Mode with a Right Mouse Button click.";

static const char szMouseCaption[] = "Controlling Perchlin with a Mouse...";
static const char szMouseText[] =
    "To iconize and disable the Clock click on it while holding the Shift Key down.\n\nWhen the Clock is "
    "not iconized...\n\nClicking on the Clock with the Control Key down opens the Config/Help Window.\n\n"
    "Toggle between Time/Date Mode and StopWatch Mode by clicking on the Clock with the Right Mouse "
    "Button.\n\nIf the Clock is in Time/Date Mode a click with the Left Mouse Button will toggle Time and "
    "Date.\n\nIf the Clock is in StopWatch Mode a click with the Left Mouse Button will Start/Stop the "
    "StopWatch, and a double-click with the Left Mouse Button will Reset the StopWatch.";

static const char szKeyboardCaption[] = "Controlling Perchlin with the Keyboard...";
static const char szKeyboardText[] =
    "The I Key will iconize and disable the Clock.\n\nWhen the Clock is not iconized these Keys have these "
    "Effects...\n\nU or Up Cursor move the Clock Up.\nD or Down Cursor move the Clock Down.\nL or Left "
    "Cursor move the Clock Left.\nR or Right Cursor move the Clock Right.\n\nCtrl-Cursor Key Combinations "
    "will move the Clock all the way in the Cursor direction!\n\nT toggles Clock-Calender/StopWatch.\n\n"
    "SpaceBar toggles Time/Date, Starts/Stops the StopWatch and shuts off a ringing Alarm.\n\n0 (the "
    "number) resets the StopWatch.\n\nH or F1 will open the Config/Help Window.\n\nX or Esc will shut the "
    "Clock off.";

static const char szInfoCaption[] = "For Your Information...";
// Used as a snprintf format with one argument, the path: keep exactly one %s, and write a literal
// percent sign as two.
static const char szInfoFormat[] =
    "Perchlin v1.00\n\nA small desktop clock that stays on top of every other window, with an alarm and a "
    "stopwatch.\n\nPerchlin is free software under the MIT (Expat) licence.\n\nIts settings are kept in the "
    "file\n%s";

/* The information text, with the settings file in use. */
static const char *InfoText(void)
{
    // Static, because the pointer is handed to the caller after the function returns; the next
    // call overwrites it. The format's own size already counts the terminator, so a path shorter
    // than SAVE_PATH_LEN fits whole.
    static char text[sizeof szInfoFormat + SAVE_PATH_LEN];
    snprintf(text, sizeof text, szInfoFormat, SavePathAndFile);
    return text;
}

/* A help box: the dialog steps aside while it shows. */
static void ShowHelp(HWND hDlg, const char *text, const char *caption)
{
    ShowWindow(hDlg, SW_HIDE);
    // MessageBox returns only when the user has closed the box, so the dialog stays hidden until
    // then.
    MessageBox(hDlg, text, caption, MB_OK | MB_ICONASTERISK);
    ShowWindow(hDlg, SW_SHOWNORMAL);
}

/* ---- the controls ---- */

void SetDlgControls(HWND hDlg, SettingsType *settings)
{
    char boxText[ALARM_BOX_LEN];

    SetDlgItemText(hDlg, IDD_SCREENSAVER, settings->ScreenSaver);

    // The box shows only the first ALARM_BOX_LEN - 1 characters of AlarmStr. memcpy adds no
    // terminator when it stops early, so the next line sets one.
    memcpy(boxText, AlarmStr, ALARM_BOX_LEN - 1);
    boxText[ALARM_BOX_LEN - 1] = '\0';
    SetDlgItemText(hDlg, IDD_ALARMTIME, boxText);
    // Searches the full AlarmStr, not the shortened copy in the box. A string without "AM" selects
    // PM, so one of the two buttons is set whatever it holds.
    CheckRadioButton(hDlg, IDD_AM, IDD_PM, strstr(AlarmStr, "AM") ? IDD_AM : IDD_PM);

    // Any non-zero value is turned into 1, since CheckDlgButton takes 2 as the greyed third state.
    CheckDlgButton(hDlg, IDD_ALARMON, IsAlarmOn ? 1 : 0);
    CheckDlgButton(hDlg, IDD_BEEP, IsBeepOn ? 1 : 0);

    // Labels go in by table order, and the choice is later set and read back as a bare position.
    // The list's order must therefore stay the one PositionFromFont and SetFontFromPosition work
    // with. LParamFromPointer is needed because lParam cannot hold a full pointer on every build.
    for (int i = 0; i < NUM_CLOCK_FONTS; i++)
        SendDlgItemMessage(hDlg, IDD_FONTLIST, CB_ADDSTRING, 0, LParamFromPointer(ClockFonts[i].Label));
    SendDlgItemMessage(hDlg, IDD_FONTLIST, CB_SETCURSEL, (WPARAM)PositionFromFont(settings), 0);

    for (int i = 0; i < NUM_COLOR_SCHEMES; i++)
        SendDlgItemMessage(hDlg, IDD_COLORLIST, CB_ADDSTRING, 0, LParamFromPointer(ColorSchemes[i].Label));
    SendDlgItemMessage(hDlg, IDD_COLORLIST, CB_SETCURSEL, 0, 0);
    SendDlgItemMessage(hDlg, IDD_COLORLIST, CB_SETCURSEL, (WPARAM)SchemeFromColors(settings), 0);

    CheckDlgButton(hDlg, IDD_SECINTIME, settings->SecInTime ? 1 : 0);
    CheckDlgButton(hDlg, IDD_ONDURINGSS, settings->OnDuringSS ? 1 : 0);
    CheckDlgButton(hDlg, IDD_CONFIGATSTART, settings->ConfigAtStart ? 1 : 0);
}

void ChangeClockColor(HWND hDlg, SettingsType *settings)
{
    // With nothing selected the list answers CB_ERR. The cast to 16 bits makes that -1 even when
    // it arrives as 65535 (0xFFFF), while ordinary positions are unchanged.
    int position = (int)(int16_t)SendDlgItemMessage(hDlg, IDD_COLORLIST, CB_GETCURSEL, 0, 0);
    SetColorsFromScheme(position, settings);
    // Must follow SetColorsFromScheme, because it reads the BackColor just chosen. The repaint is
    // left to the caller.
    SetBackgroundBrush(GetParent(hDlg), (COLORREF)settings->BackColor);
}

void ChangeClockFont(HWND hDlg, SettingsType *settings)
{
    HWND hwnd = GetParent(hDlg);
    RECT rect;

    int position = (int)(int16_t)SendDlgItemMessage(hDlg, IDD_FONTLIST, CB_GETCURSEL, 0, 0);
    SetFontFromPosition(position, settings);
    // Depends on the font set on the line before. Only the width changes: the corner and the
    // height are taken from the current rectangle, so a clock from top 10 to bottom 40 stays 30
    // high. MoveWindow is told not to repaint; OnCommand does that afterwards.
    int16_t width = ClockWidthForFont(settings->Font);
    GetWindowRect(hwnd, &rect);
    MoveWindow(hwnd, rect.left, rect.top, width, rect.bottom - rect.top, FALSE);
}

// Takes the typed name with all white space removed, so " AD .EXE" becomes "AD.EXE". Only the
// length is tested: a name too long for the setting leaves both the box and the setting as they
// were. An empty name is accepted, and IsScreenSaverName then matches no program.
void SetScrSavString(HWND hScrSav, HWND hDlg, SettingsType *settings)
{
    char typed[TYPED_TEXT_MAX + 1];
    char name[TYPED_TEXT_MAX + 1];
    int length = 0;

    // Gives an empty string to work on if GetWindowText copies nothing.
    typed[0] = '\0';
    GetWindowText(hScrSav, typed, sizeof typed);
    typed[TYPED_TEXT_MAX] = '\0';
    // The cast matters: isspace is undefined for negative values, which accented characters can
    // have as plain char. The name cannot outgrow its buffer, being never longer than the typed
    // text.
    for (const char *p = typed; *p; p++)
        if (!isspace((unsigned char)*p))
            name[length++] = *p;
    name[length] = '\0';

    if (length > SCREENSAVER_LEN - 1) {
        ShowWindow(hDlg, SW_HIDE);
        MessageBox(0,
                   "Make sure the Screen Saver name you type in is a legal DOS filename! {Don't include the Path, "
                   "but do include any extension.}",
                   "Bad Screen Saver Name!", MB_OK);
        ShowWindow(hDlg, SW_SHOWNORMAL);
        return;
    }
    SetWindowText(hScrSav, name);
    // Clearing the whole field first ends the new name with a zero and leaves no tail of a longer
    // old one.
    memset(settings->ScreenSaver, 0, sizeof settings->ScreenSaver);
    memcpy(settings->ScreenSaver, name, (size_t)length);
}

void BadTimeMessage(HWND hDlg)
{
    MessageBox(hDlg,
               "Alarm times must be entered in one of the following forms...\n\n\tH:MM\tH:MM:SS\n\n\tHH:MM\tHH:MM:SS"
               "\n\nAlarm times are based on a 12 hour clock, so use the Radio Buttons to designate AM or PM - "
               "Don't include AM or PM in the Alarm time itself!",
               "Bad Alarm Time!", MB_ICONEXCLAMATION);
    CheckDlgButton(hDlg, IDD_ALARMON, 0);
    // Comes after the message box, which gives activation back to the dialog as it closes; the
    // user can then correct the time at once.
    SetFocus(GetDlgItem(hDlg, IDD_ALARMTIME));
}

/* Checks the typed alarm time for the chosen half of the day and arms the alarm, or says why not. */
static void ArmAlarmFromBox(HWND hDlg)
{
    // 1 for PM, 0 for AM. The half of the day goes to CheckAlarmTime separately because the box
    // holds only the digits.
    int16_t which = (int16_t)IsDlgButtonChecked(hDlg, IDD_PM);
    if (CheckAlarmTime(AlarmTimeHwnd, which) == -1) {
        BadTimeMessage(hDlg);
        CheckDlgButton(hDlg, IDD_ALARMON, 0);
    } else {
        CheckDlgButton(hDlg, IDD_ALARMON, 1);
        SetAlarmTime();
    }
}

static void OnAlarmOn(HWND hDlg, HWND hCheckBox)
{
    if (SendMessage(hCheckBox, BM_GETCHECK, 0, 0))
        ArmAlarmFromBox(hDlg);
    else
        IsAlarmOn = 0;
    // Runs whether the box was checked or cleared, so either click ends an alarm that has gone off
    // and redraws the clock.
    if (AlarmGoneOff) {
        AlarmGoneOff = 0;
        Repaint(GetParent(hDlg), FALSE);
    }
}

/* Off: the clock asks first; a confirmed close destroys the dialog with the clock. */
static void OnOff(HWND hDlg)
{
    ShowWindow(hDlg, SW_HIDE);
    SendMessage(GetParent(hDlg), WM_CLOSE, 0, 0);
    // SendMessage returns after the close has been answered. If it was confirmed, hDlg no longer
    // names a window and must not be shown again.
    if (IsWindow(hDlg))
        ShowWindow(hDlg, SW_SHOWNORMAL);
}

// Expects the Windows 3.x form of WM_COMMAND: the bare control id in wParam and the notification
// code in the high word of lParam. In the Win32 build, Win16DialogAdapter rearranges the message
// first. Returns FALSE for an id it does not handle.
static BOOL OnCommand(HWND hDlg, WPARAM id, LPARAM lParam)
{
    HWND hwnd = GetParent(hDlg);

    switch (id) {
    case IDD_OK:
    case IDCANCEL:
        // OK and Cancel do the same, as changes are already applied and there is nothing to undo.
        // DestroyWindow delivers WM_DESTROY before it returns, so the settings are saved before
        // the global handle is cleared.
        DestroyWindow(hDlg);
        hDlgModeLess = 0;
        return TRUE;
    case IDD_HELP:
        ShowHelp(hDlg, szHelpText, szHelpCaption);
        return TRUE;
    case IDD_ICONIZE:
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return TRUE;
    case IDD_OFF:
        OnOff(hDlg);
        return TRUE;
    case IDD_ONDURINGSS:
        // Needs no repaint, as PutOnTop looks at this flag when it next meets the screen saver.
        Settings.OnDuringSS = (int16_t)IsDlgButtonChecked(hDlg, IDD_ONDURINGSS);
        return TRUE;
    case IDD_CONFIGATSTART:
        Settings.ConfigAtStart = (int16_t)IsDlgButtonChecked(hDlg, IDD_CONFIGATSTART);
        return TRUE;
    case IDD_SECINTIME:
        Settings.SecInTime = (int16_t)IsDlgButtonChecked(hDlg, IDD_SECINTIME);
        Repaint(hwnd, TRUE);
        return TRUE;
    case IDD_FONTLIST:
        // The list also sends codes for opening, closing and focus changes; only a new selection
        // should resize and repaint the clock.
        if (HIWORD(lParam) == CBN_SELCHANGE) {
            ChangeClockFont(hDlg, &Settings);
            Repaint(hwnd, TRUE);
        }
        return TRUE;
    case IDD_COLORLIST:
        if (HIWORD(lParam) == CBN_SELCHANGE) {
            ChangeClockColor(hDlg, &Settings);
            Repaint(hwnd, TRUE);
        }
        return TRUE;
    case IDD_BEEP:
        IsBeepOn = (int16_t)IsDlgButtonChecked(hDlg, IDD_BEEP);
        return TRUE;
    case IDD_ALARMON:
        // The handle is fetched by id because the low word of lParam can be just part of a Win32
        // handle.
        OnAlarmOn(hDlg, GetDlgItem(hDlg, IDD_ALARMON));
        return TRUE;
    // Typing is ignored here. The time is checked on Enter, when the alarm is switched on, or when
    // AM or PM is clicked while it is on.
    case IDD_ALARMTIME:
        return TRUE;
    case IDD_HELPALARM:
        ShowHelp(hDlg, szAlarmText, szAlarmCaption);
        return TRUE;
    case IDD_HELPSTOPWATCH:
        ShowHelp(hDlg, szStopWatchText, szStopWatchCaption);
        return TRUE;
    case IDD_HELPMOUSE:
        ShowHelp(hDlg, szMouseText, szMouseCaption);
        return TRUE;
    case IDD_HELPKEYBOARD:
        ShowHelp(hDlg, szKeyboardText, szKeyboardCaption);
        return TRUE;
    case IDD_INFO:
        ShowHelp(hDlg, InfoText(), szInfoCaption);
        return TRUE;
    case IDD_AM:
    case IDD_PM:
        // An armed alarm is checked and set again for the new half of the day. With the alarm off,
        // the choice is simply read the next time it is armed.
        if (IsAlarmOn)
            ArmAlarmFromBox(hDlg);
        return TRUE;
    }
    return FALSE;
}

/* Enter: the alarm-time box checks and arms its time, the screen-saver box takes its name. */
static void OnEnter(HWND hDlg)
{
    // Enter with the focus on any other control does nothing here. A screen-saver name enters the
    // settings only this way, so text typed without Enter is not kept.
    HWND focus = GetFocus();
    if (focus == AlarmTimeHwnd)
        ArmAlarmFromBox(hDlg);
    else if (focus == ScrSavHwnd)
        SetScrSavString(ScrSavHwnd, hDlg, &Settings);
}

BOOL CALLBACK CONFIGDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        RECT rect;
        GetWindowRect(hDlg, &rect);
        int width = rect.right - rect.left;
        int height = rect.bottom - rect.top;
        // Centres the dialog: 400 pixels wide on a 640-pixel screen puts its left edge at (640 -
        // 400) / 2 = 120.
        MoveWindow(hDlg, (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                   width, height, FALSE);
        SetDlgControls(hDlg, &Settings);
        AlarmTimeHwnd = GetDlgItem(hDlg, IDD_ALARMTIME);
        ScrSavHwnd = GetDlgItem(hDlg, IDD_SCREENSAVER);
        return TRUE;
    }
    // The dialog manager asks for the default button when Enter is pressed, which makes this query
    // the signal for Enter. It can be sent at other times too, so the key must really be down:
    // GetKeyState is negative then.
    case DM_GETDEFID:
        if (GetKeyState(VK_RETURN) < 0)
            OnEnter(hDlg);
        return TRUE;
    case WM_DESTROY:
        SaveSettings(&Settings);
        return TRUE;
    case WM_COMMAND:
        return OnCommand(hDlg, wParam, lParam);
    }
    return FALSE;
}
