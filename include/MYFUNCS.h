/* MYFUNCS.h: the clock's shared declarations.
 * The settings record, the clock state, and the helper functions of the clock core, the settings
 * and the window side. */
#ifndef PERCHLIN_MYFUNCS_H
#define PERCHLIN_MYFUNCS_H

#include <limits.h>
#include <stddef.h>
#include <stdint.h>

#include "MYCONST.h"
#include "windows.h"

/* ---- the settings record (same bytes in memory and in the file, little-endian) ---- */
#pragma pack(push, 1)
typedef struct tagSettingsType {
    char ScreenSaver[SCREENSAVER_LEN];
    int16_t OnDuringSS;
    int16_t ConfigAtStart;
    int16_t SecInTime;
    int32_t ForeColor;
    int32_t BackColor;
    int16_t Font;
} SettingsType;
#pragma pack(pop)

static_assert(sizeof(SettingsType) == SETTINGS_FILE_SIZE, "the settings record is 29 bytes");
static_assert(offsetof(SettingsType, ScreenSaver) == 0);
static_assert(offsetof(SettingsType, OnDuringSS) == 13);
static_assert(offsetof(SettingsType, ConfigAtStart) == 15);
static_assert(offsetof(SettingsType, SecInTime) == 17);
static_assert(offsetof(SettingsType, ForeColor) == 19);
static_assert(offsetof(SettingsType, BackColor) == 23);
static_assert(offsetof(SettingsType, Font) == 27);

extern SettingsType Settings;
/* Full path of the settings file; host paths can be long, so it is sized for the host. */
#define SAVE_PATH_LEN PATH_MAX
extern char SavePathAndFile[SAVE_PATH_LEN];
/* The host's directory separator, and its counterpart of the boot drive's root directory. */
#ifndef HOST_SEPARATOR
#define HOST_SEPARATOR '/'
#define HOST_FALLBACK_DIR "/"
#endif

/* settings/settings.cpp */
void GetTheWinDir(const char *IniFile);
int ReadSettings(SettingsType *settings);
void InitSettings(SettingsType *settings);
int SaveSettings(const SettingsType *settings);
/* Joins dir, sep (unless dir already ends in it) and file into out; 0 when it would not fit. */
int BuildSettingsPath(const char *dir, char sep, const char *file, char *out, size_t outSize);
/* Brings a record the clock did not write back into range, field by field. */
void RepairSettings(SettingsType *settings);
/* The record in the first 29 of `size` bytes, repaired: 1, or 0 (record untouched) when short. */
int DecodeSettings(const unsigned char *bytes, size_t size, SettingsType *settings);

/* settings/colors.cpp: the colour schemes and clock fonts, in the dialog's list order */
#define NUM_COLOR_SCHEMES 6
#define NUM_CLOCK_FONTS 5
typedef struct tagColorScheme {
    const char *Label;
    int32_t ForeColor;
    int32_t BackColor;
} ColorScheme;
typedef struct tagClockFont {
    const char *Label;
    int16_t Font;
} ClockFont;
extern const ColorScheme ColorSchemes[NUM_COLOR_SCHEMES];
extern const ClockFont ClockFonts[NUM_CLOCK_FONTS];
/* Position to settings: 1 when the position was in the table (and the fields set), else 0. */
int SetColorsFromScheme(int position, SettingsType *settings);
int SetFontFromPosition(int position, SettingsType *settings);
/* Settings to the list position to preselect. */
int SchemeFromColors(const SettingsType *settings);
int PositionFromFont(const SettingsType *settings);
int IsColorScheme(int32_t foreColor, int32_t backColor);
int IsClockFont(int16_t font);
int16_t ClockWidthFor(int borderWidth, int aveCharWidth);

/* ---- the clock state ---- */
extern int16_t ClockState;
extern int16_t TimeOrDate;
extern int16_t StopWatchState;
extern int16_t SWCount;
extern int32_t LastSWCount;
extern char AlarmStr[ALARM_STR_LEN];
extern int32_t AlarmSecTime;
extern int16_t IsAlarmOn;
extern int16_t IsBeepOn;
extern int16_t AlarmGoneOff;
extern int16_t counter; /* flash counter of the ringing face */

