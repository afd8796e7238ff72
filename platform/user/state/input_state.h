// The keyboard and mouse state USER keeps: which keys are down (GetKeyState), the first click of
// a possible double click, the window holding the mouse capture, and the characters of recent
// key-downs for TranslateMessage.
#pragma once

#include <array>
#include <cstdint>

#include "base/geometry.h"
#include "windows.h"

namespace platform::user {

// Double clicks: a second button-down on the same window with the same button, within the
// double-click time and inside the double-click rectangle around the first, is a double click.
class DoubleClickTracker {
public:
    static constexpr int64_t kTimeMs = 500;
    static constexpr int kWidth = 4;   // SM_CXDOUBLECLK
    static constexpr int kHeight = 4;  // SM_CYDOUBLECLK

    // Reports a button-down; true when it completes a double click (the next one then starts over).
    bool Down(uint16_t hwnd, int button, Point screen, int64_t time_ms);
    void Reset() { armed_ = false; }

private:
    bool armed_ = false;
    uint16_t hwnd_ = 0;
    int button_ = 0;
    Point at_;
    int64_t time_ = 0;
};

class KeyState {
public:
    // GetKeyState's answer: the high bit while down, the low bit toggled at each press.
    int16_t Get(int vk) const;
    void Press(int vk);
    void Release(int vk);
    void SetDown(int vk, bool down);

private:
    std::array<uint8_t, 256> keys_{};
};

// The characters of the last key-downs taken from the queue, so that TranslateMessage can find the
// one a given key message types.
class RecentChars {
public:
    void Remember(const MSG& msg, uint8_t ch);
    // The character remembered for this very message, or 0.
    uint8_t Find(const MSG& msg) const;

private:
    struct Entry {
        MSG msg{};
        uint8_t ch = 0;
    };
    std::array<Entry, 8> entries_{};
    size_t next_ = 0;
};

struct InputState {
    KeyState keys;
    DoubleClickTracker clicks;
    RecentChars chars;
    uint16_t capture = 0;
    unsigned buttons = 0;                // MK_LBUTTON, MK_RBUTTON, MK_MBUTTON held, as events arrive
    std::array<bool, 256> physical{};  // keys down, as events arrive (for lParam's previous state)
    Point cursor;  // the last pointer position, screen coordinates
    DWORD message_time = 0;
    Point message_pos;
};

}  // namespace platform::user
