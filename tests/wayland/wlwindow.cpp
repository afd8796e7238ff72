// End-to-end tests on Wayland: "another program", a native window of one colour (an xdg-shell
// toplevel), at the size the compositor gives it or the one asked for. It prints "mapped W H"
// when its first frame is shown, "active" and "inactive" as the compositor activates it and
// takes that back, "keyboard" and "keyboard gone" as the keyboard comes to it and leaves it,
// "button CODE X Y" for each button pressed over it, "key NAME [ctrl] [shift] [alt]" for each key
// pressed while it has the keyboard, and ends when it is closed.
//   wlwindow [--size WxH] [--colour RRGGBB] [--title TEXT] [--app-id ID]
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "wayland_client.h"
#include "xdg-shell-client.h"

namespace {

// Opens one toplevel window and then does all its work in callbacks run from the dispatch loop in
// main, each given the same Window, which holds the protocol objects and the state shared between
// them. A configure arrives in two steps: OnToplevelConfigure stores the proposed size and
// activation, and OnSurfaceConfigure acknowledges and applies them, calling Draw when new pixels
// are needed. Input follows the seat: OnCapabilities creates or drops the pointer and keyboard,
// whose handlers print what they receive. Key names depend on OnKeymap having run first and on
// OnModifiers keeping the state current.
struct Window {
    WaylandConnection* wayland = nullptr;
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* wm_base = nullptr;
    wl_surface* surface = nullptr;
    xdg_surface* shell_surface = nullptr;
    xdg_toplevel* toplevel = nullptr;
    wl_buffer* buffer = nullptr;
    uint32_t colour = 0xFF00FF;
    int width = 320, height = 240;            // asked for
    // Zero in either means the compositor leaves the size to the window, so width and height stay
    // as they are.
    int pending_width = 0, pending_height = 0;  // from the last toplevel configure
    bool pending_active = false;
    bool active = false;
    bool mapped = false;
    bool closed = false;
    // Input: the seat's devices, the pointer's place, and the keyboard's keymap and state.
    wl_pointer* pointer = nullptr;
    wl_keyboard* keyboard = nullptr;
    int pointer_x = 0, pointer_y = 0;
    xkb_context* xkb = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* key_state = nullptr;
};

// Formats that use fewer than two numbers leave the rest unread. The flush matters because stdout
// into a pipe is block buffered, and a reader waiting for a line would not get it until the
// program ended.
void Say(const char* format, int a = 0, int b = 0) {
    std::printf(format, a, b);
    std::printf("\n");
    std::fflush(stdout);
}

// A buffer of the window's size, all of its colour; the buffer goes when the compositor releases it.
bool Draw(Window& w) {
    // Four bytes a pixel: 320x240 gives a stride of 1280 and a size of 307200 bytes. The cast
    // comes first so the product is computed in size_t.
    size_t stride = static_cast<size_t>(w.width) * 4, size = stride * w.height;
    int fd = memfd_create("wlwindow", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) return false;
    void* data = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        close(fd);
        return false;
    }
    auto* pixels = static_cast<uint32_t*>(data);
    // The top byte is ignored in XRGB8888; the colour fills the lower three.
    for (size_t i = 0; i < size / 4; ++i) pixels[i] = 0xFF000000u | w.colour;
    munmap(data, size);
    wl_shm_pool* pool = wl_shm_create_pool(w.shm, fd, static_cast<int32_t>(size));
    // libwayland duplicates the descriptor when it queues the request, so ours can go at once.
    // Likewise the pool can be destroyed below, as its memory lives on while a buffer made from it
    // exists.
    close(fd);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, w.width, w.height, static_cast<int32_t>(stride), WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    // Static because libwayland keeps the pointer to a listener, not a copy, and the release comes
    // long after Draw has returned.
    static const wl_buffer_listener release = {[](void*, wl_buffer* b) { wl_buffer_destroy(b); }};
    wl_buffer_add_listener(buffer, &release, nullptr);
    wl_surface_attach(w.surface, buffer, 0, 0);
    wl_surface_damage_buffer(w.surface, 0, 0, w.width, w.height);
    // The attached buffer and the damage are only pending until this commit, which also carries
    // the configure acknowledged just before Draw was called.
    wl_surface_commit(w.surface);
    return true;
}

void OnToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array* states) {
    auto& w = *static_cast<Window*>(data);
    w.pending_width = width;
    w.pending_height = height;
    // Each configure lists all the states that hold now, so losing activation shows only as its
    // absence from the list; the flag must start from false each time.
    w.pending_active = false;
    // The array's size is in bytes, not elements, so the end is worked out on char pointers.
    for (auto* s = static_cast<uint32_t*>(states->data);
         reinterpret_cast<char*>(s) < static_cast<char*>(states->data) + states->size; ++s)
        if (*s == XDG_TOPLEVEL_STATE_ACTIVATED) w.pending_active = true;
}

void OnSurfaceConfigure(void* data, xdg_surface* surface, uint32_t serial) {
    auto& w = *static_cast<Window*>(data);
    // The acknowledgement has to precede the commit that answers this configure, whether that
    // commit is made in Draw or below.
    xdg_surface_ack_configure(surface, serial);
    bool resized = false;
    // With a window of 320x240, a proposal of 0x0 changes nothing, 640x480 redraws, and a second
    // 640x480 (say, when only the activation changed) does not redraw.
    if (w.pending_width > 0 && w.pending_height > 0 && (w.pending_width != w.width || w.pending_height != w.height)) {
        w.width = w.pending_width;
        w.height = w.pending_height;
        resized = true;
    }
    // The first configure draws whatever its size, since xdg-shell forbids attaching a buffer
    // before it and the surface has no content until then.
    if (!w.mapped || resized) {
        if (!Draw(w)) {
            std::fprintf(stderr, "wlwindow: cannot make a buffer\n");
            std::exit(1);
        }
        if (!w.mapped) Say("mapped %d %d", w.width, w.height);
        w.mapped = true;
    } else {
        wl_surface_commit(w.surface);
    }
    // Configures also come for other reasons, so only a change is printed; as active starts false,
    // a window that begins inactive prints nothing.
    if (w.pending_active != w.active) {
        w.active = w.pending_active;
        Say(w.active ? "active" : "inactive");
    }
}

void OnKeymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    auto& w = *static_cast<Window*>(data);
    // An unknown format takes the same way out as a failed mmap, after the descriptor, which is
    // ours to close, has been closed. A successful mapping outlasts that close.
    void* text = format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    close(fd);
    if (text == MAP_FAILED) return;
    // The size can count the terminating null, so the length stops at the first null and never
    // passes the mapping's end.
    xkb_keymap* keymap = xkb_keymap_new_from_buffer(w.xkb, static_cast<const char*>(text), strnlen(static_cast<const char*>(text), size),
                                                    XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    if (!keymap) return;
    // The old state and keymap are released only once the new one has compiled, so a bad keymap
    // leaves the previous one in use. On the first keymap both are null, which the unref functions
    // accept.
    xkb_state_unref(w.key_state);
    xkb_keymap_unref(w.keymap);
    w.keymap = keymap;
    w.key_state = xkb_state_new(keymap);
}

void OnKey(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
    auto& w = *static_cast<Window*>(data);
    if (state != WL_KEYBOARD_KEY_STATE_PRESSED || !w.key_state) return;
    char name[64];
    // Wayland sends evdev key codes and XKB's are 8 higher: the A key is 30 here and 38 in the
    // keymap. The symbol follows the modifiers, so Shift with A prints "key A shift" on a US
    // layout.
    xkb_keysym_get_name(xkb_state_key_get_one_sym(w.key_state, key + 8), name, sizeof name);
    std::string line = std::string("key ") + name;
    static const struct { const char* xkb; const char* said; } kModifiers[] = {
        {XKB_MOD_NAME_CTRL, " ctrl"}, {XKB_MOD_NAME_SHIFT, " shift"}, {XKB_MOD_NAME_ALT, " alt"}};
    // The query returns -1 when the keymap has no such modifier, hence the test for more than 0
    // rather than for non-zero.
    for (const auto& mod : kModifiers)
        if (xkb_state_mod_name_is_active(w.key_state, mod.xkb, XKB_STATE_MODS_EFFECTIVE) > 0) line += mod.said;
    Say(line.c_str());
}

