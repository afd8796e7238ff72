// Labels with an underlined letter.
#include "user/painters/mnemonic_text.h"

#include <cctype>

#include "gdi/renderer.h"

namespace platform::user {

namespace {

// The plain label and the index of its underlined character in it (-1 for none).
std::pair<std::string, int> Split(std::string_view label) {
    std::string plain;
    int underlined = -1;
    for (size_t i = 0; i < label.size(); ++i) {
        // A '&' at the very end has no letter to mark, so it fails this test and stays in the
        // text.
        if (label[i] == '&' && i + 1 < label.size()) {
            ++i;
            // Taken before the letter is appended, the index counts in the plain text: "Save &As"
            // gives 5. Only the first marker sets it; later ones are dropped, and "&&" leaves one
            // '&' without marking it.
            if (label[i] != '&' && underlined < 0) underlined = static_cast<int>(plain.size());
        }
        plain += label[i];
    }
    return {plain, underlined};
}

}  // namespace

std::string MnemonicPlain(std::string_view label) { return Split(label).first; }

char MnemonicKey(std::string_view label) {
    auto [plain, at] = Split(label);
    if (at < 0) return 0;
    // Without the cast, a character above 127 could reach toupper as a negative number, which is
    // undefined.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(plain[at])));
}

int MnemonicTextWidth(const gdi::BitmapFont& font, std::string_view label) {
    return font.TextWidth(Split(label).first);
}

int DrawMnemonicText(Surface& s, const Rect& clip, const gdi::BitmapFont& font, int x, int y,
                     std::string_view label, Pixel fg) {
    auto [plain, at] = Split(label);
    int advance = gdi::render::DrawTextRun(s, clip, font, x, y, plain, fg, 0, false);
    if (at >= 0) {
        // The line starts where the text before the letter ends, and is as wide as the letter
        // alone.
        int ux = x + font.TextWidth(std::string_view(plain).substr(0, at));
        int uw = font.TextWidth(std::string_view(plain).substr(at, 1));
        gdi::render::HLine(s, clip, ux, ux + uw, y + font.ascent + 1, fg);
    }
    return advance;
}

}  // namespace platform::user
