// Wayland driver: choosing a buffer for a frame.
#include "buffer_slots.h"

namespace platform::wayland {

// Each slot keeps one bounding rectangle, so two distant changes also make the copy cover the gap
// between them. Call this before Take for the same frame, because Take hands out the area and
// clears it.
void BufferSlots::NoteChange(const Rect& area) {
    if (area.Empty()) return;
    for (Slot& s : slots_) s.stale = s.stale.Empty() ? area : s.stale.Union(area);
}

BufferSlots::Choice BufferSlots::Take(Size size) {
    int pick = -1;
    for (int i = 0; i < kCount; ++i) {
        const Slot& s = slots_[i];
        if (s.busy) continue;
        if (s.size.width == size.width && s.size.height == size.height) {
            pick = i;
            break;
        }
        // The first free slot is only a fallback; the search goes on for one of the right size.
        if (pick < 0) pick = i;
    }
    Choice c;
    if (pick < 0) return c;
    Slot& s = slots_[pick];
    Rect whole{0, 0, size.width, size.height};
    c.slot = pick;
    c.reallocate = s.size.width != size.width || s.size.height != size.height;
    // The area may date from a larger picture, so it is cut to this one.
    c.copy = c.reallocate ? whole : s.stale.Intersect(whole);
    s.size = size;
    s.busy = true;
    s.stale = {};
    return c;
}

void BufferSlots::Release(int slot) {
    if (slot >= 0 && slot < kCount) slots_[slot].busy = false;
}

}  // namespace platform::wayland
