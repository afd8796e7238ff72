// Tests of the compiled bitmap fonts: the metrics the program sizes itself by, Latin-1 coverage,
// the default glyph, and glyphs that stay inside their font's cell.
#include "gdi/fonts.h"

#include <gtest/gtest.h>

namespace platform::gdi {
namespace {

struct StockCase {
    int id;
    const char* name;
    int ave_char_width;
    int height;
    bool fixed_pitch;
    int weight;
};

// The clock's width is 13 average characters plus the borders, so these widths are relied on.
const StockCase kStock[] = {
    {13, "SYSTEM_FONT", 7, 17, false, 700},
    {16, "SYSTEM_FIXED_FONT", 8, 13, true, 700},
    {10, "OEM_FIXED_FONT", 8, 13, true, 400},
    {12, "ANSI_VAR_FONT", 6, 13, false, 400},
    {11, "ANSI_FIXED_FONT", 7, 14, true, 400},
};

TEST(FontsTest, StockFontsHaveTheirMetrics) {
    for (const auto& c : kStock) {
        const BitmapFont* f = StockFont(c.id);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->ave_char_width, c.ave_char_width) << c.name;
        EXPECT_EQ(f->Height(), c.height) << c.name;
        EXPECT_EQ(f->fixed_pitch, c.fixed_pitch) << c.name;
        EXPECT_EQ(f->weight, c.weight) << c.name;
        EXPECT_GE(f->max_char_width, f->ave_char_width) << c.name;
        EXPECT_EQ(f->TextWidth("x"), f->ave_char_width) << c.name;
    }
    EXPECT_EQ(13 * StockFont(13)->ave_char_width + 2, 93);  // the clock on a 640-pixel screen
}

TEST(FontsTest, OtherIdentifiersAreNoFont) {
    for (int id : {-1, 0, 5, 9, 14, 15, 17, 1000}) EXPECT_EQ(StockFont(id), nullptr) << id;
}

TEST(FontsTest, FixedFacesAdvanceEveryCharacterAlike) {
    for (FontFace face : {FontFace::SystemFixed, FontFace::OemFixed, FontFace::AnsiFixed}) {
        const BitmapFont& f = CompiledFont(face);
        for (int c = 0; c < 256; ++c) EXPECT_EQ(f.GlyphFor(static_cast<unsigned char>(c)).advance, f.ave_char_width) << f.face << " " << c;
    }
    // A proportional face really is proportional.
    EXPECT_GT(SystemFont().TextWidth("W"), SystemFont().TextWidth("i"));
}

TEST(FontsTest, EveryFaceCoversLatin1AndDrawsTheDefaultGlyphOtherwise) {
    for (FontFace face : kEveryFontFace) {
        const BitmapFont& f = CompiledFont(face);
        for (int c = 0; c < 256; ++c) {
            bool latin1 = (c >= 32 && c < 127) || c >= 160;
            EXPECT_EQ(f.HasGlyph(static_cast<unsigned char>(c)), latin1) << f.face << " " << c;
            if (!latin1) {
                EXPECT_EQ(&f.GlyphFor(static_cast<unsigned char>(c)), &f.glyphs[f.default_glyph]);
            }
        }
        // Distinct letters have distinct pictures (the map does not send them all to one glyph).
        EXPECT_NE(&f.GlyphFor('a'), &f.GlyphFor('b')) << f.face;
        EXPECT_NE(&f.GlyphFor('e'), &f.GlyphFor('\xE9')) << f.face;
    }
}

TEST(FontsTest, InkStaysInsideTheCellRows) {
    // An opaque text run covers exactly its cells, so ink below or above them would be left behind
    // by the next, shorter text.
    for (FontFace face : kEveryFontFace) {
        const BitmapFont& f = CompiledFont(face);
        for (int c = 32; c < 256; ++c) {
            const Glyph& g = f.GlyphFor(static_cast<unsigned char>(c));
            if (g.width == 0 || g.height == 0) continue;
            EXPECT_LE(g.top, f.ascent) << f.face << " " << c;
            EXPECT_LE(g.height - g.top, f.descent) << f.face << " " << c;
        }
        // Letters have ink; the blank has none.
        int ink = 0;
        const Glyph& m = f.GlyphFor('M');
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) ink += f.InkAt(m, x, y);
        EXPECT_GT(ink, 8) << f.face;
        const Glyph& blank = f.GlyphFor(' ');
        int blank_ink = 0;
        for (int y = 0; y < blank.height; ++y)
            for (int x = 0; x < blank.width; ++x) blank_ink += f.InkAt(blank, x, y);
        EXPECT_EQ(blank_ink, 0) << f.face;
    }
}

}  // namespace
}  // namespace platform::gdi
