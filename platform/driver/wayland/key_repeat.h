// Wayland driver: key repeat, which a Wayland client makes itself from the compositor's rate and
// delay. A held key repeats as further presses, the first after the delay, then at the rate; a
// later press or the key's release ends it.
#pragma once

#include <cstdint>

namespace platform::wayland {

class KeyRepeat {
public:
    // `rate` repeats a second (0: keys do not repeat), the first after `delay_ms`.
    void SetRate(int rate, int delay_ms);
    // `key` went down at `now_ms`; it repeats if `repeats` (the keymap says so for the key).
    void Press(uint32_t key, bool repeats, int64_t now_ms);
    void Release(uint32_t key);
    void Stop() { held_ = false; }
    // When the next repeat is due, -1 when none is.
    int64_t NextDeadline() const { return held_ ? next_ms_ : -1; }
    // True when a repeat is due by `now_ms`, which it takes (the next one moves on by the
    // interval, never to before now, so that a late wake-up does not burst).
    bool TakeDue(int64_t now_ms);
    uint32_t key() const { return key_; }

private:
    int rate_ = 25;
    int delay_ms_ = 600;
    bool held_ = false;
    uint32_t key_ = 0;
    int64_t next_ms_ = 0;
};

}  // namespace platform::wayland
