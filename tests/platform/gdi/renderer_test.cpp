// Tests of the software renderer: fills, frames, lines, text runs and icons on plain surfaces,
// always inside both the clip rectangle and the surface.
#include "gdi/renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::gdi::render {
namespace {

// No channel is zero, so a pixel wrongly cleared to black is not mistaken for untouched
// background: it shows as '?'.
constexpr Pixel kBack = 0x101010;
constexpr Pixel kInk = 0xFF0000;

// Rows of the surface as text: '.' background, '#' kInk, '?' anything else.
std::string Picture(const Surface& s) {
    // Each row ends in a newline, so a surface of the wrong size cannot match an expected picture
    // by accident.
    std::string out;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) out += s.At(x, y) == kBack ? '.' : s.At(x, y) == kInk ? '#' : '?';
        out += '\n';
    }
    return out;
}

// The picture is written for a surface 6 wide and 4 high, the size the test creates for each case.
struct FillCase {
    const char* name;
    Rect clip;
    Rect fill;
    const char* picture;
};

// Rectangles leave out their right and bottom edges: {1, 1, 3, 3} paints columns 1 and 2 of rows 1
// and 2. What gets painted is the overlap of fill, clip and surface, and an inverted fill paints
// nothing rather than being turned round.
TEST(RendererTest, FillRectStaysInsideClipAndSurface) {
    const FillCase cases[] = {
        {"inside", {0, 0, 6, 4}, {1, 1, 3, 3}, "......\n.##...\n.##...\n......\n"},
        {"clipped by clip", {2, 0, 6, 2}, {0, 0, 6, 4}, "..####\n..####\n......\n......\n"},
        {"larger than surface", {-100, -100, 100, 100}, {-5, -5, 50, 50}, "######\n######\n######\n######\n"},
        {"clip outside surface", {10, 10, 20, 20}, {0, 0, 6, 4}, "......\n......\n......\n......\n"},
        {"empty (inverted)", {0, 0, 6, 4}, {4, 3, 1, 1}, "......\n......\n......\n......\n"},
    };
    for (const auto& c : cases) {
        Surface s(6, 4, kBack);
        FillRect(s, c.clip, c.fill, kInk);
        EXPECT_EQ(Picture(s), c.picture) << c.name;
    }
}

TEST(RendererTest, FrameRectDrawsBorderInsideTheRectangle) {
    Surface s(6, 5, kBack);
    // The border lies within the half-open rectangle, so {1, 1, 5, 5} has its right side in column
    // 4. Without a thickness argument it is one pixel wide.
    FrameRect(s, s.Bounds(), {1, 1, 5, 5}, kInk);
    EXPECT_EQ(Picture(s), "......\n.####.\n.#..#.\n.#..#.\n.####.\n");

    Surface thick(6, 6, kBack);
    // Two pixels from each side of a 6x6 square leave a 2x2 hole in columns and rows 2 and 3.
    FrameRect(thick, thick.Bounds(), thick.Bounds(), kInk, 2);
    EXPECT_EQ(Picture(thick), "######\n######\n##..##\n##..##\n######\n######\n");

    // A border thicker than half the rectangle fills it, without painting outside.
    Surface tiny(4, 4, kBack);
    // The rectangle is only 2x2, so a border of 5 taken from one edge would run past the opposite
    // one unless it is limited.
    FrameRect(tiny, tiny.Bounds(), {1, 1, 3, 3}, kInk, 5);
    EXPECT_EQ(Picture(tiny), "....\n.##.\n.##.\n....\n");
}

struct LineCase {
    const char* name;
    Point from, to;
    const char* picture;
};

