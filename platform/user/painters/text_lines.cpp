// Lines of text: tab stops, widths and breaking between words.
#include "user/painters/text_lines.h"

#include <algorithm>

namespace platform::user {

namespace {

// Every eight average letters: with the width of "x" as the average, a column of capitals
// ("HH:MM") could end just short of the next stop and run into the column after it.
int TabStop(const gdi::BitmapFont& font) { return 8 * std::max(1, font.LetterAverage()); }

}  // namespace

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

}  // namespace platform::user
