// Dialogs: CreateDialog, DialogBox, EndDialog, the default dialog procedure, MapDialogRect and
// GetDialogBaseUnits. DialogBox's loop hands each message to IsDialogMessage (dialog_keys.cpp).
#include "user/dialogs/dialogs.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "gdi/fonts.h"
#include "gdi/objects.h"
#include "resources/resources.h"
#include "state.h"
#include "user/controls/controls.h"
#include "user/dialogs/dialog_items.h"
#include "user/messages/message_loop.h"
#include "user/state/pointer_params.h"
#include "user/windows/classes.h"
#include "user/windows/frame_layout.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

// Builds dialogs from templates and runs them. Build creates the window and its controls, attaches
// a DialogState to the window and sends WM_INITDIALOG; CreateDialog and DialogBox both start
// there. Messages arrive at DialogWindowProc, which asks the program's procedure first and turns
// to DefaultDialog for what that leaves unhandled. EndDialog only records an answer in the state,
// and DialogBox's loop finds it on its next pass, enables the owner again and destroys the window.
// The base units kept at build time are the ones MapDialogRect uses later.
constexpr const char* kDialogClass = "#Dialog";

// a * b / c rounded to the nearest, halves away from zero, as MulDiv does.
int MulDiv(int a, int b, int c) {
    // The product is taken in 64 bits so it can't overflow before the division. Half of c is added
    // away from zero and the division truncates: 10 * 7 / 4 is 70 + 2 = 72, giving 18 for 17.5,
    // and -70 gives -18. The rounding relies on c being positive, which the callers' 4 and 8 are.
    long long p = static_cast<long long>(a) * b;
    long long q = (p < 0 ? p - c / 2 : p + c / 2) / c;
    return static_cast<int>(q);
}

// A horizontal unit is a quarter of the base width: with a width of 8, 50 units are 100 pixels.
int DuX(Size units, int du) { return MulDiv(du, units.width, 4); }
// A vertical unit is an eighth of the base height: with a height of 16, 14 units are 28 pixels.
int DuY(Size units, int du) { return MulDiv(du, units.height, 8); }

// The font a template asks for; the system font when it names none or one we do not have.
uint16_t TemplateFont(const DialogTemplate& t) {
    // 0 means no font of the dialog's own. Build then sends the controls no WM_SETFONT.
    if (!(t.style & DS_SETFONT)) return 0;
    if (uint16_t font = gdi::FontHandleByName(t.font_name, t.font_points)) return font;
    std::string what = "the dialog font \"" + t.font_name + "\" at " + std::to_string(t.font_points) +
                       " points (the system font is used)";
    ReportUnsupported(what.c_str());
    return 0;
}

