// Message boxes: a modal top-level window of ours with the caption, the text, an icon and a row of
// buttons, run by its own message loop until the user answers. While it is up its owner and the
// windows the owner owns take no input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "windows.h"

namespace platform::user {

// What a test can read of the message boxes that are up, oldest first.
struct MessageBoxView {
    uint16_t hwnd = 0;
    NativeWindow native = 0;
    std::string caption;
    std::string text;
    UINT icon = 0;  // MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION, MB_ICONASTERISK or 0
    std::vector<std::string> buttons;
    int default_button = 0;  // index into buttons
};
std::vector<MessageBoxView> OpenMessageBoxes();

}  // namespace platform::user
