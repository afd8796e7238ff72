// X11 driver: reading and writing window properties, bounded and checked.
// Every read names the type and format it expects and the most it will take; a property that is
// missing, of another type or format, too long, or on a window that vanished is reported, never trusted.
#pragma once

#include "xlib.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "connection.h"
#include "property_value.h"

namespace platform::x11 {

// 32-bit items (CARDINAL, WINDOW, ATOM, ...) of type `type`, at most max_items of them.
ReadStatus ReadItems(Connection& c, Window w, Atom property, Atom type, size_t max_items,
                     std::vector<unsigned long>& out);
// The last 32-bit item of a list of any length (the top of a stacking list), without reading the rest.
ReadStatus ReadLastItem(Connection& c, Window w, Atom property, Atom type, unsigned long& out);
// 8-bit text of one of the types given, at most max_bytes long.
ReadStatus ReadText(Connection& c, Window w, Atom property, const std::vector<Atom>& types, size_t max_bytes,
                    std::string& out);

// Exactly one item of the type, or nothing.
std::optional<unsigned long> ReadOneItem(Connection& c, Window w, Atom property, Atom type);

void WriteItems(Connection& c, Window w, Atom property, Atom type, const std::vector<unsigned long>& items);
void WriteText(Connection& c, Window w, Atom property, Atom type, const std::string& text);

}  // namespace platform::x11
