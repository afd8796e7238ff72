// Resources: icons drawn as text. A picture is 32 lines of 32 characters (or N of N), one character
// per colour of the standard 16-colour VGA palette and '.' for a transparent pixel; lines starting
// with '#' are comments. This is the reviewable source form of every icon the platform and programs
// carry.
#pragma once

#include <optional>
#include <string_view>

#include "base/resource_set.h"
#include "resources/image/icon_error.h"

namespace platform::icons {

inline constexpr int kIconSize = 32;
inline constexpr int kPaletteSize = 16;

// The VGA palette in its usual order (black, maroon, green, olive, navy, purple, teal, silver,
// grey, red, lime, yellow, blue, magenta, cyan, white), as 0x00RRGGBB pixels.
inline constexpr Pixel kVgaPalette[kPaletteSize] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// The art character of each palette entry: lower case for the dark colours, upper case for the
// bright ones ('l' light grey, 'd' dark grey, 'k' black, 'W' white).
inline constexpr char kArtChars[kPaletteSize + 1] = "krgybmcldRGYBMCW";
inline constexpr char kTransparentChar = '.';

// The palette index of an art character, or nullopt ('.' included: it is no colour).
std::optional<int> PaletteIndexOfArtChar(char c);

// The palette index of a pixel colour, or nullopt when the colour is not in the palette.
std::optional<int> PaletteIndexOfPixel(Pixel p);

// Reads a `size` x `size` picture (the icons' 32 unless told; the desktop's small menu icons are
// drawn the same way); on failure fills `error` (with its line) and returns nullopt.
std::optional<IconImage> ParseIconArt(std::string_view text, IconError& error, int size = kIconSize);

}  // namespace platform::icons
