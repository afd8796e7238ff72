/* Clock core: the face texts.
 * Builds the one line the clock shows (time, date, stopwatch or the ringing alarm) into the
 * caller's FACE_LEN-character buffer, and picks which of them to show. */
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "MYFUNCS.h"

/* Formats into the face buffer, never past it; returns the length written. It knows what the
 * faces use, %d, %02d and %s, and nothing more: the C library's printf cost more than all the
 * rest of the face's work once a second. */
__attribute__((format(printf, 2, 3))) static int16_t FormatFace(char *outStr, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int16_t n = 0;
    for (const char *p = format; *p != '\0' && n < FACE_LEN - 1; p++) {
        if (*p != '%') {
            outStr[n++] = *p;
            continue;
        }
        p++;
        if (*p == 's') {
            for (const char *s = va_arg(args, const char *); *s != '\0' && n < FACE_LEN - 1; s++)
                outStr[n++] = *s;
            continue;
        }
        int width = 0;
        if (*p == '0') {
            width = p[1] - '0';
            p += 2;
        }
        /* *p is the 'd' */
        int value = va_arg(args, int);
        unsigned magnitude = value < 0 ? 0u - (unsigned)value : (unsigned)value;
        char digits[12];
        int count = 0;
        do {
            digits[count++] = (char)('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0 && n < FACE_LEN - 1)
            outStr[n++] = '-';
        for (int pad = count + (value < 0); pad < width && n < FACE_LEN - 1; pad++)
            outStr[n++] = '0';
        while (count > 0 && n < FACE_LEN - 1)
            outStr[n++] = digits[--count];
    }
    outStr[n] = '\0';
    va_end(args);
    return n;
}

int16_t DoDateOrTime(int16_t timeOrDate, char *outStr, int16_t secInTime)
{
    ClockReading now;
    ReadClock(&now);
    if (timeOrDate != SHOW_TIME)
        return FormatFace(outStr, "   %02d/%02d/%d   ", now.Month, now.Day, now.Year);

    int hour12 = now.Hour == 0 ? 12 : (now.Hour > 12 ? now.Hour - 12 : now.Hour);
    const char *suffix = now.Hour >= 12 ? "pm" : "am";
    if (secInTime)
        return FormatFace(outStr, "   %02d:%02d:%02d %s   ", hour12, now.Minute, now.Second, suffix);
    return FormatFace(outStr, "    %02d:%02d %s    ", hour12, now.Minute, suffix);
}

int16_t DoStopWatch(int16_t swCount, char *outStr)
{
    int16_t hours = (int16_t)(swCount / 3600);
    int16_t minutes = (int16_t)((swCount / 60) % 60);
    int16_t seconds = (int16_t)(swCount % 60);
    return FormatFace(outStr, "  %02d:%02d:%02d sw  ", hours, minutes, seconds);
}

int16_t DoAlarmGoneOff(char *outStr)
{
    if (counter > 400)
        counter = 0;
    if (IsBeepOn) {
        fputc('\a', stdout);
        fflush(stdout);
    }
    int16_t length = (counter % 2 == 0) ? FormatFace(outStr, "     Alarm!     ")
                                        : FormatFace(outStr, "    Ringing!    ");
    counter++;
    return length;
}

int16_t MakeFaceText(char *outStr)
{
    if (IsAlarmOn && SecsSince1970() >= AlarmSecTime)
        AlarmGoneOff = 1;
    if (AlarmGoneOff)
        return DoAlarmGoneOff(outStr);
    if (ClockState == CLOCK_MODE)
        return DoDateOrTime(TimeOrDate, outStr, Settings.SecInTime);
    return DoStopWatch(SWCount, outStr);
}
