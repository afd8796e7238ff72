// GDI: laying out DrawText's text: line breaks, word wrapping, tab expansion and the & prefix that
// underlines the next character. Pure: it measures with a font and draws nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gdi/fonts.h"

namespace platform::gdi {

struct TextPiece {
    int x = 0;  // from the line's left edge
    std::string text;
};

struct TextUnderline {
    int x = 0;
    int width = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;  // a new piece starts after each expanded tab
    std::vector<TextUnderline> underlines;
    int width = 0;
};

// Lays out `text` for DrawText's `format` (DT_SINGLELINE, DT_WORDBREAK, DT_EXPANDTABS, DT_TABSTOP,
// DT_NOPREFIX) in a rectangle `width` pixels wide (used only for word wrapping).
std::vector<TextLine> LayOutText(const BitmapFont& font, std::string_view text, unsigned format, int width);

}  // namespace platform::gdi
