// Our popup surfaces: the system menu, a combo box's dropped-down list and the desktop icons. Each
// stands for one of our windows, so that a click or the focus on it counts for that window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/geometry.h"
#include "driver/driver.h"

namespace platform::user {

// Makes a popup surface at `rect` (screen coordinates) standing for `hwnd`, transient for `owner`
// (0: none); 0 when the driver makes none.
NativeWindow OpenPopupSurface(uint16_t hwnd, const Rect& rect, NativeWindow owner, const std::string& title = {});
// Forgets the popup and destroys its surface (which the driver has no more once the display is lost).
void ClosePopupSurface(NativeWindow native);

// The window a popup of ours stands for (0 when that window is gone); nullopt when `native` is not
// a popup of ours.
std::optional<uint16_t> WindowOfPopup(NativeWindow native);

}  // namespace platform::user
