// Resources: .ico files (an icon directory of BMP images, each a colour bitmap and an AND mask).
// The reader takes the 32 x 32 palette image (16 colours preferred, 2 and 256 accepted); the writer
// makes the 16-colour form from a picture in the VGA palette.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/resource_set.h"
#include "resources/image/icon_error.h"

namespace platform::icons {

// Reads an .ico file's bytes. A pixel whose mask bit is set is transparent (its colour reads as 0:
// the inverting pixels of Windows icons are shown as transparent too).
std::optional<IconImage> ReadIcoFile(const std::vector<uint8_t>& bytes, IconError& error);

// Writes a 32 x 32 picture whose opaque colours are all VGA palette colours as a one-image,
// 4-bit .ico file.
std::optional<std::vector<uint8_t>> WriteIcoFile(const IconImage& image, IconError& error);

}  // namespace platform::icons
