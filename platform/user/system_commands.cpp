// System commands: what each SC_ command does to a window.
#include "user/system_commands.h"

#include "user/window_table.h"

namespace platform::user {

// Carries out a system command on one of the program's own windows. The low four bits of wParam
// are masked off first, so SC_MOVE | HTCAPTION is matched as SC_MOVE; commands without a case are
// reported as unsupported.
LRESULT SystemCommand(uint16_t hwnd, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    Window* w = OwnWindow(hwnd);
    if (!w) return 0;
    switch (wParam & 0xFFF0) {
        case SC_CLOSE:
            // Closing goes through WM_CLOSE, so the window procedure can refuse it.
            SendMessage(hwnd, WM_CLOSE, 0, 0);
            return 0;
        case SC_MINIMIZE:
            if (w->TopLevel()) ShowWindow(hwnd, SW_MINIMIZE);
            return 0;
        case SC_RESTORE:
            if (w->Iconic()) ShowWindow(hwnd, SW_RESTORE);
            return 0;
        default:
            ReportUnsupported("this system command (size, maximise, task switching, move, menus)");
            return 0;
    }
}

}  // namespace platform::user
