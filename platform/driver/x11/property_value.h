// X11 driver: what a property read brought back (its type, format, items and bytes) and what each
// reader takes from it. These never talk to a server, so every check on another client's bytes
// can be tried on any bytes at all.
#pragma once

#include "xlib.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace platform::x11 {

enum class ReadStatus {
    Ok,
    Missing,    // no such property
    WrongType,  // another type or format than asked for
    TooLarge,   // longer than the reader takes
    Failed,     // the request failed (the window is gone, or the display is)
};

// One reply of XGetWindowProperty. Xlib hands format-32 items over as longs, format 16 as shorts,
// format 8 as bytes; `bytes` holds what it handed over, whatever the reply claims.
struct PropertyValue {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long bytes_after = 0;
    std::span<const unsigned char> bytes;
};

// The bytes Xlib hands over for `items` items of `format`, or 0 for a format that does not exist.
size_t PropertyBytesFor(int format, unsigned long items);

// 32-bit items of `type`, at most max_items; `out` is empty unless Ok.
ReadStatus DecodeItems(const PropertyValue& v, Atom type, size_t max_items, std::vector<unsigned long>& out);
// 8-bit text of one of `types`, at most max_bytes; `out` is empty unless Ok.
ReadStatus DecodeText(const PropertyValue& v, std::span<const Atom> types, size_t max_bytes, std::string& out);
// From an empty read (length 0) of a list of 32-bit items of `type`: the offset, in 32-bit units,
// of its last item; Missing for an empty list.
ReadStatus DecodeLastItemOffset(const PropertyValue& size_probe, Atom type, long& offset);
// The one item of a read of length 1 at that offset; Failed when the list changed meanwhile.
ReadStatus DecodeLastItem(const PropertyValue& tail, Atom type, unsigned long& out);

}  // namespace platform::x11
