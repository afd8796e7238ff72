// GDI: the stock fonts by identifier, and the faces a request by name gets.
#include "gdi/fonts.h"

#include <cctype>

namespace platform::gdi {

// Resolves font requests to strikes compiled into the program, either by stock identifier or by
// face name and point size. Both lookups return pointers to shared strikes, and nullptr means no
// match, which the caller has to handle.
const BitmapFont* StockFont(int stock_id) {
    switch (stock_id) {
        case 10: return &CompiledFont(FontFace::OemFixed);     // OEM_FIXED_FONT
        case 11: return &CompiledFont(FontFace::AnsiFixed);    // ANSI_FIXED_FONT
        case 12: return &CompiledFont(FontFace::AnsiVar);      // ANSI_VAR_FONT
        case 13: return &CompiledFont(FontFace::System);       // SYSTEM_FONT
        case 16: return &CompiledFont(FontFace::SystemFixed);  // SYSTEM_FIXED_FONT
        default: return nullptr;
    }
}

namespace {

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts keep characters above 127 from reaching tolower as negative values, which is
    // undefined.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

const BitmapFont* FontByName(std::string_view name, int points) {
    if (SameName(name, "System")) return &CompiledFont(FontFace::System);
    // "HELV" at 8 points matches; at 10 points it falls through to nullptr.
    for (std::string_view helv : {"Helv", "MS Sans Serif", "Helvetica"})
        if (SameName(name, helv) && points == 8) return &CompiledFont(FontFace::Dialog);
    return nullptr;
}

}  // namespace platform::gdi
