// Test fakes of the few Windows services the clock core and the settings call.
// Linked into their unit tests in place of the platform: they record message boxes, hand out a
// chosen Windows directory and keep the text of fake edit boxes.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "windows.h"

namespace fakes {

struct ShownMessageBox {
    HWND owner;
    std::string text;
    std::string caption;
    UINT style;
};

// Every message box shown since the last Reset(); MessageBox answers IDOK.
extern std::vector<ShownMessageBox> message_boxes;
// What GetWindowsDirectory reports; nullopt makes it fail.
extern std::optional<std::string> windows_directory;
// The text of each fake window, by handle.
extern std::map<HWND, std::string> window_texts;

void Reset();

}  // namespace fakes
