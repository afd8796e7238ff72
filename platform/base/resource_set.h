// Compiled resources as the resource compiler emits them and the platform looks them up:
// icons (32 x 32 pictures with a transparency mask) and dialog templates, by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/surface.h"

namespace platform {

struct IconImage {
    int width = 32;
    int height = 32;
    std::vector<Pixel> color;   // width * height, row 0 at the top
    std::vector<uint8_t> mask;  // width * height, 1 where the icon is transparent
};

struct DialogItem {
    std::string window_class;  // "BUTTON", "EDIT", "STATIC", "COMBOBOX", or a registered class name
    int id = 0;
    std::string text;          // the caption, or for an SS_ICON static the icon's resource name
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    uint32_t style = 0;
};

struct DialogTemplate {
    uint32_t style = 0;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::string caption;
    int font_points = 0;               // with DS_SETFONT
    std::string font_name;
    std::vector<DialogItem> items;     // in template (tab) order
};

struct NamedIcon {
    std::string name;
    IconImage image;
};

struct NamedDialog {
    std::string name;
    DialogTemplate dialog;
};

struct ResourceSet {
    std::vector<NamedIcon> icons;
    std::vector<NamedDialog> dialogs;
};

}  // namespace platform
