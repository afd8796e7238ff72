// Wayland driver: which of a surface's two shared-memory buffers the next frame is written into,
// and what each buffer lacks of the latest frame. A buffer the compositor still reads is busy until
// it releases it; a free one is brought up to date by copying only what changed since it was last
// written, so a steady frame copies its changed pixels and allocates nothing.
#pragma once

#include <array>

#include "base/geometry.h"

namespace platform::wayland {

class BufferSlots {
public:
    static constexpr int kCount = 2;

    struct Choice {
        int slot = -1;            // -1: both are busy; the frame waits for a release
        bool reallocate = false;  // the slot has no memory of this size yet
        Rect copy;                // what must be copied into it from the latest frame
    };

    // The latest frame differs from the one before in `area`: every buffer lacks it.
    void NoteChange(const Rect& area);
    // The next frame for a picture of `size`: a free buffer of that size if there is one, else a
    // free one to reallocate. The slot is busy from here until Release.
    Choice Take(Size size);
    void Release(int slot);
    bool Busy(int slot) const { return slot >= 0 && slot < kCount && slots_[slot].busy; }

private:
    struct Slot {
        Size size;
        bool busy = false;
        Rect stale;  // what it lacks of the latest frame
    };
    std::array<Slot, kCount> slots_{};
};

}  // namespace platform::wayland
