/* MYCONST.h: constants shared by the clock's parts.
 * Dialog control and system-menu command identifiers, the mode values of the clock state and the
 * sizes of the clock's fixed text buffers. */
#ifndef PERCHLIN_MYCONST_H
#define PERCHLIN_MYCONST_H

/* ClockState */
#define CLOCK_MODE 1
#define STOPWATCH_MODE 2

/* TimeOrDate */
#define SHOW_TIME 1
#define SHOW_DATE 2

/* Buffers: the face (terminator included), the alarm text, the typed alarm or saver text. */
#define FACE_LEN 20
#define ALARM_STR_LEN 12
#define ALARM_BOX_LEN 9
#define TYPED_TEXT_MAX 19
#define SCREENSAVER_LEN 13
#define SETTINGS_FILE_SIZE 29

/* System-menu commands the clock adds. */
#define IDM_MINIMIZE 130
#define IDM_RESTORE 131

/* Configuration dialog controls. */
#define IDD_OK 101
#define IDD_HELP 102
#define IDD_ICONIZE 103
#define IDD_OFF 104
#define IDD_ONDURINGSS 106
#define IDD_CONFIGATSTART 108
#define IDD_SECINTIME 109
#define IDD_FONTLIST 111
#define IDD_COLORLIST 112
#define IDD_BEEP 114
#define IDD_ALARMON 115
#define IDD_ALARMTIME 116
#define IDD_HELPALARM 118
#define IDD_HELPSTOPWATCH 119
#define IDD_HELPMOUSE 120
#define IDD_HELPKEYBOARD 121
#define IDD_INFO 122
#define IDD_AM 123
#define IDD_PM 124
#define IDD_SCREENSAVER 125
#define IDD_SAVERLABEL 150

/* The one timer of the clock window. */
#define CLOCK_TIMER_ID 1
#define CLOCK_TIMER_MS 1000

#endif
