// GDI: creating and freeing device contexts (window contexts for USER, information contexts for
// the display) and the attributes kept in them.
#include <strings.h>

#include <type_traits>
#include <utility>

#include "gdi/draw_target.h"
#include "gdi/objects.h"
#include "gdi/window_dc.h"
#include "state.h"
#include "user/paint/surfaces.h"
#include "windows.h"

namespace platform::gdi {

namespace {

uint16_t AddContext(DeviceContext dc) {
    GdiState& g = State().gdi;
    dc.brush = g.stock[WHITE_BRUSH];
    dc.pen = g.stock[BLACK_PEN];
    dc.font = g.stock[SYSTEM_FONT];
    return g.contexts.Add(dc);
}

bool IsDisplay(LPCSTR driver) { return driver && strcasecmp(driver, "DISPLAY") == 0; }

// A context's attribute, or 0 when hdc is no context.
template <typename T>
T AttributeOf(uint16_t hdc, T DeviceContext::*attribute) {
    const DeviceContext* dc = ContextOf(hdc);
    return dc ? dc->*attribute : T{};
}

// Gives a context's attribute a new value and returns the old one, or 0 when hdc is no context.
template <typename T>
T ExchangeAttribute(uint16_t hdc, T DeviceContext::*attribute, std::type_identity_t<T> value) {
    DeviceContext* dc = ContextOf(hdc);
    return dc ? std::exchange(dc->*attribute, value) : T{};
}

}  // namespace

uint16_t CreateWindowDC(uint16_t hwnd, Point origin, const Rect& clip) {
    if (hwnd == 0) return 0;
    DeviceContext dc;
    dc.kind = DeviceContext::Kind::Window;
    dc.hwnd = hwnd;
    dc.origin = origin;
    dc.clip = clip;
    return AddContext(dc);
}

bool ReleaseWindowDC(uint16_t hdc) {
    DeviceContext* dc = ContextOf(hdc);
    if (!dc || dc->kind != DeviceContext::Kind::Window) return false;
    // Removing the context deselects its objects: nothing refers to them any more.
    return State().gdi.contexts.Remove(hdc);
}

uint16_t WindowOfDC(uint16_t hdc) {
    DeviceContext* dc = ContextOf(hdc);
    return dc && dc->kind == DeviceContext::Kind::Window ? dc->hwnd : 0;
}

std::optional<DrawTarget> TargetOf(const DeviceContext& dc) {
    if (dc.kind != DeviceContext::Kind::Window) return std::nullopt;
    Surface* surface = user::SurfaceOf(dc.hwnd);
    if (!surface) return std::nullopt;
    DrawTarget t;
    t.surface = surface;
    t.origin = dc.origin;
    t.clip = dc.clip.Intersect(surface->Bounds());
    t.hwnd = dc.hwnd;
    return t;
}

void Damage(const DrawTarget& target, const Rect& area) {
    Rect changed = area.Intersect(target.clip);
    if (!changed.Empty()) user::DamageSurface(target.hwnd, changed);
}

}  // namespace platform::gdi

using platform::gdi::ContextOf;
using platform::gdi::DeviceContext;

HDC WINAPI CreateIC(LPCSTR lpszDriver, LPCSTR, LPCSTR, const void FAR*) {
    if (!platform::gdi::IsDisplay(lpszDriver)) return 0;
    return platform::gdi::AddContext(DeviceContext{});
}

// A context for the whole display. The platform draws only into its own windows' surfaces, so
// this context answers metrics like an information context and its drawing calls fail.
HDC WINAPI CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void FAR* lpvInitData) {
    return CreateIC(lpszDriver, lpszDevice, lpszOutput, lpvInitData);
}

// Memory contexts need bitmaps, which this platform does not provide.
HDC WINAPI CreateCompatibleDC(HDC) {
    platform::gdi::ReportUnsupported("CreateCompatibleDC: memory contexts are not supported");
    return 0;
}

BOOL WINAPI DeleteDC(HDC hdc) {
    DeviceContext* dc = ContextOf(hdc);
    // A window's context goes back through ReleaseDC or EndPaint, not DeleteDC.
    if (!dc || dc->kind != DeviceContext::Kind::Information) return FALSE;
    return platform::State().gdi.contexts.Remove(hdc) ? TRUE : FALSE;
}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF clrref) {
    return platform::gdi::ExchangeAttribute(hdc, &DeviceContext::text_color, clrref & 0xFFFFFF);
}

COLORREF WINAPI GetTextColor(HDC hdc) { return platform::gdi::AttributeOf(hdc, &DeviceContext::text_color); }

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF clrref) {
    return platform::gdi::ExchangeAttribute(hdc, &DeviceContext::bk_color, clrref & 0xFFFFFF);
}

COLORREF WINAPI GetBkColor(HDC hdc) { return platform::gdi::AttributeOf(hdc, &DeviceContext::bk_color); }

int WINAPI SetBkMode(HDC hdc, int fnBkMode) {
    if (fnBkMode != TRANSPARENT && fnBkMode != OPAQUE) return 0;
    return platform::gdi::ExchangeAttribute(hdc, &DeviceContext::bk_mode, fnBkMode);
}

int WINAPI GetBkMode(HDC hdc) { return platform::gdi::AttributeOf(hdc, &DeviceContext::bk_mode); }

BOOL WINAPI GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm) {
    DeviceContext* dc = ContextOf(hdc);
    if (!dc || !lptm) return FALSE;
    const platform::gdi::BitmapFont& f = platform::gdi::FontOfContext(*dc);
    TEXTMETRIC tm{};
    tm.tmHeight = static_cast<int16_t>(f.Height());
    tm.tmAscent = static_cast<int16_t>(f.ascent);
    tm.tmDescent = static_cast<int16_t>(f.descent);
    tm.tmInternalLeading = static_cast<int16_t>(f.internal_leading);
    tm.tmExternalLeading = static_cast<int16_t>(f.external_leading);
    tm.tmAveCharWidth = static_cast<int16_t>(f.ave_char_width);
    tm.tmMaxCharWidth = static_cast<int16_t>(f.max_char_width);
    tm.tmWeight = static_cast<int16_t>(f.weight);
    tm.tmFirstChar = 32;
    tm.tmLastChar = 255;
    // A code in range with no picture of its own, so it shows the default glyph.
    tm.tmDefaultChar = 0x80;
    tm.tmBreakChar = ' ';
    // The low bit set means variable pitch.
    tm.tmPitchAndFamily = static_cast<BYTE>(f.family | (f.fixed_pitch ? 0 : 1));
    tm.tmCharSet = 0;  // the strikes are Latin-1 (ANSI)
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    *lptm = tm;
    return TRUE;
}

DWORD WINAPI GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString) {
    DeviceContext* dc = ContextOf(hdc);
    if (!dc || !lpszString || cbString < 0) return 0;
    const platform::gdi::BitmapFont& f = platform::gdi::FontOfContext(*dc);
    int width = f.TextWidth(std::string_view(lpszString, static_cast<size_t>(cbString)));
    return static_cast<DWORD>(MAKELONG(width, f.Height()));
}

int WINAPI GetDeviceCaps(HDC hdc, int iCapability) {
    if (!ContextOf(hdc)) return 0;
    switch (iCapability) {
        case HORZRES: return platform::State().driver->ScreenSize().width;
        case VERTRES: return platform::State().driver->ScreenSize().height;
        case BITSPIXEL: return 24;
        case PLANES: return 1;
        case LOGPIXELSX:
        case LOGPIXELSY: return 96;
        default: return 0;
    }
}
