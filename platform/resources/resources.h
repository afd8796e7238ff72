// Resources of the running program: the compiled icons and dialog templates it carries, the stock
// icons and cursors, and the handles LoadIcon and LoadCursor give out.
// Resource names are compared without regard to case; a numbered resource (MAKEINTRESOURCE(n)) is
// named "#n", as Windows spells it.
#pragma once

#include <cstdint>
#include <string>

#include "base/resource_set.h"

namespace platform::resources {

// Makes `set` the running program's resources (called once at start, before WINMAIN).
void Install(const ResourceSet& set);

// The picture behind an icon (or cursor) handle, or nullptr for a handle that is not one.
const IconImage* IconImageOf(uint16_t hicon);

// A dialog template of the program by name, without regard to case, or nullptr.
const DialogTemplate* FindDialog(const std::string& name);

// The name a resource-name argument stands for: the string itself, or "#n" for MAKEINTRESOURCE(n).
// Empty for a null pointer.
std::string ResourceName(const char* name);

// The dialog template behind a FindResource(..., RT_DIALOG) handle, or nullptr.
const DialogTemplate* DialogOfResource(uint16_t hrsrc);

}  // namespace platform::resources
