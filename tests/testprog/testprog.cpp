/* testprog.cpp: the platform's own test program: WINMAIN, its window procedure and its settings.
 * Written as a 16-bit Windows program is: global state, one window procedure, a message loop. */
#include "testprog.h"

#include "testprog_ids.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Runs one popup window that shows a tick count and the last input it received, with an optional
// modeless dialog. WINMAIN parses the command line into TestSettings, resets the globals, makes
// the window and timer, then pumps messages until a quit is posted. Timer, key, click and dialog
// events update the globals, rebuild FaceText and force a repaint, so the painted text follows the
// shared state. The window procedure and the dialog procedure share LastInput and hDlgTest, and
// both run from the same message loop.
TESTSETTINGS TestSettings;
HWND hwndTest;
int16_t Ticks;
int16_t IsLifting;
int16_t Keys;
int16_t Clicks;
char LastInput[32];
char FaceText[64];
HWND hDlgTest;
int16_t DlgBoxes;

// Kept from WINMAIN because OpenTestDialog needs the instance and is reached from the window
// procedure, which isn't handed one.
static HINSTANCE hInstTest;
static FARPROC lpfnTestDlgProc;

static const char szClassName[] = "TestProg";
static const char szTitle[] = "TestProg";

// Splits RRGGBB by shifts, so "FF8000" gives red 255, green 128, blue 0. `ok` is written only on
// failure, so the caller must set it to 1 beforehand.
static COLORREF ColorFromHex(const char *hex, int *ok)
{
    char *end;
    unsigned long v = strtoul(hex, &end, 16);
    if (strlen(hex) != 6 || *end != '\0') {
        *ok = 0;
        return 0;
    }
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

static int NumberFrom(const char *text, int16_t *out)
{
    char *end;
    long v = strtol(text, &end, 10);
    // An empty text needs its own test, because strtol then stops at the terminator and would look
    // like a complete parse. Out-of-range values such as 40000 are refused rather than wrapped,
    // and `out` keeps its earlier value on any failure.
    if (*text == '\0' || *end != '\0' || v < -32768 || v > 32767) return 0;
    *out = (int16_t)v;
    return 1;
}

int ReadTestSettings(LPCSTR lpszCmdLine, TESTSETTINGS *s)
{
    char line[256];
    char *word;
    char *save = NULL;

    // Defaults go in before anything can fail, so a null command line is a success that yields
    // just these. A later setting overwrites an earlier one: "x=5 x=7" leaves 7.
    s->x = 100;
    s->y = 100;
    s->cx = 160;
    s->cy = 40;
    s->ForeColor = RGB(0, 0, 0);
    s->BackColor = RGB(255, 255, 255);
    s->Font = SYSTEM_FONT;
    s->ShowCmd = 0;
    s->Lift = 0;
    s->Echo = 0;
    s->QuitCode = 0;
    s->Dialog = 0;
    if (!lpszCmdLine) return 1;
    // The longest accepted line is 255 characters, which leaves room for the terminator in the
    // strcpy below.
    if (strlen(lpszCmdLine) >= sizeof line) {
        fprintf(stderr, "testprog: the command line is too long\n");
        return 0;
    }
    // Parsing works on a copy because both strtok_r and the split at '=' write terminators into
    // the text.
    strcpy(line, lpszCmdLine);
    for (word = strtok_r(line, " \t", &save); word; word = strtok_r(NULL, " \t", &save)) {
        char *value = strchr(word, '=');
        int ok = 1;
        // A word without '=' is an error and leaves `value` null, which the message below relies
        // on. Otherwise the '=' becomes a terminator, so `word` is the key alone and `value` the
        // rest.
        if (!value) {
            ok = 0;
        } else {
            *value++ = '\0';
            if (!strcmp(word, "x")) ok = NumberFrom(value, &s->x);
            else if (!strcmp(word, "y")) ok = NumberFrom(value, &s->y);
            else if (!strcmp(word, "w")) ok = NumberFrom(value, &s->cx);
            else if (!strcmp(word, "h")) ok = NumberFrom(value, &s->cy);
            else if (!strcmp(word, "fg")) s->ForeColor = ColorFromHex(value, &ok);
            else if (!strcmp(word, "bg")) s->BackColor = ColorFromHex(value, &ok);
            else if (!strcmp(word, "font")) ok = NumberFrom(value, &s->Font);
            else if (!strcmp(word, "show")) ok = NumberFrom(value, &s->ShowCmd);
            else if (!strcmp(word, "lift")) ok = NumberFrom(value, &s->Lift);
            else if (!strcmp(word, "echo")) ok = NumberFrom(value, &s->Echo);
            else if (!strcmp(word, "quit")) ok = NumberFrom(value, &s->QuitCode);
            else if (!strcmp(word, "dialog")) ok = NumberFrom(value, &s->Dialog);
            else ok = 0;
        }
        if (!ok) {
            // Puts back the '=' that the split overwrote, so "x=ten" is reported as typed.
            // Settings read before the bad one stay in `s`.
            fprintf(stderr, "testprog: bad setting \"%s%s%s\"\n", word, value ? "=" : "", value ? value : "");
            return 0;
        }
    }
    return 1;
}

void BuildFaceText(void)
{
    // With no input yet the trailing blank is left out too: "Tick 3", not "Tick 3 ".
    if (LastInput[0])
        snprintf(FaceText, sizeof FaceText, "Tick %d %s", Ticks, LastInput);
    else
        snprintf(FaceText, sizeof FaceText, "Tick %d", Ticks);
}

/* The face changed: build it again and paint it at once. */
static void ShowFace(HWND hwnd)
{
    BuildFaceText();
    if (TestSettings.Echo) SetWindowText(hwnd, FaceText);
    InvalidateRect(hwnd, NULL, TRUE);
    UpdateWindow(hwnd);
}

static const char *ModifierPrefix(WPARAM keys)
{
    // The combined case must come first, since either single test would also match when both keys
    // are held.
    if ((keys & MK_SHIFT) && (keys & MK_CONTROL)) return "S+C+";
    if (keys & MK_SHIFT) return "S+";
    if (keys & MK_CONTROL) return "C+";
    return "";
}

static void RecordClick(HWND hwnd, const char *what, WPARAM wParam, LPARAM lParam)
{
    Clicks++;
    // LOWORD and HIWORD are unsigned, so the casts restore negative coordinates: 0xFFFF is shown
    // as -1. A left click at 12,7 with Shift held gives "S+L 12,7".
    snprintf(LastInput, sizeof LastInput, "%s%s %d,%d", ModifierPrefix(wParam), what, (int16_t)LOWORD(lParam),
             (int16_t)HIWORD(lParam));
    ShowFace(hwnd);
}

// Draws whatever FaceText holds and doesn't rebuild it, so BuildFaceText must run first.
// BeginPaint and EndPaint must stay paired: BeginPaint validates the update region, without which
// WM_PAINT would keep coming.
static void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    RECT rc;
    HDC hdc = BeginPaint(hwnd, &ps);
    GetClientRect(hwnd, &rc);
    FillRect(hdc, &rc, (HBRUSH)GetClassWord(hwnd, GCW_HBRBACKGROUND));
    SelectObject(hdc, GetStockObject(TestSettings.Font));
    SetTextColor(hdc, TestSettings.ForeColor);
    SetBkColor(hdc, TestSettings.BackColor);
    DrawText(hdc, FaceText, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EndPaint(hwnd, &ps);
}

static const char szBadTime[] =
    "Alarm times must be entered in one of the following forms...\n\n\tH:MM\tH:MM:SS\n\n\tHH:MM\tHH:MM:SS\n\n"
    "Alarm times are based on a 12 hour clock, so use the Radio Buttons to designate AM or PM - Don't include AM "
    "or PM in the Alarm time itself!";

static const char *const ColourLabels[] = {"BLUE and YELLOW", "YELLOW and BLUE", "RED and WHITE",
                                           "WHITE and RED",   "BLACK and WHITE", "WHITE and BLACK"};
static const char *const FontLabels[] = {"SYSTEM_FONT", "SYSTEM_FIXED_FONT", "OEM_FIXED_FONT", "ANSI_VAR_FONT",
                                         "ANSI_FIXED_FONT"};

static void OpenTestDialog(HWND hwnd)
{
    // At most one dialog is open at a time; asking again while it is open does nothing.
    if (hDlgTest) return;
    // The procedure instance is made on first use and reused for later openings.
    if (!lpfnTestDlgProc) lpfnTestDlgProc = MakeProcInstance((FARPROC)TestDlgProc, hInstTest);
    hDlgTest = CreateDialog(hInstTest, "TestDlg", hwnd, lpfnTestDlgProc);
    if (!hDlgTest) fprintf(stderr, "testprog: cannot open the dialog\n");
}

static void DlgMessageBox(HWND hDlg, const char *text, const char *caption, UINT flags)
{
    // Counted before the call because MessageBox returns only once the box is closed, so the count
    // already includes a box still on screen.
    DlgBoxes++;
    MessageBox(hDlg, text, caption, flags);
}

// Returns TRUE for messages it handled and FALSE to leave the rest to the dialog manager.
BOOL CALLBACK TestDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    RECT rc;
    HWND focus;
    int i;
    switch (message) {
    case WM_INITDIALOG:
        GetWindowRect(hDlg, &rc);
        // Centres the dialog at its present size: on a 640-wide screen a 300-wide dialog gets left
        // edge (640 - 300) / 2 = 170.
        MoveWindow(hDlg, (GetSystemMetrics(SM_CXSCREEN) - (rc.right - rc.left)) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - (rc.bottom - rc.top)) / 2, rc.right - rc.left, rc.bottom - rc.top,
                   FALSE);
        // The bounds 6 and 5 are the lengths of ColourLabels and FontLabels and must change along
        // with them.
        for (i = 0; i < 6; i++) SendDlgItemMessage(hDlg, TD_COLOURS, CB_ADDSTRING, 0, LParamFromPointer(ColourLabels[i]));
        for (i = 0; i < 5; i++) SendDlgItemMessage(hDlg, TD_FONTS, CB_ADDSTRING, 0, LParamFromPointer(FontLabels[i]));
        SendDlgItemMessage(hDlg, TD_COLOURS, CB_SETCURSEL, 4, 0);
        SendDlgItemMessage(hDlg, TD_FONTS, CB_SETCURSEL, 1, 0);
        SetDlgItemText(hDlg, TD_TIME, "07:30:00");
        CheckDlgButton(hDlg, TD_SECONDS, 1);
        CheckDlgButton(hDlg, TD_ATSTART, 1);
        CheckDlgButton(hDlg, TD_AM, 1);
        return TRUE;
    // The dialog manager asks for the default button when Enter is pressed. A negative GetKeyState
    // means the key is down, and the focus test limits the message box to the two edit boxes.
    case DM_GETDEFID:
        focus = GetFocus();
        if (GetKeyState(VK_RETURN) < 0 && (focus == GetDlgItem(hDlg, TD_TIME) || focus == GetDlgItem(hDlg, TD_NAME)))
            DlgMessageBox(hDlg, szBadTime, "Bad Alarm Time!", MB_ICONEXCLAMATION);
        return TRUE;
    case WM_COMMAND:
        switch (wParam) {
        case TD_OK:
        case IDCANCEL:
            DestroyWindow(hDlg);
            // Cleared so that OpenTestDialog can make a new dialog and the message loop stops
            // passing messages to this one.
            hDlgTest = 0;
            return TRUE;
        case TD_OFF:
            // Destroying the owner takes the owned dialog with it, and the owner's WM_DESTROY
            // posts the quit.
            DestroyWindow(GetParent(hDlg));
            return TRUE;
        case TD_ICONIZE:
            SendMessage(GetParent(hDlg), WM_SYSCOMMAND, SC_MINIMIZE, 0);
            return TRUE;
        case TD_TIME:
            /* What the alarm-time box holds is the window's last input, so the face (and with
             * echo=1 the title) keeps showing it after the next tick. */
            if (HIWORD(lParam) == EN_CHANGE) {
                // At most 23 characters are read, so with "Time " in front the result takes 28 and
                // fits LastInput.
                char text[24];
                GetDlgItemText(hDlg, TD_TIME, text, sizeof text);
                snprintf(LastInput, sizeof LastInput, "Time %s", text);
                ShowFace(GetParent(hDlg));
            }
            return TRUE;
        case TD_HELP:
        case TD_HELP1:
        case TD_HELP2:
        case TD_HELP3:
        case TD_HELP4:
        case TD_HELP5:
            ShowWindow(hDlg, SW_HIDE);
            DlgMessageBox(hDlg, "The test program's settings dialog.", "TestProg Help", MB_ICONASTERISK | MB_OK);
            ShowWindow(hDlg, SW_SHOWNORMAL);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        hDlgTest = 0;
        return TRUE;
    }
    return FALSE;
}

