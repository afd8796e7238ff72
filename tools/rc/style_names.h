// Resource compiler: the names a script may use without including any header: window, dialog and
// control styles (WS_, DS_, BS_, ES_, SS_, CBS_) and the standard dialog command identifiers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rc {

std::optional<uint32_t> BuiltinName(std::string_view name);

}  // namespace rc
