// End-to-end tests on Wayland: a user's pointer and keyboard through the compositor's virtual
// input devices (the wlroots virtual pointer and the virtual keyboard, with a US keymap this tool
// uploads) or, on KWin, its fake input (KWin's own keymap, US unless set). Each step is sent and
// answered before the next:
//   wlinput STEP...      the steps, then ends (the devices go with it)
//   wlinput --serve      makes both devices, says "ready", then reads lines of steps from its
//                        input and says "done N" after the Nth line; the devices stay until then,
//                        as a real seat's do, so that clients started meanwhile see them
//     move X Y           the pointer to X,Y on the first output
//     click [BUTTON]     press and release left (the default), right or middle; with modifiers
//                        held around it as in "click ctrl+left"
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
#ifdef WLINPUT_FAKE_INPUT
#include "fake-input-client.h"
#endif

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

// The US keymap the steps' key names are looked up in (and, for the virtual keyboard, uploaded).
class Keymap {
public:
    bool compile(std::string& error) {
        context_.reset(xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
        const xkb_rule_names names = {"evdev", "pc105", "us", "", ""};
        if (context_) keymap_.reset(xkb_keymap_new_from_names(context_.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
        if (!keymap_) return error = "cannot compile a US keymap", false;
        return true;
    }
    xkb_keymap* get() const { return keymap_.get(); }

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

private:
    XkbContext context_;
    XkbKeymap keymap_;
};

// How the steps reach the compositor: the seat's pointer moved and its buttons and keys pressed.
class Injector {
public:
    virtual ~Injector() = default;
    virtual bool open_pointer(std::string& error) = 0;
    virtual bool open_keyboard(std::string& error) = 0;
    // To X, Y of the first output, W x H.
    virtual void move(int x, int y, int w, int h) = 0;
    virtual void button(uint32_t code, bool down) = 0;
    virtual void key(xkb_keycode_t code, bool down) = 0;
};

// On wlroots compositors: a virtual pointer and a virtual keyboard on the seat, made when first
// needed; the keyboard sends the keymap and the modifier state the compositor passes on.
class VirtualDevices final : public Injector {
public:
    VirtualDevices(const WaylandConnection& wayland, const Keymap& keymap) : wayland_(wayland), keymap_(keymap) {
        seat_ = static_cast<wl_seat*>(wayland.bind(wl_seat_interface, 1));
    }
    VirtualDevices(const VirtualDevices&) = delete;
    VirtualDevices& operator=(const VirtualDevices&) = delete;
    ~VirtualDevices() override {
        if (keyboard_) zwp_virtual_keyboard_v1_destroy(keyboard_);
        if (keyboard_manager_) zwp_virtual_keyboard_manager_v1_destroy(keyboard_manager_);
        if (pointer_) zwlr_virtual_pointer_v1_destroy(pointer_);
        if (pointer_manager_) zwlr_virtual_pointer_manager_v1_destroy(pointer_manager_);
        if (seat_) wl_seat_destroy(seat_);
    }

    bool open_pointer(std::string& error) override {
        if (pointer_) return true;
        if (!seat_) return error = "the compositor has no seat", false;
        pointer_manager_ = static_cast<zwlr_virtual_pointer_manager_v1*>(wayland_.bind(zwlr_virtual_pointer_manager_v1_interface, 1));
        if (!pointer_manager_) return error = "the compositor offers no virtual pointer", false;
        pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointer_manager_, seat_);
        return true;
    }
    bool open_keyboard(std::string& error) override {
        if (keyboard_) return true;
        if (!seat_) return error = "the compositor has no seat", false;
        keyboard_manager_ = static_cast<zwp_virtual_keyboard_manager_v1*>(wayland_.bind(zwp_virtual_keyboard_manager_v1_interface, 1));
        if (!keyboard_manager_) return error = "the compositor offers no virtual keyboard", false;
        state_.reset(xkb_state_new(keymap_.get()));
        std::unique_ptr<char, Deleter<std::free>> text(xkb_keymap_get_as_string(keymap_.get(), XKB_KEYMAP_FORMAT_TEXT_V1));
        size_t size = std::strlen(text.get()) + 1;
        int fd = memfd_create("wlinput-keymap", MFD_CLOEXEC);
        if (fd < 0 || write(fd, text.get(), size) != static_cast<ssize_t>(size)) {
            if (fd >= 0) close(fd);
            return error = "cannot hold the keymap", false;
        }
        keyboard_ = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboard_manager_, seat_);
        zwp_virtual_keyboard_v1_keymap(keyboard_, XKB_KEYMAP_FORMAT_TEXT_V1, fd, static_cast<uint32_t>(size));
        close(fd);
        return true;
    }

    void move(int x, int y, int w, int h) override {
        zwlr_virtual_pointer_v1_motion_absolute(pointer_, NowMs(), static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                                                static_cast<uint32_t>(w), static_cast<uint32_t>(h));
        zwlr_virtual_pointer_v1_frame(pointer_);
    }
    void button(uint32_t code, bool down) override {
        zwlr_virtual_pointer_v1_button(pointer_, NowMs(), code, down ? 1 : 0);
        zwlr_virtual_pointer_v1_frame(pointer_);
    }
    void key(xkb_keycode_t code, bool down) override {
        zwp_virtual_keyboard_v1_key(keyboard_, NowMs(), code - 8, down ? 1 : 0);  // evdev codes are xkb's less 8
        xkb_state_update_key(state_.get(), code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
        zwp_virtual_keyboard_v1_modifiers(keyboard_, xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_DEPRESSED),
                                          xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_LATCHED),
                                          xkb_state_serialize_mods(state_.get(), XKB_STATE_MODS_LOCKED),
                                          xkb_state_serialize_layout(state_.get(), XKB_STATE_LAYOUT_EFFECTIVE));
    }

private:
    const WaylandConnection& wayland_;
    const Keymap& keymap_;
    wl_seat* seat_ = nullptr;
    zwlr_virtual_pointer_manager_v1* pointer_manager_ = nullptr;
    zwlr_virtual_pointer_v1* pointer_ = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboard_manager_ = nullptr;
    zwp_virtual_keyboard_v1* keyboard_ = nullptr;
    XkbState state_;
};

