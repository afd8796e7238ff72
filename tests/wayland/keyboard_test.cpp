// Tests of the keyboard through xkbcommon: a US keymap's keys, with the modifiers the compositor
// reports, to the virtual keys and Latin-1 characters the platform expects.
#include "driver/wayland/keyboard.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <cstdlib>
#include <string>

#include "windows.h"

namespace platform::wayland {
namespace {

// The fixture compiles a US keymap with xkbcommon, writes it out as text and loads that text into
// the Keyboard under test, the same form in which a Wayland compositor hands over its keymap. The
// compiled keymap is kept beside it so that the tests can turn modifier names into mask bits.
// Tests then set the modifier state first and translate or query evdev key codes after it. The
// last test goes without the fixture to show a Keyboard that has no keymap.
class UsKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
        xkb_rule_names names{"evdev", "pc105", "us", "", ""};
        keymap_ = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        // The keymap holds its own reference to the context, so this one can go at once.
        xkb_context_unref(context);
        ASSERT_NE(keymap_, nullptr);
        char* text = xkb_keymap_get_as_string(keymap_, XKB_KEYMAP_FORMAT_TEXT_V1);
        ASSERT_TRUE(keyboard_.LoadKeymapText(text));
        std::free(text);
    }
    // GoogleTest calls this even when an assertion in SetUp failed; xkb_keymap_unref accepts the
    // null left then.
    void TearDown() override { xkb_keymap_unref(keymap_); }
    // The modifier's index becomes its bit: index 2 gives 1 << 2 = 4. The name must be one the
    // keymap defines, as the index is not checked.
    uint32_t Mask(const char* name) const { return 1u << xkb_keymap_mod_get_index(keymap_, name); }

    xkb_keymap* keymap_ = nullptr;
    Keyboard keyboard_;
};

TEST_F(UsKeyboard, KeysWithModifiers) {
    struct Case {
        const char* what;
        uint32_t key;
        const char* depressed;  // a modifier held, or null
        bool num_lock;
        uint16_t vk;
        // 0 where the key makes no character, as for arrows and function keys.
        uint8_t ch;
        unsigned modifiers;
    } cases[] = {
        {"a letter", KEY_A, nullptr, false, 'A', 'a', 0},
        {"shifted", KEY_A, XKB_MOD_NAME_SHIFT, false, 'A', 'A', kModShift},
        {"with Ctrl: a control character", KEY_A, XKB_MOD_NAME_CTRL, false, 'A', 0x01, kModControl},
        {"a digit", KEY_1, nullptr, false, '1', '1', 0},
        {"shifted digit", KEY_1, XKB_MOD_NAME_SHIFT, false, '1', '!', kModShift},
        {"Ctrl+Right", KEY_RIGHT, XKB_MOD_NAME_CTRL, false, VK_RIGHT, 0, kModControl},
        {"Escape", KEY_ESC, nullptr, false, VK_ESCAPE, 0x1B, 0},
        {"Return", KEY_ENTER, nullptr, false, VK_RETURN, '\r', 0},
        {"Alt", KEY_LEFTALT, XKB_MOD_NAME_ALT, false, VK_MENU, 0, kModAlt},
        {"keypad 4 with NumLock", KEY_KP4, nullptr, true, VK_NUMPAD0 + 4, '4', 0},
        {"keypad 4 without", KEY_KP4, nullptr, false, VK_LEFT, 0, 0},
        {"F5", KEY_F5, nullptr, false, VK_F1 + 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case sets the whole modifier state anew, so nothing held in one carries over to the
        // next. NumLock goes in apart from the held modifier and is expected not to show in
        // Modifiers().
        keyboard_.UpdateModifiers(c.depressed ? Mask(c.depressed) : 0, 0,
                                  c.num_lock ? Mask(XKB_MOD_NAME_NUM) : 0, 0);
        KeyTranslation t = keyboard_.Translate(c.key);
        EXPECT_EQ(t.vk, c.vk);
        EXPECT_EQ(t.ch, c.ch);
        EXPECT_EQ(keyboard_.Modifiers(), c.modifiers);
    }
}

TEST_F(UsKeyboard, RepeatsAsTheKeymapSays) {
    EXPECT_TRUE(keyboard_.Repeats(KEY_A));
    EXPECT_FALSE(keyboard_.Repeats(KEY_LEFTSHIFT));
}

TEST(Keyboard, WithoutAKeymapKeysAreNothing) {
    Keyboard keyboard;
    EXPECT_EQ(keyboard.Translate(KEY_A).vk, 0);
    // A text that does not parse is refused, and the keyboard goes on giving 0 as before.
    EXPECT_FALSE(keyboard.LoadKeymapText("not a keymap"));
    EXPECT_EQ(keyboard.Translate(KEY_A).vk, 0);
}

}  // namespace
}  // namespace platform::wayland
