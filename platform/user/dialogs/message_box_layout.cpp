// Message-box layout.
#include "user/dialogs/message_box_layout.h"

#include <algorithm>

#include "user/painters/mnemonic_text.h"

namespace platform::user {

namespace {

constexpr int kMargin = 12;
constexpr int kButtonGap = 12;
constexpr int kMinButtonWidth = 64;
constexpr int kIconSize = 32;

// Every eight average letters: with the width of "x" as the average, a column of capitals
// ("HH:MM") could end just short of the next stop and run into the column after it.
int TabStop(const gdi::BitmapFont& font) { return 8 * std::max(1, font.LetterAverage()); }

}  // namespace

std::vector<BoxButton> ButtonsFor(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {{IDOK, "OK", {}}, {IDCANCEL, "Cancel", {}}};
        case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort", {}}, {IDRETRY, "&Retry", {}}, {IDIGNORE, "&Ignore", {}}};
        case MB_YESNOCANCEL: return {{IDYES, "&Yes", {}}, {IDNO, "&No", {}}, {IDCANCEL, "Cancel", {}}};
        case MB_YESNO: return {{IDYES, "&Yes", {}}, {IDNO, "&No", {}}};
        case MB_RETRYCANCEL: return {{IDRETRY, "&Retry", {}}, {IDCANCEL, "Cancel", {}}};
        default: return {{IDOK, "OK", {}}};
    }
}

std::vector<std::pair<int, std::string>> LinePieces(const std::string& line, const gdi::BitmapFont& font) {
    std::vector<std::pair<int, std::string>> pieces;
    int x = 0;
    std::string piece;
    for (char c : line) {
        if (c == '\t') {
            pieces.emplace_back(x, piece);
            x += font.TextWidth(piece);
            int stop = TabStop(font);
            x = (x / stop + 1) * stop;
            piece.clear();
        } else {
            piece += c;
        }
    }
    pieces.emplace_back(x, piece);
    return pieces;
}

int LineWidth(const std::string& line, const gdi::BitmapFont& font) {
    auto pieces = LinePieces(line, font);
    return pieces.back().first + font.TextWidth(pieces.back().second);
}

std::vector<std::string> BreakLines(const std::string& text, const gdi::BitmapFont& font, int max_width) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        // Fill each line with as many words as fit; a word wider than a line is cut where it must.
        std::string line;
        size_t i = 0;
        bool emitted = false;
        while (i < paragraph.size()) {
            size_t word_end = paragraph.find(' ', i);
            if (word_end == std::string::npos) word_end = paragraph.size();
            std::string word = paragraph.substr(i, word_end - i);
            std::string candidate = line.empty() ? word : line + " " + word;
            if (LineWidth(candidate, font) <= max_width) {
                line = candidate;
            } else if (!line.empty()) {
                lines.push_back(line);
                emitted = true;
                line.clear();
                continue;  // the word again, on a line of its own
            } else {
                size_t fit = 1;
                while (fit < word.size() && LineWidth(word.substr(0, fit + 1), font) <= max_width) ++fit;
                lines.push_back(word.substr(0, fit));
                emitted = true;
                i += fit;
                continue;
            }
            i = word_end + 1;
        }
        if (!line.empty() || !emitted) lines.push_back(line);
        if (end == text.size()) break;
        start = end + 1;
    }
    return lines;
}

BoxLayout LayOutBox(const std::string& text, UINT flags, const gdi::BitmapFont& font, Size room,
                    int caption_width) {
    BoxLayout b;
    bool icon = (flags & MB_ICONMASK) != 0;
    b.buttons = ButtonsFor(flags);
    int button_h = font.Height() + 8;
    int button_w = kMinButtonWidth;
    for (const auto& bt : b.buttons) button_w = std::max(button_w, MnemonicTextWidth(font, bt.label) + 16);
    int n = static_cast<int>(b.buttons.size());
    int row_w = n * button_w + (n - 1) * kButtonGap;
    int content_left = kMargin + (icon ? kIconSize + kMargin : 0);

    // The text starts at five eighths of the room's width; a text that would make the box taller
    // than three quarters of the room takes more of the width, up to all of it, before the box
    // grows taller.
    int widest = std::max(8 * font.ave_char_width, room.width - content_left - kMargin);
    int step = std::max(1, 4 * font.ave_char_width);
    int text_h = 0;
    for (int max_text = std::min(widest, std::max(8 * font.ave_char_width, room.width * 5 / 8));; max_text += step) {
        max_text = std::min(max_text, widest);
        b.lines = BreakLines(text, font, max_text);
        text_h = static_cast<int>(b.lines.size()) * font.Height();
        int height = kMargin + std::max(text_h, icon ? kIconSize : 0) + kMargin + button_h + kMargin;
        if (max_text == widest || height <= room.height * 3 / 4) break;
    }
    int text_w = 0;
    for (const auto& l : b.lines) text_w = std::max(text_w, LineWidth(l, font));

    int content_h = std::max(text_h, icon ? kIconSize : 0);
    int width = std::max({content_left + text_w + kMargin, row_w + 2 * kMargin, std::min(caption_width, room.width)});
    int height = kMargin + content_h + kMargin + button_h + kMargin;
    b.client = {width, height};
    if (icon) b.icon = Rect::FromSize(kMargin, kMargin + (content_h - kIconSize) / 2, kIconSize, kIconSize);
    b.text_origin = {content_left, kMargin + (content_h - text_h) / 2};
    int x = (width - row_w) / 2;
    int y = height - kMargin - button_h;
    for (auto& bt : b.buttons) {
        bt.rect = Rect::FromSize(x, y, button_w, button_h);
        x += button_w + kButtonGap;
    }
    return b;
}

}  // namespace platform::user
