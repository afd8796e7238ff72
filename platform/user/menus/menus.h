// Room menus/ of USER: menus and the system menu, its popup's layout and tracker, and the system
// commands it gives. May use tracking/ and below; not controls/ or dialogs/.
//
// Menus: the handle table, the system menu of each window and the menu functions of the API.
#pragma once

#include <cstdint>

#include "user/state/menu.h"
#include "user/state/window.h"

namespace platform::user {

Menu* MenuOf(uint16_t hmenu);
// Frees the window's system menu when it has one.
void FreeSystemMenu(Window& w);
// The window's system menu, built from its style when first asked for; 0 when it has none.
uint16_t SystemMenuOf(uint16_t hwnd);

}  // namespace platform::user
