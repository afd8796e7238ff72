// The system menu's own loop.
#include "user/menus/menu_tracker.h"

#include <algorithm>
#include <cctype>

#include "state.h"
#include "user/menus/menus.h"
#include "user/menus/popup_menu_layout.h"
#include "user/painters/mnemonic_text.h"
#include "user/state/input_state.h"
#include "user/tracking/input_grab.h"
#include "user/windows/desktop_icons.h"
#include "user/windows/frame_layout.h"
#include "user/windows/popup_surfaces.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

// Sets the states of the standard commands from the window's state, as each opening does.
void UpdateStandardItems(Menu& m, const Window& w) {
    // An iconic window gets Restore enabled and Minimize, Size and Maximize greyed; any other
    // window gets Restore greyed, and Size and Maximize enabled only when its style has
    // WS_THICKFRAME or WS_MAXIMIZEBOX.
    bool iconic = w.Iconic();
    for (auto& item : m.items) {
        uint16_t grey = 0;
        switch (item.id) {
            case SC_RESTORE: grey = iconic ? 0 : MF_GRAYED; break;
            case SC_MINIMIZE: grey = iconic ? MF_GRAYED : 0; break;
            case SC_SIZE: grey = (!iconic && (w.style & WS_THICKFRAME)) ? 0 : MF_GRAYED; break;
            case SC_MAXIMIZE: grey = (!iconic && (w.style & WS_MAXIMIZEBOX)) ? 0 : MF_GRAYED; break;
            // Move, Close and items the program added keep whatever flags they have.
            default: continue;
        }
        // A popup item's id is a menu handle, so it may equal one of these command values by
        // chance; its flags must not be touched.
        if (item.flags & (MF_SEPARATOR | MF_POPUP)) continue;
        // Both grey bits are replaced at each opening, so a state the program gave these four
        // items earlier with EnableMenuItem is lost; other bits, such as the check mark, stay.
        item.flags = static_cast<uint16_t>((item.flags & ~(MF_GRAYED | MF_DISABLED)) | grey);
    }
}

// Where the menu goes: under the system-menu box or the window, above a desktop icon; kept on the screen.
Rect PlaceMenu(uint16_t hwnd, const Window& w, Size size) {
    Size screen = State().driver->ScreenSize();
    Point at;
    if (w.Iconic()) {
        Rect cell = DesktopIconCell(hwnd);
        // The popup's bottom edge meets the top of the icon's cell: a cell at y 400 and a menu 150
        // high give y 250.
        at = {cell.left, cell.top - size.height};
    } else {
        Rect window = ScreenRectOf(hwnd);
        Rect box = SysMenuBoxRect(w.style, window.Width(), window.Height());
        if (!box.Empty()) {
            at = {window.left + box.left, window.top + box.bottom};
        } else {
            // With no system-menu box the popup hangs below the window, and flips above it when it
            // would run past the bottom of the screen.
            at = {window.left, window.bottom};
            if (at.y + size.height > screen.height) at.y = window.top - size.height;
        }
    }
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires; a menu
    // larger than the screen is put at 0 and is cut off at the right or bottom.
    at.x = std::clamp(at.x, 0, std::max(0, screen.width - size.width));
    at.y = std::clamp(at.y, 0, std::max(0, screen.height - size.height));
    return Rect::FromSize(at.x, at.y, size.width, size.height);
}

bool Choosable(const MenuItem& item) { return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_POPUP)); }

