// Resources: reading icons drawn as text art, line by line, into a picture and its mask;
// a fault names its line and column.
#include "resources/image/icon_art.h"

#include <cstdio>
#include <string>

namespace platform::icons {

// The match is case-sensitive: 'r' gives 1 and 'R' gives 9. Stopping at kPaletteSize leaves out
// the string's closing NUL, so a NUL byte gives nullopt, not index 16.
std::optional<int> PaletteIndexOfArtChar(char c) {
    for (int i = 0; i < kPaletteSize; ++i)
        if (kArtChars[i] == c) return i;
    return std::nullopt;
}

// Only an exact match counts: 0x808080 gives 8, 0x808081 nullopt.
std::optional<int> PaletteIndexOfPixel(Pixel p) {
    for (int i = 0; i < kPaletteSize; ++i)
        if (kVgaPalette[i] == p) return i;
    return std::nullopt;
}

namespace {

// Keeps CRLF endings and unseen trailing blanks out of the width check; leading blanks stay and
// count.
std::string_view TrimLineEnd(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    return line;
}

std::string Describe(char c) {
    if (c >= 0x21 && c < 0x7F) return std::string("'") + c + "'";
    char buf[16];
    // Without the cast a negative char would be sign-extended, and 0xE9 would print as 0xFFFFFFE9.
    std::snprintf(buf, sizeof buf, "byte 0x%02X", static_cast<unsigned char>(c));
    return buf;
}

}  // namespace

std::optional<IconImage> ParseIconArt(std::string_view text, IconError& error, int size) {
    IconImage image;
    image.width = size;
    image.height = size;
    image.color.assign(static_cast<size_t>(size) * size, 0);
    image.mask.assign(static_cast<size_t>(size) * size, 0);
    const std::string size_text = std::to_string(size);

    int row = 0;
    int line_no = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = TrimLineEnd(text.substr(pos, end - pos));
        // Without a final newline this steps one past the end, which still ends the loop.
        pos = end + 1;
        ++line_no;
        // Skipped lines are already counted in line_no but never in row, so faults name the source
        // line.
        if (line.empty() || line.front() == '#') continue;
        // Checked before any pixel is stored, so `at` stays inside the arrays.
        if (row == size) {
            error = {line_no, "more than " + size_text + " picture lines"};
            return std::nullopt;
        }
        if (line.size() != static_cast<size_t>(size)) {
            error = {line_no, "a picture line must be " + size_text + " characters, this one has " +
                                  std::to_string(line.size())};
            return std::nullopt;
        }
        for (int x = 0; x < size; ++x) {
            char c = line[x];
            size_t at = static_cast<size_t>(row) * size + x;
            if (c == kTransparentChar) {
                // The colour stays 0, the same as black 'k'; only the mask tells them apart.
                image.mask[at] = 1;
                continue;
            }
            std::optional<int> index = PaletteIndexOfArtChar(c);
            if (!index) {
                error = {line_no, "column " + std::to_string(x + 1) + ": " + Describe(c) +
                                      " is not a colour (use one of \"" + kArtChars + "\" or '.')"};
                return std::nullopt;
            }
            image.color[at] = kVgaPalette[*index];
        }
        ++row;
    }
    // Catches too few rows; line_no is then the last line read, or 0 for empty text.
    if (row != size) {
        error = {line_no, "a picture has " + size_text + " lines, this one " + std::to_string(row)};
        return std::nullopt;
    }
    return image;
}

}  // namespace platform::icons
