// Window classes: registration and lookup by name.
#pragma once

#include <string>

#include "user/state/window.h"

namespace platform::user {

// The index of the registered class called `name` (without regard to case), or -1.
int FindClass(const std::string& name);
WindowClass* ClassOf(const Window& w);

}  // namespace platform::user
