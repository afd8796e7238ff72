// End-to-end tests on Wayland: a user's pointer and keyboard through the compositor's virtual
// input devices (the wlroots virtual pointer and the virtual keyboard, with a US keymap this tool
// uploads). Each step is sent and answered before the next:
//   wlinput STEP...
//     move X Y           the pointer to X,Y on the first output
//     click [BUTTON]     press and release left (the default), right or middle
//     key COMBO          e.g. Escape, i, ctrl+Left, ctrl+shift+Return: modifiers held around the key
//     type TEXT          each character of TEXT as the key (and Shift) that makes it
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "virtual-keyboard-unstable-v1-client.h"
#include "wayland_client.h"
#include "wlr-virtual-pointer-unstable-v1-client.h"

namespace {

template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* p) const { Free(p); }
};
using XkbContext = std::unique_ptr<xkb_context, Deleter<xkb_context_unref>>;
using XkbKeymap = std::unique_ptr<xkb_keymap, Deleter<xkb_keymap_unref>>;
using XkbState = std::unique_ptr<xkb_state, Deleter<xkb_state_unref>>;

int Fail(const std::string& what) {
    std::fprintf(stderr, "wlinput: %s\n", what.c_str());
    return 1;
}

// The keyboard: the keymap it uploaded and the modifier state it last sent.
class Keyboard {
public:
    bool open(const WaylandConnection& wayland, wl_seat* seat, std::string& error) {
        auto* manager = static_cast<zwp_virtual_keyboard_manager_v1*>(wayland.bind(zwp_virtual_keyboard_manager_v1_interface, 1));
        if (!manager) return error = "the compositor offers no virtual keyboard", false;
        context_.reset(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
        const xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
        if (context_) keymap_.reset(xkb_keymap_new_from_names(context_.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
        if (!keymap_) return error = "cannot compile a US keymap", false;
        state_.reset(xkb_state_new(keymap_.get()));
        std::unique_ptr<char, Deleter<std::free>> text(xkb_keymap_get_as_string(keymap_.get(), XKB_KEYMAP_FORMAT_TEXT_V1));
        size_t size = std::strlen(text.get()) + 1;
        int fd = memfd_create("wlinput-keymap", MFD_CLOEXEC);
        if (fd < 0 || write(fd, text.get(), size) != static_cast<ssize_t>(size)) return error = "cannot hold the keymap", false;
        keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager, seat);
        zwp_virtual_keyboard_v1_keymap(keyboard_, XKB_KEYMAP_FORMAT_TEXT_V1, fd, static_cast<uint32_t>(size));
        close(fd);
        return true;
    }

    // The key code that gives the keysym at level 1 or 2 of the first layout; 0 when none does.
    xkb_keycode_t code_of(xkb_keysym_t sym, bool& shifted) const {
        for (xkb_keycode_t k = xkb_keymap_min_keycode(keymap_.get()); k <= xkb_keymap_max_keycode(keymap_.get()); ++k)
            for (xkb_level_index_t level = 0; level < 2; ++level) {
                const xkb_keysym_t* syms = nullptr;
                if (xkb_keymap_key_get_syms_by_level(keymap_.get(), k, 0, level, &syms) == 1 && syms[0] == sym) {
                    shifted = level == 1;
                    return k;
                }
            }
        return 0;
    }

    void send(xkb_keycode_t code, bool down) {
        zwp_virtual_keyboard_v1_key(keyboard_, NowMs(), code - 8, down ? 1 : 0);  // evdev codes are xkb's less 8
        xkb_state_update_key(state_.get(), code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
        zwp_virtual_keyboard_v1_modifiers(keyboard_, xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_DEPRESSED),
                                          xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_LATCHED),
                                          xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_LOCKED),
                                          xkb_state_serialize_layout(state_.get(), XKB_STATE_LAYOUT_EFFECTIVE));
    }

private:
    XkbContext context_;
    XkbKeymap keymap_;
    XkbState state_;
    zwp_virtual_keyboard_v1* keyboard_ = nullptr;
};

// A key with the modifier keys to hold around it.
struct Chord {
    std::vector<xkb_keycode_t> held;
    xkb_keycode_t key = 0;
};

