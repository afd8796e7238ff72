// Wayland driver: shared-memory buffers.
#include "shm_buffers.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace platform::wayland {

// Keeps a surface's pixels in memory the compositor can read, and hands out a wl_buffer holding
// the current picture. Frame asks BufferSlots for a slot and the area to copy into it, allocates
// the slot's memory where needed, copies the rows and returns the buffer. When the compositor
// gives a buffer back, OnRelease frees its slot and then runs the callback, which may ask for a
// frame at once. Each Buffer points back to this object, because the listener is handed only the
// Buffer as its data.
ShmBuffers::ShmBuffers(wl_shm* shm, std::function<void()> released) : shm_(shm), released_(std::move(released)) {
    for (int i = 0; i < BufferSlots::kCount; ++i) {
        buffers_[i].owner = this;
        buffers_[i].slot = i;
    }
}

ShmBuffers::~ShmBuffers() {
    for (Buffer& b : buffers_) Free(b);
}

void ShmBuffers::Free(Buffer& b) {
    if (b.buffer) wl_buffer_destroy(b.buffer);
    if (b.pixels) munmap(b.pixels, b.bytes);
    b.buffer = nullptr;
    b.pixels = nullptr;
    b.bytes = 0;
}

// The old buffer goes first, so a failure further on leaves b.buffer null and the next Frame to
// get this slot tries again. At 4 bytes a pixel, 800 by 600 gives a stride of 3200 and 1,920,000
// bytes.
bool ShmBuffers::Allocate(Buffer& b, Size size) {
    Free(b);
    if (size.width <= 0 || size.height <= 0) return false;
    const int stride = size.width * 4;
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(size.height);
    int fd = memfd_create("frame", MFD_CLOEXEC);
    if (fd < 0) return false;
    if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        close(fd);
        return false;
    }
    void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(bytes));
    close(fd);  // the compositor has its own descriptor once the request is sent
    b.buffer = wl_shm_pool_create_buffer(pool, 0, size.width, size.height, stride, WL_SHM_FORMAT_XRGB8888);
    // The buffer keeps the pool's memory alive on the compositor's side, so the pool object can go
    // at once.
    wl_shm_pool_destroy(pool);
    b.pixels = static_cast<uint32_t*>(memory);
    b.bytes = bytes;
    static const wl_buffer_listener listener = {.release = &ShmBuffers::OnRelease};
    wl_buffer_add_listener(b.buffer, &listener, &b);
    return true;
}

wl_buffer* ShmBuffers::Frame(const Surface& picture) {
    Size size{picture.Width(), picture.Height()};
    BufferSlots::Choice c = slots_.Take(size);
    if (c.slot < 0) return nullptr;
    Buffer& b = buffers_[c.slot];
    if ((c.reallocate || !b.buffer) && !Allocate(b, size)) {
        // The compositor never got this buffer, so no release event will come for it: the slot is
        // given back here.
        slots_.Release(c.slot);
        return nullptr;
    }
    // XRGB8888 is our pixel layout (0x00RRGGBB in a 32-bit word): rows are copied as they lie.
    const size_t width = static_cast<size_t>(size.width);
    for (int y = c.copy.top; y < c.copy.bottom; ++y)
        std::memcpy(b.pixels + width * static_cast<size_t>(y) + c.copy.left, picture.Row(y) + c.copy.left,
                    static_cast<size_t>(c.copy.Width()) * sizeof(Pixel));
    return b.buffer;
}

void ShmBuffers::OnRelease(void* data, wl_buffer*) {
    auto* b = static_cast<Buffer*>(data);
    b->owner->slots_.Release(b->slot);
    if (b->owner->released_) b->owner->released_();
}

}  // namespace platform::wayland
