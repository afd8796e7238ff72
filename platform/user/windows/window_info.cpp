// What a window handle tells: IsWindow, IsWindowVisible, IsWindowEnabled, EnableWindow, IsIconic,
// Get/SetWindowWord, Get/SetWindowLong (with a dialog's DWL_MSGRESULT), Get/SetWindowText, GetParent,
// GetWindow, FindWindow.
#include <algorithm>
#include <optional>
#include <string>
#include <strings.h>
#include <utility>

#include "kernel/modules.h"
#include "state.h"
#include "user/state/pointer_params.h"
#include "user/windows/activation.h"
#include "user/windows/classes.h"
#include "user/windows/foreign.h"
#include "user/windows/window_table.h"
#include "windows.h"

using namespace platform;
using namespace platform::user;

// Answers questions about a window handle and makes small changes to its record. Queries that make
// sense for the desktop or another program's window look it up with AnyWindow, the others with
// OwnWindow. Style and words are read from the record, while getting and setting text goes through
// messages, so the window's procedure has its say. What concerns a foreign window's owner or
// program is asked of the driver, and is 0 once the display is lost.
BOOL WINAPI IsWindow(HWND hwnd) { return AnyWindow(hwnd) ? TRUE : FALSE; }

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    Window* w = AnyWindow(hwnd);
    if (!w) return FALSE;
    if (w->foreign || w->desktop) return TRUE;
    // An iconic window is seen through its desktop icon, so the icon decides.
    if (w->Iconic()) return w->icon_shown ? TRUE : FALSE;
    return IsShown(hwnd) ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    Window* w = AnyWindow(hwnd);
    return (w && w->Enabled()) ? TRUE : FALSE;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = OwnWindow(hwnd);
    if (!w) return FALSE;
    // Taken before the change, as the caller is told the earlier state. Asking for the state the
    // window already has sends no message.
    BOOL was_disabled = w->Enabled() ? FALSE : TRUE;
    if (enable && !w->Enabled()) {
        w->style &= ~static_cast<uint32_t>(WS_DISABLED);
        SendTo(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && w->Enabled()) {
        w->style |= WS_DISABLED;
        // The style bit is set first, so a WM_KILLFOCUS handler that calls SetFocus on this window
        // is refused.
        FocusLeaves(hwnd);
        // A capture held by a child inside the disabled window ends as well.
        if (Users().input.capture && IsWithin(Users().input.capture, hwnd)) Users().input.capture = 0;
        SendTo(hwnd, WM_ENABLE, FALSE, 0);
    }
    return was_disabled;
}

BOOL WINAPI IsIconic(HWND hwnd) {
    Window* w = OwnWindow(hwnd);
    return (w && w->Iconic()) ? TRUE : FALSE;
}

WORD WINAPI GetWindowWord(HWND hwnd, int offset) {
    Window* w = AnyWindow(hwnd);
    if (!w || w->desktop) return 0;
    if (w->foreign) {
        if (offset == GWW_HINSTANCE) {
            if (Users().display_lost) return 0;
            // The instance of another program is looked up by the file it runs.
            return kernel::ModuleForFile(State().driver->ProgramFile(w->native));
        }
        if (offset == GWW_HWNDPARENT) return GetParent(hwnd);
        return 0;
    }
    switch (offset) {
        case GWW_HINSTANCE: return w->instance;
        case GWW_HWNDPARENT: return w->TopLevel() ? w->owner : w->parent;
        case GWW_ID: return w->id;
        default:
            ReportUnsupported("GetWindowWord with window extra bytes");
            return 0;
    }
}

WORD WINAPI SetWindowWord(HWND hwnd, int offset, WORD value) {
    Window* w = OwnWindow(hwnd);
    if (!w) return 0;
    WORD old;
    switch (offset) {
        case GWW_HINSTANCE: old = w->instance; w->instance = value; return old;
        case GWW_ID: old = w->id; w->id = value; return old;
        default:
            ReportUnsupported("SetWindowWord at this offset");
            return 0;
    }
}

LONG WINAPI GetWindowLong(HWND hwnd, int offset) {
    Window* w = AnyWindow(hwnd);
    if (!w) return 0;
    switch (offset) {
        case GWL_STYLE: {
            uint32_t style = w->style;
            // Agrees with IsWindowVisible, even where the stored style lacks the bit.
            if (w->Iconic() && w->icon_shown) style |= WS_VISIBLE;
            return static_cast<LONG>(style);
        }
        case GWL_EXSTYLE: return 0;
        case DWL_MSGRESULT:
            // Only a window with a result slot has this value; for others the offset counts as
            // unsupported.
            if (w->dialog_msg_result) return *w->dialog_msg_result;
            [[fallthrough]];
        default:
            ReportUnsupported("GetWindowLong at this offset (procedures do not fit 32 bits here)");
            return 0;
    }
}

