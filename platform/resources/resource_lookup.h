// Resources: how names are compared and how loaded pictures are keyed, shared by the files that
// look resources up.
#pragma once

#include <string>
#include <string_view>

namespace platform::resources {

// Resource names match without regard to (ASCII) case.
bool SameName(std::string_view a, std::string_view b);

// Keys of the loaded-picture map: one per program icon (by its lower-case name) and per stock
// picture, so that loading the same picture again gives the same handle.
std::string ProgramIconKey(std::string_view name);
std::string StockIconKey(int id);
std::string StockCursorKey(int id);
bool IsProgramKey(std::string_view key);

// Keys of the FindResource handles: one per type and (lower-case) name.
std::string FoundResourceKey(std::string_view type, std::string_view name);

}  // namespace platform::resources
