// Wayland driver: xkbcommon's keymap and state.
#include "keyboard.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace platform::wayland {

namespace {

constexpr uint32_t kEvdevOffset = 8;  // XKB keycodes are evdev codes plus 8

}  // namespace

Keyboard::Keyboard() : context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

Keyboard::~Keyboard() {
    if (state_) xkb_state_unref(state_);
    if (keymap_) xkb_keymap_unref(keymap_);
    if (context_) xkb_context_unref(context_);
}

// Takes over the caller's reference to `keymap`, which is stored on success and dropped on
// failure. The new state is made before the old pair is released, so a failure leaves the working
// pair in place. keymap_ and state_ change together, which lets Translate use both after testing
// state_ alone.
void Keyboard::Take(xkb_keymap* keymap) {
    xkb_state* state = xkb_state_new(keymap);
    if (!state) {
        xkb_keymap_unref(keymap);
        return;
    }
    // A new state starts with no modifiers held or locked, so Modifiers() gives 0 until the next
    // UpdateModifiers.
    if (state_) xkb_state_unref(state_);
    if (keymap_) xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    state_ = state;
}

bool Keyboard::LoadKeymap(int fd, uint32_t size) {
    if (!context_ || size == 0) return false;
    // Mapped privately: from seat version 7 the compositor may share one read-only file.
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (text == MAP_FAILED) return false;
    // The text may end with a NUL inside `size`. strnlen leaves it out, and stops at `size` when
    // there is none, so the parser stays within the mapping.
    xkb_keymap* keymap = xkb_keymap_new_from_buffer(context_, static_cast<const char*>(text),
                                                    strnlen(static_cast<const char*>(text), size),
                                                    XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    // The compiled keymap does not refer to the text, so the mapping can go whether or not parsing
    // worked.
    munmap(text, size);
    if (!keymap) return false;
    Take(keymap);
    return state_ != nullptr;
}

bool Keyboard::LoadKeymapText(const char* text) {
    if (!context_) return false;
    xkb_keymap* keymap =
        xkb_keymap_new_from_string(context_, text, XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) return false;
    Take(keymap);
    return state_ != nullptr;
}

void Keyboard::UpdateModifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group) {
    // The two zeros are the depressed and latched layouts; the compositor sends one effective
    // group, passed as the locked layout.
    if (state_) xkb_state_update_mask(state_, depressed, latched, locked, 0, 0, group);
}

unsigned Keyboard::Modifiers() const {
    if (!state_) return 0;
    auto active = [this](const char* name) {
        // The answer is -1 when the keymap has no modifier of that name, hence the test for above
        // 0.
        return xkb_state_mod_name_is_active(state_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    unsigned m = 0;
    if (active(XKB_MOD_NAME_SHIFT)) m |= kModShift;
    if (active(XKB_MOD_NAME_CTRL)) m |= kModControl;
    if (active(XKB_MOD_NAME_ALT)) m |= kModAlt;
    return m;
}

KeyTranslation Keyboard::Translate(uint32_t key) const {
    if (!state_) return {};
    xkb_keycode_t code = key + kEvdevOffset;
    xkb_layout_index_t layout = xkb_state_key_get_layout(state_, code);
    const xkb_keysym_t* syms = nullptr;
    // Level 0 of the active layout is the key without Shift. On a US layout, evdev 30 becomes
    // keycode 38; with Shift held, base is `a`, effective is `A` and the typed character is 0x41.
    int count = layout == XKB_LAYOUT_INVALID ? 0 : xkb_keymap_key_get_syms_by_level(keymap_, code, layout, 0, &syms);
    xkb_keysym_t base = count > 0 ? syms[0] : XKB_KEY_NoSymbol;
    xkb_keysym_t effective = xkb_state_key_get_one_sym(state_, code);
    // What it types, as one Latin-1 byte when it is one.
    uint32_t typed = xkb_state_key_get_utf32(state_, code);
    char text[1] = {static_cast<char>(typed)};
    // U+00E9 fits in one byte and gives length 1; U+20AC does not and gives length 0, so its
    // cut-off byte is not counted as text.
    int length = typed != 0 && typed <= 0xFF ? 1 : 0;
    return TranslateKey(base, effective, text, length);
}

bool Keyboard::Repeats(uint32_t key) const { return keymap_ && xkb_keymap_key_repeats(keymap_, key + kEvdevOffset); }

}  // namespace platform::wayland
