// Wayland driver: the keyboard as xkbcommon reads it from the compositor's keymap: a key's
// virtual-key code and Latin-1 character (through the table both drivers share; xkbcommon's
// keysyms are X11's), and the modifiers held.
#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstdint>

#include "driver/common/keymap.h"
#include "driver/driver.h"

namespace platform::wayland {

class Keyboard {
public:
    Keyboard();
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // The keymap the compositor sent (an XKB text keymap of `size` bytes at `fd`); false when it
    // cannot be read, which leaves the one before (or none: keys then translate to nothing).
    bool LoadKeymap(int fd, uint32_t size);
    // A keymap given as text (tests).
    bool LoadKeymapText(const char* text);
    void UpdateModifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);
    // The Modifier bits held now.
    unsigned Modifiers() const;
    // `key` is the evdev code the compositor sends.
    KeyTranslation Translate(uint32_t key) const;
    bool Repeats(uint32_t key) const;

private:
    void Take(xkb_keymap* keymap);

    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
};

}  // namespace platform::wayland
