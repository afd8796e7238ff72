// End-to-end tests on Wayland: a user's pointer and keyboard through the compositor's virtual
// input devices (the wlroots virtual pointer and the virtual keyboard, with a US keymap this tool
// uploads). Each step is sent and answered before the next:
//   wlinput STEP...      the steps, then ends (the devices go with it)
//   wlinput --serve      makes both devices, says "ready", then reads lines of steps from its
//                        input and says "done N" after the Nth line; the devices stay until then,
//                        as a real seat's do, so that clients started meanwhile see them
//     move X Y           the pointer to X,Y on the first output
//     click [BUTTON]     press and release left (the default), right or middle
//     key COMBO          e.g. Escape, i, ctrl+Left, ctrl+shift+Return: modifiers held around the key
//     type TEXT          each character of TEXT as the key (and Shift) that makes it (in a line
//                        read by --serve, TEXT is the rest of the line)
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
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
    Keyboard() = default;
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;
    ~Keyboard() {
        if (keyboard_) zwp_virtual_keyboard_v1_destroy(keyboard_);
        if (manager_) zwp_virtual_keyboard_manager_v1_destroy(manager_);
    }

    bool open(const WaylandConnection& wayland, wl_seat* seat, std::string& error) {
        manager_ = static_cast<zwp_virtual_keyboard_manager_v1*>(wayland.bind(zwp_virtual_keyboard_manager_v1_interface, 1));
        if (!manager_) return error = "the compositor offers no virtual keyboard", false;
        context_.reset(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
        const xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
        if (context_) keymap_.reset(xkb_keymap_new_from_names(context_.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
        if (!keymap_) return error = "cannot compile a US keymap", false;
        state_.reset(xkb_state_new(keymap_.get()));
        std::unique_ptr<char, Deleter<std::free>> text(xkb_keymap_get_as_string(keymap_.get(), XKB_KEYMAP_FORMAT_TEXT_V1));
        size_t size = std::strlen(text.get()) + 1;
        int fd = memfd_create("wlinput-keymap", MFD_CLOEXEC);
        if (fd < 0 || write(fd, text.get(), size) != static_cast<ssize_t>(size)) return error = "cannot hold the keymap", false;
        keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(manager_, seat);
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
    zwp_virtual_keyboard_manager_v1* manager_ = nullptr;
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
    std::fprintf(stderr, "usage: wlinput STEP... | wlinput --serve  (steps: move X Y | click [left|right|middle] | key COMBO | type TEXT)\n");
    return 2;
}

// The seat's two virtual devices, made when first needed, and the steps they carry out.
class Devices {
public:
    explicit Devices(const WaylandConnection& wayland) : wayland_(wayland) {
        seat_ = static_cast<wl_seat*>(wayland.bind(wl_seat_interface, 1));
    }
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;
    ~Devices() {
        if (pointer_) zwlr_virtual_pointer_v1_destroy(pointer_);
        if (pointer_manager_) zwlr_virtual_pointer_manager_v1_destroy(pointer_manager_);
        if (seat_) wl_seat_destroy(seat_);
    }

    bool open_pointer(std::string& error) {
        if (pointer_) return true;
        if (!seat_) return error = "the compositor has no seat", false;
        pointer_manager_ = static_cast<zwlr_virtual_pointer_manager_v1*>(wayland_.bind(zwlr_virtual_pointer_manager_v1_interface, 1));
        if (!pointer_manager_) return error = "the compositor offers no virtual pointer", false;
        pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointer_manager_, seat_);
        return true;
    }
    bool open_keyboard(std::string& error) {
        if (keyboard_open_) return true;
        if (!seat_) return error = "the compositor has no seat", false;
        return keyboard_open_ = keyboard_.open(wayland_, seat_, error);
    }

    // Carries out the steps; false with the error when one is malformed or cannot be sent.
    bool run(const std::vector<std::string>& steps, std::string& error) {
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string& step = steps[i];
            bool has_value = i + 1 < steps.size();
            if (step == "move") {
                if (i + 2 >= steps.size()) return error = "move needs X and Y", false;
                if (!open_pointer(error)) return false;
                int x = std::atoi(steps[++i].c_str()), y = std::atoi(steps[++i].c_str());
                int w = wayland_.output_width(), h = wayland_.output_height();
                if (w <= 0 || h <= 0) return error = "the output's size is unknown", false;
                if (x < 0 || y < 0 || x >= w || y >= h) return error = "the place is off the output", false;
                zwlr_virtual_pointer_v1_motion_absolute(pointer_, NowMs(), static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                                                        static_cast<uint32_t>(w), static_cast<uint32_t>(h));
                zwlr_virtual_pointer_v1_frame(pointer_);
            } else if (step == "click") {
                if (!open_pointer(error)) return false;
                uint32_t button = BTN_LEFT;
                std::string name = has_value ? steps[i + 1] : "";
                if (name == "left" || name == "right" || name == "middle") {
                    ++i;
                    button = name == "right" ? BTN_RIGHT : name == "middle" ? BTN_MIDDLE : BTN_LEFT;
                }
                for (uint32_t state : {1u, 0u}) {
                    zwlr_virtual_pointer_v1_button(pointer_, NowMs(), button, state);
                    zwlr_virtual_pointer_v1_frame(pointer_);
                }
            } else if (step == "key" || step == "type") {
                if (!has_value) return error = step + " needs a value", false;
                if (!open_keyboard(error)) return false;
                const std::string& value = steps[++i];
                std::vector<Chord> chords;
                if (step == "key") {
                    chords.emplace_back();
                    if (!ParseChord(keyboard_, value, chords.back(), error)) return false;
                } else {
                    for (unsigned char c : value) {
                        Chord chord;
                        bool shifted = false;
                        chord.key = c < 0x20 || c > 0x7E ? 0 : keyboard_.code_of(xkb_utf32_to_keysym(c), shifted);
                        if (!chord.key) return error = std::string("no key types ") + static_cast<char>(c), false;
                        if (shifted) chord.held.push_back(keyboard_.code_of(XKB_KEY_Shift_L, shifted));
                        chords.push_back(chord);
                    }
                }
                for (const Chord& chord : chords) Press(keyboard_, chord);
            } else {
                return error = "unknown step " + step, false;
            }
            if (!wayland_.roundtrip()) return error = "the compositor closed the connection (a protocol error?)", false;
        }
        return true;
    }

private:
    const WaylandConnection& wayland_;
    wl_seat* seat_ = nullptr;
    zwlr_virtual_pointer_manager_v1* pointer_manager_ = nullptr;
    zwlr_virtual_pointer_v1* pointer_ = nullptr;
    Keyboard keyboard_;
    bool keyboard_open_ = false;
};

// A line's steps: words, but the rest of the line after "type".
std::vector<std::string> StepsOfLine(const std::string& line) {
    std::vector<std::string> steps;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        steps.push_back(word);
        if (word == "type") {
            std::string text;
            std::getline(words, text);
            if (!text.empty() && text[0] == ' ') text.erase(0, 1);
            steps.push_back(text);
        }
    }
    return steps;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    WaylandConnection wayland;
    if (!wayland.connected()) return Fail("cannot connect to the Wayland compositor");
    Devices devices(wayland);
    std::string error;
    if (std::string(argv[1]) != "--serve") {
        if (!devices.run(std::vector<std::string>(argv + 1, argv + argc), error)) return Fail(error);
        return 0;
    }
    if (argc != 2) return Usage();
    if (!devices.open_pointer(error) || !devices.open_keyboard(error) || !wayland.roundtrip()) return Fail(error);
    std::printf("ready\n");
    std::fflush(stdout);
    int done = 0;
    for (std::string line; std::getline(std::cin, line);) {
        if (!devices.run(StepsOfLine(line), error)) return Fail(error);
        std::printf("done %d\n", ++done);
        std::fflush(stdout);
    }
    return 0;
}
