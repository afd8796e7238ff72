// Display drivers: keysyms (X11's, which xkbcommon shares) to the virtual-key codes and characters
// the platform's keyboard uses.
#pragma once

#include <cstdint>

namespace platform {

struct KeyTranslation {
    uint16_t vk = 0;  // virtual-key code, 0 for a key the platform does not know
    uint8_t ch = 0;   // the Latin-1 character typed, 0 for none
};

// `base` is the key's unshifted keysym (level 0), `effective` the keysym after Shift and NumLock,
// `text`/`text_length` what the key typed (XLookupString's, or xkbcommon's as Latin-1). Keypad
// keys follow `effective`, so NumLock decides between digits and the cursor keys; every other key
// names its base symbol.
KeyTranslation TranslateKey(unsigned long base, unsigned long effective, const char* text, int text_length);

}  // namespace platform
