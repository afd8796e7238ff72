// End-to-end tests on KWin: sets the scale of its first output while clients run, as the display
// settings do, through KDE's output management protocol.
//   kwinscale SCALE        (a decimal: 1, 1.5, 2.25)
#include <cstdio>
#include <cstdlib>

#include "kde-output-device-v2-client.h"
#include "kde-output-management-v2-client.h"
#include "wayland_client.h"

namespace {

enum class Outcome { Waiting, Applied, Failed };

void OnApplied(void* data, kde_output_configuration_v2*) { *static_cast<Outcome*>(data) = Outcome::Applied; }
void OnFailed(void* data, kde_output_configuration_v2*) { *static_cast<Outcome*>(data) = Outcome::Failed; }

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
    kde_output_configuration_v2* configuration = kde_output_management_v2_create_configuration(management);
    Outcome outcome = Outcome::Waiting;
    static const kde_output_configuration_v2_listener listener = {.applied = &OnApplied, .failed = &OnFailed};
    kde_output_configuration_v2_add_listener(configuration, &listener, &outcome);
    kde_output_configuration_v2_scale(configuration, device, wl_fixed_from_double(scale));
    kde_output_configuration_v2_apply(configuration);
    while (outcome == Outcome::Waiting && wl_display_dispatch(c.display()) >= 0) {
    }
    kde_output_configuration_v2_destroy(configuration);
    if (outcome != Outcome::Applied) return std::fprintf(stderr, "kwinscale: KWin refused the scale %s\n", argv[1]), 1;
    return 0;
}
