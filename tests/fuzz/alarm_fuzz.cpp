// Fuzz target: the typed alarm text check. An accepted text is made of digits, colons and blanks
// and normalises to HH:MM:SS (hours 01-12), with " AM" or " PM" in the alarm string as asked;
// the check accepts its own result again unchanged. A refused text changes neither output.
#include <ctype.h>
#include <string.h>

#include <string>

#include "MYFUNCS.h"
#include "fuzz_check.h"

static int TwoDigits(const char* at) {
    if (!isdigit((unsigned char)at[0]) || !isdigit((unsigned char)at[1])) return -1;
    return (at[0] - '0') * 10 + (at[1] - '0');
}

static bool IsNormalTime(const char* box) {
    if (strlen(box) != 8 || box[2] != ':' || box[5] != ':') return false;
    int h = TwoDigits(box), m = TwoDigits(box + 3), s = TwoDigits(box + 6);
    return h >= 1 && h <= 12 && m >= 0 && m <= 59 && s >= 0 && s <= 59;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    int16_t which = (int16_t)(data[0] & 1);  // 1: PM
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);  // cut at the first NUL, as C sees it

    char box[ALARM_BOX_LEN + 4];
    char alarm[ALARM_STR_LEN + 4];
    memset(box, '#', sizeof box);
    memset(alarm, '#', sizeof alarm);
    int16_t result = CheckAlarmText(text.c_str(), which, box, alarm);
    FUZZ_CHECK(result == 0 || result == -1, "the check answers 0 or -1");
    FUZZ_CHECK(box[ALARM_BOX_LEN] == '#' && alarm[ALARM_STR_LEN] == '#', "nothing is written past the buffers");
    if (result != 0) {
        FUZZ_CHECK(box[0] == '#' && alarm[0] == '#', "a refused text writes nothing");
        return 0;
    }

    const char* looked = text.c_str();
    for (size_t i = 0; i < TYPED_TEXT_MAX && looked[i] != '\0'; i++)
        FUZZ_CHECK(isdigit((unsigned char)looked[i]) || looked[i] == ':' || isspace((unsigned char)looked[i]),
                   "an accepted text holds only digits, colons and blanks");
    FUZZ_CHECK(IsNormalTime(box), "an accepted text becomes HH:MM:SS");
    FUZZ_CHECK(strncmp(alarm, box, 8) == 0 && strcmp(alarm + 8, which == 1 ? " PM" : " AM") == 0,
               "the alarm string is the time with AM or PM");

    char box2[ALARM_BOX_LEN];
    char alarm2[ALARM_STR_LEN];
    FUZZ_CHECK(CheckAlarmText(box, which, box2, alarm2) == 0, "the normal form is accepted again");
    FUZZ_CHECK(strcmp(box2, box) == 0 && strcmp(alarm2, alarm) == 0, "and normalises to itself");
    return 0;
}
