// IsDialogMessage: the keyboard interface of a dialog. Tab and Shift+Tab go from control to control,
// the arrows within a group (checking automatic radio buttons on the way), Enter asks the dialog for
// its default button (DM_GETDEFID) and presses it, or IDOK when it has none; Esc is IDCANCEL; an
// underlined letter presses its control. Everything else is translated and dispatched as usual.
#include <cctype>

#include "user/dialogs/dialog_items.h"
#include "user/painters/mnemonic_text.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

LRESULT CodeOf(uint16_t control) { return control ? SendTo(control, WM_GETDLGCODE, 0, 0) : 0; }

void Command(uint16_t dialog, int id) {
    SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(id), MAKELPARAM(GetDlgItem(dialog, id), BN_CLICKED));
}

// Presses a button as a click would: its parent hears BN_CLICKED, check boxes and radios change.
void Press(uint16_t control) {
    SendTo(control, WM_KEYDOWN, VK_SPACE, 0);
    if (OwnWindow(control)) SendTo(control, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000000u));
}

// The control whose label has `key` underlined; for a static label the control after it.
uint16_t ControlForMnemonic(uint16_t dialog, char key) {
    std::vector<uint16_t> all = ChildrenOf(dialog);
    for (size_t i = 0; i < all.size(); ++i) {
        Window* w = OwnWindow(all[i]);
        if (!w || !w->Visible() || !w->Enabled()) continue;
        if (MnemonicKey(w->title) != key) continue;
        if (CodeOf(all[i]) & DLGC_STATIC) return i + 1 < all.size() ? all[i + 1] : 0;
        return all[i];
    }
    return 0;
}

// The next control of the group that can show the focus, skipping icons, frames and labels; 0
// when the group has no other.
uint16_t NextFocusInGroup(uint16_t dialog, uint16_t from, bool back) {
    uint16_t at = from;
    for (size_t i = 0; i <= ChildrenOf(dialog).size(); ++i) {
        at = NextGroupItem(dialog, at, back);
        if (!at || at == from) return 0;
        if (!(CodeOf(at) & DLGC_STATIC)) return at;
    }
    return 0;
}

bool HandleKeyDown(uint16_t dialog, const MSG& m) {
    uint16_t focus = GetFocus();
    if (!IsWithin(focus, dialog)) focus = 0;
    LRESULT code = CodeOf(focus);
    switch (m.wParam) {
        case VK_TAB:
            if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) return false;
            if (uint16_t next = NextTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0)) FocusControl(next);
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) return false;
            bool back = m.wParam == VK_LEFT || m.wParam == VK_UP;
            uint16_t next = NextFocusInGroup(dialog, focus, back);
            if (next) {
                FocusControl(next);
                if (CodeOf(next) & DLGC_RADIOBUTTON) Press(next);
            }
            return true;
        }
        case VK_RETURN: {
            if (code & DLGC_WANTALLKEYS) return false;
            LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
            int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
            if (OwnWindow(dialog)) Command(dialog, id);
            return true;
        }
        case VK_ESCAPE:
            if (code & DLGC_WANTALLKEYS) return false;
            Command(dialog, IDCANCEL);
            return true;
        default:
            return false;
    }
}

bool HandleChar(uint16_t dialog, const MSG& m, bool alt) {
    uint16_t focus = GetFocus();
    LRESULT code = IsWithin(focus, dialog) ? CodeOf(focus) : 0;
    if (!alt && (code & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))) return false;
    char key = static_cast<char>(std::toupper(static_cast<unsigned char>(m.wParam)));
    uint16_t target = ControlForMnemonic(dialog, key);
    if (!target) return !alt;  // a letter nobody has: swallowed (Alt+letter goes on to the system)
    LRESULT target_code = CodeOf(target);
    FocusControl(target);
    if ((target_code & DLGC_BUTTON) && OwnWindow(target)) Press(target);
    return true;
}

}  // namespace

}  // namespace platform::user

using namespace platform;
using namespace platform::user;

BOOL WINAPI IsDialogMessage(HWND dialog, LPMSG m) {
    if (!m || !OwnWindow(dialog) || !DialogOf(dialog)) return FALSE;
    if (m->hwnd != dialog && !IsWithin(m->hwnd, dialog)) return FALSE;
    bool taken = false;
    switch (m->message) {
        case WM_KEYDOWN: taken = HandleKeyDown(dialog, *m); break;
        case WM_CHAR: taken = HandleChar(dialog, *m, false); break;
        case WM_SYSCHAR: taken = HandleChar(dialog, *m, true); break;
        default: break;
    }
    if (!taken) {
        TranslateMessage(m);
        DispatchMessage(m);
    }
    return TRUE;
}
