// Display drivers: reading PERCHLIN_SCALE's value.
#include "scale_setting.h"

#include <cerrno>
#include <cstdlib>

#include "driver/screen_mapping.h"

namespace platform {

std::optional<int> ScaleSetting(const char* setting, std::string& warning) {
    if (!setting || !*setting) return std::nullopt;
    char* end = nullptr;
    // strtol sets errno on overflow but never clears it, so an older error would otherwise reject
    // a good number.
    errno = 0;
    long n = std::strtol(setting, &end, 10);
    // "2x" stops at the x and "abc" at its start, so both fail here; the range test precedes
    // narrowing to int.
    if (*end == '\0' && errno == 0 && n >= 1 && n <= ScreenMapping::kMaxFactor) return static_cast<int>(n);
    warning = std::string("PERCHLIN_SCALE must be a whole number from 1 to ") +
              std::to_string(ScreenMapping::kMaxFactor) + "; \"" + setting + "\" is ignored";
    return std::nullopt;
}

}  // namespace platform
