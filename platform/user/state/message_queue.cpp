// The program's message queue.
#include "user/state/message_queue.h"

namespace platform::user {

// Merges consecutive mouse moves and drops messages by window. Only the back entry may be
// replaced, so a move never jumps ahead of a click queued after an earlier move.
void MessageQueue::PostMouseMove(const QueuedMessage& m) {
    if (!posted_.empty()) {
        QueuedMessage& last = posted_.back();
        if (last.msg.message == WM_MOUSEMOVE && last.msg.hwnd == m.msg.hwnd) {
            last = m;
            return;
        }
    }
    posted_.push_back(m);
}

void MessageQueue::RemoveFor(uint16_t hwnd) {
    std::erase_if(posted_, [&](const QueuedMessage& m) { return m.msg.hwnd == hwnd; });
}

}  // namespace platform::user
