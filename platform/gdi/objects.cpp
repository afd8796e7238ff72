// GDI: brushes, pens and fonts: the stock objects, creating, selecting and deleting.
// A stock object is permanent: DeleteObject of one succeeds and leaves it, as Windows allows
// deleting stock objects harmlessly. An object still selected into a live device context is not
// destroyed (DeleteObject returns FALSE), so no context is ever left with a dangling selection.
#include <cstdio>

#include "gdi/objects.h"
#include "state.h"
#include "windows.h"

namespace platform::gdi {

namespace {

// Manages the brushes, pens and fonts that device contexts refer to by handle. The GdiState
// constructor fills the stock table first; created objects then join the same handle table, and
// SelectObject stores their handles in a context, where drawing code resolves them again on use.
// DeleteObject depends on both the stock flag and a scan of the live contexts, so an object has to
// be deselected everywhere before it can be destroyed.
GdiState& Gdi() { return State().gdi; }

// Takes the state as a parameter because it runs inside the GdiState constructor, before that
// state can be reached as a finished object through Gdi().
uint16_t AddStock(GdiState& g, GdiObject object) {
    object.stock = true;
    return g.objects.Add(std::move(object));
}

}  // namespace

// The array is indexed by stock identifier, and entries not assigned here stay 0, which
// GetStockObject returns as failure.
GdiState::GdiState() {
    stock[WHITE_BRUSH] = AddStock(*this, {Brush{false, 0xFFFFFF}});
    stock[LTGRAY_BRUSH] = AddStock(*this, {Brush{false, 0xC0C0C0}});
    stock[GRAY_BRUSH] = AddStock(*this, {Brush{false, 0x808080}});
    stock[DKGRAY_BRUSH] = AddStock(*this, {Brush{false, 0x404040}});
    stock[BLACK_BRUSH] = AddStock(*this, {Brush{false, 0x000000}});
    stock[NULL_BRUSH] = AddStock(*this, {Brush{true, 0}});
    stock[WHITE_PEN] = AddStock(*this, {Pen{PS_SOLID, 1, 0xFFFFFF}});
    stock[BLACK_PEN] = AddStock(*this, {Pen{PS_SOLID, 1, 0x000000}});
    stock[NULL_PEN] = AddStock(*this, {Pen{PS_NULL, 1, 0}});
    for (int id : {OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT, SYSTEM_FIXED_FONT})
        stock[id] = AddStock(*this, {Font{StockFont(id)}});
    // On a display the device's own font is the system font.
    stock[DEVICE_DEFAULT_FONT] = stock[SYSTEM_FONT];
    dialog_font = AddStock(*this, {Font{&DialogFont()}});
}

GdiObject* ObjectOf(uint16_t handle) { return Gdi().objects.Get(handle); }

DeviceContext* ContextOf(uint16_t hdc) { return Gdi().contexts.Get(hdc); }

const BitmapFont* FontOf(uint16_t hfont) {
    GdiObject* o = ObjectOf(hfont);
    const Font* f = o ? std::get_if<Font>(&o->value) : nullptr;
    return f ? f->strike : nullptr;
}

// Falls back to the system font, so callers can measure and draw without a null check.
const BitmapFont& FontOfContext(const DeviceContext& dc) {
    const BitmapFont* f = FontOf(dc.font);
    return f ? *f : SystemFont();
}

uint16_t DialogFontHandle() { return Gdi().dialog_font; }

// Matches strikes by address, then returns the existing permanent handle instead of adding an
// object, so repeated requests do not grow the table. An unknown name gives a null strike, which
// matches neither and ends in 0.
uint16_t FontHandleByName(std::string_view name, int points) {
    const BitmapFont* strike = FontByName(name, points);
    if (strike == &DialogFont()) return Gdi().dialog_font;
    if (strike == &SystemFont()) return Gdi().stock[SYSTEM_FONT];
    return 0;
}

// The StockFont test also guards the array index: a negative or too large identifier, or one for a
// brush or pen, returns 0 before the lookup.
uint16_t StockFontHandle(int stock_id) {
    if (!StockFont(stock_id)) return 0;
    return Gdi().stock[stock_id];
}

void ReportUnsupported(const std::string& what) {
    // insert reports true only for a new string, so each distinct message is printed once.
    if (Gdi().reported.insert(what).second) std::fprintf(stderr, "perchlin: %s\n", what.c_str());
}

bool IsSelectedAnywhere(uint16_t handle) {
    GdiState& g = Gdi();
    for (uint16_t hdc : g.contexts.Handles()) {
        const DeviceContext* dc = g.contexts.Get(hdc);
        if (dc->brush == handle || dc->pen == handle || dc->font == handle) return true;
    }
    return false;
}

}  // namespace platform::gdi

using platform::gdi::Brush;
using platform::gdi::Font;
using platform::gdi::GdiObject;
using platform::gdi::Pen;

HGDIOBJ WINAPI GetStockObject(int fnObject) {
    if (fnObject == DEFAULT_PALETTE) {
        platform::gdi::ReportUnsupported("GetStockObject(DEFAULT_PALETTE): palettes are not supported");
        return 0;
    }
    if (fnObject < 0 || fnObject >= static_cast<int>(platform::State().gdi.stock.size())) return 0;
    return platform::State().gdi.stock[fnObject];
}

HBRUSH WINAPI CreateSolidBrush(COLORREF clrref) {
    return platform::State().gdi.objects.Add({Brush{false, clrref & 0xFFFFFF}});
}

HPEN WINAPI CreatePen(int fnPenStyle, int nWidth, COLORREF clrref) {
    if (fnPenStyle != PS_SOLID && fnPenStyle != PS_NULL) {
        platform::gdi::ReportUnsupported("CreatePen: only solid and null pens are supported (style " +
                                         std::to_string(fnPenStyle) + ")");
        return 0;
    }
    // Widths below 1 become 1, so CreatePen with width 0 gives a one-pixel pen.
    return platform::State().gdi.objects.Add({Pen{fnPenStyle, nWidth < 1 ? 1 : nWidth, clrref & 0xFFFFFF}});
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ hgdiobj) {
    platform::gdi::DeviceContext* dc = platform::gdi::ContextOf(hdc);
    GdiObject* object = platform::gdi::ObjectOf(hgdiobj);
    if (!dc || !object) return 0;
    uint16_t* slot = nullptr;
    // The object's type picks the slot, so selecting a pen leaves the brush and font alone. The
    // replaced handle is returned so the caller can put it back, which frees the new object for
    // deletion.
    if (std::holds_alternative<Brush>(object->value)) slot = &dc->brush;
    else if (std::holds_alternative<Pen>(object->value)) slot = &dc->pen;
    else slot = &dc->font;
    uint16_t previous = *slot;
    *slot = hgdiobj;
    return previous;
}

BOOL WINAPI DeleteObject(HGDIOBJ hgdiobj) {
    GdiObject* object = platform::gdi::ObjectOf(hgdiobj);
    if (!object) return FALSE;
    // Tested before the selection scan, so a stock object reports success even while a context is
    // using it.
    if (object->stock) return TRUE;
    if (platform::gdi::IsSelectedAnywhere(hgdiobj)) return FALSE;
    return platform::State().gdi.objects.Remove(hgdiobj) ? TRUE : FALSE;
}
