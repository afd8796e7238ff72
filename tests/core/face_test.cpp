// Tests of the face texts: time, date, stopwatch, the ringing alarm and the choice between them.
#include <gtest/gtest.h>

#include <string>

#include "MYFUNCS.h"
#include "test_clock.h"

namespace {

using testclock::ClockTest;

// Builds a face into a buffer with a guard area behind its FACE_LEN characters and checks that
// the builder wrote nothing past them and returned the text's length.
template <typename Build>
std::string Face(Build build)
{
    // The area is filled with '#' rather than zeros, so a stray write shows and a missing
    // terminator is not hidden.
    char area[FACE_LEN + 32];
    memset(area, '#', sizeof area);
    int16_t length = build(area);
    for (size_t i = FACE_LEN; i < sizeof area; i++)
        EXPECT_EQ(area[i], '#') << "written past the face at " << i;
    const void* end = memchr(area, '\0', FACE_LEN);
    EXPECT_NE(end, nullptr) << "face not terminated";
    // Without a terminator, building the string could read past the end of the area, so the helper
    // gives up here.
    if (end == nullptr)
        return "";
    std::string text(area);
    EXPECT_EQ((size_t)length, text.size());
    return text;
}

struct TimeCase {
    int hour, minute, second;
    int16_t secInTime;
    const char* face;
};

// Hours 0 and 12 both show as 12, and 13 shows as 01 with pm. The face with seconds is 17
// characters long and the one without is 16, so the lengths checked by Face differ as well.
TEST_F(ClockTest, TimeFaceInTwelveHourForm)
{
    const TimeCase cases[] = {
        {0, 0, 0, 1, "   12:00:00 am   "},   {0, 0, 0, 0, "    12:00 am    "},
        {12, 0, 0, 1, "   12:00:00 pm   "},  {12, 30, 0, 0, "    12:30 pm    "},
        {23, 59, 59, 1, "   11:59:59 pm   "}, {23, 59, 59, 0, "    11:59 pm    "},
        {13, 5, 9, 1, "   01:05:09 pm   "},  {11, 59, 59, 1, "   11:59:59 am   "},
        {1, 2, 3, 0, "    01:02 am    "},
    };
    for (const TimeCase& c : cases) {
        SetLocalTime(1992, 7, 4, c.hour, c.minute, c.second);
        EXPECT_EQ(Face([&](char* out) { return DoDateOrTime(SHOW_TIME, out, c.secInTime); }), c.face)
            << c.hour << ":" << c.minute << ":" << c.second << " seconds " << c.secInTime;
    }
}

TEST_F(ClockTest, DateFaceIsMonthDayFullYear)
{
    struct Case {
        int year, month, day;
        int16_t timeOrDate;
        const char* face;
    };
    const Case cases[] = {
        {2000, 1, 1, SHOW_DATE, "   01/01/2000   "},
        {1992, 7, 4, SHOW_DATE, "   07/04/1992   "},
        {2037, 12, 31, SHOW_DATE, "   12/31/2037   "},
        // anything but the time value shows the date
        {1999, 11, 9, 0, "   11/09/1999   "},
    };
    for (const Case& c : cases) {
        // One second before local midnight it is already the next day in UTC, so a date taken from
        // UTC would fail.
        SetLocalTime(c.year, c.month, c.day, 23, 59, 59);
        EXPECT_EQ(Face([&](char* out) { return DoDateOrTime(c.timeOrDate, out, 1); }), c.face);
    }
}

TEST_F(ClockTest, StopwatchFace)
{
    struct Case {
        int16_t count;
        const char* face;
    };
    // 32767 seconds are 9 hours, 6 minutes and 7 seconds. Division in C++ rounds towards zero, so
    // -61 gives 0 hours, -1 minute and -1 second, and the sign takes the place of the leading
    // zero.
    for (Case c : {Case{0, "  00:00:00 sw  "}, Case{125, "  00:02:05 sw  "}, Case{3600, "  01:00:00 sw  "},
                   Case{32767, "  09:06:07 sw  "},
                   // past 32767 the count runs negative, and each field shows its sign as printf would
                   Case{-32768, "  -9:-6:-8 sw  "}, Case{-61, "  00:-1:-1 sw  "}}) {
        EXPECT_EQ(Face([&](char* out) { return DoStopWatch(c.count, out); }), c.face) << c.count;
    }
}

TEST_F(ClockTest, RingingFacesAlternateAndRestartAfter401)
{
    std::vector<std::string> faces;
    // 404 calls give 401 faces for counter values 0 to 400 and three more after the restart. Even
    // values show Alarm and odd ones Ringing, and as 400 and 0 are both even, the text repeats
    // there.
    for (int i = 0; i < 404; i++)
        faces.push_back(Face([](char* out) { return DoAlarmGoneOff(out); }));
    const std::string alarm = "     Alarm!     ";
    const std::string ringing = "    Ringing!    ";
    EXPECT_EQ(faces[0], alarm);
    EXPECT_EQ(faces[1], ringing);
    EXPECT_EQ(faces[2], alarm);
    EXPECT_EQ(faces[399], ringing);
    // counter 400, then the restart at 0: the Alarm text twice in a row
    EXPECT_EQ(faces[400], alarm);
    EXPECT_EQ(faces[401], alarm);
    EXPECT_EQ(faces[402], ringing);
    EXPECT_EQ(faces[403], alarm);
    EXPECT_LE(counter, 401);
}

// Each call that builds a ringing face writes one bell character, so three calls give three. With
// the beep off nothing at all may reach standard output.
TEST_F(ClockTest, BellGoesToStandardOutputOnlyWithBeepOn)
{
    struct Case {
        int16_t beep;
        std::string output;
    };
    for (const Case& c : {Case{0, ""}, Case{1, "\a\a\a"}}) {
        IsBeepOn = c.beep;
        ::testing::internal::CaptureStdout();
        char face[FACE_LEN];
        for (int i = 0; i < 3; i++)
            DoAlarmGoneOff(face);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.output) << "beep " << c.beep;
    }
}

