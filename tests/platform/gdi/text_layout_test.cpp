// Tests of DrawText's layout: line breaks, word wrapping, tab stops and the & prefix.
#include "gdi/text_layout.h"

#include <gtest/gtest.h>

#include "windows.h"

namespace platform::gdi {
namespace {

// The lines' texts joined by '|' (pieces of one line joined by '^', an expanded tab).
std::string Texts(const std::vector<TextLine>& lines) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '|';
        for (size_t p = 0; p < lines[i].pieces.size(); ++p) {
            if (p) out += '^';
            out += lines[i].pieces[p].text;
        }
    }
    return out;
}

struct LayoutCase {
    const char* name;
    const char* text;
    unsigned format;
    const char* lines;
};

TEST(TextLayoutTest, BreaksPrefixesAndTabs) {
    const LayoutCase cases[] = {
        {"one line", "Hello", 0, "Hello"},
        {"LF", "one\ntwo", 0, "one|two"},
        {"CR LF is one break", "one\r\ntwo", 0, "one|two"},
        {"CR", "one\rtwo", 0, "one|two"},
        {"empty lines kept", "a\n\nb", 0, "a||b"},
        {"single line keeps breaks as characters", "a\nb", DT_SINGLELINE, "a\nb"},
        {"prefix removed", "&File", 0, "File"},
        {"double ampersand", "Fish && Chips", 0, "Fish & Chips"},
        {"no prefix", "&File", DT_NOPREFIX, "&File"},
        {"lone trailing ampersand", "End&", 0, "End"},
        {"tab not expanded", "a\tb", 0, "a\tb"},
        {"tab expanded", "a\tb", DT_EXPANDTABS, "a^b"},
        {"two tabs", "a\t\tb", DT_EXPANDTABS, "a^b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Texts(LayOutText(SystemFont(), c.text, c.format, 1000)), c.lines) << c.name;
}

TEST(TextLayoutTest, PrefixUnderlinesTheNextCharacterOnly) {
    const BitmapFont& f = SystemFont();
    auto lines = LayOutText(f, "E&xit", 0, 1000);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].underlines.size(), 1u);
    EXPECT_EQ(lines[0].underlines[0].x, f.TextWidth("E"));
    EXPECT_EQ(lines[0].underlines[0].width, f.TextWidth("x"));
    EXPECT_EQ(lines[0].width, f.TextWidth("Exit"));
    EXPECT_TRUE(LayOutText(f, "a && b", 0, 1000)[0].underlines.empty());
    EXPECT_TRUE(LayOutText(f, "&x", DT_NOPREFIX, 1000)[0].underlines.empty());
}

TEST(TextLayoutTest, TabsStopEveryEightAverageCharacters) {
    const BitmapFont& f = SystemFont();
    int stop = 8 * f.ave_char_width;
    auto lines = LayOutText(f, "ab\tc\tW", DT_EXPANDTABS, 1000);
    ASSERT_EQ(lines[0].pieces.size(), 3u);
    EXPECT_EQ(lines[0].pieces[1].x, stop);
    EXPECT_EQ(lines[0].pieces[2].x, 2 * stop);
    EXPECT_EQ(lines[0].width, 2 * stop + f.TextWidth("W"));
    // Text reaching a stop exactly moves on to the next one.
    std::string full(8, 'x');
    EXPECT_EQ(LayOutText(f, full + "\ty", DT_EXPANDTABS, 1000)[0].pieces[1].x, 2 * stop);
    // DT_TABSTOP puts the tab size in characters into the high byte.
    auto four = LayOutText(f, "a\tb", DT_EXPANDTABS | DT_TABSTOP | (4 << 8), 1000);
    EXPECT_EQ(four[0].pieces[1].x, 4 * f.ave_char_width);
}

TEST(TextLayoutTest, WordBreakWrapsAtBlanksWithinTheWidth) {
    const BitmapFont& f = SystemFont();
    std::string text = "The quick brown fox jumps";
    int width = f.TextWidth("The quick brown");
    auto lines = LayOutText(f, text, DT_WORDBREAK, width);
    EXPECT_EQ(Texts(lines), "The quick brown|fox jumps");
    for (const auto& l : lines) EXPECT_LE(l.width, width);
    // One pixel narrower pushes "brown" down.
    auto narrower = LayOutText(f, text, DT_WORDBREAK, width - 1);
    ASSERT_GE(narrower.size(), 2u);
    EXPECT_EQ(narrower[0].pieces[0].text, "The quick");
    EXPECT_EQ(narrower[1].pieces[0].text.substr(0, 5), "brown");
    for (const auto& l : narrower) EXPECT_LE(l.width, width - 1);
    // A word wider than the line stays whole on a line of its own.
    EXPECT_EQ(Texts(LayOutText(f, "a Extraordinarily b", DT_WORDBREAK, f.TextWidth("Extra"))), "a|Extraordinarily|b");
    // Hard breaks still break; blanks at a wrap are dropped.
    EXPECT_EQ(Texts(LayOutText(f, "one   two\nthree", DT_WORDBREAK, f.TextWidth("one"))), "one|two|three");
    // Single-line text never wraps.
    EXPECT_EQ(Texts(LayOutText(f, text, DT_WORDBREAK | DT_SINGLELINE, 10)), text);
}

}  // namespace
}  // namespace platform::gdi
