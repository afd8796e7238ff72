// Display drivers: the key table, from X keysyms to Windows virtual-key codes.
#include "keymap.h"

#include <X11/keysym.h>

#include <array>

#include "windows.h"

namespace platform {

namespace {

// The codes Windows gives the punctuation keys of a US keyboard (no names in windows.h), and the
// one given to any other key that types a character, so that the character still arrives.
constexpr uint16_t kVkSemicolon = 0xBA, kVkEqual = 0xBB, kVkComma = 0xBC, kVkMinus = 0xBD, kVkPeriod = 0xBE,
                   kVkSlash = 0xBF, kVkGrave = 0xC0, kVkBracketLeft = 0xDB, kVkBackslash = 0xDC,
                   kVkBracketRight = 0xDD, kVkApostrophe = 0xDE, kVkOtherCharacter = 0xDF;

struct KeyEntry {
    unsigned long keysym;
    uint16_t vk;
};

// Keys with a fixed code. Letters and digits are ranges, handled below.
constexpr std::array kFixedKeys = {
    KeyEntry{XK_BackSpace, VK_BACK},      KeyEntry{XK_Tab, VK_TAB},
    KeyEntry{XK_ISO_Left_Tab, VK_TAB},    KeyEntry{XK_Return, VK_RETURN},
    KeyEntry{XK_KP_Enter, VK_RETURN},     KeyEntry{XK_Escape, VK_ESCAPE},
    KeyEntry{XK_space, VK_SPACE},         KeyEntry{XK_KP_Space, VK_SPACE},
    KeyEntry{XK_Shift_L, VK_SHIFT},       KeyEntry{XK_Shift_R, VK_SHIFT},
    KeyEntry{XK_Control_L, VK_CONTROL},   KeyEntry{XK_Control_R, VK_CONTROL},
    KeyEntry{XK_Alt_L, VK_MENU},          KeyEntry{XK_Alt_R, VK_MENU},
    KeyEntry{XK_Meta_L, VK_MENU},         KeyEntry{XK_Meta_R, VK_MENU},
    KeyEntry{XK_ISO_Level3_Shift, VK_MENU},
    KeyEntry{XK_Pause, VK_PAUSE},         KeyEntry{XK_Caps_Lock, VK_CAPITAL},
    KeyEntry{XK_Prior, VK_PRIOR},         KeyEntry{XK_Next, VK_NEXT},
    KeyEntry{XK_End, VK_END},             KeyEntry{XK_Home, VK_HOME},
    KeyEntry{XK_Left, VK_LEFT},           KeyEntry{XK_Up, VK_UP},
    KeyEntry{XK_Right, VK_RIGHT},         KeyEntry{XK_Down, VK_DOWN},
    KeyEntry{XK_Insert, VK_INSERT},       KeyEntry{XK_Delete, VK_DELETE},
    KeyEntry{XK_Print, VK_SNAPSHOT},      KeyEntry{XK_Help, VK_HELP},
    // The keypad without NumLock: the cursor block's codes, as on a PC keyboard.
    KeyEntry{XK_KP_Prior, VK_PRIOR},      KeyEntry{XK_KP_Next, VK_NEXT},
    KeyEntry{XK_KP_End, VK_END},          KeyEntry{XK_KP_Home, VK_HOME},
    KeyEntry{XK_KP_Left, VK_LEFT},        KeyEntry{XK_KP_Up, VK_UP},
    KeyEntry{XK_KP_Right, VK_RIGHT},      KeyEntry{XK_KP_Down, VK_DOWN},
    KeyEntry{XK_KP_Insert, VK_INSERT},    KeyEntry{XK_KP_Delete, VK_DELETE},
    KeyEntry{XK_KP_Begin, VK_CLEAR},
    KeyEntry{XK_semicolon, kVkSemicolon}, KeyEntry{XK_equal, kVkEqual},
    KeyEntry{XK_comma, kVkComma},         KeyEntry{XK_minus, kVkMinus},
    KeyEntry{XK_period, kVkPeriod},       KeyEntry{XK_slash, kVkSlash},
    KeyEntry{XK_grave, kVkGrave},         KeyEntry{XK_bracketleft, kVkBracketLeft},
    KeyEntry{XK_backslash, kVkBackslash}, KeyEntry{XK_bracketright, kVkBracketRight},
    KeyEntry{XK_apostrophe, kVkApostrophe},
    // The keypad's operators.
    KeyEntry{XK_KP_Multiply, VK_MULTIPLY}, KeyEntry{XK_KP_Add, VK_ADD},
    KeyEntry{XK_KP_Separator, VK_SEPARATOR}, KeyEntry{XK_KP_Subtract, VK_SUBTRACT},
    KeyEntry{XK_KP_Decimal, VK_DECIMAL},  KeyEntry{XK_KP_Divide, VK_DIVIDE},
};

bool IsKeypad(unsigned long keysym) { return keysym >= XK_KP_Space && keysym <= XK_KP_Equal; }

uint16_t VirtualKeyOf(unsigned long keysym) {
    if (keysym >= XK_a && keysym <= XK_z) return static_cast<uint16_t>('A' + (keysym - XK_a));
    if (keysym >= XK_A && keysym <= XK_Z) return static_cast<uint16_t>('A' + (keysym - XK_A));
    if (keysym >= XK_0 && keysym <= XK_9) return static_cast<uint16_t>('0' + (keysym - XK_0));
    if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return static_cast<uint16_t>(VK_NUMPAD0 + (keysym - XK_KP_0));
    if (keysym >= XK_F1 && keysym <= XK_F12) return static_cast<uint16_t>(VK_F1 + (keysym - XK_F1));
    for (const KeyEntry& e : kFixedKeys)
        if (e.keysym == keysym) return e.vk;
    return 0;
}

}  // namespace

KeyTranslation TranslateKey(unsigned long base, unsigned long effective, const char* text, int text_length) {
    KeyTranslation t;
    t.vk = VirtualKeyOf(IsKeypad(effective) ? effective : base);
    // One byte typed is a Latin-1 character; longer text (an input method's) is not a key of ours.
    if (text && text_length == 1) t.ch = static_cast<uint8_t>(text[0]);
    if (t.vk == 0 && t.ch >= 0x20 && t.ch != 0x7F) t.vk = kVkOtherCharacter;
    return t;
}

}  // namespace platform