// The start is painted and the end is not, whatever the direction: from 4 to 0 the line covers
// columns 4, 3, 2 and 1. Joined segments therefore do not paint their shared point twice, and a
// line whose ends coincide paints nothing. Ends may lie outside the surface; the part that crosses
// it is still drawn.
TEST(RendererTest, LineLeavesOutItsEndPoint) {
    const LineCase cases[] = {
        {"horizontal", {0, 1}, {4, 1}, ".....\n####.\n.....\n.....\n"},
        {"backwards", {4, 1}, {0, 1}, ".....\n.####\n.....\n.....\n"},
        {"vertical", {2, 0}, {2, 3}, "..#..\n..#..\n..#..\n.....\n"},
        {"diagonal", {0, 0}, {3, 3}, "#....\n.#...\n..#..\n.....\n"},
        {"single point", {1, 1}, {1, 1}, ".....\n.....\n.....\n.....\n"},
        {"off the surface", {-3, 2}, {9, 2}, ".....\n.....\n#####\n.....\n"},
    };
    for (const auto& c : cases) {
        Surface s(5, 4, kBack);
        Line(s, s.Bounds(), c.from, c.to, kInk);
        EXPECT_EQ(Picture(s), c.picture) << c.name;
    }
}

TEST(RendererTest, HLineVLineAndPixelRespectTheClip) {
    Surface s(5, 3, kBack);
    // The clip admits columns 1 to 3, so the horizontal line asked for from 0 to 5 comes out three
    // pixels long.
    Rect clip{1, 0, 4, 3};
    HLine(s, clip, 0, 5, 0, kInk);
    VLine(s, clip, 0, 0, 3, kInk);  // wholly outside the clip
    SetPixel(s, clip, {2, 2}, kInk);
    SetPixel(s, clip, {4, 2}, kInk);    // outside the clip
    SetPixel(s, clip, {2, 100}, kInk);  // outside the surface
    EXPECT_EQ(Picture(s), ".###.\n.....\n..#..\n");
}

// Counts pixels of a colour in a rectangle.
int Count(const Surface& s, const Rect& r, Pixel p) {
    int n = 0;
    // Cutting the area to the surface keeps At within range, but it also means that parts outside
    // add nothing. Callers that compare the count with the full area of a rectangle thereby check
    // that it lies on the surface.
    Rect area = r.Intersect(s.Bounds());
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) n += s.At(x, y) == p;
    return n;
}

TEST(RendererTest, OpaqueTextFillsItsCellsAndInksTheGlyphs) {
    const BitmapFont& font = SystemFont();
    const Pixel bg = 0x00FFFF;
    Surface s(100, 30, kBack);
    int advance = DrawTextRun(s, s.Bounds(), font, 5, 4, "Hi", kInk, bg, true);
    EXPECT_EQ(advance, font.TextWidth("Hi"));
    // The opaque area is the run's advance wide and the font's height tall, starting at the
    // position given to the draw call.
    Rect cells = Rect::FromSize(5, 4, advance, font.Height());
    // Every pixel of the cells is either ink or background; nothing outside them changed.
    int ink = Count(s, cells, kInk);
    EXPECT_GT(ink, 10);
    EXPECT_EQ(ink + Count(s, cells, bg), cells.Width() * cells.Height());
    // The two counts work together: the one above shows that no background is left inside the
    // cells, this one that all of it is left outside.
    EXPECT_EQ(Count(s, s.Bounds(), kBack), 100 * 30 - cells.Width() * cells.Height());
    // The glyph pixels are the font's: compare the H with its bitmap.
    const Glyph& h = font.GlyphFor('H');
    // A bitmap's corner is found from the pen: left moves it sideways, and top is measured upwards
    // from the baseline, which lies ascent rows below the top of the run. The H is the first
    // character, so its pen is still at 5.
    for (int y = 0; y < h.height; ++y)
        for (int x = 0; x < h.width; ++x)
            EXPECT_EQ(s.At(5 + h.left + x, 4 + font.ascent - h.top + y) == kInk, font.InkAt(h, x, y)) << x << "," << y;
}

