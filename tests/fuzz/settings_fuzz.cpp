// Fuzz target: the settings file's bytes to the record, with its repair. Whatever the file holds,
// the record read is in range, repairing it again changes nothing, and every field that was
// already valid is kept as it stood.
#include <string.h>

#include "MYFUNCS.h"
#include "fuzz_check.h"

static bool IsFlag(int16_t flag) { return flag == 0 || flag == 1; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SettingsType record;
    // The fill makes fields that decoding leaves unwritten show up: a flag still holding 0xEEEE is
    // neither 0 nor 1, and a name full of 0xEE has no terminator.
    memset(&record, 0xEE, sizeof record);
    const SettingsType untouched = record;
    int got = DecodeSettings(data, size, &record);
    if (size < SETTINGS_FILE_SIZE) {
        FUZZ_CHECK(got == 0, "a short file is no record");
        FUZZ_CHECK(memcmp(&record, &untouched, sizeof record) == 0, "a short file leaves the record alone");
        return 0;
    }
    FUZZ_CHECK(got == 1, "29 bytes or more are a record");

    FUZZ_CHECK(memchr(record.ScreenSaver, '\0', sizeof record.ScreenSaver) != nullptr, "the saver name ends");
    FUZZ_CHECK(IsFlag(record.OnDuringSS) && IsFlag(record.ConfigAtStart) && IsFlag(record.SecInTime),
               "flags are 0 or 1");
    FUZZ_CHECK(IsClockFont(record.Font), "the font is a clock font");
    FUZZ_CHECK(IsColorScheme(record.ForeColor, record.BackColor), "the colours are a scheme");

    SettingsType again = record;
    RepairSettings(&again);
    FUZZ_CHECK(memcmp(&again, &record, sizeof record) == 0, "repairing a repaired record changes nothing");

    // The same bytes laid over a record without any repair, as the reference for what the file
    // really held.
    SettingsType raw;
    memcpy(&raw, data, sizeof raw);
    if (memchr(raw.ScreenSaver, '\0', sizeof raw.ScreenSaver) != nullptr)
        FUZZ_CHECK(memcmp(raw.ScreenSaver, record.ScreenSaver, sizeof raw.ScreenSaver) == 0,
                   "a terminated saver name is kept byte for byte");
    // The last byte is left out because an unterminated name has to give it up for the terminator.
    // strncmp also stops at the first NUL, so bytes after it play no part here.
    FUZZ_CHECK(strncmp(raw.ScreenSaver, record.ScreenSaver, sizeof raw.ScreenSaver - 1) == 0,
               "the saver name keeps its first 12 characters");
    if (IsFlag(raw.OnDuringSS)) FUZZ_CHECK(raw.OnDuringSS == record.OnDuringSS, "a valid flag is kept");
    if (IsFlag(raw.ConfigAtStart)) FUZZ_CHECK(raw.ConfigAtStart == record.ConfigAtStart, "a valid flag is kept");
    if (IsFlag(raw.SecInTime)) FUZZ_CHECK(raw.SecInTime == record.SecInTime, "a valid flag is kept");
    // Together with the range check above this fixes the repair of a bad flag: 2 or -1 has to
    // become 1, and 0 stays 0.
    FUZZ_CHECK((raw.OnDuringSS != 0) == (record.OnDuringSS != 0), "a flag keeps its truth");
    if (IsClockFont(raw.Font)) FUZZ_CHECK(raw.Font == record.Font, "a valid font is kept");
    // The colours are judged as a pair, so a colour may change when its partner does not fit it.
    if (IsColorScheme(raw.ForeColor, raw.BackColor))
        FUZZ_CHECK(raw.ForeColor == record.ForeColor && raw.BackColor == record.BackColor, "a valid scheme is kept");
    return 0;
}
