// Dialogs: windows built from a dialog template, their controls as child windows, the dialog
// procedure called ahead of the default dialog behaviour, and the keyboard interface of
// IsDialogMessage (Tab and the arrows between controls, Enter, Esc, the underlined letters).
#pragma once

#include <cstdint>

#include "base/geometry.h"
#include "gdi/fonts.h"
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

// A font's dialog base units, as Windows takes them: the average width of the 52 letters A-Z and
// a-z, rounded, and the font's height.
Size BaseUnitsOf(const gdi::BitmapFont& font);

// The next (or previous) control with WS_TABSTOP, and within the same WS_GROUP group; from 0 the first.
uint16_t NextTabItem(uint16_t dialog, uint16_t from, bool previous);
uint16_t NextGroupItem(uint16_t dialog, uint16_t from, bool previous);

// Moves the focus to a control as the keyboard does (selecting an edit control's text).
void FocusControl(uint16_t control);

}  // namespace platform::user
