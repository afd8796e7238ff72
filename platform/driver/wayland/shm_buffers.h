// Wayland driver: a surface's two frame buffers in shared memory (memfd), chosen by BufferSlots.
// Memory is made only when a surface's size changes; a steady frame copies the changed pixels into
// a free buffer and allocates nothing.
#pragma once

#include <wayland-client.h>

#include <array>
#include <cstdint>
#include <functional>

#include "base/geometry.h"
#include "base/surface.h"
#include "buffer_slots.h"

namespace platform::wayland {

class ShmBuffers {
public:
    // `released` is called when the compositor gives a buffer back, so that a waiting frame can go.
    ShmBuffers(wl_shm* shm, std::function<void()> released);
    ~ShmBuffers();
    ShmBuffers(const ShmBuffers&) = delete;
    ShmBuffers& operator=(const ShmBuffers&) = delete;

    // `area` of the latest picture changed (its pixels).
    void NoteChange(const Rect& area) { slots_.NoteChange(area); }
    // A buffer holding `picture`, busy until the compositor releases it; nullptr when both are
    // busy (or memory cannot be had).
    wl_buffer* Frame(const Surface& picture);

private:
    struct Buffer {
        ShmBuffers* owner = nullptr;
        int slot = 0;
        wl_buffer* buffer = nullptr;
        uint32_t* pixels = nullptr;
        size_t bytes = 0;
    };
    bool Allocate(Buffer& b, Size size);
    static void Free(Buffer& b);
    static void OnRelease(void* data, wl_buffer* buffer);

    wl_shm* shm_;
    std::function<void()> released_;
    BufferSlots slots_;
    std::array<Buffer, BufferSlots::kCount> buffers_{};
};

}  // namespace platform::wayland