// One opening of the menu. The constructor lays the popup out and shows it, Run feeds it first the
// queued keys and then driver events, and the destructor closes it. Input and Key turn events into
// Select, which moves the highlight, or Choose, which records the command; both loops stop once
// done_ is set, and choice_ is the result. Nothing is sent to the window from here: the caller
// acts on the choice.
class Tracker {
public:
    // TrackSystemMenu looks up the window and the menu just before it builds this object, so both
    // pointers are used without a check.
    Tracker(uint16_t hwnd, uint16_t hmenu, bool by_keyboard) : hwnd_(hwnd), hmenu_(hmenu) {
        opened_ = Users().input.message_time;
        Menu* m = MenuOf(hmenu_);
        layout_ = LayOutPopup(*m);
        // Starting at -1 and stepping forward lands on index 0, or on the first item after leading
        // separators. Opened by mouse, the menu starts with no selection.
        if (by_keyboard) selected_ = Step(-1, +1);
        Window* w = OwnWindow(hwnd_);
        rect_ = PlaceMenu(hwnd_, *w, layout_.size);
        pixels_ = Surface(rect_.Width(), rect_.Height());
        native_ = OpenPopupSurface(hwnd_, rect_, w->Iconic() ? w->icon_native : w->native);
        if (native_) {
            State().driver->ShowSurface(native_, false);
            Paint();
            for (const auto& item : m->items)
                if (!(item.flags & MF_SEPARATOR))
                    State().driver->TraceText(native_, MnemonicPlain(item.text.substr(0, item.text.find('\t'))));
        }
    }
    ~Tracker() {
        if (native_) ClosePopupSurface(native_);
    }
    Tracker(const Tracker&) = delete;
    Tracker& operator=(const Tracker&) = delete;

    MenuChoice Run() {
        // Without a popup surface there is nothing to track, and the empty choice reads as a menu
        // closed without a command.
        if (!native_) return {};
        TakeKeysAlreadyQueued();
        if (!done_) {
            // Focus moving among our own surfaces (the window, its icon, this menu) keeps the menu
            // open; another program taking it, a close request or the end of the program closes it.
            grab_.Run([&] { return OwnWindow(hwnd_) && MenuOf(hmenu_); },
                      [&](const Event& e) {
                          Input(e);
                          return !done_;
                      },
                      hwnd_);
        }
        return choice_;
    }

private:
    // The next item from `from` in direction `dir` that is not a separator, or `from`.
    int Step(int from, int dir) const {
        const Menu* m = MenuOf(hmenu_);
        int n = static_cast<int>(m->items.size());
        for (int k = 1; k <= n; ++k) {
            // The second modulo makes a negative remainder positive, so the search wraps both
            // ways. With 7 items, going up from 0 gives (-1 % 7 + 7) % 7 = 6, and going down from
            // 6 gives 0. Grey items are stopped at; just separators are skipped.
            int i = ((from + dir * k) % n + n) % n;
            if (!(m->items[i].flags & MF_SEPARATOR)) return i;
        }
        return from;
    }

    void Paint() {
        // The menu is looked up again at each paint, because the program's timers and paints run
        // while it is open and may remove it.
        if (Menu* m = MenuOf(hmenu_)) PaintPopup(pixels_, *m, layout_, selected_);
        if (!Users().display_lost) State().driver->Present(native_, pixels_, pixels_.Bounds());
    }

    void Select(int i) {
        if (i == selected_) return;
        selected_ = i;
        Paint();
    }

    void Choose(int i) {
        Menu* m = MenuOf(hmenu_);
        // The index may be -1 for a point outside the items or for no selection, and the program
        // may have shortened the menu since it was laid out. A refused choice leaves the menu
        // open.
        if (!m || i < 0 || i >= static_cast<int>(m->items.size()) || !Choosable(m->items[i])) return;
        choice_.command = m->items[i].id;
        done_ = true;
    }

    void Key(uint16_t vk, uint8_t ch) {
        Menu* m = MenuOf(hmenu_);
        switch (vk) {
            // Up with no selection counts from 0 and so wraps to the last item; counting from -1
            // would start one item too early.
            case VK_UP: Select(Step(selected_ < 0 ? 0 : selected_, -1)); return;
            case VK_DOWN: Select(Step(selected_, +1)); return;
            case VK_RETURN: Choose(selected_); return;
            case VK_ESCAPE:
            case VK_MENU:
            case VK_F10: done_ = true; return;
            default: break;
        }
        // Upper-casing makes 'n' and 'N' match the same underlined letter.
        char key = static_cast<char>(std::toupper(ch ? ch : static_cast<uint8_t>(vk)));
        if (!std::isalnum(static_cast<unsigned char>(key))) return;
        // The first item with a matching letter ends the search. If it is grey it is highlighted,
        // Choose refuses it and the menu stays open.
        for (size_t i = 0; i < m->items.size(); ++i) {
            if (MnemonicKey(m->items[i].text) != key) continue;
            Select(static_cast<int>(i));
            Choose(static_cast<int>(i));
            return;
        }
    }