// No default button is recorded anywhere; each child is asked in turn and the first that claims
// the role wins, so the answer follows style changes made while the dialog is up. 0 means none
// claims it.
uint16_t DefaultButton(uint16_t dialog) {
    for (uint16_t c : ChildrenOf(dialog))
        if (SendTo(c, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) return c;
    return 0;
}

// Also serves a dialog that has no state yet: Build attaches it only after CreateWindow returns,
// so d has to be checked before use.
LRESULT DefaultDialog(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* d = DialogOf(hwnd);
    switch (message) {
        case WM_ERASEBKGND: {
            RECT r;
            GetClientRect(hwnd, &r);
            HBRUSH white = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
            FillRect(static_cast<HDC>(wParam), &r, white);
            DeleteObject(white);
            return 1;
        }
        // Closing doesn't destroy the dialog. It becomes the same command a Cancel button would
        // send, and the dialog procedure decides what to do with it.
        case WM_CLOSE:
            SendMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELPARAM(GetDlgItem(hwnd, IDCANCEL), 0));
            return 0;
        case WM_ACTIVATE:
            if (!d) break;
            if (LOWORD(wParam) == WA_INACTIVE) {
                // Only a control inside the dialog is remembered; the dialog itself having the
                // focus leaves the earlier choice in place.
                uint16_t f = GetFocus();
                if (f && f != hwnd && IsWithin(f, hwnd)) d->saved_focus = f;
            } else if (HIWORD(lParam) == 0) {
                // The remembered control may have been disabled, hidden or destroyed in the
                // meantime, so it is tested again before it gets the focus. Failing that the first
                // tab stop is used, and a dialog without one keeps the focus itself.
                uint16_t target = Usable(d->saved_focus) && IsWithin(d->saved_focus, hwnd) ? d->saved_focus
                                                                                            : NextTabItem(hwnd, 0, false);
                if (target)
                    FocusControl(target);
                else
                    SetFocus(hwnd);
            }
            return 0;
        // The dialog hands the focus on to a control. With no usable control nothing is done and
        // the focus stays on the dialog.
        case WM_SETFOCUS:
            if (d) {
                uint16_t target = Usable(d->saved_focus) ? d->saved_focus : NextTabItem(hwnd, 0, false);
                if (target) FocusControl(target);
            }
            return 0;
        case DM_GETDEFID:
            if (uint16_t b = DefaultButton(hwnd)) return MAKELONG(OwnWindow(b)->id, DC_HASDEFID);
            return 0;
        case WM_GETFONT:
            return d ? d->font : 0;
        default:
            break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The messages whose answer is the dialog procedure's own return value, not DWL_MSGRESULT.
bool AnsweredByReturnValue(UINT message) {
    switch (message) {
        case WM_INITDIALOG:
        case WM_CTLCOLOR:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_QUERYDRAGICON: return true;
        default: return false;
    }
}

// The dialog procedure goes first; what it handles is answered with DWL_MSGRESULT (reset to 0
// before each call), or with its return value for the few messages that answer that way. A
// message the procedure sends to its own dialog resets DWL_MSGRESULT too, as on Windows.
LRESULT CALLBACK DialogWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* d = DialogOf(hwnd);
    if (d && d->proc) {
        // Copied out because the procedure may destroy its own window, and the state d points to
        // goes with it. After the call d must not be used.
        DLGPROC proc = d->proc;
        OwnWindow(hwnd)->dialog_msg_result = 0;
        BOOL handled = proc(hwnd, message, wParam, lParam);
        if (handled && AnsweredByReturnValue(message)) {
            // Brushes and icons are handles, unsigned words; the item indexes may be -1 or -2.
            if (message == WM_CTLCOLOR || message == WM_QUERYDRAGICON) return static_cast<WORD>(handled);
            return handled;
        }
        // Looked up again, since the call may have destroyed the window. A message that was
        // handled then answers 0, and one that wasn't must not reach the default behaviour with a
        // dead handle.
        Window* w = OwnWindow(hwnd);
        if (handled) return w && w->dialog_msg_result ? *w->dialog_msg_result : 0;
        if (!w) return 0;
    }
    return DefaultDialog(hwnd, message, wParam, lParam);
}

void RegisterDialogClass() {
    if (FindClass(kDialogClass) >= 0) return;
    WNDCLASS wc{};
    // HandleMouse in input.cpp posts client double clicks only to classes with this style.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &DialogWindowProc;
    wc.lpszClassName = kDialogClass;
    RegisterClass(&wc);
}

// Builds the dialog and its controls from the template; the dialog procedure gets WM_INITDIALOG.
uint16_t Build(HINSTANCE instance, LPCSTR name, HWND owner, FARPROC proc, bool modal) {
    if (!Started() || !name) return 0;
    // A numbered name isn't a pointer to text, so it has to be turned away before FindDialog reads
    // it as a string.
    if (IS_INTRESOURCE(name)) {
        ReportUnsupported("dialog templates named by number");
        return 0;
    }
    const DialogTemplate* t = resources::FindDialog(name);
    if (!t) return 0;
    RegisterDialogClass();
    RegisterControlClasses();
    // The dialog stays hidden until its controls exist and WM_INITDIALOG has been answered. The
    // template's own style is looked at again below to decide whether to show it.
    DWORD style = t->style & ~static_cast<DWORD>(WS_VISIBLE | DS_SETFONT);
    uint16_t font = TemplateFont(*t);
    const gdi::BitmapFont* strike = gdi::FontOf(font);
    // The units come from the dialog's own font, so every position and size in the template grows
    // or shrinks with it.
    Size units = BaseUnitsOf(strike ? *strike : gdi::SystemFont());
    FrameLayout frame = LayoutFor(style);
    // The template gives the client area, so the frame is added on both sides: 100 units at a base
    // width of 8 with a 1-pixel frame make 202 pixels.
    int width = DuX(units, t->cx) + 2 * frame.frame;
    int height = DuY(units, t->cy) + 2 * frame.frame + frame.caption;
    // The template's position is in dialog units from the owner's client area (from the screen
    // without an owner).
    Rect origin = owner && OwnWindow(TopLevelOf(owner)) ? ClientScreenRect(TopLevelOf(owner)) : Rect{};
    int x = origin.left + DuX(units, t->x);
    int y = origin.top + DuY(units, t->y);
    HWND dialog = CreateWindow(kDialogClass, t->caption.c_str(), style, x, y, width, height, owner, 0, instance, nullptr);
    if (!dialog) return 0;
    Window* w = OwnWindow(dialog);
    DialogState state;
    state.proc = reinterpret_cast<DLGPROC>(proc);
    state.modal = modal;
    state.font = font;
    state.base_units = units;
    // From here on the dialog procedure is called. The state must be complete first, as the
    // procedure may use MapDialogRect as early as WM_INITDIALOG.
    w->extra = state;
    w->dialog_msg_result = 0;
    for (const auto& item : t->items) {
        // Each item is forced to be a child window, whatever its template style says, since it is
        // placed relative to the dialog's client area.
        DWORD item_style = (item.style | WS_CHILD) & ~static_cast<DWORD>(WS_POPUP);
        HWND control = CreateWindow(item.window_class.c_str(), item.text.c_str(), item_style, DuX(units, item.x),
                                    DuY(units, item.y), DuX(units, item.cx), DuY(units, item.cy), dialog,
                                    static_cast<HMENU>(item.id), instance, nullptr);
        // One control that can't be made doesn't stop the dialog; it is reported and the rest are
        // still built.
        if (!control) {
            ReportUnsupported(("a dialog control of class " + item.window_class).c_str());
            continue;
        }
        if (font) SendTo(control, WM_SETFONT, font, 0);
    }
    // The program's code can run while the controls are made and may have destroyed the dialog.
    // The same check follows WM_INITDIALOG and the first showing.
    if (!OwnWindow(dialog)) return 0;
    uint16_t first = NextTabItem(dialog, 0, false);
    BOOL focus_first = static_cast<BOOL>(SendTo(dialog, WM_INITDIALOG, first, 0));
    if (!OwnWindow(dialog)) return 0;
    // TRUE from WM_INITDIALOG leaves the choice of focus to the manager. Only the choice is stored
    // here; the focus moves when the dialog gets WM_ACTIVATE or WM_SETFOCUS.
    if (DialogState* d = DialogOf(dialog); d && focus_first) d->saved_focus = first;
    if (t->style & WS_VISIBLE) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
    }
    return OwnWindow(dialog) ? dialog : 0;
}

}  // namespace

