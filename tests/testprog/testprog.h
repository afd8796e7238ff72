/* testprog.h: the platform's own test program, a small Windows program of the usual shape: one
 * bordered popup window with a one-second timer that shows "Tick N" and the last input it got,
 * centred, in chosen colours and a stock font. Tests on the virtual desktop read these globals
 * between steps; tests on a real display read its pixels (or its title, with echo=1).
 *
 * Command line: blank-separated key=value settings, all optional:
 *   x=, y=, w=, h=   the window's place and size (100 100 160 40)
 *   fg=, bg=         text and background colours as RRGGBB hex (000000 on FFFFFF)
 *   font=            stock font identifier (13, SYSTEM_FONT)
 *   show=            ShowWindow state for the first show (the one WINMAIN is given)
 *   lift=1           lift the window with SW_SHOWNA on every tick from the start
 *   echo=1           show the face text in the window title too
 *   quit=            the exit code passed to PostQuitMessage (0)
 *   dialog=1         open the settings dialog at the start
 * Keys: Esc quits (PostQuitMessage), D destroys the window (which quits), L turns the lifting on
 * and off, G opens the settings dialog. Other keys and clicks are shown in the face.
 *
 * The settings dialog ("TestDlg", modeless, owned by the window) is laid out as the clock's is.
 * What the alarm-time box holds shows in the face as the last input ("Time 12:30").
 * Enter in either edit box shows the bad-time message box, owned by the dialog, above it; a help
 * bar hides the dialog for a help box and shows it again; OK and Esc destroy the dialog, Off the
 * window, Iconize minimises the window. */
#ifndef TESTPROG_H
#define TESTPROG_H

#include <windows.h>

typedef struct tagTESTSETTINGS {
    int16_t x, y, cx, cy;
    COLORREF ForeColor;
    COLORREF BackColor;
    int16_t Font;
    int16_t ShowCmd;   /* 0: the show state WINMAIN was given */
    int16_t Lift;
    int16_t Echo;
    int16_t QuitCode;
    int16_t Dialog;
} TESTSETTINGS;

extern TESTSETTINGS TestSettings;
extern HWND hwndTest;       /* the window, 0 before it is made and after it is gone */
extern int16_t Ticks;       /* WM_TIMER messages seen */
extern int16_t IsLifting;   /* lift on every tick */
extern int16_t Keys;        /* keys pressed (not counting Shift, Ctrl, Alt) */
extern int16_t Clicks;      /* mouse buttons pressed, double clicks included */
extern char LastInput[32];  /* the last key or click, as the face shows it */
extern char FaceText[64];   /* what the window shows */
extern HWND hDlgTest;       /* the settings dialog, 0 while it is not open */
extern int16_t DlgBoxes;    /* message boxes the dialog has shown */

/* Reads the command line into `s` (defaults first). 0 and a message on stderr for a bad setting. */
int ReadTestSettings(LPCSTR lpszCmdLine, TESTSETTINGS *s);
/* Builds FaceText from Ticks and LastInput. */
void BuildFaceText(void);

LRESULT CALLBACK TestWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK TestDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

#endif
