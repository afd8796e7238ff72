// Room input/ of USER: the driver's keyboard and mouse events made into messages for the window
// they are for. May use windows/ and below; not paint/ or messages/.
//
// Mouse and keyboard input: driver events become messages for the window under the pointer (or
// holding the capture) and for the focus window; double clicks are made for CS_DBLCLKS classes;
// the key state follows the messages as the program takes them.
#pragma once

#include "driver/driver.h"
#include "user/state/message_queue.h"

namespace platform::user {

void HandleMouse(const Event& e);
void HandleKey(const Event& e);

// An input message leaves the queue: GetKeyState, GetMessageTime and TranslateMessage follow it.
void NoteTaken(const QueuedMessage& m);

// The character a key types when the driver did not say (letters, digits, space, a few controls).
uint8_t CharForKey(WPARAM vk, bool shift);

}  // namespace platform::user
