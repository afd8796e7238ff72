/* Clock core: the face texts.
 * Builds the one line the clock shows (time, date, stopwatch or the ringing alarm) into the
 * caller's FACE_LEN-character buffer, and picks which of them to show. */
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "MYFUNCS.h"

/* Formats into the face buffer, never past it; returns the length written. */
__attribute__((format(printf, 2, 3))) static int16_t FormatFace(char *outStr, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int n = vsnprintf(outStr, FACE_LEN, format, args);
    va_end(args);
    if (n < 0) {
        outStr[0] = '\0';
        return 0;
    }
    return (int16_t)(n < FACE_LEN ? n : FACE_LEN - 1);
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
