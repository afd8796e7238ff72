// Tests of the colour schemes, the clock fonts and the clock-width rule.
#include <gtest/gtest.h>

#include "MYFUNCS.h"

namespace {

// Checks the tables behind the settings lists in both directions: a list position is applied to a
// SettingsType, and the settings are then turned back into a position. Each case starts from
// InitSettings and then sets known values, so a setter that did nothing, or changed something it
// should not, is noticed. The setters return 1 when the position is in the list and 0 when it is
// not. The clock-width rule is plain arithmetic and needs no settings.
SettingsType WithColors(int32_t fore, int32_t back)
{
    SettingsType s{};
    InitSettings(&s);
    s.ForeColor = fore;
    s.BackColor = back;
    return s;
}

TEST(ColorSchemes, PositionSetsBothColours)
{
    struct Case {
        int position;
        const char* label;
        int32_t fore;
        int32_t back;
    };
    // Colours are in COLORREF order, 0x00BBGGRR, so 0x00FF0000 is blue and 0x00000080 a dark red.
    const Case cases[] = {
        {0, "BLUE and YELLOW", 0x00FF0000, 0x0000FFFF}, {1, "YELLOW and BLUE", 0x0000FFFF, 0x00FF0000},
        {2, "RED and WHITE", 0x00000080, 0x00FFFFFF},   {3, "WHITE and RED", 0x00FFFFFF, 0x00000080},
        {4, "BLACK and WHITE", 0x00000000, 0x00FFFFFF}, {5, "WHITE and BLACK", 0x00FFFFFF, 0x00000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_STREQ(ColorSchemes[c.position].Label, c.label);
        // Neither starting colour occurs in a scheme, so both must have been replaced for the
        // checks to pass.
        SettingsType s = WithColors(0x00123456, 0x00654321);
        EXPECT_EQ(SetColorsFromScheme(c.position, &s), 1);
        // The unary plus hands EXPECT_EQ a copy of the value; without it the macro would bind a
        // reference to the member itself.
        EXPECT_EQ(+s.ForeColor, c.fore);
        EXPECT_EQ(+s.BackColor, c.back);
        // And the way back preselects the same entry.
        EXPECT_EQ(SchemeFromColors(&s), c.position);
    }
}

TEST(ColorSchemes, PositionOutsideTheListChangesNothing)
{
    // -1 and 6 lie just outside the valid positions 0 to 5.
    for (int position : {-1, 6, 100}) {
        SettingsType s = WithColors(0x00000080, 0x00FFFFFF);
        EXPECT_EQ(SetColorsFromScheme(position, &s), 0) << position;
        EXPECT_EQ(+s.ForeColor, 0x00000080);
        EXPECT_EQ(+s.BackColor, 0x00FFFFFF);
    }
}

TEST(ColorSchemes, WhiteTextIsDecidedByTheBackground)
{
    struct Case {
        int32_t back;
        int position;
    };
    // With white text, the dark red 0x00000080 gives position 3, while black, blue and even the
    // bright red 0x000000FF give 5.
    for (Case c : {Case{0x00000080, 3}, Case{0x00000000, 5}, Case{0x00FF0000, 5}, Case{0x000000FF, 5}}) {
        SettingsType s = WithColors(0x00FFFFFF, c.back);
        EXPECT_EQ(SchemeFromColors(&s), c.position) << std::hex << c.back;
    }
}

TEST(ColorSchemes, DefaultsPreselectBlackAndWhite)
{
    SettingsType s{};
    InitSettings(&s);
    EXPECT_STREQ(ColorSchemes[SchemeFromColors(&s)].Label, "BLACK and WHITE");
}

TEST(ClockFonts, PositionAndFontMapBothWays)
{
    struct Case {
        int position;
        const char* label;
        int16_t font;
    };
    const Case cases[] = {
        {0, "SYSTEM_FONT", 13},    {1, "SYSTEM_FIXED_FONT", 16}, {2, "OEM_FIXED_FONT", 10},
        {3, "ANSI_VAR_FONT", 12}, {4, "ANSI_FIXED_FONT", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_STREQ(ClockFonts[c.position].Label, c.label);
        SettingsType s{};
        InitSettings(&s);
        // 99 is no font in the table, so a call that left the field alone would fail the check.
        s.Font = 99;
        EXPECT_EQ(SetFontFromPosition(c.position, &s), 1);
        EXPECT_EQ(+s.Font, c.font);
        EXPECT_EQ(PositionFromFont(&s), c.position);
    }
}

TEST(ClockFonts, PositionOutsideTheListLeavesTheFont)
{
    // The list has positions 0 to 4, so these are the nearest values on either side.
    for (int position : {-1, 5}) {
        SettingsType s{};
        InitSettings(&s);
        s.Font = OEM_FIXED_FONT;
        EXPECT_EQ(SetFontFromPosition(position, &s), 0);
        EXPECT_EQ(+s.Font, OEM_FIXED_FONT);
    }
}

TEST(ClockWidth, IsTwoBordersAndThirteenAverageCharacters)
{
    // 2 * 1 + 13 * 8 = 106. In the last case the border is 2 wide, so 2 * 2 + 13 * 6 = 82 shows
    // that it is counted twice.
    EXPECT_EQ(ClockWidthFor(1, 8), 106);
    EXPECT_EQ(ClockWidthFor(1, 7), 93);
    EXPECT_EQ(ClockWidthFor(2, 6), 82);
}

}  // namespace
