/* Clock window: staying on top.
 * Once a second the clock advances the stopwatch, lifts itself above whatever program is active
 * without taking the focus, and repaints; while the designated screen saver is active it either
 * lets itself be covered or stays on and blanks itself one second in seven. */
#include <string.h>
#include <strings.h>

#include "MYFUNCS.h"

int16_t Counter = 0;
char ActiveAppName[APP_NAME_LEN] = "";

const char *ModuleFileNamePart(const char *path)
{
    const char *slash = strrchr(path, HOST_SEPARATOR);
    return slash ? slash + 1 : path;
}

int IsScreenSaverName(const char *appName, const char *screenSaver)
{
    /* An empty saver name designates no program, not every program whose name is unknown. */
    return screenSaver[0] != '\0' && strcasecmp(appName, screenSaver) == 0;
}

/* Reads the file name of the active window's program into ActiveAppName. */
static void IdentifyActiveProgram(HWND active)
{
    char path[APP_NAME_LEN];
    HINSTANCE module = GetWindowWord(active, GWW_HINSTANCE);
    int length = GetModuleFileName(module, path, (int)sizeof path);
    if (length <= 0 || length >= (int)sizeof path) {
        ActiveAppName[0] = '\0';
        return;
    }
    path[length] = '\0';
    const char *name = ModuleFileNamePart(path);
    memmove(ActiveAppName, name, strlen(name) + 1);
}

void PutOnTop(HWND hwnd, SettingsType *settings)
{
    StopWatchTick();

    HWND active = GetActiveWindow();
    HWND top = GetTopWindow(GetDesktopWindow());
    HWND topParent = GetParent(top);
    int clockOnTop = hwnd == top || hwnd == topParent;

    int identify;
    if (hwnd != active && !clockOnTop)
        identify = 1;
    else if (clockOnTop)
        identify = IsScreenSaverName(ActiveAppName, settings->ScreenSaver);
    else
        identify = 0;

    if (identify) {
        IdentifyActiveProgram(active);
        if (!IsScreenSaverName(ActiveAppName, settings->ScreenSaver)) {
            ShowWindow(hwnd, SW_SHOWNA);
        } else if (!settings->OnDuringSS) {
            return;
        } else {
            Counter++;
            if (Counter % 7 == 0) {
                Counter = 0;
                HDC hdc = GetDC(hwnd);
                RECT rect;
                GetClientRect(hwnd, &rect);
                HBRUSH black = CreateSolidBrush(0);
                FillRect(hdc, &rect, black);
                ReleaseDC(hwnd, hdc);
                DeleteObject(black);
                return;
            }
            if (!clockOnTop)
                ShowWindow(hwnd, SW_SHOWNA);
        }
    }

    InvalidateRect(hwnd, NULL, FALSE);
    UpdateWindow(hwnd);
}
