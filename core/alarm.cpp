/* Clock core: the alarm.
 * Checks and normalises a typed alarm time, turns the alarm text into the instant it rings, and
 * turns the alarm off. */
#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "MYFUNCS.h"

static int IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/* The decimal value of the digits from start up to the next colon or the end (empty is 0). */
static long FieldValue(const char *compact, size_t start, size_t length)
{
    long value = 0;
    for (size_t i = start; i < length && compact[i] != ':'; i++)
        value = value * 10 + (compact[i] - '0');
    return value;
}

int16_t CheckAlarmText(const char *text, int16_t which, char *boxText, char *alarmStr)
{
    char compact[TYPED_TEXT_MAX + 1];
    size_t length = 0;
    int colons = 0;
    size_t afterFirst = 0, afterSecond = 0;

    for (size_t i = 0; i < TYPED_TEXT_MAX && text[i] != '\0'; i++) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            compact[length++] = c;
        } else if (c == ':') {
            if (++colons > 2)
                return -1;
            compact[length++] = c;
            if (colons == 1)
                afterFirst = length;
            else
                afterSecond = length;
        } else if (!IsBlank(c)) {
            return -1;
        }
    }
    compact[length] = '\0';

    if (colons == 0)
        return -1;
    if (length < 3 || length > 8)
        return -1;
    long hour = FieldValue(compact, 0, length);
    long minute = FieldValue(compact, afterFirst, length);
    long second = colons == 1 ? 0 : FieldValue(compact, afterSecond, length);
    if (hour < 1 || hour > 12 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return -1;

    char normal[ALARM_BOX_LEN];
    snprintf(normal, sizeof normal, "%02d:%02d:%02d", (int)hour, (int)minute, (int)second);
    memcpy(boxText, normal, sizeof normal);
    memcpy(alarmStr, normal, ALARM_BOX_LEN - 1);
    memcpy(alarmStr + ALARM_BOX_LEN - 1, which == 1 ? " PM" : " AM", 4);
    return 0;
}

int16_t CheckAlarmTime(HWND AlarmTextHwnd, int16_t which)
{
    char typed[TYPED_TEXT_MAX + 1];
    char boxText[ALARM_BOX_LEN];
    char alarmStr[ALARM_STR_LEN];

    IsAlarmOn = 0;
    typed[0] = '\0';
    GetWindowText(AlarmTextHwnd, typed, sizeof typed);
    typed[TYPED_TEXT_MAX] = '\0';
    if (CheckAlarmText(typed, which, boxText, alarmStr) != 0)
        return -1;
    SetWindowText(AlarmTextHwnd, boxText);
    memcpy(AlarmStr, alarmStr, sizeof AlarmStr);
    IsAlarmOn = 1;
    return 0;
}

/* The earliest instant at or after now, on the given local date, at which the wall clock reads
 * hour:minute:second. A time repeated when the clocks go back has two such instants; a time
 * skipped when they go forward has none, and then the moment the clocks reach past it is taken.
 * Returns 0 when there is no such instant that day. */
static int InstantOnDay(const struct tm *day, int hour, int minute, int second, time_t now, time_t *out)
{
    int found = 0;
    time_t best = 0;
    int exact = 0;
    for (int dst = 0; dst <= 1; dst++) {
        struct tm want = *day;
        want.tm_hour = hour;
        want.tm_min = minute;
        want.tm_sec = second;
        want.tm_isdst = dst;
        time_t t = mktime(&want);
        struct tm back;
        if (t == (time_t)-1 || localtime_r(&t, &back) == NULL)
            continue;
        if (back.tm_year != day->tm_year || back.tm_mon != day->tm_mon || back.tm_mday != day->tm_mday ||
            back.tm_hour != hour || back.tm_min != minute || back.tm_sec != second)
            continue;
        exact = 1;
        if (t >= now && (!found || t < best)) {
            best = t;
            found = 1;
        }
    }
    if (!exact) {
        /* The wall clock skips this time on that day: ring when it passes it. */
        struct tm want = *day;
        want.tm_hour = hour;
        want.tm_min = minute;
        want.tm_sec = second;
        want.tm_isdst = -1;
        time_t t = mktime(&want);
        if (t != (time_t)-1 && t >= now) {
            best = t;
            found = 1;
        }
    }
    if (found)
        *out = best;
    return found;
}

void SetAlarmTime(void)
{
    ClockReading reading;
    ReadClock(&reading);
    time_t now = (time_t)reading.Secs;

    int hour = atoi(AlarmStr);
    if (strstr(AlarmStr, "PM") != NULL) {
        if (hour != 12)
            hour += 12;
    } else if (hour == 12) {
        hour = 0;
    }
    int minute = atoi(AlarmStr + 3);
    int second = atoi(AlarmStr + 6);

    struct tm day;
    memset(&day, 0, sizeof day);
    day.tm_year = reading.Year - 1900;
    day.tm_mon = reading.Month - 1;
    day.tm_mday = reading.Day;

    time_t when;
    if (!InstantOnDay(&day, hour, minute, second, now, &when)) {
        /* Tomorrow's date, carried into the next month or year. */
        day.tm_mday += 1;
        day.tm_hour = 12;
        day.tm_isdst = -1;
        mktime(&day);
        if (!InstantOnDay(&day, hour, minute, second, now, &when)) {
            /* No usable local time: fall back to counting wall-clock seconds. */
            int32_t nowSecs = reading.Hour * 3600 + reading.Minute * 60 + reading.Second;
            int32_t alarmSecs = hour * 3600 + minute * 60 + second;
            if (alarmSecs < nowSecs)
                alarmSecs += 86400;
            when = now + (alarmSecs - nowSecs);
        }
    }
    AlarmSecTime = (int32_t)when;
}

void AlarmOff(void)
{
    IsAlarmOn = 0;
    AlarmGoneOff = 0;
}
