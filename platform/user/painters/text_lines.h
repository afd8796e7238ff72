// Lines of text in a bitmap font, as message boxes and static controls show them: tabs set at
// every eight average letters, and text broken into lines that fit (at line breaks, and between
// words where a line is too long).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "gdi/fonts.h"

namespace platform::user {

// Breaks `text` into lines no wider than `max_width`.
std::vector<std::string> BreakLines(const std::string& text, const gdi::BitmapFont& font, int max_width);
// The width of a line with its tabs expanded.
int LineWidth(const std::string& line, const gdi::BitmapFont& font);
// Where each tab-separated piece of a line starts, relative to the line's start.
std::vector<std::pair<int, std::string>> LinePieces(const std::string& line, const gdi::BitmapFont& font);

}  // namespace platform::user
