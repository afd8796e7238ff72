// Room controls/ of USER: the control classes (button, edit, static, combo box and its dropped-down
// list). May use tracking/ and below; not menus/ or dialogs/.
//
// The platform's own window classes for dialog controls: BUTTON (push buttons, check boxes, radio
// buttons, group boxes), STATIC (text, icons, frames), EDIT (one line of text) and COMBOBOX (a
// drop-down list). Each is an ordinary window procedure over the public API; the state a control
// keeps lives with its window.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/geometry.h"
#include "base/surface.h"
#include "gdi/fonts.h"
#include "windows.h"

namespace platform::user {

struct Window;

// Registers the control classes the first time a window of one is asked for.
void RegisterControlClasses();

// Sends the parent WM_COMMAND with the control's identifier and `code`.
void NotifyParent(uint16_t control, uint16_t code);

// The extra state of a control of ours, or nullptr when `hwnd` is not that kind of control.
template <typename T>
T* ExtraOf(uint16_t hwnd);

struct ButtonState {
    int check = 0;
    bool pressed = false;   // drawn pushed in
    bool tracking = false;  // the mouse went down on it and holds the capture
    bool space_down = false;
};

struct StaticState {
    uint16_t icon = 0;
};

struct EditState {
    int caret = 0;
    int anchor = 0;  // the other end of the selection (== caret: none)
    int scroll = 0;  // pixels of text scrolled off to the left
    int limit = 30000;
};

struct ComboState {
    std::vector<std::string> items;
    int selected = -1;
    int list_height = 0;  // the height the template gives the control with its list dropped
};

// The font a control draws its text in: the one WM_SETFONT gave it (its dialog's), else the
// system font.
const gdi::BitmapFont& ControlFont(const Window& w);

// WM_SETFONT (keeps the font, repaints when lParam asks) and WM_GETFONT, alike for every control.
LRESULT FontMessage(uint16_t hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Where a control draws while it handles WM_PAINT: its top-level surface, its client area there
// and the clip.
struct ControlCanvas {
    Surface* surface = nullptr;
    Rect client;  // surface coordinates
    Rect clip;    // surface coordinates
};

// WM_PAINT of a control: between BeginPaint and EndPaint, `draw` is called when there is a surface
// to draw on and `hwnd` is a control keeping state T; what it drew is presented.
template <typename T>
using ControlDraw = std::function<void(const ControlCanvas&, Window&, T&)>;
template <typename T>
void PaintControl(uint16_t hwnd, const ControlDraw<T>& draw);

LRESULT CALLBACK ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::user
