// Wayland driver: the connection to the compositor and the globals the driver binds, each at the
// highest version it knows that the compositor offers. Once the connection breaks (a closed socket,
// a protocol error), gone() is true for good and the driver's calls do nothing.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fractional-scale-v1-client.h"
#include "viewporter-client.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client.h"
#include "wlr-layer-shell-unstable-v1-client.h"
#include "xdg-output-unstable-v1-client.h"
#include "xdg-shell-client.h"

namespace platform::wayland {

struct Globals {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    wl_seat* seat = nullptr;
    xdg_wm_base* wm_base = nullptr;
    zwlr_layer_shell_v1* layer_shell = nullptr;
    uint32_t layer_shell_version = 0;
    zwlr_foreign_toplevel_manager_v1* toplevel_manager = nullptr;
    zxdg_output_manager_v1* output_manager = nullptr;
    wp_fractional_scale_manager_v1* fractional_scale_manager = nullptr;  // where offered
    wp_viewporter* viewporter = nullptr;                                 // where offered
    std::vector<wl_output*> outputs;  // in the order the compositor named them
};

class Connection {
public:
    // Connects to `name` (empty: $WAYLAND_DISPLAY) and binds the globals; nullptr with `error`
    // saying why when it cannot, or when the compositor lacks what the driver needs (compositor,
    // shared memory, xdg-shell, layer shell).
    static std::unique_ptr<Connection> Open(const std::string& name, std::string& error);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    wl_display* display() const { return display_; }
    const Globals& globals() const { return globals_; }
    bool gone() const { return gone_; }
    // A call on the display returned `result`: below 0 the connection is gone (said once on
    // standard error when the compositor reported a protocol error).
    bool Check(int result);
    // Waits for the compositor to answer everything sent so far; false when the connection is gone.
    bool Roundtrip() { return !gone_ && Check(wl_display_roundtrip(display_)); }

private:
    Connection() = default;
    static void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
    static void OnGlobalRemove(void* data, wl_registry* registry, uint32_t name);
    static void OnPing(void* data, xdg_wm_base* base, uint32_t serial);

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    Globals globals_;
    bool gone_ = false;
};

}  // namespace platform::wayland
