// A dialog's items: what USER keeps of a dialog, its controls in the order Tab and the arrows go
// through them, and moving the focus to one as the keyboard does. Both the dialog manager and its
// keyboard interface stand on this.
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "windows.h"

namespace platform::user {

struct DialogState {
    DLGPROC proc = nullptr;
    uint16_t font = 0;      // the template's font (DS_SETFONT), 0 for the system font
    Size base_units;        // what one dialog unit is: a quarter of .width, an eighth of .height
    uint16_t saved_focus = 0;  // the control that had the focus when the dialog was last left
    bool modal = false;
    bool ended = false;
    int result = 0;
};

DialogState* DialogOf(uint16_t hwnd);

// A control the keyboard can reach: ours, visible and enabled.
bool Usable(uint16_t h);

// The next (or previous) control with WS_TABSTOP, and within the same WS_GROUP group; from 0 the first.
uint16_t NextTabItem(uint16_t dialog, uint16_t from, bool previous);
uint16_t NextGroupItem(uint16_t dialog, uint16_t from, bool previous);

// Moves the focus to a control as the keyboard does (selecting an edit control's text).
void FocusControl(uint16_t control);

}  // namespace platform::user
