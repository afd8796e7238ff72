// The program's message queue: messages posted to it and the input turned into messages, in order,
// with the flags that stand for messages made on demand (WM_QUIT; WM_PAINT and WM_TIMER come from the
// windows' update regions and the timers when nothing else waits).
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "windows.h"

namespace platform::user {

struct QueuedMessage {
    MSG msg{};
    bool input = false;      // came from the mouse or the keyboard
    unsigned modifiers = 0;  // driver modifier bits held at the time (input only)
    uint8_t ch = 0;          // the character a key-down types, 0 if none
};

// Which messages a GetMessage or PeekMessage call asks for.
struct MessageFilter {
    uint16_t hwnd = 0;  // 0: any window (the window's children match too)
    UINT first = 0;
    UINT last = 0;      // first == last == 0: every message
    bool AcceptsMessage(UINT message) const {
        return (first == 0 && last == 0) || (message >= first && message <= last);
    }
};

class MessageQueue {
public:
    void Post(const QueuedMessage& m) { posted_.push_back(m); }
    // Queues a message to be taken before everything already queued (TranslateMessage's WM_CHAR).
    void PostFront(const QueuedMessage& m) { posted_.push_front(m); }
    // Replaces the last queued mouse move for the same window, else queues it (moves coalesce).
    void PostMouseMove(const QueuedMessage& m);

    // The first queued message `accept` takes; removed when `remove`.
    template <typename Accept>
    std::optional<QueuedMessage> Take(Accept accept, bool remove) {
        for (auto it = posted_.begin(); it != posted_.end(); ++it) {
            if (!accept(*it)) continue;
            QueuedMessage m = *it;
            if (remove) posted_.erase(it);
            return m;
        }
        return std::nullopt;
    }

    bool Empty() const { return posted_.empty(); }
    // Drops the queued messages `drop` picks.
    template <typename Drop>
    void RemoveIf(Drop drop) {
        std::erase_if(posted_, drop);
    }
    // Drops what is queued for a window that is being destroyed.
    void RemoveFor(uint16_t hwnd);

    void ClearQuit() { quit_ = false; }
    void PostQuit(int code) {
        quit_ = true;
        quit_code_ = code;
    }
    bool QuitPosted() const { return quit_; }
    int QuitCode() const { return quit_code_; }

private:
    std::deque<QueuedMessage> posted_;
    bool quit_ = false;
    int quit_code_ = 0;
};

}  // namespace platform::user
