// X11 driver: bounded, type-checked window property reads and the writes the driver makes.
#include "properties.h"

#include <climits>

namespace platform::x11 {

namespace {

// One XGetWindowProperty, with its result freed on every path.
struct RawProperty {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long bytes_after = 0;
    unsigned char* data = nullptr;
    // Xlib allocates the data and the caller must free it, also when a decoder turns the reply
    // down.
    ~RawProperty() {
        if (data) XFree(data);
    }
    // The span borrows `data`, so the value must not outlive this RawProperty. The decoders copy
    // what they keep.
    PropertyValue Value() const {
        size_t size = data ? PropertyBytesFor(format, items) : 0;
        return {type, format, items, bytes_after, {data, size}};
    }
};

// Offset and length count 32-bit units, whatever the property's format. A missing property or one
// of another type still counts as fetched; the decoders tell those apart from the reply.
bool Fetch(Connection& c, Window w, Atom property, long offset, long length, Atom type, RawProperty& raw) {
    if (c.gone() || w == 0) return false;
    ErrorTrap trap(c);
    c.NoteRoundTrips();
    int status = XGetWindowProperty(c.display(), w, property, offset, length, False, type, &raw.type,
                                    &raw.format, &raw.items, &raw.bytes_after, &raw.data);
    // The connection may be lost during the round trip, so it is looked at again after the call.
    return status == Success && !c.gone();
}

}  // namespace

ReadStatus ReadItems(Connection& c, Window w, Atom property, Atom type, size_t max_items,
                     std::vector<unsigned long>& out) {
    out.clear();
    RawProperty raw;
    // One item is one unit, so the limit serves as the length. A longer property leaves
    // bytes_after above zero, which DecodeItems reports as TooLarge. The clamp keeps a huge limit
    // from turning negative.
    long length = max_items > LONG_MAX ? LONG_MAX : static_cast<long>(max_items);
    if (!Fetch(c, w, property, 0, length, type, raw)) return ReadStatus::Failed;
    return DecodeItems(raw.Value(), type, max_items, out);
}

ReadStatus ReadLastItem(Connection& c, Window w, Atom property, Atom type, unsigned long& out) {
    RawProperty size;
    // A read of length 0 brings no items, only the size left in bytes_after. A list of 12 bytes
    // gives offset 2, and the second read takes that single unit. `out` is written only on Ok.
    if (!Fetch(c, w, property, 0, 0, type, size)) return ReadStatus::Failed;
    long last = 0;
    if (ReadStatus s = DecodeLastItemOffset(size.Value(), type, last); s != ReadStatus::Ok) return s;
    RawProperty tail;
    if (!Fetch(c, w, property, last, 1, type, tail)) return ReadStatus::Failed;
    return DecodeLastItem(tail.Value(), type, out);
}

ReadStatus ReadText(Connection& c, Window w, Atom property, const std::vector<Atom>& types, size_t max_bytes,
                    std::string& out) {
    out.clear();
    RawProperty raw;
    // Rounded up to whole units: a limit of 255 asks for 64 units, or 256 bytes. A text of 256
    // bytes therefore arrives whole, and DecodeText refuses it by its item count.
    long length = static_cast<long>((max_bytes + 3) / 4);
    // A request can name just one type, so any is accepted here and DecodeText compares it with
    // the list.
    if (!Fetch(c, w, property, 0, length, AnyPropertyType, raw)) return ReadStatus::Failed;
    return DecodeText(raw.Value(), types, max_bytes, out);
}

std::optional<unsigned long> ReadOneItem(Connection& c, Window w, Atom property, Atom type) {
    std::vector<unsigned long> items;
    // An empty property reads as Ok with no items, hence the size check; two or more items already
    // fail as TooLarge.
    if (ReadItems(c, w, property, type, 1, items) != ReadStatus::Ok || items.size() != 1) return std::nullopt;
    return items[0];
}

void WriteItems(Connection& c, Window w, Atom property, Atom type, const std::vector<unsigned long>& items) {
    if (c.gone()) return;
    // For format 32 Xlib takes an array of longs, even where a long has 64 bits, so the vector can
    // be passed as it is. An empty vector leaves an empty property, not a missing one.
    XChangeProperty(c.display(), w, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(items.data()), static_cast<int>(items.size()));
}

void WriteText(Connection& c, Window w, Atom property, Atom type, const std::string& text) {
    if (c.gone()) return;
    // The length excludes the terminator, so none is stored.
    XChangeProperty(c.display(), w, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
}

}  // namespace platform::x11
