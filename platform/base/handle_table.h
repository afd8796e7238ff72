// Tables that hand out 16-bit handles and check them on every use.
// A handle packs the table's kind (3 bits), a slot (8 bits) and the slot's generation (5 bits), so a
// handle of another kind, a freed one or a made-up one is refused instead of reaching the wrong object.
// Free slots are reused oldest first, which keeps a stale handle stale for as long as possible.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace platform {

enum class HandleKind : uint16_t {
    Window = 1,
    GdiObject = 2,
    DeviceContext = 3,
    Menu = 4,
    Module = 5,
    Icon = 6,
    Resource = 7,
};

template <typename T>
class HandleTable {
public:
    static constexpr int kSlots = 256;
    static constexpr int kGenerations = 32;

    explicit HandleTable(HandleKind kind) : kind_(static_cast<uint16_t>(kind)) {
        for (int i = 0; i < kSlots; ++i) free_.push_back(i);
        slots_.resize(kSlots);
    }

    // Stores `value` and returns its handle, or 0 when the table is full.
    uint16_t Add(T value) {
        if (free_.empty()) return 0;
        int slot = free_.front();
        free_.pop_front();
        slots_[slot].value = std::move(value);
        return Pack(slot, slots_[slot].generation);
    }

    T* Get(uint16_t handle) {
        int slot = Slot(handle);
        return slot < 0 ? nullptr : &*slots_[slot].value;
    }
    const T* Get(uint16_t handle) const {
        int slot = Slot(handle);
        return slot < 0 ? nullptr : &*slots_[slot].value;
    }
    bool Contains(uint16_t handle) const { return Slot(handle) >= 0; }

    // Frees the handle; false when it was not valid.
    bool Remove(uint16_t handle) {
        int slot = Slot(handle);
        if (slot < 0) return false;
        slots_[slot].value.reset();
        slots_[slot].generation = static_cast<uint16_t>((slots_[slot].generation + 1) % kGenerations);
        free_.push_back(slot);
        return true;
    }

    size_t Count() const { return kSlots - free_.size(); }
    bool Full() const { return free_.empty(); }

    // Every live handle, in slot order.
    std::vector<uint16_t> Handles() const {
        std::vector<uint16_t> out;
        for (int i = 0; i < kSlots; ++i)
            if (slots_[i].value) out.push_back(Pack(i, slots_[i].generation));
        return out;
    }

    static HandleKind KindOf(uint16_t handle) { return static_cast<HandleKind>(handle >> 13); }

private:
    struct Entry {
        std::optional<T> value;
        uint16_t generation = 0;
    };

    uint16_t Pack(int slot, uint16_t generation) const {
        return static_cast<uint16_t>((kind_ << 13) | (slot << 5) | generation);
    }
    int Slot(uint16_t handle) const {
        if ((handle >> 13) != kind_) return -1;
        int slot = (handle >> 5) & 0xFF;
        uint16_t generation = handle & 0x1F;
        if (!slots_[slot].value || slots_[slot].generation != generation) return -1;
        return slot;
    }

    uint16_t kind_;
    std::vector<Entry> slots_;
    std::deque<int> free_;
};

}  // namespace platform
