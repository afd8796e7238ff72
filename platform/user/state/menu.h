// Menus as USER keeps them: a list of items (text, command, state flags), looked up by command or
// by position. The system menu of a window is one of these, built from the window's style.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::user {

struct MenuItem {
    uint16_t flags = 0;  // MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_SEPARATOR, MF_POPUP
    uint16_t id = 0;     // the command (or, with MF_POPUP, the submenu's handle)
    std::string text;    // with '&' before the underlined letter, '\t' before the accelerator text
};

struct Menu {
    std::vector<MenuItem> items;
    uint16_t window = 0;  // the window whose system menu this is, or 0
};

}  // namespace platform::user