#ifdef WLINPUT_FAKE_INPUT
// On KWin: its fake input, one device for pointer and keyboard that KWin feeds through its own
// input handling (its keymap and modifiers), once it has been told who asks. Absolute motion
// needs version 3, keys version 4.
class FakeInput final : public Injector {
public:
    explicit FakeInput(const WaylandConnection& wayland) : wayland_(wayland) {}
    FakeInput(const FakeInput&) = delete;
    FakeInput& operator=(const FakeInput&) = delete;
    ~FakeInput() override {
        if (fake_) org_kde_kwin_fake_input_destroy(fake_);
    }

    bool open_pointer(std::string& error) override { return open(error); }
    bool open_keyboard(std::string& error) override { return open(error); }
    void move(int x, int y, int, int) override {
        org_kde_kwin_fake_input_pointer_motion_absolute(fake_, wl_fixed_from_int(x), wl_fixed_from_int(y));
    }
    void button(uint32_t code, bool down) override {
        org_kde_kwin_fake_input_button(fake_, code, down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    }
    void key(xkb_keycode_t code, bool down) override {
        org_kde_kwin_fake_input_keyboard_key(fake_, code - 8, down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    }

private:
    bool open(std::string& error) {
        if (fake_) return true;
        fake_ = static_cast<org_kde_kwin_fake_input*>(wayland_.bind(org_kde_kwin_fake_input_interface, 4));
        if (!fake_) return error = "the compositor offers no fake input", false;
        if (org_kde_kwin_fake_input_get_version(fake_) < 4) return error = "the compositor's fake input has no keys (below version 4)", false;
        org_kde_kwin_fake_input_authenticate(fake_, "wlinput", "the end-to-end tests' pointer and keyboard");
        return true;
    }

    const WaylandConnection& wayland_;
    org_kde_kwin_fake_input* fake_ = nullptr;
};
#endif

// The compositor's way in: the wlroots virtual devices where it offers them, else KWin's fake input.
std::unique_ptr<Injector> InjectorFor(const WaylandConnection& wayland, const Keymap& keymap) {
#ifdef WLINPUT_FAKE_INPUT
    if (!wayland.has(zwlr_virtual_pointer_manager_v1_interface.name) && wayland.has(org_kde_kwin_fake_input_interface.name))
        return std::make_unique<FakeInput>(wayland);
#endif
    return std::make_unique<VirtualDevices>(wayland, keymap);
}

// A key with the modifier keys to hold around it.
struct Chord {
    std::vector<xkb_keycode_t> held;
    xkb_keycode_t key = 0;
};

// The modifier keys named before the last '+' of COMBO (ctrl+shift+...), added to HELD; the rest
// of COMBO is left in NAME.
bool ParseModifiers(const Keymap& keymap, const std::string& combo, std::vector<xkb_keycode_t>& held, std::string& name,
                    std::string& error) {
    static const struct { const char* name; xkb_keysym_t sym; } kModifiers[] = {
        {"ctrl", XKB_KEY_Control_L}, {"shift", XKB_KEY_Shift_L}, {"alt", XKB_KEY_Alt_L}, {"super", XKB_KEY_Super_L}};
    size_t start = 0;
    for (size_t plus; (plus = combo.find('+', start)) != std::string::npos && plus + 1 < combo.size(); start = plus + 1) {
        std::string modifier = combo.substr(start, plus - start);
        xkb_keysym_t sym = XKB_KEY_NoSymbol;
        for (const auto& m : kModifiers)
            if (modifier == m.name) sym = m.sym;
        bool shifted = false;
        xkb_keycode_t code = sym == XKB_KEY_NoSymbol ? 0 : keymap.code_of(sym, shifted);
        if (!code) return error = "unknown modifier " + modifier, false;
        held.push_back(code);
    }
    name = combo.substr(start);
    return true;
}

bool ParseChord(const Keymap& keymap, const std::string& combo, Chord& out, std::string& error) {
    std::string name;
    if (!ParseModifiers(keymap, combo, out.held, name, error)) return false;
    xkb_keysym_t sym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
    if (sym == XKB_KEY_NoSymbol) sym = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_CASE_INSENSITIVE);
    bool shifted = false;
    out.key = sym == XKB_KEY_NoSymbol ? 0 : keymap.code_of(sym, shifted);
    if (!out.key) return error = "no key gives " + name, false;
    if (shifted) out.held.push_back(keymap.code_of(XKB_KEY_Shift_L, shifted));
    return true;
}

// The modifiers held around ACTION, released in the reverse order.
template <typename Action>
void Holding(Injector& input, const std::vector<xkb_keycode_t>& held, Action action) {
    for (xkb_keycode_t m : held) input.key(m, true);
    action();
    for (auto it = held.rbegin(); it != held.rend(); ++it) input.key(*it, false);
}

int Usage() {
    std::fprintf(stderr,
                 "usage: wlinput STEP... | wlinput --serve  (steps: move X Y | click [MODIFIERS+][left|right|middle] | "
                 "key COMBO | type TEXT)\n");
    return 2;
}

// The steps, carried out through the compositor's way in.
class Devices {
public:
    explicit Devices(const WaylandConnection& wayland) : wayland_(wayland) {}

