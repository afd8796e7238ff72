// What the gdi part of the platform keeps between calls: the object and device-context tables
// and the permanent stock objects.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "base/handle_table.h"
#include "gdi/device_context.h"
#include "gdi/gdi_object.h"

namespace platform::gdi {

struct GdiState {
    GdiState();

    HandleTable<GdiObject> objects{HandleKind::GdiObject};
    HandleTable<DeviceContext> contexts{HandleKind::DeviceContext};
    // Handles of the stock objects by GetStockObject identifier (0 where there is none).
    std::array<uint16_t, 17> stock{};
    uint16_t dialog_font = 0;  // "Helv" 8 pt, for dialogs and their controls
    std::set<std::string> reported;  // unsupported calls already reported
};

}  // namespace platform::gdi
