// End-to-end tests on KWin: sets the scale of its first output while clients run, as the display
// settings do, through KDE's output management protocol.
//   kwinscale SCALE        (a decimal: 1, 1.5, 2.25)
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "kde-output-device-v2-client.h"
#include "kde-output-management-v2-client.h"
#include "wayland_client.h"

namespace {

enum class Outcome { Waiting, Applied, Failed };

void OnApplied(void* data, kde_output_configuration_v2*) { *static_cast<Outcome*>(data) = Outcome::Applied; }
void OnFailed(void* data, kde_output_configuration_v2*) { *static_cast<Outcome*>(data) = Outcome::Failed; }

// The device tells its state, its modes as objects of their own: kept to be let go of at the end.
void OnMode(void* data, kde_output_device_v2*, kde_output_device_mode_v2* mode) {
    static_cast<std::vector<kde_output_device_mode_v2*>*>(data)->push_back(mode);
}
constexpr auto kIgnore = [](void*, kde_output_device_v2*, auto...) {};
const kde_output_device_v2_listener kDeviceListener = {
    .geometry = kIgnore, .current_mode = kIgnore, .mode = &OnMode, .done = kIgnore, .scale = kIgnore,
    .edid = kIgnore, .enabled = kIgnore, .uuid = kIgnore, .serial_number = kIgnore, .eisa_id = kIgnore,
    .capabilities = kIgnore, .overscan = kIgnore, .vrr_policy = kIgnore, .rgb_range = kIgnore, .name = kIgnore};

}  // namespace

int main(int argc, char** argv) {
    char* end = nullptr;
    double scale = argc == 2 ? std::strtod(argv[1], &end) : 0;
    if (argc != 2 || *end != '\0' || scale < 0.25 || scale > 8) {
        std::fprintf(stderr, "usage: kwinscale SCALE (0.25 to 8)\n");
        return 2;
    }
    WaylandConnection c;
    if (!c.connected()) return std::fprintf(stderr, "kwinscale: no compositor\n"), 1;
    auto* device = static_cast<kde_output_device_v2*>(c.bind(kde_output_device_v2_interface, 1));
    auto* management = static_cast<kde_output_management_v2*>(c.bind(kde_output_management_v2_interface, 1));
    if (!device || !management) return std::fprintf(stderr, "kwinscale: KDE's output management is not offered\n"), 1;
    std::vector<kde_output_device_mode_v2*> modes;
    kde_output_device_v2_add_listener(device, &kDeviceListener, &modes);
    kde_output_configuration_v2* configuration = kde_output_management_v2_create_configuration(management);
    Outcome outcome = Outcome::Waiting;
    static const kde_output_configuration_v2_listener listener = {.applied = &OnApplied, .failed = &OnFailed};
    kde_output_configuration_v2_add_listener(configuration, &listener, &outcome);
    kde_output_configuration_v2_scale(configuration, device, wl_fixed_from_double(scale));
    kde_output_configuration_v2_apply(configuration);
    while (outcome == Outcome::Waiting && wl_display_dispatch(c.display()) >= 0) {
    }
    kde_output_configuration_v2_destroy(configuration);
    c.roundtrip();  // the rest of what the device tells
    for (kde_output_device_mode_v2* mode : modes) kde_output_device_mode_v2_destroy(mode);
    kde_output_device_v2_destroy(device);
    kde_output_management_v2_destroy(management);
    if (outcome != Outcome::Applied) return std::fprintf(stderr, "kwinscale: KWin refused the scale %s\n", argv[1]), 1;
    return 0;
}
