// USER's records of windows and window classes: what a window handle and a class name stand for.
// Our own windows carry a procedure and (top-level ones) the surface they are drawn into; windows
// of other programs are records too, marked foreign, so that their handles can be checked alike.
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "base/geometry.h"
#include "base/surface.h"
#include "driver/driver.h"
#include "windows.h"

namespace platform::user {

struct WindowClass {
    std::string name;  // as registered; looked up without regard to case
    uint16_t style = 0;
    WINDOWPROC proc = nullptr;
    uint16_t instance = 0;
    uint16_t icon = 0;
    uint16_t cursor = 0;
    uint16_t background = 0;
    std::string menu_name;
    bool registered = true;
    int windows = 0;  // live windows of the class (a class in use cannot be unregistered)
};

struct Window {
    bool foreign = false;     // another program's top-level window
    bool desktop = false;     // the desktop window (GetDesktopWindow)
    NativeWindow native = 0;  // the driver's surface (our top-levels) or the foreign window
    int class_index = -1;     // into UserState::classes
    WINDOWPROC proc = nullptr;
    uint32_t style = 0;       // WS_VISIBLE, WS_DISABLED and WS_MINIMIZE track the window's state
    std::string title;
    uint16_t owner = 0;       // a top-level window's owner
    uint16_t parent = 0;      // a child window's parent
    uint16_t instance = 0;
    uint16_t id = 0;          // a child's control identifier (the hMenu argument)
    uint16_t font = 0;        // the font WM_SETFONT gave a control (0: the system font)
    uint32_t order = 0;       // creation order: siblings stack in it
    Rect rect;                // screen coordinates for a top-level window, parent-client ones for a child
    bool created = false;     // WM_CREATE has returned successfully
    bool destroying = false;  // DestroyWindow is running on it

    // Painting: the client area still to paint (client coordinates) and whether it must be erased.
    Rect update;
    bool erase = false;
    bool frame_dirty = false;  // the non-client area must be drawn again

    // Top-level windows: the pixels (window-sized, non-client area included) and what changed.
    Surface surface;
    Rect damage;

    // Iconic windows: where the window was before, and its system menu.
    Rect restore_rect;
    uint16_t system_menu = 0;
    bool icon_shown = false;         // iconic and its desktop icon is on the screen
    NativeWindow icon_native = 0;    // the desktop icon's surface
    Surface icon_surface;
    int icon_slot = -1;
    bool hidden_with_owner = false;  // hidden because its owner became iconic

    // What a dialog or a control of the platform's own classes keeps (a DialogState, a ButtonState...).
    std::any extra;
    // A dialog's DWL_MSGRESULT: what its window procedure answers for a message the dialog
    // procedure handled. Only dialogs have it.
    std::optional<LONG> dialog_msg_result;

    bool TopLevel() const { return (style & WS_CHILD) == 0; }
    bool Visible() const { return (style & WS_VISIBLE) != 0; }
    bool Enabled() const { return (style & WS_DISABLED) == 0; }
    bool Iconic() const { return (style & WS_MINIMIZE) != 0; }
};

}  // namespace platform::user
