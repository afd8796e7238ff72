// System commands: what each SC_ command does to a window.
#include "user/menus/system_commands.h"

#include "user/menus/menu_tracker.h"
#include "user/tracking/move_tracker.h"
#include "user/windows/window_table.h"

namespace platform::user {

namespace {

// Posted rather than sent, so the command reaches the window procedure as an ordinary message
// after the menu has closed, and the program can handle its own items there.
void PostCommand(uint16_t hwnd, WPARAM command) { PostMessage(hwnd, WM_SYSCOMMAND, command, 0); }

void RunMenu(uint16_t hwnd, bool by_keyboard) {
    MenuChoice choice = TrackSystemMenu(hwnd, by_keyboard);
    // The window may have been destroyed while the menu was open.
    if (!OwnWindow(hwnd)) return;
    if (choice.icon_double_click)
        PostCommand(hwnd, SC_RESTORE);
    else if (choice.command)
        PostCommand(hwnd, choice.command);
}

}  // namespace

LRESULT SystemCommand(uint16_t hwnd, WPARAM wParam, LPARAM lParam) {
    Window* w = OwnWindow(hwnd);
    if (!w) return 0;
    // The halves are signed, so 0xFFFF is read as -1 and points left of or above the screen
    // survive.
    Point at{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    // The low four bits carry extra detail and are masked off: 0xF012 is SC_MOVE with HTCAPTION in
    // the low digit, which the SC_MOVE case reads back.
    switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            SendMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE:
            if (w->TopLevel()) ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        case SC_RESTORE:
            if (w->Iconic()) ShowWindow(hwnd, SW_RESTORE);
            return 0;
        case SC_MOVE:
            TrackMove(hwnd, (wParam & 0x000F) == HTCAPTION, at);
            return 0;
        case SC_KEYMENU:
            RunMenu(hwnd, true);
            return 0;
        case SC_MOUSEMENU:
            RunMenu(hwnd, false);
            return 0;
        default:
            ReportUnsupported("this system command (size, maximise, task switching)");
            return 0;
    }
}

}  // namespace platform::user