TEST(RendererTest, InkReachingIntoTheNextCellSurvivesItsBackground) {
    // In several strikes a glyph's ink passes its advance (the hook of an f); an opaque run must
    // still show every ink pixel of every glyph.
    for (FontFace face : {FontFace::System, FontFace::AnsiVar, FontFace::AnsiFixed, FontFace::Dialog}) {
        const BitmapFont& font = CompiledFont(face);
        // The two f's put a hook directly before another cell. If each cell's background were
        // filled just before its own glyph, the second cell would wipe out the ink reaching in
        // from the first.
        std::string text = "ff\xBC\xEEl";
        Surface s(100, 30, kBack);
        DrawTextRun(s, s.Bounds(), font, 10, 5, text, kInk, 0x00FFFF, true);
        int pen = 10;
        for (char ch : text) {
            // Characters above 0x7F are negative where char is signed, so the cast is needed to
            // get the right glyph code.
            const Glyph& g = font.GlyphFor(static_cast<unsigned char>(ch));
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x)
                    if (font.InkAt(g, x, y)) {
                        // Only ink is compared here. A pixel that is blank in one glyph may
                        // rightly hold ink from its neighbour, so blank ones prove nothing.
                        ASSERT_EQ(s.At(pen + g.left + x, 5 + font.ascent - g.top + y), kInk) << font.face << " " << int(ch);
                    }
            // The pen moves by the advance, not by the bitmap's width, which may be larger.
            pen += g.advance;
        }
    }
}

TEST(RendererTest, TransparentTextLeavesTheBackgroundAlone) {
    const BitmapFont& font = SystemFont();
    Surface s(60, 20, kBack);
    DrawTextRun(s, s.Bounds(), font, 0, 0, "Ox", kInk, 0x00FFFF, false);
    EXPECT_GT(Count(s, s.Bounds(), kInk), 10);
    // The run is given a background colour, yet ink and untouched pixels must add up to the whole
    // surface, so that colour may not appear anywhere.
    EXPECT_EQ(Count(s, s.Bounds(), kInk) + Count(s, s.Bounds(), kBack), 60 * 20);
}

TEST(RendererTest, TextIsClippedAndMayStartOffTheSurface) {
    const BitmapFont& font = SystemFont();
    Surface whole(80, 20, kBack);
    // The reference is drawn with the surface's own bounds as the clip. Starting at -3, -2 cuts
    // the first glyph on its left and top, so skipped columns and rows must not shift the rest.
    DrawTextRun(whole, whole.Bounds(), font, -3, -2, "WWW", kInk, 0x00FF00, true);
    Surface clipped(80, 20, kBack);
    Rect clip{4, 3, 20, 9};
    DrawTextRun(clipped, clip, font, -3, -2, "WWW", kInk, 0x00FF00, true);
    // Inside the clip each pixel equals the reference, which shows that a clip hides parts of a
    // run without moving them; outside it the background stays.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 80; ++x)
            EXPECT_EQ(clipped.At(x, y), clip.Contains({x, y}) ? whole.At(x, y) : kBack) << x << "," << y;
}

TEST(RendererTest, EveryGlyphIsDrawnAsItsBitmapWhereverTheClipCutsIt) {
    // Each character of each face alone, clipped by each edge in turn through its middle; the
    // pixels must be the bitmap's ink inside the clip, and nothing else anywhere.
    for (FontFace face : kEveryFontFace) {
        const BitmapFont& font = CompiledFont(face);
        for (int code = 0; code < 256; ++code) {
            const Glyph& g = font.GlyphFor(static_cast<unsigned char>(code));
            // The glyph's top left corner for a pen at 30, 10. The same values place the clips and
            // map surface pixels back to the bitmap.
            const int gx0 = 30 + g.left, gy0 = 10 + font.ascent - g.top;
            const int mid_x = gx0 + g.width / 2, mid_y = gy0 + g.height / 2;
            const Rect whole{0, 0, 1000, 1000};
            // The first clip is larger than the surface, four cut away one half each, and the last
            // leaves a 2x2 window around the middle, so the glyph is cut on all sides at once.
            for (Rect clip : {whole, Rect{mid_x, 0, 1000, 1000}, Rect{0, 0, mid_x, 1000}, Rect{0, mid_y, 1000, 1000},
                              Rect{0, 0, 1000, mid_y}, Rect{mid_x - 1, mid_y - 1, mid_x + 1, mid_y + 1}}) {
                // The extra 60 columns and 20 rows leave a margin around the glyph in which stray
                // pixels would be noticed.
                Surface s(g.width + 60, font.Height() + 20, kBack);
                std::string text(1, static_cast<char>(code));
                DrawTextRun(s, clip, font, 30, 10, text, kInk, 0, false);
                for (int y = 0; y < s.Height(); ++y) {
                    for (int x = 0; x < s.Width(); ++x) {
                        bool in_glyph = x >= gx0 && x < gx0 + g.width && y >= gy0 && y < gy0 + g.height;
                        // The order matters: in_glyph comes first, so InkAt is asked only about
                        // coordinates within the bitmap.
                        bool ink = in_glyph && clip.Contains({x, y}) && font.InkAt(g, x - gx0, y - gy0);
                        ASSERT_EQ(s.At(x, y), ink ? kInk : kBack)
                            << font.face << " code " << code << " at " << x << "," << y << " clip " << clip.left << ","
                            << clip.top << "-" << clip.right << "," << clip.bottom;
                    }
                }
            }
        }
    }
}

