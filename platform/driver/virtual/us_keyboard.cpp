// The US keyboard layout as virtual-key codes: letters and main-keyboard digits, and the punctuation
// keys (the VK_OEM codes) with and without Shift.
#include "driver/virtual/us_keyboard.h"

#include <cstring>

namespace platform::virtual_desktop {

namespace {

struct PunctuationKey {
    uint16_t vk;
    char plain;
    char shifted;
};

constexpr PunctuationKey kPunctuation[] = {
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'}, {0xBD, '-', '_'},  {0xBE, '.', '>'},
    {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'}, {0xDC, '\\', '|'}, {0xDD, ']', '}'},
    {0xDE, '\'', '"'},
};

// The shifted characters of the digit keys 0 to 9.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

}  // namespace

std::optional<KeyStroke> StrokeFor(char c) {
    uint8_t ch = static_cast<uint8_t>(c);
    if (c >= 'a' && c <= 'z') return KeyStroke{static_cast<uint16_t>(c - 'a' + 'A'), false, ch};
    if (c >= 'A' && c <= 'Z') return KeyStroke{static_cast<uint16_t>(c), true, ch};
    if (c >= '0' && c <= '9') return KeyStroke{static_cast<uint16_t>(c), false, ch};
    switch (c) {
        case ' ': return KeyStroke{0x20, false, ch};
        case '\n':
        case '\r': return KeyStroke{0x0D, false, '\r'};
        case '\t': return KeyStroke{0x09, false, ch};
        case '\b': return KeyStroke{0x08, false, ch};
        default: break;
    }
    if (c != '\0') {
        if (const char* d = std::strchr(kShiftedDigits, c)) {
            return KeyStroke{static_cast<uint16_t>('0' + (d - kShiftedDigits)), true, ch};
        }
    }
    for (const PunctuationKey& k : kPunctuation) {
        if (c == k.plain) return KeyStroke{k.vk, false, ch};
        if (c == k.shifted) return KeyStroke{k.vk, true, ch};
    }
    return std::nullopt;
}

}  // namespace platform::virtual_desktop
