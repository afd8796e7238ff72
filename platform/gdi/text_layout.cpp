// GDI: DrawText's layout.
#include "gdi/text_layout.h"

#include "windows.h"

namespace platform::gdi {

namespace {

struct Cell {
    char c = 0;
    bool underline = false;
};

using Paragraph = std::vector<Cell>;

// Splits into paragraphs at CR, LF and CR LF (unless single-line) and applies the & prefix.
std::vector<Paragraph> Parse(std::string_view text, unsigned format) {
    bool prefix = !(format & DT_NOPREFIX);
    bool single = format & DT_SINGLELINE;
    std::vector<Paragraph> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!single && (c == '\r' || c == '\n')) {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.emplace_back();
            continue;
        }
        if (prefix && c == '&') {
            if (i + 1 >= text.size()) break;  // a lone & at the end shows nothing
            char next = text[i + 1];
            ++i;
            if (next == '&') {
                out.back().push_back({'&', false});
                continue;
            }
            if (!single && (next == '\r' || next == '\n')) {
                --i;  // the break is handled on the next round
                continue;
            }
            out.back().push_back({next, true});
            continue;
        }
        out.back().push_back({c, false});
    }
    return out;
}

class LineBuilder {
public:
    LineBuilder(const BitmapFont& font, unsigned format) : font_(font) {
        expand_tabs_ = format & DT_EXPANDTABS;
        int chars = 8;
        if (format & DT_TABSTOP) {
            chars = (format >> 8) & 0xFF;
            if (chars == 0) chars = 8;
        }
        tab_ = chars * font.ave_char_width;
        if (tab_ <= 0) tab_ = 1;
    }

    // The line of `cells`; its width is measured from the pen's final position.
    TextLine Build(const std::vector<Cell>& cells) const {
        TextLine line;
        int x = 0;
        bool new_piece = true;
        for (const Cell& cell : cells) {
            if (expand_tabs_ && cell.c == '\t') {
                x = (x / tab_ + 1) * tab_;
                new_piece = true;
                continue;
            }
            if (new_piece) {
                line.pieces.push_back({x, {}});
                new_piece = false;
            }
            line.pieces.back().text.push_back(cell.c);
            int advance = font_.GlyphFor(static_cast<unsigned char>(cell.c)).advance;
            if (cell.underline) line.underlines.push_back({x, advance});
            x += advance;
        }
        line.width = x;
        return line;
    }

    int Width(const std::vector<Cell>& cells) const { return Build(cells).width; }

private:
    const BitmapFont& font_;
    bool expand_tabs_ = false;
    int tab_ = 8;
};

bool IsBlank(const Cell& c) { return c.c == ' ' || c.c == '\t'; }

void TrimTrailingBlanks(std::vector<Cell>& cells) {
    while (!cells.empty() && IsBlank(cells.back())) cells.pop_back();
}

// Greedy wrapping at blanks: a word that would cross the right edge starts the next line; a word
// wider than the whole line stays on a line of its own. Blanks at a break are dropped.
std::vector<std::vector<Cell>> Wrap(const LineBuilder& builder, const Paragraph& p, int width) {
    std::vector<std::vector<Cell>> lines;
    std::vector<Cell> line;
    size_t i = 0;
    while (i < p.size()) {
        if (IsBlank(p[i])) {
            if (!line.empty()) line.push_back(p[i]);
            ++i;
            continue;
        }
        size_t end = i;
        while (end < p.size() && !IsBlank(p[end])) ++end;
        std::vector<Cell> candidate = line;
        candidate.insert(candidate.end(), p.begin() + static_cast<long>(i), p.begin() + static_cast<long>(end));
        bool has_word = false;
        for (const Cell& c : line) has_word |= !IsBlank(c);
        if (has_word && builder.Width(candidate) > width) {
            TrimTrailingBlanks(line);
            lines.push_back(line);
            line.assign(p.begin() + static_cast<long>(i), p.begin() + static_cast<long>(end));
        } else {
            line = std::move(candidate);
        }
        i = end;
    }
    TrimTrailingBlanks(line);
    lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<TextLine> LayOutText(const BitmapFont& font, std::string_view text, unsigned format, int width) {
    // With DT_TABSTOP the high byte is the tab size, not flags.
    LineBuilder builder(font, format);
    if (format & DT_TABSTOP) format &= ~(DT_CALCRECT | DT_EXTERNALLEADING | DT_INTERNAL | DT_NOCLIP | DT_NOPREFIX);
    std::vector<TextLine> out;
    std::vector<Paragraph> paragraphs = Parse(text, format);
    bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    for (const Paragraph& p : paragraphs) {
        if (!wrap) {
            out.push_back(builder.Build(p));
            continue;
        }
        for (const auto& cells : Wrap(builder, p, width)) out.push_back(builder.Build(cells));
    }
    return out;
}

}  // namespace platform::gdi
