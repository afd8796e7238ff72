// End-to-end tests on Wayland: the connection and the globals the test tools bind.
#include "wayland_client.h"

#include <algorithm>
#include <cstring>
#include <ctime>

// Connects to the compositor, collects the globals it announces and learns the first output's
// current mode, all before the constructor returns. Callbacks fill the object during two round
// trips: the first gathers the list that bind and has search, the second brings the events of the
// output bound from that list. When the connection fails, the object stays empty and connected()
// tells so; callers must ask before using it further.
WaylandConnection::WaylandConnection() {
    display_ = wl_display_connect(nullptr);
    if (!display_) return;
    static const wl_registry_listener registry_listener = {OnGlobal, OnGlobalRemove};
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &registry_listener, this);
    wl_display_roundtrip(display_);
    output_ = static_cast<wl_output*>(bind(wl_output_interface, 2));
    if (output_) {
        static const wl_output_listener output_listener = {
            [](void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t) {},
            OnMode,
            [](void*, wl_output*) {},
            [](void*, wl_output*, int32_t) {},
            nullptr,  // name and description: not sent at version 2
            nullptr,
        };
        wl_output_add_listener(output_, &output_listener, this);
        wl_display_roundtrip(display_);
    }
}

WaylandConnection::~WaylandConnection() {
    // Without a display nothing else was made. Otherwise the proxies go first, as they belong to
    // the connection.
    if (!display_) return;
    if (output_) wl_output_destroy(output_);
    wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

void WaylandConnection::OnGlobal(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t version) {
    // The interface name is copied into a std::string, since libwayland's pointer is good only
    // during the callback.
    static_cast<WaylandConnection*>(data)->globals_.push_back({name, interface, version});
}

void WaylandConnection::OnMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    // An output may list several modes; only the one in use sets the size.
    if (!(flags & WL_OUTPUT_MODE_CURRENT)) return;
    auto* self = static_cast<WaylandConnection*>(data);
    self->output_width_ = width;
    self->output_height_ = height;
}

void* WaylandConnection::bind(const wl_interface& interface, uint32_t version) const {
    for (const WaylandGlobal& g : globals_)
        if (g.interface == interface.name)
            return wl_registry_bind(registry_, g.name, &interface, std::min(version, g.version));
    return nullptr;
}

bool WaylandConnection::has(const char* interface) const {
    return std::any_of(globals_.begin(), globals_.end(), [&](const WaylandGlobal& g) { return g.interface == interface; });
}

uint32_t NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    // 12 s and 345678901 ns give 12345. The cast keeps the low 32 bits, so the count wraps after
    // about 49.7 days.
    return static_cast<uint32_t>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}
