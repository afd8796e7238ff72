// Drawing a desktop icon: the icon picture on the desktop colour with the title under it.
#pragma once

#include <string>

#include "base/resource_set.h"
#include "base/surface.h"

namespace platform::user {

constexpr int kIconTopMargin = 2;
// The height of a desktop icon with its title.
int IconCellHeight();

// `image` may be null (a class without an icon): an empty frame stands in for it.
void PaintDesktopIcon(Surface& s, const IconImage* image, const std::string& title);

}  // namespace platform::user
