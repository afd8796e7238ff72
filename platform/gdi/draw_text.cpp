// GDI: DrawText: laid-out lines aligned in a rectangle and drawn in the context's colours, font and
// background mode; DT_CALCRECT measures instead of drawing.
#include <algorithm>
#include <cstring>

#include "gdi/draw_target.h"
#include "gdi/objects.h"
#include "gdi/renderer.h"
#include "gdi/text_layout.h"
#include "gdi/text_trace.h"
#include "windows.h"

int WINAPI DrawText(HDC hdc, LPCSTR lpsz, int cb, LPRECT lprc, UINT fuFormat) {
    using namespace platform;
    gdi::DeviceContext* dc = gdi::ContextOf(hdc);
    if (!dc || !lpsz || !lprc) return 0;
    unsigned format = fuFormat;
    if (format & DT_TABSTOP) format &= ~(DT_CALCRECT | DT_EXTERNALLEADING | DT_INTERNAL | DT_NOCLIP | DT_NOPREFIX);
    size_t length = cb < 0 ? std::strlen(lpsz) : static_cast<size_t>(cb);
    // DT_INTERNAL measures and draws with the system font whatever the context has selected.
    const gdi::BitmapFont& font = (format & DT_INTERNAL) ? gdi::SystemFont() : gdi::FontOfContext(*dc);
    Rect rect{lprc->left, lprc->top, lprc->right, lprc->bottom};
    std::string_view text(lpsz, length);
    // One line of plain text (no prefix, tab or control character to lay out) is its own layout;
    // anything else goes through the layout, which builds its lines on the heap.
    const bool plain = (format & DT_SINGLELINE) &&
                       std::none_of(text.begin(), text.end(), [&](char ch) {
                           return static_cast<unsigned char>(ch) < ' ' || (ch == '&' && !(format & DT_NOPREFIX));
                       });
    std::vector<gdi::TextLine> lines;
    if (!plain) lines = gdi::LayOutText(font, text, format, rect.Width());
    int line_height = font.Height() + ((format & DT_EXTERNALLEADING) ? font.external_leading : 0);
    bool single = format & DT_SINGLELINE;
    int total = single ? font.Height() : line_height * static_cast<int>(lines.size());

    if (format & DT_CALCRECT) {
        int widest = plain ? font.TextWidth(text) : 0;
        for (const auto& l : lines) widest = std::max(widest, l.width);
        lprc->right = static_cast<int16_t>(rect.left + widest);
        lprc->bottom = static_cast<int16_t>(rect.top + total);
        return total;
    }

    std::optional<gdi::DrawTarget> target = gdi::TargetOf(*dc);
    if (!target) return 0;
    int y = rect.top;
    if (single && (format & DT_VCENTER)) y = rect.top + (rect.Height() - font.Height()) / 2;
    else if (single && (format & DT_BOTTOM)) y = rect.bottom - font.Height();
    Rect clip = target->clip;
    if (!(format & DT_NOCLIP)) clip = clip.Intersect(target->ToSurface(rect));

    Pixel fg = PixelFromColorRef(dc->text_color);
    Pixel bg = PixelFromColorRef(dc->bk_color);
    bool opaque = dc->bk_mode == OPAQUE;
    // The underline of a prefixed character sits on the row below the baseline, or one lower when
    // the font has room for it.
    int underline_row = font.ascent + (font.descent > 1 ? 1 : 0);
    Rect changed;
    // An opaque line is one band of background, the gaps of expanded tabs included; the runs then
    // draw only their ink on it.
    auto line_at = [&](int width) {
        int x = rect.left;
        if (format & DT_CENTER) x = rect.left + (rect.Width() - width) / 2;
        else if (format & DT_RIGHT) x = rect.right - width;
        if (opaque && width > 0) {
            Rect band = target->ToSurface(Rect::FromSize(x, y, width, font.Height()));
            gdi::render::FillRect(*target->surface, clip, band, bg);
            changed = changed.Union(band);
        }
        return x;
    };
    auto run = [&](int x, std::string_view piece) {
        Point at = target->ToSurface(Point{x, y});
        gdi::render::DrawTextRun(*target->surface, clip, font, at.x, at.y, piece, fg, bg, false);
        changed = changed.Union(gdi::render::TextRunBounds(font, at.x, at.y, piece));
    };
    if (plain) run(line_at(font.TextWidth(text)), text);
    for (const gdi::TextLine& line : lines) {
        int x = line_at(line.width);
        for (const gdi::TextPiece& piece : line.pieces) run(x + piece.x, piece.text);
        for (const gdi::TextUnderline& u : line.underlines) {
            Point at = target->ToSurface(Point{x + u.x, y + underline_row});
            gdi::render::HLine(*target->surface, clip, at.x, at.x + u.width, at.y, fg);
        }
        y += line_height;
    }
    gdi::Damage(*target, changed.Intersect(clip));
    gdi::TraceDrawnText(target->hwnd, text);
    return total;  // the height of the text, wherever it was placed
}
