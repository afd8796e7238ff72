// Tests of icon drawings in text art: colours, transparency, comments, and the faults a drawing
// can have, each with its line.
#include "resources/image/icon_art.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::icons::IconError;
using platform::icons::ParseIconArt;

std::string Drawing(char fill = 'Y') {
    std::string text = "# a comment line\n";
    for (int y = 0; y < 32; ++y) text += std::string(32, fill) + "\n";
    return text;
}

// Replaces picture line `row` (0-based, after the one comment line) of `text`.
std::string WithRow(std::string text, int row, const std::string& line) {
    size_t at = 0;
    // Skipping row + 1 line ends passes the comment as well as the rows before `row`. The row must
    // exist: a failed find gives npos, and adding 1 wraps it to 0.
    for (int i = 0; i < row + 1; ++i) at = text.find('\n', at) + 1;
    size_t end = text.find('\n', at);
    // The old line end stays, so a replacement of another length alters this row alone.
    return text.replace(at, end - at, line);
}

TEST(IconArt, EachCharacterIsOnePaletteColourAndDotIsTransparent) {
    // The characters stand in palette order, so column x must give entry x. Case matters: 'c' is
    // entry 6, 'C' entry 14.
    std::string row0 = "krgybmcldRGYBMCW" + std::string(16, '.');
    std::string text = WithRow(Drawing(), 0, row0);
    text = WithRow(text, 31, std::string(31, 'C') + "k");
    IconError error;
    auto image = ParseIconArt(text, error);
    ASSERT_TRUE(image) << error.message;
    for (int x = 0; x < 16; ++x) {
        EXPECT_EQ(image->color[x], platform::icons::kVgaPalette[x]) << x;
        EXPECT_EQ(image->mask[x], 0) << x;
    }
    for (int x = 16; x < 32; ++x) EXPECT_EQ(image->mask[x], 1) << x;
    // Pixels are stored row by row from the top, so 31 * 32 + 31 is the last one, the 'k' that
    // ends row 31.
    EXPECT_EQ(image->color[31 * 32 + 31], 0x000000u);
    EXPECT_EQ(image->color[31 * 32 + 30], 0x00FFFFu);
    EXPECT_EQ(image->color[5 * 32 + 5], 0xFFFF00u);
}

TEST(IconArt, AcceptsWindowsLineEndsAndNoFinalNewline) {
    std::string text;
    for (int y = 0; y < 32; ++y) text += std::string(32, 'W') + (y < 31 ? "\r\n" : "");
    IconError error;
    EXPECT_TRUE(ParseIconArt(text, error)) << error.message;
}

TEST(IconArt, ASmallerDrawingIsReadAtTheSizeAskedForAndOnlyAtThat) {
    std::string small;
    // Column 15 is black except in row 3, where the dot must set mask index 3 * 16 + 15 = 63.
    for (int y = 0; y < 16; ++y) small += std::string(15, 'C') + (y == 3 ? "." : "k") + "\n";
    IconError error;
    auto image = ParseIconArt(small, error, 16);
    ASSERT_TRUE(image) << error.message;
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 16);
    EXPECT_EQ(image->color[2 * 16 + 15], 0x000000u);
    EXPECT_EQ(image->mask[3 * 16 + 15], 1);
    EXPECT_EQ(image->color[15 * 16 + 14], 0x00FFFFu);
    EXPECT_FALSE(ParseIconArt(small, error)) << "a 16 x 16 drawing is no 32 x 32 icon";
    EXPECT_NE(error.message.find("must be 32 characters"), std::string::npos) << error.message;
    EXPECT_FALSE(ParseIconArt(Drawing(), error, 16));
    EXPECT_NE(error.message.find("must be 16 characters"), std::string::npos) << error.message;
}

TEST(IconArt, ReportsFaultsWithTheirLine) {
    struct Case {
        std::string text;
        int line;
        const char* reason;
    } cases[] = {
        {WithRow(Drawing(), 4, std::string(31, 'Y')), 6, "has 31"},
        {WithRow(Drawing(), 2, std::string(33, 'Y')), 4, "has 33"},
        {WithRow(Drawing(), 9, std::string(20, 'Y') + "K" + std::string(11, 'Y')), 11, "column 21: 'K'"},
        {Drawing() + std::string(32, 'Y') + "\n", 34, "more than 32"},
        {"# only a comment\n" + std::string(32, 'Y') + "\n", 2, "this one 1"},
    };
    for (const Case& c : cases) {
        // A fresh error for each case keeps an earlier fault's line and message from satisfying a
        // later check.
        IconError error;
        EXPECT_FALSE(ParseIconArt(c.text, error)) << c.reason;
        EXPECT_EQ(error.line, c.line) << c.reason << ": " << error.message;
        EXPECT_NE(error.message.find(c.reason), std::string::npos) << error.message;
    }
}

}  // namespace
