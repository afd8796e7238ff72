// Popup menus: layout and drawing.
#include "user/menus/popup_menu_layout.h"

#include <algorithm>
#include <string>

#include "gdi/fonts.h"
#include "gdi/renderer.h"
#include "user/painters/mnemonic_text.h"
#include "user/painters/sys_color_pixel.h"
#include "windows.h"

namespace platform::user {

namespace {

constexpr int kSeparatorHeight = 8;
constexpr int kLeftMargin = 16;   // room for a check mark
constexpr int kRightMargin = 12;
constexpr int kAccelGap = 24;

// Splits at the first tab: "&Close\tAlt+F4" gives "&Close" and "Alt+F4". Text without a tab has an
// empty accelerator.
std::pair<std::string, std::string> SplitAccel(const std::string& text) {
    size_t tab = text.find('\t');
    if (tab == std::string::npos) return {text, ""};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

}  // namespace

// The first pass finds the widest label and the widest accelerator, the second stacks the rows.
// Separators get a rectangle too, so an index into the layout is also an index into the menu.
PopupLayout LayOutPopup(const Menu& menu) {
    const gdi::BitmapFont& font = gdi::SystemFont();
    PopupLayout l;
    int label_w = 0, accel_w = 0;
    for (const auto& item : menu.items) {
        auto [label, accel] = SplitAccel(item.text);
        label_w = std::max(label_w, MnemonicTextWidth(font, label));
        accel_w = std::max(accel_w, font.TextWidth(accel));
    }
    // The 1 at each end is the frame. A label of 60 and an accelerator of 50 give 1 + 16 + 60 + 24
    // + 50 + 12 + 1 = 164; with no accelerators the gap goes too, leaving 90.
    int width = 1 + kLeftMargin + label_w + (accel_w ? kAccelGap + accel_w : 0) + kRightMargin + 1;
    // Rows start below the top frame line. With a font 16 high a row is 18, so the first two items
    // span 1 to 19 and 19 to 37.
    int y = 1;
    int row = font.Height() + 2;
    for (const auto& item : menu.items) {
        int h = (item.flags & MF_SEPARATOR) ? kSeparatorHeight : row;
        l.items.push_back({1, y, width - 1, y + h});
        y += h;
    }
    l.size = {width, y + 1};
    l.accel_x = 1 + kLeftMargin + label_w + kAccelGap;
    return l;
}

// A separator's index is returned like any other, so callers that care must check the item's
// flags.
int PopupItemAt(const PopupLayout& layout, Point p) {
    for (size_t i = 0; i < layout.items.size(); ++i)
        if (layout.items[i].Contains(p)) return static_cast<int>(i);
    return -1;
}

void PaintPopup(Surface& s, const Menu& menu, const PopupLayout& layout, int selected) {
    namespace render = gdi::render;
    const gdi::BitmapFont& font = gdi::SystemFont();
    Rect all = s.Bounds();
    render::FillRect(s, all, all, SysPixel(COLOR_MENU));
    render::FrameRect(s, all, all, SysPixel(COLOR_WINDOWFRAME));
    // Both sizes are checked because the layout is made once at opening, while the program may add
    // or remove items as the menu stays open.
    for (size_t i = 0; i < menu.items.size() && i < layout.items.size(); ++i) {
        const MenuItem& item = menu.items[i];
        Rect r = layout.items[i];
        if (item.flags & MF_SEPARATOR) {
            render::HLine(s, all, r.left, r.right, r.top + r.Height() / 2, SysPixel(COLOR_WINDOWFRAME));
            continue;
        }
        bool grey = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
        bool lit = static_cast<int>(i) == selected;
        if (lit) render::FillRect(s, all, r, SysPixel(COLOR_HIGHLIGHT));
        // Grey wins over the highlight: a selected grey item gets the highlight bar but keeps its
        // grey text.
        Pixel fg = grey ? SysPixel(COLOR_GRAYTEXT) : lit ? SysPixel(COLOR_HIGHLIGHTTEXT) : SysPixel(COLOR_MENUTEXT);
        auto [label, accel] = SplitAccel(item.text);
        int y = r.top + (r.Height() - font.Height()) / 2;
        DrawMnemonicText(s, r, font, r.left + kLeftMargin, y, label, fg);
        if (!accel.empty()) render::DrawTextRun(s, r, font, layout.accel_x, y, accel, fg, 0, false);
        if (item.flags & MF_CHECKED) {
            // A check mark in the left margin.
            int cx = r.left + 4, cy = y + font.Height() / 2;
            // Three pixels go down to the right, then five go up from the lowest one. With r.left
            // at 1 the mark covers x 5 to 11, clear of the label at 17.
            for (int k = 0; k < 3; ++k) render::SetPixel(s, r, {cx + k, cy + k}, fg);
            for (int k = 0; k < 5; ++k) render::SetPixel(s, r, {cx + 2 + k, cy + 2 - k}, fg);
        }
    }
}

}  // namespace platform::user
