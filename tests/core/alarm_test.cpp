// Tests of the alarm: checking and normalising the typed time, arming it for the right instant
// (also across the clocks going forward or back) and turning it off.
#include <gtest/gtest.h>

#include <string>

#include "MYFUNCS.h"
#include "test_clock.h"

namespace {

using testclock::ClockTest;
using testclock::LocalInstant;
using testclock::LocalText;

// Follows an alarm from typed text to ringing. CheckAlarmText turns the text into a normalised box
// text and an alarm text with AM or PM; CheckAlarmTime does the same for a window's text and
// switches IsAlarmOn. SetAlarmTime then turns AlarmStr into the instant AlarmSecTime, and
// MakeFaceText compares that with the clock and starts the ringing. The later tests write AlarmStr
// themselves, so arming is tested apart from the text check.
struct Accepted {
    const char* typed;
    int16_t which;
    const char* box;
    const char* alarm;
};

TEST(AlarmText, AcceptedTextsAreNormalised)
{
    // Leading zeros and blanks are tolerated and missing minutes or seconds count as zero. The
    // hour stays in twelve-hour form, so "12:" with 0 gives 12:00:00 AM, which is midnight.
    const Accepted cases[] = {
        {"7:05", 0, "07:05:00", "07:05:00 AM"},
        {"07:05:00", 0, "07:05:00", "07:05:00 AM"},
        {"7:05", 1, "07:05:00", "07:05:00 PM"},
        {"07:05:00", 1, "07:05:00", "07:05:00 PM"},
        {"10 : 30", 0, "10:30:00", "10:30:00 AM"},
        {" \t1:2\r\n\v\f", 1, "01:02:00", "01:02:00 PM"},
        {"12:", 0, "12:00:00", "12:00:00 AM"},
        {"1::", 0, "01:00:00", "01:00:00 AM"},
        {"0012:30", 0, "12:30:00", "12:30:00 AM"},
        {"12:59:59", 1, "12:59:59", "12:59:59 PM"},
        {"1:00:5", 0, "01:00:05", "01:00:05 AM"},
        // only 1 means PM
        {"9:15", 2, "09:15:00", "09:15:00 AM"},
        {"9:15", -1, "09:15:00", "09:15:00 AM"},
        // only the first 19 characters are looked at
        {"1:30               garbage", 0, "01:30:00", "01:30:00 AM"},
    };
    for (const Accepted& c : cases) {
        // Fillers as long as real results, 8 and 11 characters, so a call that returns 0 without
        // writing its output fails the comparison.
        char box[ALARM_BOX_LEN] = "untouchd";
        char alarm[ALARM_STR_LEN] = "untouched!!";
        ASSERT_EQ(CheckAlarmText(c.typed, c.which, box, alarm), 0) << '"' << c.typed << '"';
        EXPECT_STREQ(box, c.box) << c.typed;
        EXPECT_STREQ(alarm, c.alarm) << c.typed;
    }
}

TEST(AlarmText, RejectedTextsChangeNothing)
{
    // Several cases sit just beyond an accepted one: "1:" fails where "12:" passes, and the x in
    // the last text lies within the first 19 characters, unlike the garbage accepted above.
    const char* const cases[] = {
        "7",          // no colon
        "0:30",       // hour 0
        "13:00",      // hour 13
        "12:60",      // minute 60
        "1:00:60",    // second 60
        "1:2:3:4",    // three colons
        "7.30",       // a point
        "7:30pm",     // letters
        "01:00:000",  // nine characters
        ":30",        // empty hour
        "65537:00",   // judged whole, not wrapped to 1
        "",           //
        "1:",         // two characters
        "       ",    // blanks only
        "1:30       x",
    };
    for (const char* typed : cases) {
        char box[ALARM_BOX_LEN] = "untouchd";
        char alarm[ALARM_STR_LEN] = "untouched!!";
        EXPECT_EQ(CheckAlarmText(typed, 1, box, alarm), -1) << '"' << typed << '"';
        // Both outputs must survive a rejection, since the caller's earlier alarm text may be in
        // them.
        EXPECT_STREQ(box, "untouchd");
        EXPECT_STREQ(alarm, "untouched!!");
    }
}

class AlarmBox : public ClockTest {
protected:
    // Only a key into the fake window texts; no window stands behind it.
    static constexpr HWND kBox = 0x1234;
};

TEST_F(AlarmBox, AcceptedTimeArmsAndRewritesTheBox)
{
    fakes::window_texts[kBox] = "7:30";
    EXPECT_EQ(CheckAlarmTime(kBox, 1), 0);
    EXPECT_EQ(fakes::window_texts[kBox], "07:30:00");
    // The box has no room for AM or PM; the half of the day goes into AlarmStr alone.
    EXPECT_STREQ(AlarmStr, "07:30:00 PM");
    EXPECT_EQ(IsAlarmOn, 1);
}

// A bad text switches off an alarm that was on, yet its old AlarmStr stays.
TEST_F(AlarmBox, RejectedTimeDisarmsAndLeavesTextAlone)
{
    IsAlarmOn = 1;
    strcpy(AlarmStr, "07:05:00 AM");
    fakes::window_texts[kBox] = "7:30pm";
    EXPECT_EQ(CheckAlarmTime(kBox, 0), -1);
    EXPECT_EQ(IsAlarmOn, 0);
    EXPECT_EQ(fakes::window_texts[kBox], "7:30pm");
    EXPECT_STREQ(AlarmStr, "07:05:00 AM");
}

TEST_F(AlarmBox, LongBoxTextIsCutAtNineteenCharacters)
{
    // Five characters and 14 blanks make exactly 19, so the words begin at the first character
    // that is cut off.
    fakes::window_texts[kBox] = "11:45" + std::string(14, ' ') + "and then some words";
    EXPECT_EQ(CheckAlarmTime(kBox, 0), 0);
    EXPECT_STREQ(AlarmStr, "11:45:00 AM");
}

struct ArmCase {
    const char* what;
    int year, month, day, hour, minute, second;  // local time when armed
    const char* alarm;
    int32_t delay;         // seconds until it rings
    const char* ringsAt;  // local wall clock then
};

// A daylight-saving change lies between some of these and the alarm: the alarm still rings when
// the wall clock shows its time.
TEST_F(ClockTest, AlarmIsArmedForTheNextTimeTheWallClockShowsIt)
{
    // Delays are real seconds, not wall-clock differences. From 23:00 to 07:00 the clock face
    // moves 8 hours, but 7 pass when an hour is skipped and 9 when one is repeated. From 01:00 to
    // 00:30 the next day it moves 23.5 hours, less the skipped one: 22.5 hours, or 81000 seconds.
    // The time that happens twice comes first after 3600 seconds and again after 7200.
    const ArmCase cases[] = {
        {"later today", 1992, 7, 4, 10, 0, 0, "07:30:00 PM", 34200, "1992-07-04 19:30:00"},
        {"a second ago: tomorrow", 1992, 7, 4, 10, 0, 0, "09:59:59 AM", 86399, "1992-07-05 09:59:59"},
        {"this second: now", 1992, 7, 4, 10, 0, 0, "10:00:00 AM", 0, "1992-07-04 10:00:00"},
        {"noon from 11 AM", 1992, 7, 4, 11, 0, 0, "12:00:00 PM", 3600, "1992-07-04 12:00:00"},
        {"midnight from 11 PM", 1992, 7, 4, 23, 0, 0, "12:00:00 AM", 3600, "1992-07-05 00:00:00"},
        {"across the month's end", 2024, 1, 31, 10, 0, 0, "09:00:00 AM", 82800, "2024-02-01 09:00:00"},
        {"across the year's end", 2023, 12, 31, 23, 30, 0, "12:15:00 AM", 2700, "2024-01-01 00:15:00"},
        {"clocks go forward overnight", 2024, 3, 9, 23, 0, 0, "07:00:00 AM", 7 * 3600, "2024-03-10 07:00:00"},
        {"clocks go back overnight", 2024, 11, 2, 23, 0, 0, "07:00:00 AM", 9 * 3600, "2024-11-03 07:00:00"},
        {"clocks go forward, alarm earlier than now", 2024, 3, 10, 1, 0, 0, "12:30:00 AM", 81000,
         "2024-03-11 00:30:00"},
        {"a time that happens twice rings the first time", 2024, 11, 3, 0, 30, 0, "01:30:00 AM", 3600,
         "2024-11-03 01:30:00"},
    };
    for (const ArmCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetLocalTime(c.year, c.month, c.day, c.hour, c.minute, c.second);
        const int32_t armedAt = (int32_t)(testclock::wall_ms / 1000);
        strcpy(AlarmStr, c.alarm);
        SetAlarmTime();
        EXPECT_EQ(AlarmSecTime - armedAt, c.delay);
        EXPECT_EQ(LocalText(AlarmSecTime), c.ringsAt);
    }
}

TEST_F(ClockTest, SkippedTimeRingsAsTheClocksPassIt)
{
    // 02:30 does not happen on 10 March 2024: at 02:00 the clocks jump to 03:00.
    SetLocalTime(2024, 3, 10, 1, 0, 0);
    const int32_t armedAt = (int32_t)(testclock::wall_ms / 1000);
    strcpy(AlarmStr, "02:30:00 AM");
    SetAlarmTime();
    // The jump comes 3600 seconds after arming, when the wall clock shows 03:00. Any instant from
    // there to 04:00, 7200 seconds after arming, is accepted.
    EXPECT_GT(AlarmSecTime, armedAt + 3600 - 1) << "before the clocks passed 02:30";
    EXPECT_LE(AlarmSecTime, armedAt + 2 * 3600) << LocalText(AlarmSecTime);
    EXPECT_EQ(LocalText(AlarmSecTime).substr(0, 10), "2024-03-10");
}

TEST_F(ClockTest, ArmedAlarmRingsAtItsSecondNotBefore)
{
    SetLocalTime(2024, 3, 9, 23, 0, 0);
    testclock::wall_ms += 400;  // part of a second does not matter
    strcpy(AlarmStr, "07:00:00 AM");
    IsAlarmOn = 1;
    SetAlarmTime();
    char face[FACE_LEN];

    // The last millisecond before the alarm's second: the clock must cut off the fraction, as
    // rounding would ring early.
    testclock::wall_ms = (int64_t)(AlarmSecTime - 1) * 1000 + 999;
    // MakeFaceText returns a length, so the comma expression hands the filled buffer to the
    // comparison.
    EXPECT_STREQ((MakeFaceText(face), face), "   06:59:59 am   ");
    EXPECT_EQ(AlarmGoneOff, 0);

    testclock::wall_ms = (int64_t)AlarmSecTime * 1000;
    EXPECT_STREQ((MakeFaceText(face), face), "     Alarm!     ");
    // Building the face is what notices the alarm and sets this flag. IsAlarmOn stays set until
    // AlarmOff clears both.
    EXPECT_EQ(AlarmGoneOff, 1);
    EXPECT_EQ(IsAlarmOn, 1);

    AlarmOff();
    EXPECT_EQ(IsAlarmOn, 0);
    EXPECT_EQ(AlarmGoneOff, 0);
    // The instant is still the alarm's own second, so only the cleared flags keep it from ringing
    // again.
    EXPECT_STREQ((MakeFaceText(face), face), "   07:00:00 am   ");
}

}  // namespace
