// Display drivers: the scale factor the user sets with PERCHLIN_SCALE, ahead of the display's own.
#pragma once

#include <optional>
#include <string>

namespace platform {

// `setting` as a whole number from 1 to ScreenMapping::kMaxFactor; nothing when unset or empty, and
// nothing with `warning` saying so when it is anything else.
std::optional<int> ScaleSetting(const char* setting, std::string& warning);

}  // namespace platform