TEST(RendererTest, TextRunBoundsCoverEveryPixelDrawn) {
    // The run of two spaces has no ink, so there the bounds have to cover the filled background
    // alone.
    for (const char* text : {"jig", "Wy", "\xE9\xC5", "  "}) {
        const BitmapFont& font = SystemFont();
        Surface s(80, 40, kBack);
        DrawTextRun(s, s.Bounds(), font, 20, 10, text, kInk, 0x00FF00, true);
        Rect bounds = TextRunBounds(font, 20, 10, text);
        // Count ignores anything off the surface, so this sum reaches the full area only if the
        // bounds lie wholly on it and hold no other colour.
        EXPECT_EQ(Count(s, bounds, kBack) + Count(s, bounds, kInk) + Count(s, bounds, 0x00FF00), bounds.Width() * bounds.Height());
        // The difference is the background left outside the bounds. It must be everything out
        // there, or the run painted beyond what TextRunBounds promised.
        EXPECT_EQ(Count(s, s.Bounds(), kBack) - Count(s, bounds, kBack), 80 * 40 - bounds.Width() * bounds.Height()) << text;
    }
}

TEST(RendererTest, IconMaskKeepsTransparentPixels) {
    IconImage icon;
    icon.width = 3;
    icon.height = 2;
    icon.color = {kInk, 0x00FF00, kInk, kInk, kInk, 0x0000FF};
    // The arrays run row by row, and 1 means leave the surface alone. Entries 1 and 3 are masked,
    // so the green of entry 1 never shows; entry 5, blue, is the '?' in the picture.
    icon.mask = {0, 1, 0, 1, 0, 0};
    Surface s(5, 3, kBack);
    BlitIcon(s, s.Bounds(), icon, 1, 1);
    EXPECT_EQ(Picture(s), ".....\n.#.#.\n..#?.\n");
    EXPECT_EQ(s.At(3, 2), 0x0000FFu);

    // Clipped at the surface's corner.
    Surface corner(2, 2, kBack);
    // At -1, -1 only the icon's lower row from its second column is visible: entries 4 and 5 land
    // at 0, 0 and 1, 0.
    BlitIcon(corner, corner.Bounds(), icon, -1, -1);
    EXPECT_EQ(Picture(corner), "#?\n..\n");

    // A picture whose arrays do not match its size is refused rather than read past its end.
    IconImage broken = icon;
    // Two mask entries remain where a 3x2 icon needs six. Nothing at all is drawn, not even the
    // two pixels the mask still covers.
    broken.mask.resize(2);
    Surface untouched(5, 3, kBack);
    BlitIcon(untouched, untouched.Bounds(), broken, 0, 0);
    EXPECT_EQ(Count(untouched, untouched.Bounds(), kBack), 15);
}

}  // namespace
}  // namespace platform::gdi::render
