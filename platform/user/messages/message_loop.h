// Room messages/ of USER: messages as the program sees them. Getting, peeking, sending, posting,
// the event pump that waits on the driver, timers and the order messages are taken in.
// May use input/, paint/ and below.
//
// Taking messages: the order in which GetMessage and PeekMessage find them. Posted messages and
// input first, in the order they came; then WM_QUIT; then WM_PAINT for a window that needs
// painting; then WM_TIMER for a timer that is due.
#pragma once

#include "user/state/message_queue.h"

namespace platform::user {

// Finds the next message `filter` accepts, removing it (or its cause) when `remove`.
bool TakeMessage(const MessageFilter& filter, bool remove, MSG* out);

// Waits until a message is there or the program is being ended (the loop of a modal box or menu
// uses this too). Returns false when the program is ending.
bool WaitForMessage(const MessageFilter& filter);

}  // namespace platform::user
