// Wayland driver: connecting and binding the globals.
#include "connection.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>

namespace platform::wayland {

namespace {

// Binds at the lower of the two versions: a compositor offering 6 of an interface known up to 4 is
// bound at 4, one offering 3 at 3. Asking for more than was offered is a protocol error, and a
// version above the known one could send events that the driver's listeners have no entry for.
template <typename T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered, uint32_t known) {
    return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, known)));
}

}  // namespace

// Fills globals_ through OnGlobal, which runs inside the Roundtrip below, so the checks for
// required globals make sense only after it. Each failing return drops the unique_ptr, and the
// destructor then releases whatever had been bound by that point.
std::unique_ptr<Connection> Connection::Open(const std::string& name, std::string& error) {
    std::unique_ptr<Connection> c(new Connection());
    c->display_ = wl_display_connect(name.empty() ? nullptr : name.c_str());
    if (!c->display_) {
        error = std::string("cannot connect to the Wayland compositor: ") + std::strerror(errno);
        return nullptr;
    }
    c->registry_ = wl_display_get_registry(c->display_);
    static const wl_registry_listener listener = {&Connection::OnGlobal, &Connection::OnGlobalRemove};
    // libwayland keeps both pointers rather than copies. The listener is therefore static, and the
    // Connection lives on the heap, where its address stays the same when the unique_ptr is
    // returned.
    wl_registry_add_listener(c->registry_, &listener, c.get());
    // The registry announces its globals before it answers the sync request behind a roundtrip, so
    // one roundtrip is enough to have seen them all.
    if (!c->Roundtrip()) {
        error = "the Wayland compositor closed the connection";
        return nullptr;
    }
    const Globals& g = c->globals_;
    if (!g.compositor || !g.shm || !g.wm_base) {
        error = "the Wayland compositor offers no wl_compositor, wl_shm or xdg_wm_base";
        return nullptr;
    }
    if (!g.layer_shell) {
        error = "the Wayland compositor offers no layer shell (zwlr_layer_shell_v1), which keeps the clock on top";
        return nullptr;
    }
    static const xdg_wm_base_listener ping = {&Connection::OnPing};
    xdg_wm_base_add_listener(g.wm_base, &ping, c.get());
    return c;
}

// Proxies belong to the display, so they are destroyed before it is disconnected. A null display_
// means that connecting failed, and then nothing else was created. The flush sends the requests
// queued by the destroy calls, and is skipped on a connection already known to be gone.
Connection::~Connection() {
    if (!display_) return;
    Globals& g = globals_;
    for (wl_output* o : g.outputs) wl_output_destroy(o);
    if (g.output_manager) zxdg_output_manager_v1_destroy(g.output_manager);
    if (g.fractional_scale_manager) wp_fractional_scale_manager_v1_destroy(g.fractional_scale_manager);
    if (g.viewporter) wp_viewporter_destroy(g.viewporter);
    if (g.toplevel_manager) zwlr_foreign_toplevel_manager_v1_destroy(g.toplevel_manager);
    if (g.layer_shell) zwlr_layer_shell_v1_destroy(g.layer_shell);
    if (g.wm_base) xdg_wm_base_destroy(g.wm_base);
    if (g.seat) wl_seat_destroy(g.seat);
    if (g.shm) wl_shm_destroy(g.shm);
    if (g.compositor) wl_compositor_destroy(g.compositor);
    if (registry_) wl_registry_destroy(registry_);
    if (!gone_) wl_display_flush(display_);
    wl_display_disconnect(display_);
}

// gone_ is set once and never cleared. After that even a result of 0 or more returns false, and
// the early return keeps the protocol error from being printed twice.
bool Connection::Check(int result) {
    if (result >= 0 || gone_) return !gone_;
    gone_ = true;
    int error = wl_display_get_error(display_);
    // Only EPROTO comes with an interface, object id and code to report; other errors, such as a
    // closed socket, end the connection without a message here.
    if (error == EPROTO) {
        const wl_interface* interface = nullptr;
        uint32_t id = 0;
        uint32_t code = wl_display_get_protocol_error(display_, &interface, &id);
        std::fprintf(stderr, "perchlin: Wayland protocol error %u on %s@%u\n", code,
                     interface ? interface->name : "an unknown object", id);
    }
    return false;
}

// Runs once for each global announced, during Open and in any later dispatch. The first global of
// a kind is kept and further ones are ignored, except outputs, which are collected. Each version
// passed to Bind is the highest the driver handles, so raising one means checking that interface's
// listeners for added events.
void Connection::OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto* c = static_cast<Connection*>(data);
    Globals& g = c->globals_;
    std::string_view is(interface);
    // Four versions of wl_compositor give damage in buffer pixels; seven of wl_seat a keymap that
    // must be mapped privately; three of wl_output its done and scale events.
    if (is == wl_compositor_interface.name && !g.compositor) {
        g.compositor = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
    } else if (is == wl_shm_interface.name && !g.shm) {
        g.shm = Bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
    } else if (is == wl_seat_interface.name && !g.seat) {
        g.seat = Bind<wl_seat>(registry, name, &wl_seat_interface, version, 7);
    } else if (is == xdg_wm_base_interface.name && !g.wm_base) {
        g.wm_base = Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 3);
    } else if (is == zwlr_layer_shell_v1_interface.name && !g.layer_shell) {
        // Capped at the same 4 as the bind below, so the stored number is the version actually
        // bound. The two limits must change together.
        g.layer_shell_version = std::min<uint32_t>(version, 4);
        g.layer_shell = Bind<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface, version, 4);
    } else if (is == zwlr_foreign_toplevel_manager_v1_interface.name && !g.toplevel_manager) {
        g.toplevel_manager = Bind<zwlr_foreign_toplevel_manager_v1>(
            registry, name, &zwlr_foreign_toplevel_manager_v1_interface, version, 3);
    } else if (is == zxdg_output_manager_v1_interface.name && !g.output_manager) {
        g.output_manager = Bind<zxdg_output_manager_v1>(registry, name, &zxdg_output_manager_v1_interface, version, 2);
    } else if (is == wp_fractional_scale_manager_v1_interface.name && !g.fractional_scale_manager) {
        g.fractional_scale_manager = Bind<wp_fractional_scale_manager_v1>(
            registry, name, &wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (is == wp_viewporter_interface.name && !g.viewporter) {
        g.viewporter = Bind<wp_viewporter>(registry, name, &wp_viewporter_interface, version, 1);
    } else if (is == wl_output_interface.name && g.outputs.size() < 16) {
        // Outputs beyond the sixteenth are not bound.
        g.outputs.push_back(Bind<wl_output>(registry, name, &wl_output_interface, version, 3));
    }
}

// Nothing leaves globals_ here, so pointers obtained through globals() stay valid until the
// Connection is destroyed.
void Connection::OnGlobalRemove(void*, wl_registry*, uint32_t) {
    // The program's screen is fixed at start; an output going away leaves the surfaces to the
    // compositor, which moves them to another.
}

// The pong must carry the ping's own serial; a compositor may treat a client that doesn't answer
// as hung. It is answered only while events are being dispatched.
void Connection::OnPing(void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }

}  // namespace platform::wayland
