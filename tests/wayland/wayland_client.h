// End-to-end tests on Wayland: the connection and the globals the test tools bind.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <string>
#include <vector>

struct WaylandGlobal {
    uint32_t name = 0;
    std::string interface;
    uint32_t version = 0;
};

// The connection to the compositor named by WAYLAND_DISPLAY, with the globals it announced at the
// first round trip and the first output's current mode.
class WaylandConnection {
public:
    WaylandConnection();
    ~WaylandConnection();
    WaylandConnection(const WaylandConnection&) = delete;
    WaylandConnection& operator=(const WaylandConnection&) = delete;

    bool connected() const { return display_ != nullptr; }
    wl_display* display() const { return display_; }
    // Binds the global of that interface at the lower of its version and the one asked for;
    // null when the compositor has none.
    void* bind(const wl_interface& interface, uint32_t version) const;
    bool has(const char* interface) const;
    // Processes events until all requests so far are answered; false when the connection broke.
    bool roundtrip() const { return wl_display_roundtrip(display_) >= 0; }

    int output_width() const { return output_width_; }
    int output_height() const { return output_height_; }

private:
    static void OnGlobal(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version);
    static void OnGlobalRemove(void*, wl_registry*, uint32_t) {}
    static void OnMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t);

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_output* output_ = nullptr;
    std::vector<WaylandGlobal> globals_;
    int output_width_ = 0;
    int output_height_ = 0;
};

// Milliseconds on the monotonic clock, as input events carry them.
uint32_t NowMs();
