// Mouse and keyboard input: GetKeyState, SetCapture, ReleaseCapture, GetCapture.
#include "user/input/input.h"

#include "state.h"
#include "user/windows/activation.h"
#include "user/windows/classes.h"
#include "user/windows/desktop_icons.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

// Turns driver events into queued window messages and keeps the input state the program can ask
// for. HandleMouse picks the window by capture or position, activates it if needed, hit-tests it
// and posts a client or frame message; HandleKey posts to the focus or active window. The key
// state that GetKeyState reads changes only in NoteTaken, from the data PostInput stored with each
// message, so it matches the message being handled and not the keys' present position.
int ButtonIndex(MouseButton b) {
    switch (b) {
        case MouseButton::Left: return 0;
        case MouseButton::Right: return 1;
        case MouseButton::Middle: return 2;
    }
    return 0;
}

// These tables are indexed by ButtonIndex, so their order must stay left, right, middle.
constexpr UINT kClientDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr UINT kClientUp[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
constexpr UINT kClientDouble[] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
// The frame messages come in threes per button, which puts the middle button's six past the left
// one's.
constexpr UINT kFrameDown[] = {WM_NCLBUTTONDOWN, WM_NCRBUTTONDOWN, WM_NCLBUTTONDOWN + 6};
constexpr UINT kFrameUp[] = {WM_NCLBUTTONUP, WM_NCRBUTTONUP, WM_NCLBUTTONUP + 6};
constexpr UINT kFrameDouble[] = {WM_NCLBUTTONDBLCLK, WM_NCRBUTTONDBLCLK, WM_NCLBUTTONDBLCLK + 6};
constexpr unsigned kButtonBits[] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};

// The innermost shown and enabled window of ours under `screen`, starting at `hwnd`.
uint16_t DeepestAt(uint16_t hwnd, Point screen) {
    // Goes down one level per pass and takes the first child that fits. Hidden and disabled
    // children are passed over, so a click on one goes to what lies behind it or to the parent.
    // The limit of 64 ends the walk whatever the window tree looks like.
    for (int depth = 0; depth < 64; ++depth) {
        uint16_t next = 0;
        for (uint16_t child : ChildrenOf(hwnd)) {
            Window* c = OwnWindow(child);
            if (c && c->Visible() && c->Enabled() && ScreenRectOf(child).Contains(screen)) {
                next = child;
                break;
            }
        }
        if (!next) return hwnd;
        hwnd = next;
    }
    return hwnd;
}

WPARAM KeyFlags(unsigned modifiers, unsigned buttons) {
    WPARAM w = static_cast<WPARAM>(buttons);
    if (modifiers & kModShift) w |= MK_SHIFT;
    if (modifiers & kModControl) w |= MK_CONTROL;
    return w;
}

void PostInput(uint16_t hwnd, UINT message, WPARAM wParam, LPARAM lParam, const Event& e) {
    QueuedMessage m;
    m.msg.hwnd = hwnd;
    m.msg.message = message;
    m.msg.wParam = wParam;
    m.msg.lParam = lParam;
    // The event's own time and position travel with the message, so they stay right however long
    // it waits in the queue.
    m.msg.time = static_cast<DWORD>(e.time_ms);
    m.msg.pt = POINT{static_cast<int16_t>(e.screen.x), static_cast<int16_t>(e.screen.y)};
    m.input = true;
    m.modifiers = e.modifiers;
    m.ch = e.ch;
    if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE)
        Users().queue.PostMouseMove(m);
    else
        Users().queue.Post(m);
}

}  // namespace