Size BaseUnitsOf(const gdi::BitmapFont& font) { return {font.LetterAverage(), font.Height()}; }

}  // namespace platform::user

using namespace platform;
using namespace platform::user;

HWND WINAPI CreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, FARPROC proc) {
    return Build(instance, name, owner, proc, false);
}

int WINAPI DialogBox(HINSTANCE instance, LPCSTR name, HWND owner, FARPROC proc) {
    HWND dialog = Build(instance, name, owner, proc, true);
    if (!dialog) return -1;
    uint16_t top = TopLevelOf(owner);
    // Remembered so that an owner already disabled, by an outer modal dialog for example, isn't
    // enabled when this one ends.
    bool owner_was_enabled = top && IsWindowEnabled(top);
    if (owner_was_enabled) EnableWindow(top, FALSE);
    // A template without WS_VISIBLE is shown all the same, or the loop would wait on a dialog
    // nobody can see.
    if (!IsWindowVisible(dialog)) ShowWindow(dialog, SW_SHOWNORMAL);
    // Stays -1 when the loop ends without EndDialog: the dialog was destroyed, the wait failed or
    // WM_QUIT came.
    int result = -1;
    for (;;) {
        // Fetched anew on each pass, because a dispatched message can destroy the dialog. Looking
        // at ended before waiting lets an EndDialog made during WM_INITDIALOG take effect without
        // another message.
        DialogState* d = DialogOf(dialog);
        if (!d) break;
        if (d->ended) {
            result = d->result;
            break;
        }
        if (!WaitForMessage(MessageFilter{})) break;
        MSG m;
        if (!PeekMessage(&m, 0, 0, 0, PM_REMOVE)) continue;
        if (m.message == WM_QUIT) {
            // Posted again so that the loop outside this one ends too.
            PostQuitMessage(m.wParam);
            break;
        }
        if (!IsDialogMessage(dialog, &m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    // The owner is enabled before the dialog goes away, so that it can be activated in the
    // dialog's place.
    if (owner_was_enabled && OwnWindow(top)) EnableWindow(top, TRUE);
    if (OwnWindow(dialog)) DestroyWindow(dialog);
    return result;
}

void WINAPI EndDialog(HWND dialog, int result) {
    DialogState* d = DialogOf(dialog);
    if (!d) return;
    // The window outlives this call, so a dialog procedure can go on using it until it returns to
    // the loop. A second call replaces the result.
    d->ended = true;
    d->result = result;
    if (!d->modal) ShowWindow(dialog, SW_HIDE);  // a modeless dialog is the program's to destroy
}

void WINAPI MapDialogRect(HWND dialog, LPRECT r) {
    DialogState* d = DialogOf(dialog);
    if (!r || !d) return;
    // Corners are converted one by one as coordinates: at a base width of 8, left 4 and right 54
    // become 8 and 108. The casts keep each result within 16 signed bits.
    r->left = static_cast<int16_t>(DuX(d->base_units, r->left));
    r->right = static_cast<int16_t>(DuX(d->base_units, r->right));
    r->top = static_cast<int16_t>(DuY(d->base_units, r->top));
    r->bottom = static_cast<int16_t>(DuY(d->base_units, r->bottom));
}

// These are the system font's units. A dialog with a font of its own is measured in other units,
// which MapDialogRect knows.
LONG WINAPI GetDialogBaseUnits(void) {
    Size b = BaseUnitsOf(gdi::SystemFont());
    return MAKELONG(b.width, b.height);
}
