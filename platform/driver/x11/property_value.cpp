// X11 driver: the checks on a property's type, format and bytes, apart from fetching it.
#include "property_value.h"

#include <climits>
#include <cstring>

namespace platform::x11 {

namespace {

// The reply's own word on its size agrees with the bytes it came with.
bool Complete(const PropertyValue& v) {
    size_t need = PropertyBytesFor(v.format, v.items);
    // A need of 0 with items present means an unknown format or a size that overflowed, and
    // neither may pass.
    return (need > 0 || v.items == 0) && v.bytes.size() >= need;
}

unsigned long LongAt(const PropertyValue& v, size_t index) {
    unsigned long item = 0;
    // Copied because a span of bytes promises no alignment for a long. The caller must have
    // checked Complete and keep `index` below v.items.
    std::memcpy(&item, v.bytes.data() + index * sizeof item, sizeof item);
    return item;
}

}  // namespace

size_t PropertyBytesFor(int format, unsigned long items) {
    size_t unit = format == 32 ? sizeof(long) : format == 16 ? sizeof(short) : format == 8 ? 1 : 0;
    // Dividing first keeps the product from wrapping. Zero items also give 0, so callers must look
    // at the count to tell that from a bad format.
    if (unit == 0 || items > SIZE_MAX / unit) return 0;
    return static_cast<size_t>(items) * unit;
}

ReadStatus DecodeItems(const PropertyValue& v, Atom type, size_t max_items, std::vector<unsigned long>& out) {
    out.clear();
    if (v.type == kNone) return ReadStatus::Missing;
    // Type comes before size: on a type mismatch the server sends no items but puts the full
    // length in bytes_after, which would otherwise read as TooLarge.
    if (v.type != type || v.format != 32) return ReadStatus::WrongType;
    if (v.bytes_after > 0 || v.items > max_items) return ReadStatus::TooLarge;
    // Must precede the reserve and the loop, which rely on the item count being backed by bytes.
    if (!Complete(v)) return ReadStatus::Failed;
    out.reserve(v.items);
    for (size_t i = 0; i < v.items; ++i) out.push_back(LongAt(v, i));
    return ReadStatus::Ok;
}

ReadStatus DecodeText(const PropertyValue& v, std::span<const Atom> types, size_t max_bytes, std::string& out) {
    out.clear();
    if (v.type == kNone) return ReadStatus::Missing;
    bool known = false;
    // With no types given, every property that exists is WrongType.
    for (Atom t : types) known = known || v.type == t;
    if (!known || v.format != 8) return ReadStatus::WrongType;
    if (v.bytes_after > 0 || v.items > max_bytes) return ReadStatus::TooLarge;
    if (!Complete(v)) return ReadStatus::Failed;
    // Assigned by length, so zero bytes inside the text are kept.
    out.assign(reinterpret_cast<const char*>(v.bytes.data()), v.items);
    return ReadStatus::Ok;
}

ReadStatus DecodeLastItemOffset(const PropertyValue& size_probe, Atom type, long& offset) {
    if (size_probe.type == kNone) return ReadStatus::Missing;
    if (size_probe.type != type || size_probe.format != 32) return ReadStatus::WrongType;
    // The server counts 4 bytes for each 32-bit item, not the size of a long: 12 bytes are 3
    // items, so the last is at offset 2.
    unsigned long count = size_probe.bytes_after / 4;
    // Also keeps the subtraction below from wrapping.
    if (count == 0) return ReadStatus::Missing;  // an empty list
    if (count - 1 > static_cast<unsigned long>(LONG_MAX)) return ReadStatus::TooLarge;
    offset = static_cast<long>(count - 1);
    return ReadStatus::Ok;
}

ReadStatus DecodeLastItem(const PropertyValue& tail, Atom type, unsigned long& out) {
    // The probe already found a list, so a property missing by now is Failed here, not Missing. A
    // list that shrank past the offset yields no item and fails too.
    if (tail.type != type || tail.format != 32 || tail.items != 1 || !Complete(tail)) return ReadStatus::Failed;
    out = LongAt(tail, 0);
    return ReadStatus::Ok;
}

}  // namespace platform::x11
