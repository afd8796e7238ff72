// GDI: the bitmap fonts compiled into the program. Each face is one fixed strike, so a string has
// the same width and the same pixels on every machine; nothing reads a font file at run time.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::gdi {

// One character's picture: `width` x `height` ink pixels whose top-left corner lies `left` pixels
// right of the pen and `top` rows above the baseline. Rows are packed most significant bit first,
// (width + 7) / 8 bytes each, starting at `bits` in the font's bit array.
struct Glyph {
    int16_t advance;
    int16_t left;
    int16_t top;
    uint8_t width;
    uint8_t height;
    uint32_t bits;
};

struct BitmapFont {
    const char* face;           // a short name: "Helvetica Bold 14"
    const char* source;         // where the strike was taken from (the X11 font name)
    int ascent;                 // rows above the baseline (the baseline row is the first below)
    int descent;                // rows below it
    int internal_leading;       // rows of the cell above the letters' nominal size (accents)
    int external_leading;       // extra space the font suggests between lines
    // For a fixed-pitch face its one advance. For a proportional one the advance of the letter
    // "x": raster fonts of 16-bit Windows define their average width that way, and lower-case x
    // is a fair middle of a running text's letters (wider than i and l, narrower than m and w).
    int ave_char_width;
    int max_char_width;
    int weight;                 // 400 normal, 700 bold
    bool fixed_pitch;
    uint8_t family;             // FF_SWISS or FF_MODERN (TEXTMETRIC's tmPitchAndFamily high nibble)
    const Glyph* glyphs;
    const uint16_t* glyph_of_code;  // 256 entries: the glyph for each character code
    uint16_t default_glyph;         // drawn for codes the strike has no picture for
    const uint8_t* bits;

    int Height() const { return ascent + descent; }
    // The glyph for a character; codes the strike lacks map to its default character.
    const Glyph& GlyphFor(unsigned char c) const { return glyphs[glyph_of_code[c]]; }
    // The advance of a run of characters (no kerning in these fonts).
    int TextWidth(std::string_view text) const {
        int w = 0;
        for (char c : text) w += GlyphFor(static_cast<unsigned char>(c)).advance;
        return w;
    }
    // The average width of the 52 letters A-Z and a-z, rounded as Windows rounds it for dialog base
    // units; a fairer measure of a running text than the width of "x" when capitals are wide.
    int LetterAverage() const {
        int letters = 0;
        for (unsigned char c = 'A'; c <= 'Z'; ++c) letters += GlyphFor(c).advance + GlyphFor(c + 32).advance;
        return (letters / 26 + 1) / 2;
    }
    // Whether the strike has a picture of its own for `c` (else it draws the default glyph).
    bool HasGlyph(unsigned char c) const { return glyph_of_code[c] != default_glyph; }
    bool InkAt(const Glyph& g, int x, int y) const {
        int stride = (g.width + 7) / 8;
        return (bits[g.bits + static_cast<uint32_t>(y) * stride + x / 8] >> (7 - x % 8)) & 1;
    }
};

// The faces the platform draws with. The first five are the stock fonts; Dialog is "Helv" 8 pt at
// 96 dpi (an 11-pixel em), the face dialog templates ask for.
enum class FontFace { System, SystemFixed, OemFixed, AnsiVar, AnsiFixed, Dialog };
// Every face, in that order.
inline constexpr FontFace kEveryFontFace[] = {FontFace::System,  FontFace::SystemFixed, FontFace::OemFixed,
                                              FontFace::AnsiVar, FontFace::AnsiFixed,   FontFace::Dialog};

// The compiled strike of a face (generated at build time by tools/fonts).
const BitmapFont& CompiledFont(FontFace face);

// The face behind a stock-object identifier (OEM_FIXED_FONT 10, ANSI_FIXED_FONT 11, ANSI_VAR_FONT
// 12, SYSTEM_FONT 13, SYSTEM_FIXED_FONT 16), or nullptr for any other value.
const BitmapFont* StockFont(int stock_id);

// The face a request by name and point size gets, as a dialog template's FONT statement asks:
// "Helv" (also "MS Sans Serif", "Helvetica") at 8 points, or "System" at any size; names are
// compared without regard to case. nullptr when no strike of ours serves the request.
const BitmapFont* FontByName(std::string_view name, int points);

inline const BitmapFont& SystemFont() { return CompiledFont(FontFace::System); }
inline const BitmapFont& DialogFont() { return CompiledFont(FontFace::Dialog); }

}  // namespace platform::gdi