// The compositor tracks the modifiers and sends the result as masks, which is why OnKey never
// feeds key presses into the state. Masks that come before a keymap are dropped.
void OnModifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group) {
    auto& w = *static_cast<Window*>(data);
    if (w.key_state) xkb_state_update_mask(w.key_state, depressed, latched, locked, 0, 0, group);
}

// Used for both enter and motion: button events carry no position, and a press may follow an enter
// with no motion between. The fixed-point values have 8 fractional bits, so 2624 (10.25) becomes
// 10.
void OnPointerAt(void* data, wl_fixed_t x, wl_fixed_t y) {
    auto& w = *static_cast<Window*>(data);
    w.pointer_x = wl_fixed_to_int(x);
    w.pointer_y = wl_fixed_to_int(y);
}

// The seat sends its whole set of capabilities at each change, so this compares it with the
// devices held. The null checks keep a repeated event from creating a second device, which would
// print every line twice.
void OnCapabilities(void* data, wl_seat* seat, uint32_t capabilities) {
    auto& w = *static_cast<Window*>(data);
    // A device that went (the tests' virtual ones come and go) is asked for again when it is back.
    if (!(capabilities & WL_SEAT_CAPABILITY_POINTER) && w.pointer) {
        wl_pointer_destroy(w.pointer);
        w.pointer = nullptr;
    }
    if (!(capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && w.keyboard) {
        wl_keyboard_destroy(w.keyboard);
        w.keyboard = nullptr;
    }
    if ((capabilities & WL_SEAT_CAPABILITY_POINTER) && !w.pointer) {
        static const wl_pointer_listener listener = {
            [](void* d, wl_pointer*, uint32_t, wl_surface*, wl_fixed_t x, wl_fixed_t y) { OnPointerAt(d, x, y); },
            [](void*, wl_pointer*, uint32_t, wl_surface*) {},
            [](void* d, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) { OnPointerAt(d, x, y); },
            [](void* d, wl_pointer*, uint32_t, uint32_t, uint32_t button, uint32_t state) {
                auto& win = *static_cast<Window*>(d);
                if (state == WL_POINTER_BUTTON_STATE_PRESSED) {
                    std::printf("button %u %d %d\n", button, win.pointer_x, win.pointer_y);
                    std::fflush(stdout);
                }
            },
            [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {},
            nullptr,  // frame, axis_source, axis_stop, axis_discrete, axis_value120: not sent at version 1
            nullptr,
            nullptr,
            nullptr,
            nullptr,
        };
        w.pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(w.pointer, &listener, &w);
    }
    if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) && !w.keyboard) {
        static const wl_keyboard_listener listener = {
            OnKeymap,
            [](void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) { Say("keyboard"); },
            [](void*, wl_keyboard*, uint32_t, wl_surface*) { Say("keyboard gone"); },
            OnKey,
            OnModifiers,
            nullptr,  // repeat_info: not sent at version 1
        };
        w.keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(w.keyboard, &listener, &w);
    }
}

// The upper limit keeps the buffer size within the int32 that a pool takes: 8192 x 8192 x 4 is
// 268435456 bytes.
bool ParseSize(const char* text, int& width, int& height) {
    return std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 && height > 0 && width <= 8192 && height <= 8192;
}