void HandleMouse(const Event& e) {
    auto& u = Users();
    // Cursor and buttons are recorded before any of the returns below, so they stay true even when
    // no window gets the event.
    u.input.cursor = e.screen;
    int b = ButtonIndex(e.button);
    if (e.type == Event::Type::ButtonDown) u.input.buttons |= kButtonBits[b];
    if (e.type == Event::Type::ButtonUp) u.input.buttons &= ~kButtonBits[b];

    if (DesktopIconEvent(e)) return;

    uint16_t hwnd = u.input.capture;
    // A capture held by a window that no longer exists is dropped, and the event is placed by
    // position instead.
    if (!OwnWindow(hwnd)) {
        u.input.capture = 0;
        uint16_t top = OwnWindowForNative(e.window);
        if (!top) return;
        Window* t = OwnWindow(top);
        if (!t->Enabled()) {
            // A window held by a modal box: a click brings the box forward instead.
            if (e.type == Event::Type::ButtonDown) {
                if (uint16_t box = ModalSubstitute(top)) {
                    Activate(box, WA_ACTIVE, true);
                    if (Window* bw = OwnWindow(box); bw && !u.display_lost)
                        State().driver->RaiseSurface(bw->native);
                }
            }
            return;
        }
        if (e.type == Event::Type::ButtonDown && u.active != top) {
            Activate(top, WA_CLICKACTIVE, true);
            // Activation runs the program's code, which may destroy the window; t must not be used
            // after this.
            if (!OwnWindow(top)) return;
        } else if (e.type == Event::Type::ButtonDown && !u.display_lost &&
                   State().driver->ActiveWindow() != t->native) {
            State().driver->ActivateSurface(t->native);  // ours already, but the screen had forgotten
        }
        hwnd = DeepestAt(top, e.screen);
    }

    LPARAM screen_param = MAKELPARAM(e.screen.x, e.screen.y);
    // A captured mouse counts as in the client area without asking the window. Otherwise the
    // answer's low word is read as signed, so that 0xFFFF becomes -1, HTTRANSPARENT.
    int hit = u.input.capture ? HTCLIENT : static_cast<int>(static_cast<int16_t>(SendTo(hwnd, WM_NCHITTEST, 0, screen_param)));
    // A window the mouse goes through (a static control) passes it on to its parent.
    for (int depth = 0; hit == HTTRANSPARENT && depth < 64; ++depth) {
        Window* w = OwnWindow(hwnd);
        if (!w || w->TopLevel()) break;
        hwnd = w->parent;
        hit = static_cast<int>(static_cast<int16_t>(SendTo(hwnd, WM_NCHITTEST, 0, screen_param)));
    }
    if (!OwnWindow(hwnd)) return;
    if (hit == HTNOWHERE || hit == HTERROR || hit == HTTRANSPARENT) return;
    // Taken after the buttons were updated, so a press includes its own button and a release
    // doesn't.
    WPARAM flags = KeyFlags(e.modifiers, u.input.buttons);

    if (hit == HTCLIENT) {
        Rect client = ClientScreenRect(hwnd);
        // With the mouse captured these can be negative. They are packed into 16 bits each, so -5
        // travels as 0xFFFB and the receiver has to read it as signed.
        LPARAM at = MAKELPARAM(e.screen.x - client.left, e.screen.y - client.top);
        if (e.type == Event::Type::Motion) {
            PostInput(hwnd, WM_MOUSEMOVE, flags, at, e);
        } else if (e.type == Event::Type::ButtonUp) {
            PostInput(hwnd, kClientUp[b], flags, at, e);
        } else {
            WindowClass* c = ClassOf(*OwnWindow(hwnd));
            bool wants = c && (c->style & CS_DBLCLKS);
            // Called for every press, even where the class takes no double clicks, so that the
            // click record misses none.
            bool is_double = u.input.clicks.Down(hwnd, b, e.screen, e.time_ms);
            PostInput(hwnd, (wants && is_double) ? kClientDouble[b] : kClientDown[b], flags, at, e);
        }
        return;
    }
    WPARAM code = static_cast<WPARAM>(hit);
    if (e.type == Event::Type::Motion) {
        PostInput(hwnd, WM_NCMOUSEMOVE, code, screen_param, e);
    } else if (e.type == Event::Type::ButtonUp) {
        PostInput(hwnd, kFrameUp[b], code, screen_param, e);
    } else {
        // Adding 16 keeps frame clicks apart from client clicks, so one of each never makes a
        // double click. The class style isn't consulted here.
        bool is_double = u.input.clicks.Down(hwnd, b + 16, e.screen, e.time_ms);
        PostInput(hwnd, is_double ? kFrameDouble[b] : kFrameDown[b], code, screen_param, e);
    }
}