    // Opens the pointer and the keyboard at once, as a seat's devices are there from the start.
    bool open(std::string& error) {
        return ready(error) && input_->open_pointer(error) && input_->open_keyboard(error);
    }

    // Carries out the steps; false with the error when one is malformed or cannot be sent.
    bool run(const std::vector<std::string>& steps, std::string& error) {
        if (!ready(error)) return false;
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string& step = steps[i];
            bool has_value = i + 1 < steps.size();
            if (step == "move") {
                if (i + 2 >= steps.size()) return error = "move needs X and Y", false;
                if (!input_->open_pointer(error)) return false;
                int x = std::atoi(steps[++i].c_str()), y = std::atoi(steps[++i].c_str());
                int w = wayland_.output_width(), h = wayland_.output_height();
                if (w <= 0 || h <= 0) return error = "the output's size is unknown", false;
                if (x < 0 || y < 0 || x >= w || y >= h) return error = "the place is off the output", false;
                input_->move(x, y, w, h);
            } else if (step == "click") {
                if (!input_->open_pointer(error)) return false;
                std::vector<xkb_keycode_t> held;
                std::string name;
                if (has_value && !ParseModifiers(keymap_, steps[i + 1], held, name, error)) return false;
                uint32_t button = BTN_LEFT;
                if (name == "left" || name == "right" || name == "middle") {
                    ++i;
                    button = name == "right" ? BTN_RIGHT : name == "middle" ? BTN_MIDDLE : BTN_LEFT;
                } else if (!held.empty()) {
                    return error = "click " + steps[i + 1] + ": no button after the modifiers", false;
                }
                if (!held.empty() && !input_->open_keyboard(error)) return false;
                Holding(*input_, held, [&] {
                    input_->button(button, true);
                    input_->button(button, false);
                });
            } else if (step == "key" || step == "type") {
                if (!has_value) return error = step + " needs a value", false;
                if (!input_->open_keyboard(error)) return false;
                const std::string& value = steps[++i];
                std::vector<Chord> chords;
                if (step == "key") {
                    chords.emplace_back();
                    if (!ParseChord(keymap_, value, chords.back(), error)) return false;
                } else {
                    for (unsigned char c : value) {
                        Chord chord;
                        bool shifted = false;
                        chord.key = c < 0x20 || c > 0x7E ? 0 : keymap_.code_of(xkb_utf32_to_keysym(c), shifted);
                        if (!chord.key) return error = std::string("no key types ") + static_cast<char>(c), false;
                        if (shifted) chord.held.push_back(keymap_.code_of(XKB_KEY_Shift_L, shifted));
                        chords.push_back(chord);
                    }
                }
                for (const Chord& chord : chords)
                    Holding(*input_, chord.held, [&] {
                        input_->key(chord.key, true);
                        input_->key(chord.key, false);
                    });
            } else {
                return error = "unknown step " + step, false;
            }
            if (!wayland_.roundtrip()) return error = "the compositor closed the connection (a protocol error?)", false;
        }
        return true;
    }

private:
    bool ready(std::string& error) {
        if (input_) return true;
        if (!keymap_.compile(error)) return false;
        input_ = InjectorFor(wayland_, keymap_);
        return true;
    }

    const WaylandConnection& wayland_;
    Keymap keymap_;
    std::unique_ptr<Injector> input_;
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
    if (!devices.open(error) || !wayland.roundtrip()) return Fail(error);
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
