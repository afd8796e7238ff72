// Wayland driver: the repeat schedule.
#include "key_repeat.h"

namespace platform::wayland {

void KeyRepeat::SetRate(int rate, int delay_ms) {
    rate_ = rate < 0 ? 0 : rate;
    delay_ms_ = delay_ms < 0 ? 0 : delay_ms;
    if (rate_ == 0) held_ = false;
}

void KeyRepeat::Press(uint32_t key, bool repeats, int64_t now_ms) {
    held_ = repeats && rate_ > 0;
    key_ = key;
    next_ms_ = now_ms + delay_ms_;
}

void KeyRepeat::Release(uint32_t key) {
    if (key == key_) held_ = false;
}

bool KeyRepeat::TakeDue(int64_t now_ms) {
    if (!held_ || now_ms < next_ms_) return false;
    // This is whole milliseconds, so a rate of 25 gives 40, and a rate above 1000, which would
    // divide to 0, gives 1. rate_ is above 0 whenever held_ is set.
    int64_t interval = rate_ > 1000 ? 1 : 1000 / rate_;
    next_ms_ += interval;
    // Due at 1000, taken at 1100: 1040 is past, so 1140 is next.
    if (next_ms_ <= now_ms) next_ms_ = now_ms + interval;
    return true;
}

}  // namespace platform::wayland
