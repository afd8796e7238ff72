/* Settings: the colour schemes and the clock fonts.
 * The two tables behind the dialog's lists, the mappings between a list position and the settings
 * fields, and the rule that makes the clock as wide as its font needs. */
#include "MYFUNCS.h"

const ColorScheme ColorSchemes[NUM_COLOR_SCHEMES] = {
    {"BLUE and YELLOW", 0x00FF0000, 0x0000FFFF},
    {"YELLOW and BLUE", 0x0000FFFF, 0x00FF0000},
    {"RED and WHITE", 0x00000080, 0x00FFFFFF},
    {"WHITE and RED", 0x00FFFFFF, 0x00000080},
    {"BLACK and WHITE", 0x00000000, 0x00FFFFFF},
    {"WHITE and BLACK", 0x00FFFFFF, 0x00000000},
};

const ClockFont ClockFonts[NUM_CLOCK_FONTS] = {
    {"SYSTEM_FONT", SYSTEM_FONT},
    {"SYSTEM_FIXED_FONT", SYSTEM_FIXED_FONT},
    {"OEM_FIXED_FONT", OEM_FIXED_FONT},
    {"ANSI_VAR_FONT", ANSI_VAR_FONT},
    {"ANSI_FIXED_FONT", ANSI_FIXED_FONT},
};

int SetColorsFromScheme(int position, SettingsType *settings)
{
    if (position < 0 || position >= NUM_COLOR_SCHEMES)
        return 0;
    settings->ForeColor = ColorSchemes[position].ForeColor;
    settings->BackColor = ColorSchemes[position].BackColor;
    return 1;
}

int SchemeFromColors(const SettingsType *settings)
{
    switch (settings->ForeColor) {
    case 0x00000000:
        return 4;
    case 0x00000080:
        return 2;
    case 0x0000FFFF:
        return 1;
    case 0x00FF0000:
        return 0;
    case 0x00FFFFFF:
        return settings->BackColor == 0x00000080 ? 3 : 5;
    default:
        return 4; /* not a colour of ours: show the default scheme */
    }
}

int SetFontFromPosition(int position, SettingsType *settings)
{
    if (position < 0 || position >= NUM_CLOCK_FONTS)
        return 0;
    settings->Font = ClockFonts[position].Font;
    return 1;
}

int PositionFromFont(const SettingsType *settings)
{
    switch (settings->Font) {
    case OEM_FIXED_FONT:
        return 2;
    case ANSI_FIXED_FONT:
        return 4;
    case ANSI_VAR_FONT:
        return 3;
    case SYSTEM_FIXED_FONT:
        return 1;
    case SYSTEM_FONT:
    default:
        return 0;
    }
}

int IsColorScheme(int32_t foreColor, int32_t backColor)
{
    for (const ColorScheme &scheme : ColorSchemes)
        if (scheme.ForeColor == foreColor && scheme.BackColor == backColor)
            return 1;
    return 0;
}

int IsClockFont(int16_t font)
{
    for (const ClockFont &entry : ClockFonts)
        if (entry.Font == font)
            return 1;
    return 0;
}

int16_t ClockWidthFor(int borderWidth, int aveCharWidth)
{
    return (int16_t)(2 * borderWidth + 13 * aveCharWidth);
}