LRESULT CALLBACK TestWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_TIMER:
        Ticks++;
        // SW_SHOWNA shows the window without activating it, so lifting doesn't take the focus.
        if (IsLifting) ShowWindow(hwnd, SW_SHOWNA);
        ShowFace(hwnd);
        return 0;
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_KEYDOWN:
        // Modifiers return before the count and before LastInput, so pressing Ctrl on the way to
        // Ctrl+A leaves the face alone.
        if (wParam == VK_SHIFT || wParam == VK_CONTROL || wParam == VK_MENU) return 0;
        Keys++;
        if (wParam == VK_ESCAPE) {
            // Ends the loop without destroying the window, unlike D, whose quit is posted by
            // WM_DESTROY.
            PostQuitMessage(TestSettings.QuitCode);
            return 0;
        }
        if (wParam == 'D') {
            DestroyWindow(hwnd);
            return 0;
        }
        // L and G act and then fall through, so they show in the face like other keys.
        if (wParam == 'L') IsLifting = !IsLifting;
        if (wParam == 'G') OpenTestDialog(hwnd);
        snprintf(LastInput, sizeof LastInput, "%sKey %02X", GetKeyState(VK_CONTROL) < 0 ? "C+" : "", wParam);
        ShowFace(hwnd);
        return 0;
    case WM_CHAR:
        // TranslateMessage posts this after the key-down, so for a printable key "Char a" replaces
        // "Key 41". Blanks and control codes are skipped, leaving the key text in place.
        if (wParam > ' ' && wParam < 0x7F) {
            snprintf(LastInput, sizeof LastInput, "Char %c", (char)wParam);
            ShowFace(hwnd);
        }
        return 0;
    case WM_LBUTTONDOWN:
        RecordClick(hwnd, "L", wParam, lParam);
        return 0;
    case WM_LBUTTONDBLCLK:
        // The first press of a double click arrives as an ordinary WM_LBUTTONDOWN, so a full
        // double click adds 2 to Clicks.
        RecordClick(hwnd, "LL", wParam, lParam);
        return 0;
    case WM_RBUTTONDOWN:
        RecordClick(hwnd, "R", wParam, lParam);
        return 0;
    case WM_DESTROY:
        KillTimer(hwnd, 1);
        hwndTest = 0;
        PostQuitMessage(TestSettings.QuitCode);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// Returns 3 when a previous instance exists, 2 for bad settings, 4 when the class, window or timer