bool ParseChord(const Keyboard& keyboard, const std::string& combo, Chord& out, std::string& error) {
    static const struct { const char* name; xkb_keysym_t sym; } kModifiers[] = {
        {"ctrl", XKB_KEY_Control_L}, {"shift", XKB_KEY_Shift_L}, {"alt", XKB_KEY_Alt_L}, {"super", XKB_KEY_Super_L}};
    size_t start = 0;
    for (size_t plus; (plus = combo.find('+', start)) != std::string::npos && plus + 1 < combo.size(); start = plus + 1) {
        std::string name = combo.substr(start, plus - start);
        xkb_keysym_t sym = XKB_KEY_NoSymbol;
        for (const auto& m : kModifiers)
            if (name == m.name) sym = m.sym;
        bool shifted = false;
        xkb_keycode_t code = sym == XKB_KEY_NoSymbol ? 0 : keyboard.code_of(sym, shifted);
        if (!code) return error = "unknown modifier " + name, false;
        out.held.push_back(code);
    }
    std::string name = combo.substr(start);
    xkb_keysym_t sym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
    if (sym == XKB_KEY_NoSymbol) sym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
    bool shifted = false;
    out.key = sym == XKB_KEY_NoSymbol ? 0 : keyboard.code_of(sym, shifted);
    if (!out.key) return error = "no key gives " + name, false;
    if (shifted) out.held.push_back(keyboard.code_of(XKB_KEY_Shift_L, shifted));
    return true;
}

void Press(Keyboard& keyboard, const Chord& chord) {
    for (xkb_keycode_t m : chord.held) keyboard.send(m, true);
    keyboard.send(chord.key, true);
    keyboard.send(chord.key, false);
    for (auto it = chord.held.rbegin(); it != chord.held.rend(); ++it) keyboard.send(*it, false);
}

int Usage() {
    std::fprintf(stderr, "usage: wlinput STEP...  (move X Y | click [left|right|middle] | key COMBO | type TEXT)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    WaylandConnection wayland;
    if (!wayland.connected()) return Fail("cannot connect to the Wayland compositor");
    auto* seat = static_cast<wl_seat*>(wayland.bind(wl_seat_interface, 1));
    if (!seat) return Fail("the compositor has no seat");
    zwlr_virtual_pointer_v1* pointer = nullptr;
    Keyboard keyboard;
    bool keyboard_open = false;
    std::string error;

    for (int i = 1; i < argc; ++i) {
        std::string step = argv[i];
        bool has_value = i + 1 < argc;
        if (step == "move" || step == "click") {
            if (!pointer) {
                auto* manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
                    wayland.bind(zwlr_virtual_pointer_manager_v1_interface, 1));
                if (!manager) return Fail("the compositor offers no virtual pointer");
                pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
            }
            if (step == "move") {
                if (i + 2 >= argc) return Usage();
                int x = std::atoi(argv[++i]), y = std::atoi(argv[++i]);
                int w = wayland.output_width(), h = wayland.output_height();
                if (w <= 0 || h <= 0) return Fail("the output's size is unknown");
                if (x < 0 || y < 0 || x >= w || y >= h) return Fail("the place is off the output");
                zwlr_virtual_pointer_v1_motion_absolute(pointer, NowMs(), static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                                                        static_cast<uint32_t>(w), static_cast<uint32_t>(h));
                zwlr_virtual_pointer_v1_frame(pointer);
            } else {
                uint32_t button = BTN_LEFT;
                std::string name = has_value ? argv[i + 1] : "";
                if (name == "left" || name == "right" || name == "middle") {
                    ++i;
                    button = name == "right" ? BTN_RIGHT : name == "middle" ? BTN_MIDDLE : BTN_LEFT;
                }
                for (uint32_t state : {1u, 0u}) {
                    zwlr_virtual_pointer_v1_button(pointer, NowMs(), button, state);
                    zwlr_virtual_pointer_v1_frame(pointer);
                }
            }
        } else if (step == "key" || step == "type") {
            if (!has_value) return Usage();
            if (!keyboard_open && !(keyboard_open = keyboard.open(wayland, seat, error))) return Fail(error);
            std::string value = argv[++i];
            std::vector<Chord> chords;
            if (step == "key") {
                chords.emplace_back();
                if (!ParseChord(keyboard, value, chords.back(), error)) return Fail(error);
            } else {
                for (unsigned char c : value) {
                    Chord chord;
                    bool shifted = false;
                    chord.key = c < 0x20 || c > 0x7E ? 0 : keyboard.code_of(xkb_utf32_to_keysym(c), shifted);
                    if (!chord.key) return Fail(std::string("no key types ") + static_cast<char>(c));
                    if (shifted) chord.held.push_back(keyboard.code_of(XKB_KEY_Shift_L, shifted));
                    chords.push_back(chord);
                }
            }
            for (const Chord& chord : chords) Press(keyboard, chord);
        } else {
            return Usage();
        }
        if (!wayland.roundtrip()) return Fail("the compositor closed the connection (a protocol error?)");
    }
    return 0;
}
