// The tests' input on a wlroots compositor: a virtual pointer and a virtual keyboard (US keymap),
// driven by lines on standard input, each answered "ok" once the compositor has taken it in:
//   move X Y            the pointer to X, Y of the output (argv: its width and height)
//   down | up           the left button (down right, up right: the right one)
//   keydown NAME        a key by its keysym name (Control_L, Right, a, Escape), held
//   keyup NAME          released
//   key NAME            pressed and released
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>

#include "virtual-keyboard-unstable-v1-client.h"
#include "wlr-virtual-pointer-unstable-v1-client.h"

namespace {

// Turns lines of text into input events on a compositor's seat. The registry callback fills the
// globals, from which main makes a virtual pointer and a virtual keyboard; it then uploads a
// keymap and says "ready". After that each line is parsed, sent as requests and followed by a
// round trip before its answer, so a caller that waits for the answer knows the compositor has
// processed the requests. The same keymap serves to look up key names and, through an xkb state,
// to work out the modifiers sent with each key.
struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* g = static_cast<Globals*>(data);
    std::string is(interface);
    // The first seat announced is kept. A second one fails this test and falls through the others,
    // which match different names.
    if (is == wl_seat_interface.name && !g->seat)
        g->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (is == zwlr_virtual_pointer_manager_v1_interface.name)
        g->pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    else if (is == zwp_virtual_keyboard_manager_v1_interface.name)
        g->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

uint32_t NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<uint32_t>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

// The evdev code of the key whose first symbol is `name`, 0 when there is none.
uint32_t KeyFor(xkb_keymap* keymap, const std::string& name) {
    // Names are case-sensitive: "a" and "A" are different keysyms. An unknown name ends here,
    // before NoSymbol could be compared with the keys.
    xkb_keysym_t wanted = xkb_keysym_from_name(name.c_str(), XKB_KEYSYM_NO_FLAGS);
    if (wanted == XKB_KEY_NoSymbol) return 0;
    for (xkb_keycode_t k = xkb_keymap_min_keycode(keymap); k <= xkb_keymap_max_keycode(keymap); ++k) {
        const xkb_keysym_t* syms = nullptr;
        // Layout 0, level 0 is what the key gives without Shift, so "a" is found but "A" is not; a
        // caller holds Shift_L and sends "a" instead.
        int n = xkb_keymap_key_get_syms_by_level(keymap, k, 0, 0, &syms);
        // xkb key codes are the evdev codes plus 8: the A key is 38 in the keymap and 30 here.
        if (n > 0 && syms[0] == wanted) return k - 8;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: wl_input WIDTH HEIGHT\n");
        return 2;
    }
    const uint32_t width = static_cast<uint32_t>(std::atoi(argv[1]));
    const uint32_t height = static_cast<uint32_t>(std::atoi(argv[2]));
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "wl_input: no compositor\n");
        return 1;
    }
    Globals g;
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener listener = {.global = OnGlobal, .global_remove = OnGlobalRemove};
    wl_registry_add_listener(registry, &listener, &g);
    // The globals are announced in answer to the registry request, so g is filled only after this
    // round trip.
    wl_display_roundtrip(display);
    if (!g.seat || !g.pointers || !g.keyboards) {
        std::fprintf(stderr, "wl_input: the compositor offers no virtual pointer or keyboard\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(g.pointers, g.seat);
    zwp_virtual_keyboard_v1* keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(g.keyboards, g.seat);

    xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_rule_names names{"evdev", "pc105", "us", "", ""};
    xkb_keymap* keymap = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!keymap) {
        std::fprintf(stderr, "wl_input: cannot make a US keymap\n");
        return 1;
    }
    xkb_state* state = xkb_state_new(keymap);
    char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
    // The terminating null is counted, written and included in the size told to the compositor.
    size_t size = std::strlen(text) + 1;
    int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0 || write(fd, text, size) != static_cast<ssize_t>(size)) {
        std::fprintf(stderr, "wl_input: cannot write the keymap\n");
        return 1;
    }
    std::free(text);
    // The keymap has to come before any key: the protocol makes a key without one an error.
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, static_cast<uint32_t>(size));
    // libwayland duplicated the descriptor when the request was made, so this one is no longer
    // needed.
    close(fd);
    // Waits until the keymap has been processed, so that "ready" is not said too early.
    wl_display_roundtrip(display);
    std::cout << "ready" << std::endl;

    // Sends a key by its evdev code, then the modifiers that follow from it. A virtual keyboard's
    // client reports these itself: after "keydown Control_L" the state has Control depressed, and
    // a following "key a" arrives as Ctrl+A. The state lives across lines, so each keydown of a
    // modifier needs its keyup.
    auto send_key = [&](uint32_t key, bool down) {
        zwp_virtual_keyboard_v1_key(keyboard, NowMs(), key,
                                    down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        xkb_state_update_key(state, key + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
        zwp_virtual_keyboard_v1_modifiers(keyboard, xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
                                          xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
                                          xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
                                          xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE));
    };
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string verb, arg;
        in >> verb;
        bool known = true;
        if (verb == "move") {
            uint32_t x = 0, y = 0;
            in >> x >> y;
            // The position is given as a fraction of the extents: x 512 with a width of 1024 is
            // the middle. The arguments should therefore be the size in which the caller counts X
            // and Y.
            zwlr_virtual_pointer_v1_motion_absolute(pointer, NowMs(), x, y, width, height);
            // The frame marks the end of a group of pointer events that belong together.
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (verb == "down" || verb == "up") {
            in >> arg;
            // Anything but "right", including no argument, means the left button.
            uint32_t button = arg == "right" ? BTN_RIGHT : BTN_LEFT;
            zwlr_virtual_pointer_v1_button(pointer, NowMs(), button,
                                           verb == "down" ? WL_POINTER_BUTTON_STATE_PRESSED
                                                          : WL_POINTER_BUTTON_STATE_RELEASED);
            zwlr_virtual_pointer_v1_frame(pointer);
        } else if (verb == "keydown" || verb == "keyup" || verb == "key") {
            in >> arg;
            uint32_t key = KeyFor(keymap, arg);
            // 0 is KeyFor's "no such key"; nothing is sent and the answer is "unknown".
            if (key == 0) {
                known = false;
            } else {
                // "key" passes both tests and sends a press and a release; "keydown" and "keyup"
                // send one of them.
                if (verb != "keyup") send_key(key, true);
                if (verb != "keydown") send_key(key, false);
            }
        } else {
            known = false;
        }
        // Done for unknown lines as well, so a lost connection is noticed whatever the line was.
        if (wl_display_roundtrip(display) < 0) {
            std::fprintf(stderr, "wl_input: the compositor closed the connection\n");
            return 1;
        }
        // std::endl flushes, without which a caller waiting on a pipe for the answer could wait
        // forever. An empty line is answered "unknown" too, so there is one answer to each line.
        std::cout << (known ? "ok" : "unknown") << std::endl;
    }
    // Reached at the end of the input. The devices are destroyed while the display is still
    // connected, as their proxies belong to it.
    xkb_state_unref(state);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwp_virtual_keyboard_v1_destroy(keyboard);
    wl_display_disconnect(display);
    return 0;
}
