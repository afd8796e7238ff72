// Labels with an underlined letter: "&Restore" is drawn "Restore" with the R underlined, "&&" is a
// plain ampersand. Used by the system menu and by message-box buttons.
#pragma once

#include <string>
#include <string_view>

#include "base/geometry.h"
#include "base/surface.h"
#include "gdi/fonts.h"

namespace platform::user {

// The label as shown, without its markers.
std::string MnemonicPlain(std::string_view label);
// The underlined letter in upper case, or 0.
char MnemonicKey(std::string_view label);
int MnemonicTextWidth(const gdi::BitmapFont& font, std::string_view label);
// Draws the label with its top at y; returns its advance.
int DrawMnemonicText(Surface& s, const Rect& clip, const gdi::BitmapFont& font, int x, int y,
                     std::string_view label, Pixel fg);

}  // namespace platform::user
