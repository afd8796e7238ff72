// GDI: looking up objects and device contexts by handle, for the rest of GDI and the platform.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gdi/device_context.h"
#include "gdi/fonts.h"
#include "gdi/gdi_object.h"

namespace platform::gdi {

// The live object or context behind a handle, or nullptr for a stale, forged or wrong-kind handle.
GdiObject* ObjectOf(uint16_t handle);
DeviceContext* ContextOf(uint16_t hdc);

// The strike of a font handle, or nullptr when `hfont` is not a font.
const BitmapFont* FontOf(uint16_t hfont);

// The font a context draws with (its selected font; the system font if that has gone bad).
const BitmapFont& FontOfContext(const DeviceContext& dc);

// A permanent font object for dialogs ("Helv" 8 pt): what WM_GETFONT of a dialog answers.
uint16_t DialogFontHandle();

// A permanent font object for a face by name and point size (FontByName), or 0 when none serves.
uint16_t FontHandleByName(std::string_view name, int points);

// A permanent font object for a stock-font identifier, or 0.
uint16_t StockFontHandle(int stock_id);

// Whether any live device context has `handle` selected.
bool IsSelectedAnywhere(uint16_t handle);

// Says on standard error, once per kind, that a call asked for something GDI does not provide.
void ReportUnsupported(const std::string& what);

}  // namespace platform::gdi
