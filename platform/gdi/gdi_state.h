// What the gdi part of the platform keeps between calls.
#pragma once

namespace platform::gdi {

struct GdiState {};

}  // namespace platform::gdi
