// GDI: the stock fonts by identifier.
#include "gdi/fonts.h"

namespace platform::gdi {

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

}  // namespace platform::gdi
