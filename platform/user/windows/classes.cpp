// Window classes: RegisterClass, UnregisterClass, GetClassWord, SetClassWord.
#include "user/windows/classes.h"

#include <strings.h>

#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

// Keeps window classes in Users().classes, where a window refers to its class by index.
// Registering fills a free slot or appends one, and unregistering only marks the slot, so entries
// do not shift and the indexes held by windows stay right. Lookup by name sees registered slots
// alone. Class words are read and written in the shared entry, so a change counts for every window
// of the class.
int FindClass(const std::string& name) {
    auto& classes = Users().classes;
    for (size_t i = 0; i < classes.size(); ++i)
        if (classes[i].registered && strcasecmp(classes[i].name.c_str(), name.c_str()) == 0)
            return static_cast<int>(i);
    return -1;
}

WindowClass* ClassOf(const Window& w) {
    auto& classes = Users().classes;
    if (w.class_index < 0 || w.class_index >= static_cast<int>(classes.size())) return nullptr;
    return &classes[w.class_index];
}

}  // namespace platform::user

using namespace platform::user;

BOOL WINAPI RegisterClass(const WNDCLASS FAR* wc) {
    if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc) return FALSE;
    // FindClass ignores case, so "Main" cannot be registered while "MAIN" is.
    if (wc->lpszClassName[0] == '\0' || FindClass(wc->lpszClassName) >= 0) return FALSE;
    if (wc->cbClsExtra != 0 || wc->cbWndExtra != 0) {
        ReportUnsupported("RegisterClass with class or window extra bytes");
        return FALSE;
    }
    WindowClass c;
    c.name = wc->lpszClassName;
    c.style = wc->style;
    c.proc = wc->lpfnWndProc;
    c.instance = wc->hInstance;
    c.icon = wc->hIcon;
    c.cursor = wc->hCursor;
    c.background = wc->hbrBackground;
    if (wc->lpszMenuName && !IS_INTRESOURCE(wc->lpszMenuName)) c.menu_name = wc->lpszMenuName;
    auto& classes = Users().classes;
    for (auto& slot : classes) {
        // A slot still counted on by windows is passed over, since their index would then lead to
        // the new class.
        if (!slot.registered && slot.windows == 0) {
            slot = c;
            return TRUE;
        }
    }
    classes.push_back(c);
    return TRUE;
}

BOOL WINAPI UnregisterClass(LPCSTR name, HINSTANCE) {
    if (!name || IS_INTRESOURCE(name)) return FALSE;
    int index = FindClass(name);
    if (index < 0) return FALSE;
    WindowClass& c = Users().classes[index];
    if (c.windows > 0) return FALSE;  // windows of the class still exist
    c.registered = false;
    return TRUE;
}

namespace {

// The WORD at `offset` of a class, or nullptr for an offset the platform does not keep.
WORD* ClassWordAt(WindowClass& c, int offset) {
    switch (offset) {
        case GCW_HBRBACKGROUND: return &c.background;
        case GCW_HCURSOR: return &c.cursor;
        case GCW_HICON: return &c.icon;
        case GCW_HMODULE: return &c.instance;
        case GCW_STYLE: return &c.style;
        default: return nullptr;
    }
}

}  // namespace

WORD WINAPI GetClassWord(HWND hwnd, int offset) {
    Window* w = OwnWindow(hwnd);
    WindowClass* c = w ? ClassOf(*w) : nullptr;
    if (!c) return 0;
    // RegisterClass refuses extra bytes, so both sizes are 0.
    if (offset == GCW_CBWNDEXTRA || offset == GCW_CBCLSEXTRA) return 0;
    WORD* word = ClassWordAt(*c, offset);
    return word ? *word : 0;
}

WORD WINAPI SetClassWord(HWND hwnd, int offset, WORD value) {
    Window* w = OwnWindow(hwnd);
    WindowClass* c = w ? ClassOf(*w) : nullptr;
    if (!c) return 0;
    WORD* word = ClassWordAt(*c, offset);
    // An unknown offset returns 0 and changes nothing; a caller cannot tell this from an old value
    // of 0.
    if (!word) return 0;
    WORD old = *word;
    *word = value;
    return old;
}