LONG WINAPI SetWindowLong(HWND hwnd, int offset, LONG value) {
    Window* w = OwnWindow(hwnd);
    if (!w) return 0;
    if (offset == DWL_MSGRESULT && w->dialog_msg_result) return std::exchange(*w->dialog_msg_result, value);
    if (offset != GWL_STYLE) {
        ReportUnsupported("SetWindowLong at this offset");
        return 0;
    }
    // The state bits (visible, disabled, minimised) change only through their own calls.
    constexpr uint32_t kState = WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_CHILD;
    LONG old = static_cast<LONG>(w->style);
    // Bits in kState come from the old style and the rest from `value`: a visible window stays
    // visible if `value` lacks WS_VISIBLE, but loses its WS_BORDER if that is missing. WS_CHILD is
    // kept in the same way.
    w->style = (w->style & kState) | (static_cast<uint32_t>(value) & ~kState);
    // The new style may call for a different frame.
    w->frame_dirty = true;
    return old;
}

void WINAPI SetWindowText(HWND hwnd, LPCSTR text) {
    if (!OwnWindow(hwnd)) return;
    // The handler gets a copy, so it cannot write into the caller's text; null becomes an empty
    // string. The copy and `lent` must both live until SendTo returns.
    std::string copy = (text && !IS_INTRESOURCE(text)) ? text : "";
    LentPointer lent(copy.data());
    SendTo(hwnd, WM_SETTEXT, 0, lent.param());
}

int WINAPI GetWindowText(HWND hwnd, LPSTR out, int max) {
    if (!out || max <= 0) return 0;
    // The caller finds an empty string even when the handle is not ours or the handler writes
    // nothing.
    out[0] = '\0';
    if (!OwnWindow(hwnd)) return 0;
    LentPointer lent(out);
    return static_cast<int>(SendTo(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), lent.param()));
}

int WINAPI GetWindowTextLength(HWND hwnd) {
    if (!OwnWindow(hwnd)) return 0;
    return static_cast<int>(SendTo(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

HWND WINAPI GetParent(HWND hwnd) {
    Window* w = AnyWindow(hwnd);
    if (!w || w->desktop) return 0;
    if (w->foreign) {
        if (Users().display_lost) return 0;
        NativeWindow native = w->native;  // the table may move while the owner gets its handle
        return HandleForNative(State().driver->Owner(native));
    }
    return w->TopLevel() ? w->owner : w->parent;
}

HWND WINAPI GetWindow(HWND hwnd, UINT relation) {
    Window* w = OwnWindow(hwnd);
    if (!w) return 0;
    if (relation == GW_OWNER) return w->TopLevel() ? w->owner : 0;
    if (relation == GW_CHILD) {
        auto children = ChildrenOf(hwnd);
        return children.empty() ? 0 : children.front();
    }
    if (w->TopLevel()) {
        ReportUnsupported("GetWindow among top-level windows");
        return 0;
    }
    auto siblings = ChildrenOf(w->parent);
    // The cases below rely on `hwnd` being among its parent's children, so that the list has at
    // least one entry and the search succeeds.
    auto it = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (relation) {
        case GW_HWNDFIRST: return siblings.front();
        case GW_HWNDLAST: return siblings.back();
        // With children A, B and C, the next after B is C and after C is 0; the previous of A is
        // 0.
        case GW_HWNDNEXT: return (it + 1 != siblings.end()) ? *(it + 1) : 0;
        case GW_HWNDPREV: return it != siblings.begin() ? *(it - 1) : 0;
        default: return 0;
    }
}

HWND WINAPI FindWindow(LPCSTR class_name, LPCSTR title) {
    if (!Started()) return 0;
    for (uint16_t h : Users().windows.Handles()) {
        Window* w = OwnWindow(h);
        if (!w || !w->TopLevel() || w->destroying) continue;
        WindowClass* c = ClassOf(*w);
        // A null or integer class name matches any class. A string is compared without regard to
        // case, as in FindClass, while the title below must match exactly.
        if (class_name && !IS_INTRESOURCE(class_name) && (!c || strcasecmp(c->name.c_str(), class_name) != 0))
            continue;
        if (title && !IS_INTRESOURCE(title) && w->title != title) continue;
        return h;
    }
    return 0;
}
