// Resources: the stock icons and cursors of the system, which LoadIcon and LoadCursor give
// when no instance is named.
#pragma once

#include <optional>

#include "base/resource_set.h"

namespace platform::resources {

// The numbers behind IDI_APPLICATION ... IDI_ASTERISK and IDC_ARROW.
inline constexpr int kIdiApplication = 32512;
inline constexpr int kIdiHand = 32513;
inline constexpr int kIdiQuestion = 32514;
inline constexpr int kIdiExclamation = 32515;
inline constexpr int kIdiAsterisk = 32516;
inline constexpr int kIdcArrow = 32512;

// The text art of a stock icon or cursor, or nullptr when there is no such stock picture.
const char* StockIconArt(int id);
const char* StockCursorArt(int id);

// The picture of a stock icon or cursor, or nullopt when there is none.
std::optional<IconImage> StockIcon(int id);
std::optional<IconImage> StockCursor(int id);

}  // namespace platform::resources
