// Fuzz target: the X11 driver's readers of other clients' properties, on any type, format, size
// and bytes a reply may bring. A reader takes a value only when its type and format are the ones
// asked for, it is whole and within the reader's bound, and then takes exactly the bytes sent;
// anything else gives an empty result and says why.
#include <cstring>
#include <string>
#include <vector>

#include "driver/x11/property_value.h"
#include "fuzz_check.h"

namespace platform::x11 {
namespace {

constexpr Atom kWanted = XA_CARDINAL;
constexpr Atom kOtherText = 233;  // an atom a program interned, e.g. UTF8_STRING

// Reads the header of an input: type, format, items, bytes after, and the reader's bound.
struct Input {
    const uint8_t* data;
    size_t size;
    uint8_t Byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
};

Atom TypeFrom(uint8_t b) {
    switch (b % 5) {
        case 0: return kNone;
        case 1: return kWanted;
        case 2: return XA_STRING;
        case 3: return kOtherText;
        default: return b;
    }
}

int FormatFrom(uint8_t b) {
    static const int formats[] = {32, 8, 16, 0, 7, 64};
    return formats[b % 6];
}

unsigned long Wide(Input& in) {
    unsigned long v = 0;
    uint8_t kind = in.Byte();
    int bytes = kind % 4 == 3 ? 8 : 1 + kind % 4;  // mostly small, sometimes anything
    for (int i = 0; i < bytes; ++i) v = v << 8 | in.Byte();
    return v;
}

// What each reader must answer, from the header alone.
ReadStatus Expected(const PropertyValue& v, bool type_ok, int format, size_t max, bool whole) {
    if (v.type == kNone) return ReadStatus::Missing;
    if (!type_ok || v.format != format) return ReadStatus::WrongType;
    if (v.bytes_after > 0 || v.items > max) return ReadStatus::TooLarge;
    return whole ? ReadStatus::Ok : ReadStatus::Failed;
}

}  // namespace
}  // namespace platform::x11

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform::x11;
    Input in{data, size};
    PropertyValue v;
    v.type = TypeFrom(in.Byte());
    v.format = FormatFrom(in.Byte());
    v.items = Wide(in);
    v.bytes_after = Wide(in);
    size_t max = in.Byte() % 16;
    // The bytes Xlib handed over, in a block of their own size so that any read past them is caught.
    std::vector<unsigned char> bytes(in.data, in.data + in.size);
    v.bytes = bytes;
    size_t need = PropertyBytesFor(v.format, v.items);
    bool whole = (need > 0 || v.items == 0) && bytes.size() >= need;
    if (need > 0) FUZZ_CHECK(need >= v.items, "an item takes at least a byte");

    std::vector<unsigned long> items{1, 2, 3};
    ReadStatus s = DecodeItems(v, kWanted, max, items);
    FUZZ_CHECK(s == Expected(v, v.type == kWanted, 32, max, whole), "items: the status follows the header");
    if (s == ReadStatus::Ok) {
        FUZZ_CHECK(items.size() == v.items && items.size() <= max, "items: exactly the items sent, within the bound");
        for (size_t i = 0; i < items.size(); ++i)
            FUZZ_CHECK(std::memcmp(&items[i], bytes.data() + i * sizeof(long), sizeof(long)) == 0,
                       "items: each item is the long sent");
    } else {
        FUZZ_CHECK(items.empty(), "items: nothing taken from a refused value");
    }

    const Atom text_types[] = {XA_STRING, kOtherText};
    std::string text = "old";
    s = DecodeText(v, text_types, max, text);
    bool text_type = v.type == XA_STRING || v.type == kOtherText;
    FUZZ_CHECK(s == Expected(v, text_type, 8, max, whole), "text: the status follows the header");
    if (s == ReadStatus::Ok)
        FUZZ_CHECK(text.size() == v.items && std::string(bytes.begin(), bytes.begin() + text.size()) == text,
                   "text: exactly the bytes sent");
    else
        FUZZ_CHECK(text.empty(), "text: nothing taken from a refused value");

    long offset = -1;
    s = DecodeLastItemOffset(v, kWanted, offset);
    if (s == ReadStatus::Ok) {
        FUZZ_CHECK(v.type == kWanted && v.format == 32, "last item: only a list of the type");
        FUZZ_CHECK(offset >= 0 && static_cast<unsigned long>(offset) < v.bytes_after / 4,
                   "last item: the offset is inside the list");
        FUZZ_CHECK(static_cast<unsigned long>(offset) + 1 == v.bytes_after / 4, "last item: the offset is its last");
    } else {
        FUZZ_CHECK(offset == -1, "last item: no offset from a refused probe");
        FUZZ_CHECK(v.type != kWanted || v.format != 32 || v.bytes_after < 4 || s == ReadStatus::TooLarge,
                   "last item: a list of the type with an item is found");
    }

    unsigned long last = 7;
    s = DecodeLastItem(v, kWanted, last);
    if (s == ReadStatus::Ok) {
        FUZZ_CHECK(v.type == kWanted && v.format == 32 && v.items == 1 && whole, "tail: one whole item of the type");
        FUZZ_CHECK(std::memcmp(&last, bytes.data(), sizeof last) == 0, "tail: the item sent");
    } else {
        FUZZ_CHECK(s == ReadStatus::Failed && last == 7, "tail: a changed list fails and gives nothing");
    }
    return 0;
}
