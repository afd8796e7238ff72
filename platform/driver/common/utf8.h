// Display drivers: the platform's Latin-1 text as the UTF-8 that window titles are given in.
#pragma once

#include <string>

namespace platform {

std::string Utf8FromLatin1(const std::string& text);

}  // namespace platform
