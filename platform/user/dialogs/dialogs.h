// Room dialogs/ of USER: the dialog manager, its keyboard interface, a dialog's items, message
// boxes and their layout. May use controls/, messages/ and below; not menus/ or window_ops/.
//
// Dialogs: windows built from a dialog template, their controls as child windows, and the dialog
// procedure called ahead of the default dialog behaviour. The manager stands on the keyboard
// interface (dialog_keys.cpp), which stands on the dialog's items (dialog_items.h).
#pragma once

#include "base/geometry.h"
#include "gdi/fonts.h"
#include "windows.h"

namespace platform::user {

// A font's dialog base units, as Windows takes them: the average width of the 52 letters A-Z and
// a-z, rounded, and the font's height.
Size BaseUnitsOf(const gdi::BitmapFont& font);

}  // namespace platform::user
