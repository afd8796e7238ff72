// Wayland driver: what the compositor tells of its outputs (wl_output, and xdg-output where
// offered), and the program's screen on the chosen one: its size in surface coordinates, each
// program pixel a factor x factor block of buffer pixels, the factor from PERCHLIN_SCALE or the
// output's scale (a surface the compositor prefers another scale for follows that: density.h).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "connection.h"
#include "driver/screen_mapping.h"
#include "output_choice.h"

namespace platform::wayland {

class Outputs {
public:
    // Listens from now on; the state is complete after the next round trip.
    explicit Outputs(Connection& c);
    ~Outputs();
    Outputs(const Outputs&) = delete;
    Outputs& operator=(const Outputs&) = delete;

    // The chosen output (nullptr when the compositor has none yet) and the program's screen on
    // it; a refused PERCHLIN_SCALE is reported on standard error.
    wl_output* Chosen() const;
    ScreenMapping ProgramScreen() const;
    // The program's screen at `factor` (kept from the start) on the chosen output as it is now.
    ScreenMapping ProgramScreenAt(int factor) const;
    // Called when an output has told a complete new state (a mode, a scale, a place changed).
    void OnChange(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    struct Entry {
        Outputs* list = nullptr;
        wl_output* output = nullptr;
        zxdg_output_v1* logical = nullptr;
        OutputState state;
    };
    static void OnGeometry(void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                           const char*, int32_t transform);
    static void OnMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t);
    static void OnDone(void* data, wl_output*);
    static void OnScale(void* data, wl_output*, int32_t factor);
    static void OnOutputName(void*, wl_output*, const char*) {}
    static void OnOutputDescription(void*, wl_output*, const char*) {}
    static void OnLogicalPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y);
    static void OnLogicalSize(void* data, zxdg_output_v1*, int32_t width, int32_t height);
    static void OnLogicalDone(void* data, zxdg_output_v1*);
    static void OnName(void*, zxdg_output_v1*, const char*) {}
    static void OnDescription(void*, zxdg_output_v1*, const char*) {}
    std::vector<OutputState> States() const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::function<void()> changed_;
};

}  // namespace platform::wayland
