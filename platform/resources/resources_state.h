// What the resources part of the platform keeps between calls.
#pragma once

namespace platform::resources {

struct ResourcesState {};

}  // namespace platform::resources
