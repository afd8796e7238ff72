// Display drivers: Latin-1 to UTF-8, one or two bytes a character.
#include "utf8.h"

namespace platform {

std::string Utf8FromLatin1(const std::string& text) {
    std::string out;
    for (unsigned char ch : text) {
        if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else {
            out += static_cast<char>(0xC0 | (ch >> 6));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

}  // namespace platform
