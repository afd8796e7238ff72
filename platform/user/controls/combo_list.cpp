// The drop-down list's own loop.
#include "user/controls/combo_list.h"

#include <algorithm>

#include "gdi/renderer.h"
#include "state.h"
#include "user/controls/controls.h"
#include "user/painters/sys_color_pixel.h"
#include "user/tracking/input_grab.h"
#include "user/windows/popup_surfaces.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

namespace render = gdi::render;

// Shows the open list of a combo box and waits for the user's choice. RunComboList places a popup
// below or above the box, draws the rows into its own pixels and presents them, then handles input
// under a grab until the list closes. It returns the chosen index or -1 and leaves the combo's
// state alone, so the caller applies the choice. The drawing and the hit test both count rows of
// RowHeight from one pixel below the top edge and must stay in step.
int RowHeight(const gdi::BitmapFont& font) { return font.Height() + 2; }

void Paint(Surface& s, const gdi::BitmapFont& font, const std::vector<std::string>& items, int lit) {
    Rect all = s.Bounds();
    render::FillRect(s, all, all, SysPixel(COLOR_WINDOW));
    render::FrameRect(s, all, all, SysPixel(COLOR_WINDOWFRAME));
    for (size_t i = 0; i < items.size(); ++i) {
        Rect row = Rect::FromSize(1, 1 + static_cast<int>(i) * RowHeight(font), s.Width() - 2, RowHeight(font));
        // Rows that would start on or below the bottom frame are not drawn; the text of a row cut
        // by it is clipped inside the frame.
        if (row.top >= s.Height() - 1) break;
        bool on = static_cast<int>(i) == lit;
        if (on) render::FillRect(s, all, row, SysPixel(COLOR_HIGHLIGHT));
        render::DrawTextRun(s, row.Intersect({1, 1, s.Width() - 1, s.Height() - 1}), font, row.left + 2, row.top + 1,
                            items[i], on ? SysPixel(COLOR_HIGHLIGHTTEXT) : SysPixel(COLOR_WINDOWTEXT), 0, false);
    }
}

}  // namespace

int RunComboList(uint16_t combo, const Rect& box, const std::vector<std::string>& items, int selected,
                 int max_height) {
    Window* w = OwnWindow(combo);
    Window* top = OwnWindow(TopLevelOf(combo));
    if (!w || !top || items.empty() || !InputGrabPossible()) return -1;
    const gdi::BitmapFont& font = ControlFont(*w);
    int rows = static_cast<int>(items.size());
    int height = rows * RowHeight(font) + 2;
    // The limit counts only if it holds more than one row. With rows of 15, ten items need 152 and
    // a limit of 81 cuts that to 81, but a limit of 17 or less is ignored.
    if (max_height > RowHeight(font) + 2) height = std::min(height, max_height);
    Size screen = State().driver->ScreenSize();
    Rect rect = Rect::FromSize(box.left, box.bottom, box.Width(), height);
    // If the list would run off the bottom of the screen, it opens upwards with its lower edge on
    // the top of the box.
    if (rect.bottom > screen.height) rect = Rect::FromSize(box.left, box.top - height, box.Width(), height);

    NativeWindow native = OpenPopupSurface(combo, rect, top->native);
    if (!native) return -1;
    Surface pixels(rect.Width(), rect.Height());
    int lit = selected;
    auto show = [&] {
        Paint(pixels, font, items, lit);
        if (!Users().display_lost) State().driver->Present(native, pixels, pixels.Bounds());
    };
    State().driver->ShowSurface(native, false);
    show();
    for (const auto& item : items) State().driver->TraceText(native, item);

    int chosen = -1;
    auto row_at = [&](Point screen_point) {
        if (!rect.Contains(screen_point)) return -1;
        // The 1 is the frame: 20 pixels down gives 19 / 15 = row 1. On the frame itself -1 / 15
        // rounds to 0, the first row.
        int i = (screen_point.y - rect.top - 1) / RowHeight(font);
        return (i >= 0 && i < rows) ? i : -1;
    };
    {
        // The block ends the grab before the popup is closed.
        InputGrab grab;
        auto input = [&](const Event& e) {
            switch (e.type) {
                case Event::Type::Motion:
                    // Redraws only when the pointer reaches another row; leaving the list keeps
                    // the last one lit.
                    if (int i = row_at(e.screen); i >= 0 && i != lit) {
                        lit = i;
                        show();
                    }
                    return true;
                case Event::Type::ButtonDown:
                    return e.window == native;  // a click outside closes the list
                case Event::Type::ButtonUp:
                    // A release outside the rows is passed over, so letting go of the click that
                    // opened the list does not close it.
                    if (e.window != native || row_at(e.screen) < 0) return true;
                    chosen = row_at(e.screen);
                    return false;
                default: {  // a key
                    bool done = false;
                    // Arrows only move the lit row; Return or F4 takes it, while Escape and Tab
                    // leave `chosen` at -1.
                    if (e.vk == VK_UP && lit > 0) --lit;
                    else if (e.vk == VK_DOWN && lit < rows - 1) ++lit;
                    else if (e.vk == VK_RETURN || e.vk == VK_F4) chosen = lit, done = true;
                    else if (e.vk == VK_ESCAPE || e.vk == VK_TAB) done = true;
                    show();
                    return !done;
                }
            }
        };
        // The first function lets the loop stop when the combo box is destroyed while its list is
        // open.
        grab.Run([&] { return OwnWindow(combo) != nullptr; }, input, TopLevelOf(combo));
    }
    ClosePopupSurface(native);
    return chosen;
}

}  // namespace platform::user
