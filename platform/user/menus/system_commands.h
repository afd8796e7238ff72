// WM_SYSCOMMAND as DefWindowProc carries it out: close, minimise, restore, move, and opening the
// system menu from the keyboard or the mouse.
#pragma once

#include <cstdint>

#include "windows.h"

namespace platform::user {

LRESULT SystemCommand(uint16_t hwnd, WPARAM wParam, LPARAM lParam);

}  // namespace platform::user
