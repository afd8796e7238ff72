// Room state/ of USER: what USER keeps between calls, as plain values (windows and classes, menus,
// the queue, timers, input state, pointer tokens, message boxes) gathered in one UserState.
// May use base/, the driver interface and windows.h; nothing else of USER.
//
// What the user part of the platform keeps between calls: window classes and windows, the message
// queue, timers, activation and focus, input state, other programs' windows and the menus.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/handle_table.h"
#include "user/state/input_state.h"
#include "user/state/menu.h"
#include "user/state/message_box_state.h"
#include "user/state/message_queue.h"
#include "user/state/pointer_params.h"
#include "user/state/timers.h"
#include "user/state/window.h"

namespace platform::user {

// A window of another program that has a handle of ours.
struct ForeignEntry {
    NativeWindow native = 0;
    uint16_t hwnd = 0;
    uint64_t last_used = 0;
};

// A popup surface of ours (a menu, a desktop icon) and the window it stands for.
struct PopupEntry {
    NativeWindow native = 0;
    uint16_t hwnd = 0;
};

struct UserState {
    std::vector<WindowClass> classes;
    HandleTable<Window> windows{HandleKind::Window};
    uint16_t desktop = 0;
    Size screen;  // the program's screen as windows were last placed on it (a change is measured against it)
    uint32_t next_order = 0;

    MessageQueue queue;
    TimerTable timers;
    PointerParams params;
    InputState input;

    uint16_t active = 0;  // our active top-level window, 0 when another program (or none) is active
    uint16_t focus = 0;   // our window with the keyboard focus

    std::vector<ForeignEntry> foreign;
    uint64_t foreign_clock = 0;
    std::vector<PopupEntry> popups;

    HandleTable<Menu> menus{HandleKind::Menu};
    std::map<uint16_t, MessageBoxState> message_boxes;  // by the box's window

    bool tracking_input = false;  // a menu or a move reads the driver itself
    bool display_lost = false;
    bool ending = false;         // the windows are being destroyed for the end: no one answers a box
    bool shutting_down = false;  // the program is being ended: GetMessage returns 0 from now on

    std::set<std::string> reported;  // unsupported calls already reported
};

}  // namespace platform::user
