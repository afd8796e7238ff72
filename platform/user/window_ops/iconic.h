// Room window_ops/ of USER: what the program does to a window and what a window does by default.
// CreateWindow and DestroyWindow, placement and showing, going iconic and back, DefWindowProc.
// The top of USER: may use every other room.
//
// Iconic (minimised) windows: the window's own surface goes away and a desktop icon (the class icon
// with the title under it) stands for it at the bottom-left of the screen until it is restored.
#pragma once

#include <cstdint>

#include "base/geometry.h"

namespace platform::user {

// Makes a top-level window iconic: WM_SIZE SIZE_MINIMIZED, activation moves on, owned windows hide.
void MakeIconic(uint16_t hwnd);
// Brings an iconic window back where it was: WM_SIZE SIZE_RESTORED with its size.
void RestoreFromIcon(uint16_t hwnd, bool activate);

void ShowIconOf(uint16_t hwnd);
void HideIconOf(uint16_t hwnd);
// Where the desktop icon of an iconic window is (screen coordinates).
Rect IconRectOf(uint16_t hwnd);

}  // namespace platform::user
