/* Clock window: start-up, the message loop, the window procedure and painting.
 * WINMAIN sets up the one clock window and runs the loop; WNDPROC turns clicks and keys into the
 * clock's commands and forwards each timer tick to PutOnTop; WndPaint draws the face. */
#include <string.h>

#include "MYFUNCS.h"

// Runs the clock's one window from start-up to exit. WINMAIN loads the settings before creating
// the window, because its size and its WM_CREATE handling depend on them, then loops until
// WM_QUIT, offering messages to the open configuration dialog first. Several keys are sent on as
// mouse or system messages, so keyboard and mouse share the same handlers. Those change shared
// state such as ClockState and TimeOrDate and then repaint. An alarm that has gone off comes
// first: the next key or click only turns it off.
static char szAppName[] = "Perchlin";

// Zero while no configuration dialog is open. The message loop, OpenConfigDialog and TurnAlarmOff
// all test it, and the dialog's close command clears it.
HWND hDlgModeLess = 0;
// Cleared while the clock is minimized; the timer itself keeps running and its ticks are ignored.
int16_t TimerActive = 1;
// Set when the window gains the focus, so that the click which brought it there does not also
// switch between time and date.
int16_t JustGotFocus = 0;
// The window's outer width and height, taken in OnSize; MoveClock relies on them to find the right
// and bottom edges.
int16_t wClock = 0, yClock = 0;
HINSTANCE hInstance = 0;
FARPROC lpfnConfigDlgProc = NULL;

void Repaint(HWND hwnd, BOOL erase)
{
    InvalidateRect(hwnd, NULL, erase);
    // Paints at once instead of waiting for the message queue to empty.
    UpdateWindow(hwnd);
}

void SetBackgroundBrush(HWND hwnd, COLORREF colour)
{
    // The brush belongs to the window class and is replaced on each colour change, so the old one
    // is deleted here. The first call finds none, as the class is registered without a brush.
    HBRUSH oldBrush = (HBRUSH)GetClassWord(hwnd, GCW_HBRBACKGROUND);
    if (oldBrush)
        DeleteObject(oldBrush);
    SetClassWord(hwnd, GCW_HBRBACKGROUND, CreateSolidBrush(colour));
}

int16_t ClockWidthForFont(int16_t font)
{
    TEXTMETRIC tm;
    // Without a device context the metrics stay zero, so the width is worked out from 0 rather
    // than from random memory.
    memset(&tm, 0, sizeof tm);
    HDC hdc = CreateIC("DISPLAY", NULL, NULL, NULL);
    if (hdc) {
        HGDIOBJ old = SelectObject(hdc, GetStockObject(font));
        GetTextMetrics(hdc, &tm);
        // Puts the old font back before the context is deleted. The stock font itself needs no
        // deleting.
        SelectObject(hdc, old);
        DeleteDC(hdc);
    }
    return ClockWidthFor(GetSystemMetrics(SM_CXBORDER), tm.tmAveCharWidth);
}

// Needs Settings to be loaded, since the width follows the font. The clock starts two widths from
// the right edge: 100 wide on a screen of 640, it starts at 440 and leaves one width free beside
// it.
void SizeTheWindow(int16_t *pxStart, int16_t *pyStart, int16_t *pxClient, int16_t *pyClient)
{
    *pxClient = ClockWidthForFont(Settings.Font);
    *pxStart = (int16_t)(GetSystemMetrics(SM_CXSCREEN) - 2 * *pxClient);
    *pyClient = (int16_t)(GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER));
    *pyStart = 0;
}

