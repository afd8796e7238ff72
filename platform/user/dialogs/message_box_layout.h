// Where the parts of a message box go: the text broken into lines that fit (at line breaks, and
// between words where a line is too long), tabs set at every eight average letters, the icon at
// the left, the buttons in a row centred at the bottom.
#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "gdi/fonts.h"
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

// The buttons a box of `type` (MB_OK, MB_OKCANCEL, ...) offers, in order.
std::vector<BoxButton> ButtonsFor(UINT type);

// Breaks `text` into lines no wider than `max_width`.
std::vector<std::string> BreakLines(const std::string& text, const gdi::BitmapFont& font, int max_width);
// The width of a line with its tabs expanded.
int LineWidth(const std::string& line, const gdi::BitmapFont& font);
// Where each tab-separated piece of a line starts, relative to the line's start.
std::vector<std::pair<int, std::string>> LinePieces(const std::string& line, const gdi::BitmapFont& font);

// Lays out a box whose client area should fit `room` (the screen less the box's frame and caption).
BoxLayout LayOutBox(const std::string& text, UINT flags, const gdi::BitmapFont& font, Size room,
                    int caption_width);

}  // namespace platform::user