void HandleKey(const Event& e) {
    auto& u = Users();
    int vk = e.vk & 0xFF;
    bool down = e.type == Event::Type::KeyDown;
    // Read before it is overwritten: a key that was already down is repeating, which the message
    // has to tell.
    bool was_down = u.input.physical[vk];
    u.input.physical[vk] = down;

    uint16_t target = OwnWindow(u.focus) ? u.focus : 0;
    bool sys = false;
    if (!target) {
        // Without a focus window the active window gets every key as a system key.
        target = OwnWindow(u.active) ? u.active : 0;
        sys = true;
    }
    if (!target) return;
    Window* top = OwnWindow(TopLevelOf(target));
    // Keys for a disabled window are dropped, though the physical state above has been updated.
    if (!top || !top->Enabled()) return;

    bool alt = (e.modifiers & kModAlt) != 0;
    // Ctrl with Alt stays an ordinary key, as that pair is how AltGr characters are typed.
    if ((alt && !(e.modifiers & kModControl)) || vk == VK_MENU || vk == VK_F10) sys = true;
    UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
    // The low word is a repeat count of 1; bit 29 tells Alt, bit 30 that the key was down before,
    // bit 31 a release. Without Alt a repeat is 0x40000001 and a release 0xC0000001.
    uint32_t l = 1;
    if (alt) l |= 1u << 29;
    if (down ? was_down : true) l |= 1u << 30;
    if (!down) l |= 1u << 31;
    PostInput(target, message, static_cast<WPARAM>(vk), static_cast<LPARAM>(l), e);
}

void NoteTaken(const QueuedMessage& m) {
    auto& in = Users().input;
    in.message_time = m.msg.time;
    in.message_pos = {m.msg.pt.x, m.msg.pt.y};
    // Posted messages that aren't input update the time and position but leave the keys alone.
    if (!m.input) return;
    in.keys.SetDown(VK_SHIFT, (m.modifiers & kModShift) != 0);
    in.keys.SetDown(VK_CONTROL, (m.modifiers & kModControl) != 0);
    in.keys.SetDown(VK_MENU, (m.modifiers & kModAlt) != 0);
    switch (m.msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            in.keys.Press(m.msg.wParam);
            in.chars.Remember(m.msg, m.ch);
            break;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            in.keys.Release(m.msg.wParam);
            break;
        default:
            // Only client mouse messages carry button bits in wParam. Frame messages have the hit
            // code there, which would be misread as buttons.
            if (m.msg.message >= WM_MOUSEMOVE && m.msg.message <= WM_MBUTTONDBLCLK) {
                in.keys.SetDown(VK_LBUTTON, (m.msg.wParam & MK_LBUTTON) != 0);
                in.keys.SetDown(VK_RBUTTON, (m.msg.wParam & MK_RBUTTON) != 0);
                in.keys.SetDown(VK_MBUTTON, (m.msg.wParam & MK_MBUTTON) != 0);
            }
            break;
    }
}

// Letter keys have the codes of the capitals, so without Shift 'A' (65) becomes 'a' (97). Shifted
// digits and keys not listed give 0, meaning no character.
uint8_t CharForKey(WPARAM vk, bool shift) {
    if (vk >= 'A' && vk <= 'Z') return static_cast<uint8_t>(shift ? vk : vk + ('a' - 'A'));
    if (vk >= '0' && vk <= '9' && !shift) return static_cast<uint8_t>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<uint8_t>('0' + (vk - VK_NUMPAD0));
    switch (vk) {
        case VK_SPACE: return ' ';
        case VK_RETURN: return '\r';
        case VK_ESCAPE: return 27;
        case VK_BACK: return 8;
        case VK_TAB: return '\t';
        default: return 0;
    }
}

}  // namespace platform::user

using namespace platform;
using namespace platform::user;

int16_t WINAPI GetKeyState(int vkey) {
    if (!Started()) return 0;
    return Users().input.keys.Get(vkey);
}

HWND WINAPI SetCapture(HWND hwnd) {
    auto& in = Users().input;
    uint16_t old = in.capture;
    // A handle that isn't one of our windows leaves the capture as it was.
    if (OwnWindow(hwnd)) in.capture = hwnd;
    return old;
}

void WINAPI ReleaseCapture(void) {
    if (Started()) Users().input.capture = 0;
}

HWND WINAPI GetCapture(void) {
    if (!Started()) return 0;
    // A capture whose window has been destroyed is reported as none, though the stored handle is
    // only cleared later.
    return OwnWindow(Users().input.capture) ? Users().input.capture : 0;
}
