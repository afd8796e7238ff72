// Keyboard and mouse state: key states, double-click detection, characters of key-downs.
#include "user/state/input_state.h"

#include <cstdlib>

namespace platform::user {

// Keeps what later calls ask about past input: the first click of a pair, each key's down and
// toggle bits, and the characters of recent key-downs. A completed double click disarms the
// tracker, so a quick third click counts as a first one again. A click that fails a test becomes
// the new first click.
bool DoubleClickTracker::Down(uint16_t hwnd, int button, Point screen, int64_t time_ms) {
    bool is_double = armed_ && hwnd == hwnd_ && button == button_ && time_ms - time_ <= kTimeMs &&
                     time_ms >= time_ && std::abs(screen.x - at_.x) <= kWidth / 2 &&
                     std::abs(screen.y - at_.y) <= kHeight / 2;
    if (is_double) {
        armed_ = false;
        return true;
    }
    armed_ = true;
    hwnd_ = hwnd;
    button_ = button;
    at_ = screen;
    time_ = time_ms;
    return false;
}

int16_t KeyState::Get(int vk) const {
    if (vk < 0 || vk > 255) return 0;
    uint8_t k = keys_[vk];
    // A key both down and toggled, 0x81, comes back as 0xFF81, so callers can test for a negative
    // value.
    return static_cast<int16_t>(((k & 0x80) ? 0xFF80 : 0) | (k & 1));
}

void KeyState::Press(int vk) {
    if (vk < 0 || vk > 255) return;
    // The toggle flips only on the way from up to down, so repeated presses of a held key leave it
    // alone.
    if (!(keys_[vk] & 0x80)) keys_[vk] ^= 1;
    keys_[vk] |= 0x80;
}

void KeyState::Release(int vk) {
    if (vk < 0 || vk > 255) return;
    keys_[vk] &= static_cast<uint8_t>(~0x80);
}

void KeyState::SetDown(int vk, bool down) {
    if (down)
        Press(vk);
    else
        Release(vk);
}

namespace {
bool SameMessage(const MSG& a, const MSG& b) {
    return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam &&
           a.time == b.time;
}
}  // namespace

void RecentChars::Remember(const MSG& msg, uint8_t ch) {
    entries_[next_] = Entry{msg, ch};
    next_ = (next_ + 1) % entries_.size();
}

uint8_t RecentChars::Find(const MSG& msg) const {
    // Entries without a character are passed over, which also covers slots not yet filled.
    for (const auto& e : entries_)
        if (e.ch && SameMessage(e.msg, msg)) return e.ch;
    return 0;
}

}  // namespace platform::user