/* core/timesource.cpp: where the clock reads the time. Each source returns milliseconds: the wall
 * clock since 1970, and a monotonic clock that keeps counting through suspend. Passing NULL puts
 * back the system's clock for that source. */
typedef int64_t (*ClockSourceMs)(void);
void SetClockSource(ClockSourceMs wallMs, ClockSourceMs monoMs);
typedef struct tagClockReading {
    int32_t Secs; /* seconds since 1970 */
    int16_t Hour, Minute, Second;
    int16_t Year, Month, Day;
} ClockReading;
/* Seconds since 1970 and the local wall clock and calendar, all from one instant. */
void ReadClock(ClockReading *reading);
int32_t SecsSince1970(void);
int32_t MonotonicSecs(void);

/* core/face.cpp: the face builders; outStr holds FACE_LEN characters */
int16_t DoDateOrTime(int16_t timeOrDate, char *outStr, int16_t secInTime);
int16_t DoStopWatch(int16_t swCount, char *outStr);
int16_t DoAlarmGoneOff(char *outStr);
int16_t MakeFaceText(char *outStr);

/* core/alarm.cpp */
/* Checks a typed alarm time (at most TYPED_TEXT_MAX characters are looked at). On success (0)
 * boxText gets "HH:MM:SS" and alarmStr the same with " AM" or " PM"; on failure (-1) neither
 * is touched. */
int16_t CheckAlarmText(const char *text, int16_t which, char *boxText, char *alarmStr);
int16_t CheckAlarmTime(HWND AlarmTextHwnd, int16_t which);
void SetAlarmTime(void);
void AlarmOff(void);

/* core/stopwatch.cpp */
void StartOrStopStopWatch(void);
void InitStopWatch(int16_t *swCount, int16_t *stopWatchState);
void StopWatchTick(void);

/* ---- the window side ---- */
extern HWND hDlgModeLess;     /* the open configuration dialog, or 0 */
extern int16_t TimerActive;   /* 1 while the clock is not iconic */
extern int16_t JustGotFocus;  /* 1 after the clock got the focus, until the next click */
extern int16_t wClock, yClock; /* the clock window's size while restored */
extern HINSTANCE hInstance;
extern FARPROC lpfnConfigDlgProc;
extern int16_t Counter;       /* ticks while the screen saver runs and the clock stays on */
/* The file name of the last identified active program. Host file names can be long; the whole
 * name is kept. */
#define APP_NAME_LEN PATH_MAX
extern char ActiveAppName[APP_NAME_LEN];

/* win/perchlin.cpp */
LRESULT CALLBACK WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void SizeTheWindow(int16_t *pxStart, int16_t *pyStart, int16_t *pxClient, int16_t *pyClient);
void WndPaint(HWND hwnd, HDC hdc, HBRUSH hBrush);
void TurnAlarmOff(HWND hwnd);
/* InvalidateRect and UpdateWindow: the window repaints at once. */
void Repaint(HWND hwnd, BOOL erase);
/* Replaces the class background brush of hwnd's class with a new solid brush of colour. */
void SetBackgroundBrush(HWND hwnd, COLORREF colour);
/* The clock's width for a stock font: its average character width measured on the display. */
int16_t ClockWidthForFont(int16_t font);

/* win/putontop.cpp */
void PutOnTop(HWND hwnd, SettingsType *settings);
/* The file name part of a module path (after the last HOST_SEPARATOR; the whole path when there is
 * none). */
const char *ModuleFileNamePart(const char *path);
/* 1 when an identified program's file name is the designated screen saver's. */
int IsScreenSaverName(const char *appName, const char *screenSaver);

/* win/configdlg.cpp */
BOOL CALLBACK CONFIGDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
void SetDlgControls(HWND hDlg, SettingsType *settings);
void ChangeClockColor(HWND hDlg, SettingsType *settings);
void ChangeClockFont(HWND hDlg, SettingsType *settings);
void SetScrSavString(HWND hScrSav, HWND hDlg, SettingsType *settings);
void BadTimeMessage(HWND hDlg);

#endif
