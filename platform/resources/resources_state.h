// What the resources part of the platform keeps between calls: the program's compiled resources,
// the icon and cursor pictures handed out as handles, and the handles FindResource gave.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "base/handle_table.h"
#include "base/resource_set.h"

namespace platform::resources {

// What a resource handle (FindResource) stands for.
struct FoundResource {
    enum class Type { Icon, Dialog };
    Type type = Type::Icon;
    std::string name;  // as the program's resources spell it
};

struct ResourcesState {
    ResourceSet program;  // the running program's resources (Install)

    // Every icon or cursor picture given out; a picture is loaded once and keeps its handle.
    HandleTable<IconImage> pictures{HandleKind::Icon};
    std::map<std::string, uint16_t> picture_handles;  // by lookup key (see resources.cpp)

    HandleTable<FoundResource> found{HandleKind::Resource};
    std::map<std::string, uint16_t> found_handles;
};

}  // namespace platform::resources
