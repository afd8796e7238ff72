// Tables that hand out 16-bit handles and check them on every use.
// A handle packs the table's kind (3 bits), a slot (8 bits) and the slot's generation (5 bits), so a
// handle of another kind, a freed one or a made-up one is refused instead of reaching the wrong object.
// Free slots are reused oldest first, which keeps a stale handle stale for as long as possible.
// The live slots are kept in a list of their own, so a walk over the handles never looks at an
// empty slot, and nothing here allocates once the table is made. The slots' room is reserved at
// the start but a slot is made only when first handed out, so the memory of slots never used
// (most of them, for a small program) is never touched and never becomes resident.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// The handles live at one moment, in slot order: a copy held in place (no heap), so it stays
// good to walk while the table changes underneath.
class HandleList {
public:
    static constexpr size_t kCapacity = 256;
    const uint16_t* begin() const { return items_.data(); }
    const uint16_t* end() const { return items_.data() + count_; }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    uint16_t operator[](size_t i) const { return items_[i]; }
    void push_back(uint16_t h) {
        if (count_ < kCapacity) items_[count_++] = h;
    }

private:
    std::array<uint16_t, kCapacity> items_{};
    size_t count_ = 0;
};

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

    static_assert(kSlots <= static_cast<int>(HandleList::kCapacity), "a list holds every handle");

    explicit HandleTable(HandleKind kind) : kind_(static_cast<uint16_t>(kind)) {
        for (int i = 0; i < kSlots; ++i) free_[i] = static_cast<uint8_t>(i);
        free_count_ = kSlots;
        slots_.reserve(kSlots);
        live_.reserve(kSlots);
    }

    // Stores `value` and returns its handle, or 0 when the table is full.
    uint16_t Add(T value) {
        if (free_count_ == 0) return 0;
        int slot = free_[free_head_];
        free_head_ = (free_head_ + 1) % kSlots;
        --free_count_;
        // Never-used slots leave the ring in order, so a new one is the next to make: within
        // the reserved room, which makes this allocate nothing.
        if (static_cast<size_t>(slot) >= slots_.size()) slots_.resize(static_cast<size_t>(slot) + 1);
        slots_[slot].value = std::move(value);
        live_.insert(std::lower_bound(live_.begin(), live_.end(), static_cast<uint8_t>(slot)), static_cast<uint8_t>(slot));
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
        free_[(free_head_ + free_count_) % kSlots] = static_cast<uint8_t>(slot);
        ++free_count_;
        live_.erase(std::lower_bound(live_.begin(), live_.end(), static_cast<uint8_t>(slot)));
        return true;
    }

    size_t Count() const { return live_.size(); }
    bool Full() const { return free_count_ == 0; }

    // Every live handle, in slot order.
    HandleList Handles() const {
        HandleList out;
        for (uint8_t slot : live_) out.push_back(Pack(slot, slots_[slot].generation));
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
        if (static_cast<size_t>(slot) >= slots_.size() || !slots_[slot].value || slots_[slot].generation != generation) return -1;
        return slot;
    }

    uint16_t kind_;
    std::vector<Entry> slots_;                  // the slots handed out so far; room for all
    std::vector<uint8_t> live_;                 // the slots in use, in order
    std::array<uint8_t, kSlots> free_{};        // the free slots, a ring: oldest freed first
    int free_head_ = 0;
    int free_count_ = 0;
};

}  // namespace platform
