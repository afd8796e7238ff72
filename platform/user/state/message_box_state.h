// What USER keeps of a message box that is up: its text, its buttons laid out, and which button
// has the focus, is held down or gave the answer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "windows.h"

namespace platform::user {

struct BoxButton {
    int id = 0;           // IDOK, IDCANCEL, ...
    std::string label;    // with '&' before the underlined letter
    Rect rect;            // client coordinates
};

struct BoxLayout {
    std::vector<std::string> lines;  // the text, one entry per line, tabs kept
    Rect icon;                       // client coordinates; empty without an icon
    Point text_origin;               // the first line's top-left
    std::vector<BoxButton> buttons;
    Size client;
};

struct MessageBoxState {
    std::string caption;
    std::string text;
    UINT flags = 0;
    uint16_t icon = 0;  // the stock icon's handle, 0 for none
    BoxLayout layout;
    int focus = 0;      // the button Enter and Space press
    int pressed = -1;   // the button the mouse went down on
    int result = 0;     // the answer, once given
};

}  // namespace platform::user