int PASCAL WINMAIN(HINSTANCE hInst, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow)
{
    (void)lpszCmdLine;
    (void)nCmdShow;

    // Under 16-bit Windows this handle is non-zero when another copy is already running.
    if (hPrevInstance) {
        MessageBox(0, "Perchlin is already running!", "Hey You!", MB_ICONHAND);
        return 0;
    }

    WNDCLASS wndclass;
    // CS_DBLCLKS is what makes Windows send double-clicks, which reset the stopwatch. The redraw
    // styles repaint the whole face on a size change, as centred text moves.
    wndclass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wndclass.lpfnWndProc = WNDPROC;
    wndclass.cbClsExtra = 0;
    wndclass.cbWndExtra = 0;
    wndclass.hInstance = hInst;
    wndclass.hIcon = LoadIcon(hInst, "AlarmIcon");
    wndclass.hCursor = LoadCursor(0, IDC_ARROW);
    // The colour comes from the settings, which are not loaded yet; the brush is set once the
    // window exists.
    wndclass.hbrBackground = 0;
    wndclass.lpszMenuName = NULL;
    wndclass.lpszClassName = szAppName;
    RegisterClass(&wndclass);

    GetTheWinDir("PERCHLIN.INI");
    // A result of 0 means nothing usable was read, and the defaults are used. This must precede
    // CreateWindow, because WM_CREATE already looks at ConfigAtStart.
    if (ReadSettings(&Settings) == 0)
        InitSettings(&Settings);

    int16_t xStart, yStart, xClient, yClient;
    SizeTheWindow(&xStart, &yStart, &xClient, &yClient);

    HWND hwnd = CreateWindow(szAppName, szAppName, WS_POPUPWINDOW, xStart, yStart, xClient, yClient, 0, 0,
                             hInst, NULL);
    if (!hwnd) {
        /* Also what a request to end during start-up leads to: as every start that stops short,
           the program ends with 0. */
        MessageBox(0, "Can't create the Clock's window!", szAppName, MB_ICONHAND);
        return 0;
    }

    if (!SetTimer(hwnd, CLOCK_TIMER_ID, CLOCK_TIMER_MS, NULL)) {
        MessageBox(hwnd, "Can't allocate a Timer for the Clock!", szAppName, MB_ICONEXCLAMATION);
        return 0;
    }

    SetBackgroundBrush(hwnd, (COLORREF)Settings.BackColor);

    HMENU hMenu = GetSystemMenu(hwnd, FALSE);
    // The standard entries give way to two with the program's own numbers, which WNDPROC
    // translates back into the system commands.
    DeleteMenu(hMenu, SC_RESTORE, MF_BYCOMMAND);
    DeleteMenu(hMenu, SC_SIZE, MF_BYCOMMAND);
    DeleteMenu(hMenu, SC_MINIMIZE, MF_BYCOMMAND);
    DeleteMenu(hMenu, SC_MAXIMIZE, MF_BYCOMMAND);
    InsertMenu(hMenu, 0, MF_BYPOSITION, IDM_RESTORE, "&Restore Perchlin");
    // With Restore back at position 0, position 2 falls just after Move in the standard menu.
    InsertMenu(hMenu, 2, MF_BYPOSITION, IDM_MINIMIZE, "Mi&nimize Perchlin");
    // The clock starts unminimized; OnSize swaps which of the two entries is grey.
    EnableMenuItem(hMenu, IDM_RESTORE, MF_GRAYED);

    // Shows the clock without taking the focus from the window in use.
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    UpdateWindow(hwnd);

    MSG msg;
    memset(&msg, 0, sizeof msg);
    while (GetMessage(&msg, 0, 0, 0)) {
        // Handles Tab, Enter and the like for the modeless dialog. A message it has used must not
        // be dispatched a second time.
        if (hDlgModeLess && IsDialogMessage(hDlgModeLess, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}

static void OpenConfigDialog(HWND hwnd)
{
    // Keeps to one dialog at a time: a second request brings the open one forward.
    if (hDlgModeLess)
        SetActiveWindow(hDlgModeLess);
    else
        hDlgModeLess = CreateDialog(hInstance, "ConfigDlg", hwnd, lpfnConfigDlgProc);
}

// Clears the check box by message when the dialog is open. BM_SETCHECK sends no click, so
// OnAlarmOn does not run as a result.
void TurnAlarmOff(HWND hwnd)
{
    AlarmOff();
    if (hDlgModeLess)
        SendMessage(GetDlgItem(hDlgModeLess, IDD_ALARMON), BM_SETCHECK, 0, 0);
    Repaint(hwnd, FALSE);
}

void WndPaint(HWND hwnd, HDC hdc, HBRUSH hBrush)
{
    (void)hBrush;
    char face[FACE_LEN];
    int16_t length = MakeFaceText(face);

    RECT rect;
    GetClientRect(hwnd, &rect);
    SetTextColor(hdc, (COLORREF)Settings.ForeColor);
    // Text is drawn on an opaque background by default, so new characters cover the old ones even
    // when the window is repainted without erasing.
    SetBkColor(hdc, (COLORREF)Settings.BackColor);
    HGDIOBJ oldFont = SelectObject(hdc, GetStockObject(Settings.Font));
    DrawText(hdc, face, length, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    SelectObject(hdc, oldFont);
}

static void OnLeftButton(HWND hwnd, WPARAM keys)
{
    // Tested before Ctrl and Shift, so a click on a ringing clock only silences it, whatever keys
    // are held.
    if (AlarmGoneOff) {
        TurnAlarmOff(hwnd);
        return;
    }
    if (keys & MK_CONTROL) {
        OpenConfigDialog(hwnd);
        return;
    }
    if (keys & MK_SHIFT) {
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return;
    }
    if (ClockState == CLOCK_MODE) {
        // Clicking a clock without the focus sets the flag through WM_SETFOCUS and this click
        // clears it; the next click switches the display.
        if (JustGotFocus == 1) {
            JustGotFocus = 0;
            return;
        }
        TimeOrDate = TimeOrDate == SHOW_TIME ? SHOW_DATE : SHOW_TIME;
    } else {
        // The stopwatch does not wait for a second click: even the one that brings the focus
        // starts or stops it, so no time is lost.
        JustGotFocus = 0;
        StartOrStopStopWatch();
    }
    Repaint(hwnd, FALSE);
}

static void OnRightButton(HWND hwnd, WPARAM keys)
{
    JustGotFocus = 0;
    if (AlarmGoneOff) {
        TurnAlarmOff(hwnd);
        return;
    }
    if (keys & MK_CONTROL)
        OpenConfigDialog(hwnd);
    else if (keys & MK_SHIFT)
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    else
        ClockState = ClockState == CLOCK_MODE ? STOPWATCH_MODE : CLOCK_MODE;
    Repaint(hwnd, FALSE);
}

/* One step left, up, right or down; with Control all the way to that edge. A step that would
 * start from beyond an edge starts from one step inside it, so the next step is flush. */
enum MoveDirection { MoveLeft, MoveUp, MoveRight, MoveDown };

static void MoveClock(HWND hwnd, const RECT *rect, MoveDirection direction)
{
    int16_t cx = (int16_t)GetSystemMetrics(SM_CXSCREEN);
    int16_t cy = (int16_t)GetSystemMetrics(SM_CYSCREEN);
    // A step is an eightieth of the screen's width, in both directions: 8 pixels at 640.
    int16_t step = (int16_t)(cx / 80);
    int control = GetKeyState(VK_CONTROL) < 0;
    int16_t left = rect->left;
    int16_t top = rect->top;

    switch (direction) {
    case MoveLeft:
        if (left == 0)
            return;
        if (control) {
            left = 0;
        } else {
            // From -3 with a step of 8, left becomes 8 and then 0, flush with the edge.
            if (left < 0)
                left = step;
            left = (int16_t)(left - step);
        }
        break;
    case MoveUp:
        if (top == 0)
            return;
        if (control) {
            top = 0;
        } else {
            if (top < 0)
                top = step;
            top = (int16_t)(top - step);
        }
        break;
    case MoveRight:
        // Flush right means the screen's width less the clock's: 540 for a clock of 100 on 640.
        // From 543, the start is set to 532 and one step of 8 lands on 540.
        if (left == cx - wClock)
            return;
        if (control) {
            left = (int16_t)(cx - wClock);
        } else {
            if (left > cx - wClock)
                left = (int16_t)(cx - step - wClock);
            left = (int16_t)(left + step);
        }
        break;
    case MoveDown:
        if (top == cy - yClock)
            return;
        if (control) {
            top = (int16_t)(cy - yClock);
        } else {
            if (top > cy - yClock)
                top = (int16_t)(cy - step - yClock);
            top = (int16_t)(top + step);
        }
        break;
    }
    // Asks for no repaint, as the WM_MOVE that follows does one.
    MoveWindow(hwnd, left, top, wClock, yClock, FALSE);
}

static void OnKey(HWND hwnd, WPARAM key)
{
    if (AlarmGoneOff) {
        TurnAlarmOff(hwnd);
        return;
    }
    RECT rect;
    GetWindowRect(hwnd, &rect);
    switch (key) {
    case VK_ESCAPE:
    case 'X':
        SendMessage(hwnd, WM_CLOSE, 0, 0);
        break;
    case VK_SPACE:
        // Sent with no key flags, so Ctrl or Shift held with the space bar is ignored. It follows
        // the same path as a click, including the one swallowed after the focus arrives.
        SendMessage(hwnd, WM_LBUTTONDOWN, 0, 0);
        break;
    case 'T':
        SendMessage(hwnd, WM_RBUTTONDOWN, 0, 0);
        break;
    case '0':
        if (ClockState == STOPWATCH_MODE)
            SendMessage(hwnd, WM_LBUTTONDBLCLK, 0, 0);
        break;
    case 'H':
    case VK_F1:
        OpenConfigDialog(hwnd);
        break;
    case 'I':
    case 'M':
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case VK_LEFT:
    case 'L':
        MoveClock(hwnd, &rect, MoveLeft);
        break;
    case VK_UP:
    case 'U':
        MoveClock(hwnd, &rect, MoveUp);
        break;
    case VK_RIGHT:
    case 'R':
        MoveClock(hwnd, &rect, MoveRight);
        break;
    case VK_DOWN:
    case 'D':
        MoveClock(hwnd, &rect, MoveDown);
        break;
    default:
        break;
    }
}

static void OnSize(HWND hwnd, WPARAM kind)
{
    HMENU hMenu = GetSystemMenu(hwnd, FALSE);
    // Other kinds of size change, such as maximizing, are left alone.
    if (kind == SIZE_RESTORED) {
        TimerActive = 1;
        EnableMenuItem(hMenu, IDM_MINIMIZE, MF_ENABLED);
        EnableMenuItem(hMenu, IDM_RESTORE, MF_GRAYED);
        RECT rect;
        // Measures the outer size, borders included, because MoveWindow expects that. Skipped when
        // minimized, so the last normal size is kept.
        GetWindowRect(hwnd, &rect);
        wClock = (int16_t)(rect.right - rect.left);
        yClock = (int16_t)(rect.bottom - rect.top);
    } else if (kind == SIZE_MINIMIZED) {
        TimerActive = 0;
        EnableMenuItem(hMenu, IDM_MINIMIZE, MF_GRAYED);
        EnableMenuItem(hMenu, IDM_RESTORE, MF_ENABLED);
    }
}

LRESULT CALLBACK WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // WM_CREATE arrives while CreateWindow is still running, so the instance is read from the
        // window; the dialog that may open just below needs it.
        hInstance = GetWindowWord(hwnd, GWW_HINSTANCE);
        lpfnConfigDlgProc = MakeProcInstance((FARPROC)CONFIGDLGPROC, hInstance);
        if (Settings.ConfigAtStart)
            OpenConfigDialog(hwnd);
        return 0;

    case WM_DESTROY:
        KillTimer(hwnd, CLOCK_TIMER_ID);
        PostQuitMessage(0);
        return 0;

    case WM_MOVE:
        Repaint(hwnd, FALSE);
        return 0;

    case WM_SIZE:
        OnSize(hwnd, wParam);
        return 0;

    case WM_SETFOCUS:
        JustGotFocus = 1;
        return 0;

    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        HBRUSH hBrush = CreateSolidBrush((COLORREF)Settings.BackColor);
        HGDIOBJ oldBrush = SelectObject(hdc, hBrush);
        WndPaint(hwnd, hdc, hBrush);
        // A brush must be out of the device context before it can be deleted, so the old one goes
        // back first.
        SelectObject(hdc, oldBrush);
        EndPaint(hwnd, &ps);
        DeleteObject(hBrush);
        return 0;
    }

    case WM_CLOSE:
        // Any answer but OK keeps the clock open, because returning 0 here bypasses the default
        // handling, which would destroy the window.
        if (MessageBox(hwnd, "Shut Perchlin off?", "Sure you want to...", MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
            DestroyWindow(hwnd);
        return 0;

    case WM_KEYDOWN:
        OnKey(hwnd, wParam);
        return 0;

    case WM_SYSCOMMAND:
        if (wParam == IDM_MINIMIZE) {
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
            return 0;
        }
        if (wParam == IDM_RESTORE) {
            SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
            return 0;
        }
        // Other system commands, including the standard ones sent above, go on to DefWindowProc,
        // which carries them out.
        break;

    case WM_TIMER:
        if (TimerActive)
            PutOnTop(hwnd, &Settings);
        return 0;

    case WM_LBUTTONDOWN:
        OnLeftButton(hwnd, wParam);
        return 0;

    case WM_LBUTTONDBLCLK:
        // The first press of a double-click has already arrived as WM_LBUTTONDOWN and started or
        // stopped the watch; this then resets it. In clock mode the second press does nothing.
        if (ClockState == STOPWATCH_MODE) {
            InitStopWatch(&SWCount, &StopWatchState);
            Repaint(hwnd, FALSE);
        }
        return 0;

    case WM_RBUTTONDOWN:
        OnRightButton(hwnd, wParam);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}
