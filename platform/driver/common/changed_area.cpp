// Display drivers: finding the changed part of a picture, row by row: the span from each row's first
// changed pixel to its last, gathered into one rectangle.
#include "changed_area.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {

// Four pixels compared at once, as two 64-bit words; whether any of them differs.
bool QuadDiffers(const Pixel* a, const Pixel* b) {
    uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a, 8);
    std::memcpy(&a1, a + 2, 8);
    std::memcpy(&b0, b, 8);
    std::memcpy(&b1, b + 2, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) != 0;
}

// Whether the rows differ anywhere in [from, to).
bool Differs(const Pixel* a, const Pixel* b, int from, int to) {
    return from < to && std::memcmp(a + from, b + from, static_cast<size_t>(to - from) * sizeof(Pixel)) != 0;
}

// The first x in [from, to) where the rows differ, or `to`.
int FirstDifference(const Pixel* a, const Pixel* b, int from, int to) {
    int x = from;
    while (x + 4 <= to && !QuadDiffers(a + x, b + x)) x += 4;
    while (x < to && a[x] == b[x]) ++x;
    return x;
}

// One past the last x in [from, to) where the rows differ, or `from`.
int LastDifference(const Pixel* a, const Pixel* b, int from, int to) {
    int x = to;
    while (x - 4 >= from && !QuadDiffers(a + x - 4, b + x - 4)) x -= 4;
    while (x > from && a[x - 1] == b[x - 1]) --x;
    return x;
}

}  // namespace

Rect ChangedArea(const Surface& now, const Rect& dirty, const Surface& kept, int factor) {
    const int f = std::max(1, factor);
    Rect area = dirty.Intersect(now.Bounds());
    if (area.Empty()) return {};
    // Only pixels with a block in the copy: columns left of `limit`, rows above `rows`.
    const int limit = std::min(area.right, (kept.Width() + f - 1) / f);
    const int rows = std::min(area.bottom, (kept.Height() + f - 1) / f);
    Rect changed;
    for (int y = area.top; y < rows; ++y) {
        const Pixel* in = now.Row(y);
        const Pixel* was = kept.Row(y * f);
        int first = area.left, last = limit;
        if (f == 1 && changed.Empty()) {
            // A row that did not change is passed over by one comparison of the whole row.
            if (!Differs(was, in, first, limit)) continue;
            first = FirstDifference(was, in, first, limit);
            last = LastDifference(was, in, first, limit);
        } else if (f == 1) {
            // Columns already found need no search: only whether the row changed at all, and
            // whether it changed left or right of them.
            first = Differs(was, in, area.left, changed.left) ? FirstDifference(was, in, area.left, changed.left)
                                                              : changed.left;
            last = Differs(was, in, changed.right, limit) ? LastDifference(was, in, changed.right, limit)
                                                          : changed.right;
            if (first == changed.left && last == changed.right && !Differs(was, in, first, last)) continue;
        } else {
            while (first < limit && was[first * f] == in[first]) ++first;
            if (first >= limit) continue;
            while (last > first && was[(last - 1) * f] == in[last - 1]) --last;
        }
        changed = changed.Union({first, y, last, y + 1});
    }
    return changed;
}

}  // namespace platform
