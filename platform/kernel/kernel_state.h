// What the kernel part of the platform keeps between calls: the module table. The running program is
// one module (its executable); other programs' modules are entered by file path as windows of theirs
// are met, one handle per path.
#pragma once

#include <cstdint>
#include <string>

#include "base/handle_table.h"

namespace platform::kernel {

struct Module {
    std::string path;      // the module's file
    bool foreign = false;  // another program's, found by path
    uint64_t last_use = 0; // foreign: when it was last asked for, to recycle the oldest
};

struct KernelState {
    HandleTable<Module> modules{HandleKind::Module};
    uint16_t program_instance = 0;   // the running program's HINSTANCE, once made
    uint16_t previous_instance = 0;  // stands for another running instance, when there is one
    uint64_t uses = 0;               // counts ModuleForFile calls
};

}  // namespace platform::kernel