TEST_F(ClockTest, FaceSelection)
{
    SetLocalTime(1992, 7, 4, 13, 5, 9);
    // Alarm times in the table are relative to this reading, and the wall clock does not move
    // during the loop.
    const int32_t now = (int32_t)(testclock::wall_ms / 1000);
    struct Case {
        const char* what;
        int16_t clockState, timeOrDate, secInTime, swCount;
        int16_t alarmOn, goneOff;
        int32_t alarmAt;
        const char* face;
        int16_t goneOffAfter;
    };
    // The alarm outranks the other faces: it replaces the stopwatch in one case and the date in
    // another. An armed alarm rings from its second onwards, however late the face is built, and
    // once AlarmGoneOff is set the ringing no longer depends on IsAlarmOn.
    const Case cases[] = {
        {"time with seconds", 1, 1, 1, 0, 0, 0, 0, "   01:05:09 pm   ", 0},
        {"time without seconds", 1, 1, 0, 0, 0, 0, 0, "    01:05 pm    ", 0},
        {"date", 1, 2, 1, 0, 0, 0, 0, "   07/04/1992   ", 0},
        {"stopwatch", 2, 1, 1, 125, 0, 0, 0, "  00:02:05 sw  ", 0},
        {"alarm off is never compared", 1, 1, 1, 0, 0, 0, now - 100, "   01:05:09 pm   ", 0},
        {"armed, one second early", 1, 1, 1, 0, 1, 0, now + 1, "   01:05:09 pm   ", 0},
        {"armed, its second", 2, 1, 1, 0, 1, 0, now, "     Alarm!     ", 1},
        {"armed, passed long ago", 1, 2, 1, 0, 1, 0, now - 86400, "     Alarm!     ", 1},
        {"still ringing after the alarm was disarmed", 1, 1, 1, 0, 0, 1, 0, "     Alarm!     ", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before the assignments, which it would otherwise wipe out. It also restarts
        // the alternation of the ringing texts; without that, the second of two ringing cases in a
        // row would show Ringing instead of Alarm.
        testclock::ResetClockState();
        ClockState = c.clockState;
        TimeOrDate = c.timeOrDate;
        Settings.SecInTime = c.secInTime;
        SWCount = c.swCount;
        IsAlarmOn = c.alarmOn;
        AlarmGoneOff = c.goneOff;
        AlarmSecTime = c.alarmAt;
        EXPECT_EQ(Face([](char* out) { return MakeFaceText(out); }), c.face);
        EXPECT_EQ(AlarmGoneOff, c.goneOffAfter);
        // Going off does not disarm the alarm.
        EXPECT_EQ(IsAlarmOn, c.alarmOn);
    }
}

// Separate readings of the time and the date could straddle midnight and pair the new day with the
// old hour; here each field has to belong to the same instant.
TEST_F(ClockTest, WallClockAndCalendarComeFromOneInstant)
{
    // A tenth of a second before midnight on New Year's Eve: all readings are of that instant.
    testclock::wall_ms = (int64_t)testclock::LocalInstant(1999, 12, 31, 23, 59, 59) * 1000 + 900;
    ClockReading r;
    ReadClock(&r);
    EXPECT_EQ(r.Secs, testclock::LocalInstant(1999, 12, 31, 23, 59, 59));
    EXPECT_EQ(r.Year, 1999);
    EXPECT_EQ(r.Month, 12);
    EXPECT_EQ(r.Day, 31);
    EXPECT_EQ(r.Hour, 23);
    EXPECT_EQ(r.Minute, 59);
    EXPECT_EQ(r.Second, 59);
    // 900 and 100 milliseconds complete the second, so this reading falls exactly on midnight and
    // all the fields roll over together.
    testclock::wall_ms += 100;
    ReadClock(&r);
    EXPECT_EQ(r.Year, 2000);
    EXPECT_EQ(r.Month, 1);
    EXPECT_EQ(r.Day, 1);
    EXPECT_EQ(r.Hour, 0);
    EXPECT_EQ(r.Second, 0);
}

TEST(ClockSource, DefaultsToTheSystemClock)
{
    // Null sources bring back the system clocks. This test does not use the fixture, so it makes
    // sure of that itself.
    SetClockSource(nullptr, nullptr);
    // The reading is bracketed by two calls of time(), so the test does not depend on when a
    // second turns over.
    const int32_t before = (int32_t)time(nullptr);
    const int32_t read = SecsSince1970();
    const int32_t after = (int32_t)time(nullptr);
    // time() may read a coarser clock, a few milliseconds behind.
    EXPECT_GE(read, before);
    EXPECT_LE(read, after + 1);
    struct timespec boot;
    clock_gettime(CLOCK_BOOTTIME, &boot);
    // CLOCK_BOOTTIME also counts time spent suspended. One second of tolerance covers a second
    // that turns over between the two readings.
    EXPECT_NEAR(MonotonicSecs(), boot.tv_sec, 1);
}

}  // namespace
