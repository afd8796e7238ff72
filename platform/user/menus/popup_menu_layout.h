// Where the items of a popup menu go and how it is drawn: one item per row, the label left and its
// accelerator text in a column at the right, separators as thin lines, grey items in grey, the
// selected item in the highlight colours.
#pragma once

#include <vector>

#include "base/geometry.h"
#include "base/surface.h"
#include "user/state/menu.h"

namespace platform::user {

struct PopupLayout {
    std::vector<Rect> items;  // one per menu item, relative to the popup's top-left
    Size size;
    int accel_x = 0;          // where accelerator texts start
};

PopupLayout LayOutPopup(const Menu& menu);
// The item at `p` (popup coordinates), or -1.
int PopupItemAt(const PopupLayout& layout, Point p);
void PaintPopup(Surface& s, const Menu& menu, const PopupLayout& layout, int selected);

}  // namespace platform::user
