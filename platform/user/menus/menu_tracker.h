// Running the system menu: it opens as a popup by the window (under the system-menu box, under a
// captionless window, above a desktop icon), follows the mouse and the keyboard (arrows, Enter, Esc,
// the underlined letters) until an item is chosen or the menu is closed. Grey items cannot be chosen.
// While it is open the program's paints and timers go on.
#pragma once

#include <cstdint>

namespace platform::user {

struct MenuChoice {
    uint16_t command = 0;          // the chosen item's command, 0 when none was chosen
    bool icon_double_click = false;  // the menu of a desktop icon was closed by a second click on it
};

MenuChoice TrackSystemMenu(uint16_t hwnd, bool by_keyboard);

}  // namespace platform::user
