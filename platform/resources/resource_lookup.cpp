// Resources: name comparison (ASCII, without regard to case) and the keys under which loaded
// pictures keep their handles.
#include "resources/resource_lookup.h"

namespace platform::resources {

namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string ProgramIconKey(std::string_view name) {
    std::string key = "program:";
    for (char c : name) key += Lower(c);
    return key;
}

std::string StockIconKey(int id) { return "stock-icon:" + std::to_string(id); }
std::string StockCursorKey(int id) { return "stock-cursor:" + std::to_string(id); }

bool IsProgramKey(std::string_view key) { return key.starts_with("program:"); }

std::string FoundResourceKey(std::string_view type, std::string_view name) {
    std::string key(type);
    key += ':';
    for (char c : name) key += Lower(c);
    return key;
}

}  // namespace platform::resources
