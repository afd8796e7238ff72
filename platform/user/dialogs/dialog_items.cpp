// A dialog's items: the dialog's state, the order the keyboard goes through its controls, and the
// dialog item functions (GetDlgItem, SendDlgItemMessage, CheckDlgButton, ...).
#include "user/dialogs/dialog_items.h"

#include <algorithm>
#include <any>
#include <vector>

#include "user/windows/window_table.h"

namespace platform::user {

// Finds a dialog's state and its controls, and works out where the keyboard goes next. The order
// of ChildrenOf serves as both tab order and group order; nothing is cached, so showing, hiding,
// enabling or disabling a control takes effect at the next call. The exported functions check the
// dialog or look up a child by identifier, then pass the work to these helpers or to a message.
DialogState* DialogOf(uint16_t hwnd) {
    Window* w = OwnWindow(hwnd);
    if (!w) return nullptr;
    // Gives nullptr for a window whose extra holds something else or nothing; unlike ExtraOf, it
    // never creates the state.
    return std::any_cast<DialogState>(&w->extra);
}

bool Usable(uint16_t h) {
    Window* w = OwnWindow(h);
    return w && w->Visible() && w->Enabled();
}

uint16_t NextTabItem(uint16_t dialog, uint16_t from, bool previous) {
    std::vector<uint16_t> stops;
    for (uint16_t c : ChildrenOf(dialog))
        if (Usable(c) && (OwnWindow(c)->style & WS_TABSTOP)) stops.push_back(c);
    if (stops.empty()) return 0;
    auto at = std::find(stops.begin(), stops.end(), from);
    // A start that is not a tab stop itself, such as 0 or a disabled control, leads to the first
    // stop, or to the last when going back.
    if (at == stops.end()) return previous ? stops.back() : stops.front();
    size_t i = static_cast<size_t>(at - stops.begin());
    size_t n = stops.size();
    // Wraps round at both ends; adding n keeps the unsigned index from going below zero: with 3
    // stops, back from 0 is (0 + 3 - 1) % 3 = 2.
    return stops[previous ? (i + n - 1) % n : (i + 1) % n];
}

uint16_t NextGroupItem(uint16_t dialog, uint16_t from, bool previous) {
    std::vector<uint16_t> all = ChildrenOf(dialog);
    auto at = std::find(all.begin(), all.end(), from);
    if (at == all.end()) return 0;
    // A group runs from a control with WS_GROUP up to the next one that has it. If A and C of the
    // children A, B, C have the style, B's group is A and B. The forward search starts after the
    // control itself, whose own WS_GROUP would otherwise end the group at once.
    auto first = at;
    while (first != all.begin() && !(OwnWindow(*first)->style & WS_GROUP)) --first;
    auto last = at + 1;
    while (last != all.end() && !(OwnWindow(*last)->style & WS_GROUP)) ++last;
    std::vector<uint16_t> group;
    for (auto it = first; it != last; ++it)
        if (Usable(*it)) group.push_back(*it);
    auto me = std::find(group.begin(), group.end(), from);
    // An unusable start is not in the filtered list, so it is returned unchanged; NextFocusInGroup
    // takes that as no other control.
    if (group.empty() || me == group.end()) return from;
    size_t i = static_cast<size_t>(me - group.begin());
    size_t n = group.size();
    return group[previous ? (i + n - 1) % n : (i + 1) % n];
}

void FocusControl(uint16_t control) {
    SetFocus(control);
    // Setting the focus runs message handlers that may destroy the control, so it is looked up
    // again.
    if (OwnWindow(control) && (SendTo(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        SendTo(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}

}  // namespace platform::user

using namespace platform;
using namespace platform::user;

HWND WINAPI GetDlgItem(HWND dialog, int id) {
    if (!OwnWindow(dialog)) return 0;
    // Identifiers are compared as 16 bits, so -1 finds a control stored as 0xFFFF. If several
    // share one, the first in child order is returned.
    for (uint16_t c : ChildrenOf(dialog))
        if (OwnWindow(c)->id == static_cast<uint16_t>(id)) return c;
    return 0;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
    Window* w = OwnWindow(hwnd);
    // Sign extension gives -1 back for an identifier stored as 0xFFFF.
    return (w && !w->TopLevel()) ? static_cast<int16_t>(w->id) : 0;
}

LRESULT WINAPI SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND c = GetDlgItem(dialog, id);
    return c ? SendMessage(c, message, wParam, lParam) : 0;
}

void WINAPI SetDlgItemText(HWND dialog, int id, LPCSTR text) { SetWindowText(GetDlgItem(dialog, id), text); }

int WINAPI GetDlgItemText(HWND dialog, int id, LPSTR out, int max) {
    return GetWindowText(GetDlgItem(dialog, id), out, max);
}

void WINAPI CheckDlgButton(HWND dialog, int id, UINT check) {
    SendMessage(GetDlgItem(dialog, id), BM_SETCHECK, check, 0);
}

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
    HWND c = GetDlgItem(dialog, id);
    return c ? static_cast<UINT>(SendMessage(c, BM_GETCHECK, 0, 0)) : 0;
}

void WINAPI CheckRadioButton(HWND dialog, int first, int last, int check) {
    for (uint16_t c : ChildrenOf(dialog)) {
        int id = static_cast<int16_t>(OwnWindow(c)->id);
        // With first 10, last 12 and check 11, control 11 is checked and 10 and 12 are cleared; a
        // check outside the range clears them all.
        if (id >= first && id <= last) SendMessage(c, BM_SETCHECK, id == check ? 1 : 0, 0);
    }
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (!OwnWindow(dialog)) return 0;
    return NextGroupItem(dialog, control, previous != 0);
}

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    if (!OwnWindow(dialog)) return 0;
    return NextTabItem(dialog, control, previous != 0);
}
