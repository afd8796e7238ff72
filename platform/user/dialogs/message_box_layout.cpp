// Message-box layout.
#include "user/dialogs/message_box_layout.h"

#include <algorithm>

#include "user/painters/mnemonic_text.h"
#include "user/painters/text_lines.h"

namespace platform::user {

namespace {

// Works out where everything in a message box goes, in client coordinates, without touching a
// window. LayOutBox takes its buttons from ButtonsFor, breaks the text into lines, derives the
// client size from text, icon, buttons and caption, and then places each part.
constexpr int kMargin = 12;
constexpr int kButtonGap = 12;
constexpr int kMinButtonWidth = 64;
constexpr int kIconSize = 32;

}  // namespace

// The rectangles are left empty for LayOutBox to fill. Any other type gets a lone OK, so the list
// is never empty.
std::vector<BoxButton> ButtonsFor(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL: return {{IDOK, "OK", {}}, {IDCANCEL, "Cancel", {}}};
        case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort", {}}, {IDRETRY, "&Retry", {}}, {IDIGNORE, "&Ignore", {}}};
        case MB_YESNOCANCEL: return {{IDYES, "&Yes", {}}, {IDNO, "&No", {}}, {IDCANCEL, "Cancel", {}}};
        case MB_YESNO: return {{IDYES, "&Yes", {}}, {IDNO, "&No", {}}};
        case MB_RETRYCANCEL: return {{IDRETRY, "&Retry", {}}, {IDCANCEL, "Cancel", {}}};
        default: return {{IDOK, "OK", {}}};
    }
}

BoxLayout LayOutBox(const std::string& text, UINT flags, const gdi::BitmapFont& font, Size room,
                    int caption_width) {
    BoxLayout b;
    bool icon = (flags & MB_ICONMASK) != 0;
    b.buttons = ButtonsFor(flags);
    int button_h = font.Height() + 8;
    int button_w = kMinButtonWidth;
    // All buttons share the width of the widest label, which keeps the row even: two at the
    // minimum of 64 make a row of 2 * 64 + 12 = 140.
    for (const auto& bt : b.buttons) button_w = std::max(button_w, MnemonicTextWidth(font, bt.label) + 16);
    int n = static_cast<int>(b.buttons.size());
    int row_w = n * button_w + (n - 1) * kButtonGap;
    int content_left = kMargin + (icon ? kIconSize + kMargin : 0);

    // The text starts at five eighths of the room's width; a text that would make the box taller
    // than three quarters of the room takes more of the width, up to all of it, before the box
    // grows taller.
    int widest = std::max(8 * font.ave_char_width, room.width - content_left - kMargin);
    int step = std::max(1, 4 * font.ave_char_width);
    int text_h = 0;
    for (int max_text = std::min(widest, std::max(8 * font.ave_char_width, room.width * 5 / 8));; max_text += step) {
        // The cut to widest guarantees an end, since the step is at least 1 and reaching widest
        // stops the loop. With a room 640 wide, no icon and an average character width of 8, the
        // tries go from 400 in steps of 32 up to 616.
        max_text = std::min(max_text, widest);
        b.lines = BreakLines(text, font, max_text);
        text_h = static_cast<int>(b.lines.size()) * font.Height();
        int height = kMargin + std::max(text_h, icon ? kIconSize : 0) + kMargin + button_h + kMargin;
        if (max_text == widest || height <= room.height * 3 / 4) break;
    }
    int text_w = 0;
    for (const auto& l : b.lines) text_w = std::max(text_w, LineWidth(l, font));

    int content_h = std::max(text_h, icon ? kIconSize : 0);
    // Text, button row and caption each set a minimum width. Only the caption's is cut to the
    // room, so a long title can't widen the box past it.
    int width = std::max({content_left + text_w + kMargin, row_w + 2 * kMargin, std::min(caption_width, room.width)});
    int height = kMargin + content_h + kMargin + button_h + kMargin;
    b.client = {width, height};
    if (icon) b.icon = Rect::FromSize(kMargin, kMargin + (content_h - kIconSize) / 2, kIconSize, kIconSize);
    // The shorter of text and icon is centred against the taller: a 16-pixel line beside the
    // 32-pixel icon starts at 12 + 8 = 20.
    b.text_origin = {content_left, kMargin + (content_h - text_h) / 2};
    int x = (width - row_w) / 2;
    int y = height - kMargin - button_h;
    for (auto& bt : b.buttons) {
        bt.rect = Rect::FromSize(x, y, button_w, button_h);
        x += button_w + kButtonGap;
    }
    return b;
}

}  // namespace platform::user
