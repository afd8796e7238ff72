// Tests of the X11 driver's key table: keysyms to virtual-key codes and characters.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>

#include "driver/common/keymap.h"
#include "windows.h"

namespace platform::x11 {
namespace {

// Runs a table of key presses through TranslateKey and compares the virtual-key code and character
// it returns with the expected pair. Each row is a press of its own, with no state carried to the
// next, so rows can be added or reordered freely.
struct KeyCase {
    const char* what;
    unsigned long base;       // level-0 keysym of the key
    unsigned long effective;  // after Shift, NumLock
    // Raw Latin-1 bytes, so the e-acute row holds the single byte 0xE9, not a UTF-8 pair. Empty
    // for keys that type nothing.
    std::string text;         // what XLookupString typed
    uint16_t vk;
    // 0 where the text is empty or longer than one byte, as with "ab".
    uint8_t ch;
};

// Neither keysym settles the code alone. Shift+1 has effective XK_exclam but must give '1', the
// base key's code; the keypad rows share base XK_KP_End, and the effective keysym decides between
// VK_NUMPAD1 and VK_END.
const KeyCase kKeys[] = {
    {"letter", XK_a, XK_a, "a", 'A', 'a'},
    {"shifted letter keeps its code", XK_a, XK_A, "A", 'A', 'A'},
    {"control letter types its control code", XK_x, XK_x, "\x18", 'X', 0x18},
    {"main-keyboard digit", XK_7, XK_7, "7", '7', '7'},
    {"shifted digit keeps the digit's code", XK_1, XK_exclam, "!", '1', '!'},
    {"keypad digit with NumLock", XK_KP_End, XK_KP_1, "1", VK_NUMPAD1, '1'},
    {"keypad zero with NumLock", XK_KP_Insert, XK_KP_0, "0", VK_NUMPAD0, '0'},
    {"keypad digit without NumLock is a cursor key", XK_KP_End, XK_KP_End, "", VK_END, 0},
    {"keypad arrow without NumLock", XK_KP_Left, XK_KP_Left, "", VK_LEFT, 0},
    {"keypad point with NumLock", XK_KP_Delete, XK_KP_Decimal, ".", VK_DECIMAL, '.'},
    {"left arrow", XK_Left, XK_Left, "", VK_LEFT, 0},
    {"up arrow", XK_Up, XK_Up, "", VK_UP, 0},
    {"right arrow", XK_Right, XK_Right, "", VK_RIGHT, 0},
    {"down arrow", XK_Down, XK_Down, "", VK_DOWN, 0},
    {"F1", XK_F1, XK_F1, "", VK_F1, 0},
    {"F12", XK_F12, XK_F12, "", VK_F12, 0},
    {"escape", XK_Escape, XK_Escape, "\x1b", VK_ESCAPE, 0x1B},
    {"space", XK_space, XK_space, " ", VK_SPACE, ' '},
    {"enter", XK_Return, XK_Return, "\r", VK_RETURN, '\r'},
    {"keypad enter", XK_KP_Enter, XK_KP_Enter, "\r", VK_RETURN, '\r'},
    {"tab", XK_Tab, XK_Tab, "\t", VK_TAB, '\t'},
    {"shift-tab", XK_Tab, XK_ISO_Left_Tab, "", VK_TAB, 0},
    {"backspace", XK_BackSpace, XK_BackSpace, "\b", VK_BACK, '\b'},
    {"left alt", XK_Alt_L, XK_Alt_L, "", VK_MENU, 0},
    {"right control", XK_Control_R, XK_Control_R, "", VK_CONTROL, 0},
    {"shift", XK_Shift_L, XK_Shift_L, "", VK_SHIFT, 0},
    {"colon on the semicolon key", XK_semicolon, XK_colon, ":", 0xBA, ':'},
    {"period", XK_period, XK_period, ".", 0xBE, '.'},
    {"a Latin-1 letter of another layout still types", XK_eacute, XK_eacute, "\xe9", 0xDF, 0xE9},
    {"text longer than a character types nothing", XK_a, XK_a, "ab", 'A', 0},
    {"a key without code or character is dropped", XK_Multi_key, XK_Multi_key, "", 0, 0},
};

TEST(X11KeyMap, TranslatesKeys) {
    for (const KeyCase& k : kKeys) {
        // Names the row in a failure message, since the checks below sit on the same lines for
        // every row.
        SCOPED_TRACE(k.what);
        KeyTranslation t = TranslateKey(k.base, k.effective, k.text.data(), static_cast<int>(k.text.size()));
        // EXPECT rather than ASSERT, so one wrong row does not hide the results of those after it.
        EXPECT_EQ(t.vk, k.vk);
        EXPECT_EQ(t.ch, k.ch);
    }
}

}  // namespace
}  // namespace platform::x11
