// The keys of a US keyboard that type each character: how the virtual desktop types text.
#pragma once

#include <cstdint>
#include <optional>

namespace platform::virtual_desktop {

struct KeyStroke {
    uint16_t vk = 0;     // virtual-key code
    bool shift = false;  // Shift held
    uint8_t ch = 0;      // the character the key gives
};

// The stroke that types `c`, or nothing for a character no key gives.
std::optional<KeyStroke> StrokeFor(char c);

}  // namespace platform::virtual_desktop
