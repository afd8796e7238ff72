/* Clock core: the clock's state.
 * Which face is shown, the stopwatch and the alarm; live for the whole run, never saved. */
#include "MYFUNCS.h"

int16_t ClockState = CLOCK_MODE;
int16_t TimeOrDate = SHOW_TIME;
int16_t StopWatchState = 0;
int16_t SWCount = 0;
int32_t LastSWCount = 0;
char AlarmStr[ALARM_STR_LEN] = "11:11:11 AM";
int32_t AlarmSecTime = 0;
int16_t IsAlarmOn = 0;
int16_t IsBeepOn = 0;
int16_t AlarmGoneOff = 0;
int16_t counter = 0;