    // Keys typed before the menu opened but read after the key that opened it belong to the menu.
    void TakeKeysAlreadyQueued() {
        auto& q = Users().queue;
        // Testing done_ before each take leaves the keys typed after the one that closed the menu
        // in the queue for the program.
        while (!done_) {
            auto m = q.Take([](const QueuedMessage& m) {
                return m.input && (m.msg.message == WM_KEYDOWN || m.msg.message == WM_SYSKEYDOWN);
            }, true);
            if (!m) break;
            Key(m->msg.wParam, m->ch);
        }
    }

    // Pointer and key presses while the menu is open.
    void Input(const Event& e) {
        Window* w = OwnWindow(hwnd_);
        switch (e.type) {
            case Event::Type::KeyDown:
                Key(e.vk, e.ch);
                return;
            case Event::Type::Motion:
                if (e.window == native_) {
                    int i = PopupItemAt(layout_, {e.screen.x - rect_.left, e.screen.y - rect_.top});
                    // Moving over a separator or the frame keeps the last highlight, while a press
                    // there selects what PopupItemAt returns, even -1.
                    if (i >= 0 && !(MenuOf(hmenu_)->items[i].flags & MF_SEPARATOR)) Select(i);
                }
                return;
            case Event::Type::ButtonDown:
                if (e.window == native_) {
                    Select(PopupItemAt(layout_, {e.screen.x - rect_.left, e.screen.y - rect_.top}));
                    return;
                }
                done_ = true;
                if (w && w->Iconic() && e.window == w->icon_native && e.button == MouseButton::Left) {
                    // The second click of a double click on the icon restores the window.
                    choice_.icon_double_click = e.time_ms - opened_ <= DoubleClickTracker::kTimeMs;
                    return;
                }
                grab_.PassOn(e);  // a click elsewhere closes the menu and goes where it went
                return;
            case Event::Type::ButtonUp:
                // An item is chosen on release, not on press, so the user can press on one item,
                // drag to another and let go there.
                if (e.window == native_) Choose(PopupItemAt(layout_, {e.screen.x - rect_.left, e.screen.y - rect_.top}));
                return;
            default:
                return;
        }
    }

    InputGrab grab_;  // first: taken before the menu shows, given back after it is gone
    // The window and the menu are kept as handles, not pointers, since either can go away while
    // the loop runs.
    uint16_t hwnd_;
    uint16_t hmenu_;
    PopupLayout layout_;
    Rect rect_;
    Surface pixels_;
    NativeWindow native_ = 0;
    int selected_ = -1;
    int64_t opened_ = 0;
    bool done_ = false;
    MenuChoice choice_;
};

}  // namespace

// The standard states are set before the two messages, so the program's handlers can still change
// them for this opening. Each message may run code that destroys the window or the menu, hence the
// new lookups after each one; the pointers fetched earlier are not used again. The menu must also
// still have items, as the handlers may have deleted them.
MenuChoice TrackSystemMenu(uint16_t hwnd, bool by_keyboard) {
    Window* w = OwnWindow(hwnd);
    if (!w || !InputGrabPossible()) return {};
    uint16_t hmenu = SystemMenuOf(hwnd);
    Menu* m = MenuOf(hmenu);
    if (!m || m->items.empty()) return {};
    UpdateStandardItems(*m, *w);
    SendTo(hwnd, WM_INITMENU, hmenu, 0);
    if (!OwnWindow(hwnd) || !MenuOf(hmenu)) return {};
    SendTo(hwnd, WM_INITMENUPOPUP, hmenu, MAKELPARAM(0, TRUE));
    if (!OwnWindow(hwnd) || !MenuOf(hmenu) || MenuOf(hmenu)->items.empty()) return {};
    Tracker t(hwnd, hmenu, by_keyboard);
    return t.Run();
}

}  // namespace platform::user