// can't be made, and otherwise the posted quit code.
int PASCAL WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow)
{
    WNDCLASS wc;
    MSG msg;
    HWND hwnd;

    if (hPrevInstance) {
        fprintf(stderr, "testprog: already running\n");
        return 3;
    }
    if (!ReadTestSettings(lpszCmdLine, &TestSettings)) return 2;
    Ticks = 0;
    Keys = 0;
    Clicks = 0;
    DlgBoxes = 0;
    hDlgTest = 0;
    hInstTest = hInstance;
    LastInput[0] = '\0';
    IsLifting = TestSettings.Lift;
    // The text must exist before the window does, because the first paint and the echoed title
    // both read it.
    BuildFaceText();

    memset(&wc, 0, sizeof wc);
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK messages.
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = TestWndProc;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(hInstance, "TestIcon");
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = CreateSolidBrush(TestSettings.BackColor);
    wc.lpszClassName = szClassName;
    if (!RegisterClass(&wc)) {
        fprintf(stderr, "testprog: cannot register the window class\n");
        return 4;
    }
    hwnd = CreateWindow(szClassName, szTitle, WS_POPUPWINDOW, TestSettings.x, TestSettings.y, TestSettings.cx,
                        TestSettings.cy, 0, 0, hInstance, NULL);
    if (!hwnd) {
        fprintf(stderr, "testprog: cannot create the window\n");
        return 4;
    }
    hwndTest = hwnd;
    if (!SetTimer(hwnd, 1, 1000, NULL)) {
        fprintf(stderr, "testprog: no timer is free\n");
        // This sends WM_DESTROY, which clears hwndTest before the failure is returned.
        DestroyWindow(hwnd);
        return 4;
    }
    if (TestSettings.Echo) SetWindowText(hwnd, FaceText);
    ShowWindow(hwnd, TestSettings.ShowCmd ? TestSettings.ShowCmd : nCmdShow);
    UpdateWindow(hwnd);
    if (TestSettings.Dialog) OpenTestDialog(hwnd);

    while (GetMessage(&msg, 0, 0, 0)) {
        // The dialog gets first refusal, which makes Tab, Enter and Esc work in it. A message it
        // consumed must not be translated or dispatched again, hence the continue.
        if (hDlgTest && IsDialogMessage(hDlgTest, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // GetMessage returned 0 for WM_QUIT, whose wParam is the code given to PostQuitMessage, so
    // quit=6 makes this 6.
    return msg.wParam;
}