int Usage() {
    std::fprintf(stderr, "usage: wlwindow [--size WxH] [--colour RRGGBB] [--title TEXT] [--app-id ID]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Window w;
    std::string title = "wlwindow", app_id = "wlwindow";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Every option takes a value, so a last word without one is refused before its name is
        // even looked at.
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        if (arg == "--size") {
            if (!ParseSize(value, w.width, w.height)) return Usage();
        } else if (arg == "--colour") {
            char* end = nullptr;
            w.colour = static_cast<uint32_t>(std::strtoul(value, &end, 16)) & 0xFFFFFF;
            // strtoul leaves end at the first character it could not use: "12345g" stops at the g
            // and is refused.
            if (std::strlen(value) != 6 || *end) return Usage();
        } else if (arg == "--title") {
            title = value;
        } else if (arg == "--app-id") {
            app_id = value;
        } else {
            return Usage();
        }
    }
    WaylandConnection wayland;
    if (!wayland.connected()) {
        std::fprintf(stderr, "wlwindow: cannot connect to the Wayland compositor\n");
        return 1;
    }
    w.wayland = &wayland;
    // Version 4 is needed for wl_surface_damage_buffer in Draw.
    w.compositor = static_cast<wl_compositor*>(wayland.bind(wl_compositor_interface, 4));
    w.shm = static_cast<wl_shm*>(wayland.bind(wl_shm_interface, 1));
    w.wm_base = static_cast<xdg_wm_base*>(wayland.bind(xdg_wm_base_interface, 2));
    if (!w.compositor || !w.shm || !w.wm_base) {
        std::fprintf(stderr, "wlwindow: the compositor lacks wl_compositor, wl_shm or xdg_wm_base\n");
        return 1;
    }
    w.xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    // The seat is optional: without it the window still opens, only without input lines. Devices
    // inherit the seat's version, and asking for 1 is what keeps the null listener entries from
    // being called, which would abort the program.
    if (auto* seat = static_cast<wl_seat*>(wayland.bind(wl_seat_interface, 1))) {
        static const wl_seat_listener seat_listener = {OnCapabilities, nullptr};  // name: not sent at version 1
        wl_seat_add_listener(seat, &seat_listener, &w);
    }
    // A compositor may treat a client that leaves pings unanswered as hung.
    static const xdg_wm_base_listener ping = {[](void*, xdg_wm_base* b, uint32_t serial) { xdg_wm_base_pong(b, serial); }};
    xdg_wm_base_add_listener(w.wm_base, &ping, nullptr);
    w.surface = wl_compositor_create_surface(w.compositor);
    w.shell_surface = xdg_wm_base_get_xdg_surface(w.wm_base, w.surface);
    static const xdg_surface_listener surface_listener = {OnSurfaceConfigure};
    xdg_surface_add_listener(w.shell_surface, &surface_listener, &w);
    w.toplevel = xdg_surface_get_toplevel(w.shell_surface);
    // Closing only sets the flag; the loop below sees it once the dispatch that delivered it
    // returns.
    static const xdg_toplevel_listener toplevel_listener = {
        OnToplevelConfigure, [](void* data, xdg_toplevel*) { static_cast<Window*>(data)->closed = true; },
        nullptr,  // configure_bounds and wm_capabilities: not sent at version 2
        nullptr};
    xdg_toplevel_add_listener(w.toplevel, &toplevel_listener, &w);
    xdg_toplevel_set_title(w.toplevel, title.c_str());
    xdg_toplevel_set_app_id(w.toplevel, app_id.c_str());
    xdg_toplevel_set_min_size(w.toplevel, w.width, w.height);
    // This commit has no buffer: it asks for the first configure, and without it
    // OnSurfaceConfigure would not run and nothing would be drawn.
    wl_surface_commit(w.surface);
    // Each dispatch sends the queued requests, waits for events and runs the handlers. It returns
    // -1 when the connection fails, which ends the loop with closed still false and so gives exit
    // code 1.
    while (!w.closed && wl_display_dispatch(wayland.display()) >= 0) {}
    return w.closed ? 0 : 1;
}
