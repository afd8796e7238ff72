// Resources: why an icon picture could not be read or written, for the messages of the
// resource tools (a drawing's faults carry their line).
#pragma once

#include <string>

namespace platform::icons {

struct IconError {
    int line = 0;  // 1-based line of a text-art source, 0 when the fault has no line
    std::string message;
};

}  // namespace platform::icons
