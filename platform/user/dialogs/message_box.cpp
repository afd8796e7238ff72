// MessageBox: building the box, its window procedure, its modal loop.
#include "user/dialogs/message_box.h"

#include <algorithm>
#include <cctype>

#include "gdi/renderer.h"
#include "resources/resources.h"
#include "state.h"
#include "user/dialogs/message_box_layout.h"
#include "user/messages/message_loop.h"
#include "user/paint/surfaces.h"
#include "user/painters/button_painter.h"
#include "user/painters/mnemonic_text.h"
#include "user/painters/sys_color_pixel.h"
#include "user/painters/text_lines.h"
#include "user/windows/classes.h"
#include "user/windows/frame_layout.h"
#include "user/windows/window_table.h"
#include "windows.h"

namespace platform::user {

namespace {

// Shows a message box and waits for its answer. MessageBox lays the box out, creates its window,
// stores a MessageBoxState under the window's handle in Users().message_boxes and runs a loop.
// BoxProc turns keys, clicks and closing into a result in that state, and the loop ends when it
// sees one. The state must outlive the loop, so it is erased last, after the held windows are
// enabled and the box is destroyed. OpenMessageBoxes reads the same table to list the boxes still
// waiting.
constexpr const char* kBoxClass = "#MessageBox";
// Used both to measure the frame and to create the window; the two must agree or the client area
// won't match the layout.
constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

// Null before MessageBox has stored the state and after it has erased it, so callers check.
MessageBoxState* BoxOf(uint16_t hwnd) {
    auto& boxes = Users().message_boxes;
    auto it = boxes.find(hwnd);
    return it == boxes.end() ? nullptr : &it->second;
}

// What Esc (and closing the box) answers: Cancel where there is one, OK where it stands alone.
int EscapeAnswer(const MessageBoxState& b) {
    // A Yes/No box has neither, so it gives 0. Answer ignores that, and Esc then does nothing.
    for (const auto& bt : b.layout.buttons)
        if (bt.id == IDCANCEL) return IDCANCEL;
    if (b.layout.buttons.size() == 1 && b.layout.buttons[0].id == IDOK) return IDOK;
    return 0;
}

// The layout is in client coordinates while drawing is in surface coordinates, so each position
// has the client origin o added. Everything is cut to the client clip.
void PaintBox(uint16_t hwnd, const MessageBoxState& b) {
    Surface* s = SurfaceOf(hwnd);
    if (!s) return;
    namespace render = gdi::render;
    const gdi::BitmapFont& font = gdi::SystemFont();
    Point o = ClientOriginInSurface(hwnd);
    Rect clip = ClientClipInSurface(hwnd);
    render::FillRect(*s, clip, clip, SysPixel(COLOR_WINDOW));
    if (b.icon) {
        if (const IconImage* image = resources::IconImageOf(b.icon))
            render::BlitIcon(*s, clip, *image, o.x + b.layout.icon.left, o.y + b.layout.icon.top);
    }
    int y = o.y + b.layout.text_origin.y;
    for (const auto& line : b.layout.lines) {
        // Each piece carries its own offset dx from the start of the line.
        for (const auto& [dx, piece] : LinePieces(line, font))
            render::DrawTextRun(*s, clip, font, o.x + b.layout.text_origin.x + dx, y, piece, SysPixel(COLOR_WINDOWTEXT),
                                SysPixel(COLOR_WINDOW), false);
        y += font.Height();
    }
    for (size_t i = 0; i < b.layout.buttons.size(); ++i) {
        const BoxButton& bt = b.layout.buttons[i];
        // The focused button is also drawn as the default one, as Enter answers with it.
        bool focus = static_cast<int>(i) == b.focus;
        PaintPushButton(*s, clip, bt.rect.Offset(o.x, o.y), bt.label, font,
                        ButtonLook{focus, focus, static_cast<int>(i) == b.pressed, false});
    }
    DamageSurface(hwnd, clip);
    // The driver is given the text and the labels as well as the pixels, but not once the display
    // is lost.
    if (Window* w = OwnWindow(hwnd); w && !Users().display_lost) {
        State().driver->TraceText(w->native, b.text);
        for (const auto& bt : b.layout.buttons) State().driver->TraceText(w->native, MnemonicPlain(bt.label));
    }
}

// Gives -1 for a point on no button, the gaps between them included.
int ButtonAt(const MessageBoxState& b, Point client) {
    for (size_t i = 0; i < b.layout.buttons.size(); ++i)
        if (b.layout.buttons[i].rect.Contains(client)) return static_cast<int>(i);
    return -1;
}

// Only records the result; the loop in MessageBox closes the box. A result of 0 means no answer
// and leaves the box up.
void Answer(uint16_t hwnd, int result) {
    if (MessageBoxState* b = BoxOf(hwnd); b && result) b->result = result;
}

// No erasing is asked for, since PaintBox fills the background itself.
void Repaint(uint16_t hwnd) { InvalidateRect(hwnd, nullptr, FALSE); }

LRESULT CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageBoxState* b = BoxOf(hwnd);
    // Messages sent while CreateWindow is still running find no state and get the default
    // treatment.
    if (!b) return DefWindowProc(hwnd, message, wParam, lParam);
    // ButtonsFor gives at least one button, so the remainders by n below never divide by zero.
    int n = static_cast<int>(b->layout.buttons.size());
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            BeginPaint(hwnd, &ps);
            PaintBox(hwnd, *b);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_KEYDOWN:
            switch (wParam) {
                case VK_RETURN:
                case VK_SPACE:
                    Answer(hwnd, b->layout.buttons[b->focus].id);
                    return 0;
                case VK_ESCAPE:
                    Answer(hwnd, EscapeAnswer(*b));
                    return 0;
                case VK_TAB:
                    // Stepping back adds n - 1 instead of subtracting 1, which keeps the index
                    // from going negative: with three buttons, Shift+Tab on button 0 gives (0 + 2)
                    // % 3 = 2.
                    b->focus = (b->focus + (GetKeyState(VK_SHIFT) < 0 ? n - 1 : 1)) % n;
                    Repaint(hwnd);
                    return 0;
                case VK_RIGHT:
                case VK_DOWN:
                    b->focus = (b->focus + 1) % n;
                    Repaint(hwnd);
                    return 0;
                case VK_LEFT:
                case VK_UP:
                    b->focus = (b->focus + n - 1) % n;
                    Repaint(hwnd);
                    return 0;
                default:
                    return 0;
            }
        case WM_CHAR: {
            // The cast to unsigned char matters: toupper is undefined for negative values, which
            // accented letters would be in a signed char.
            char key = static_cast<char>(std::toupper(static_cast<unsigned char>(wParam)));
            for (const auto& bt : b->layout.buttons)
                if (key && MnemonicKey(bt.label) == key) Answer(hwnd, bt.id);
            return 0;
        }
        case WM_LBUTTONDOWN:
            // The coordinates are read as signed, because with the mouse captured they can lie
            // left of or above the client area.
            b->pressed = ButtonAt(*b, {static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))});
            if (b->pressed >= 0) {
                b->focus = b->pressed;
                // The capture brings the button's release here even when the mouse has left the
                // box.
                SetCapture(hwnd);
                Repaint(hwnd);
            }
            return 0;
        case WM_LBUTTONUP: {
            // The press is cleared first and the capture let go wherever the release falls. Only a
            // release over the button that was pressed answers, so the user can back out by
            // dragging away.
            int was = b->pressed;
            b->pressed = -1;
            ReleaseCapture();
            if (was >= 0) {
                Repaint(hwnd);
                int at = ButtonAt(*b, {static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))});
                if (at == was) Answer(hwnd, b->layout.buttons[at].id);
            }
            return 0;
        }
        case WM_CLOSE:
            // Closing is answered like Esc, so a Yes/No box stays open.
            Answer(hwnd, EscapeAnswer(*b));
            return 0;
        default:
            return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

void RegisterBoxClass() {
    if (FindClass(kBoxClass) >= 0) return;
    WNDCLASS wc{};
    wc.lpfnWndProc = &BoxProc;
    wc.lpszClassName = kBoxClass;
    RegisterClass(&wc);
}

uint16_t StockIconFor(UINT flags) {
    // The icon bits are one value and not separate flags, so they are compared as a whole. 0 means
    // no icon.
    switch (flags & MB_ICONMASK) {
        case MB_ICONHAND: return LoadIcon(0, IDI_HAND);
        case MB_ICONQUESTION: return LoadIcon(0, IDI_QUESTION);
        case MB_ICONEXCLAMATION: return LoadIcon(0, IDI_EXCLAMATION);
        case MB_ICONASTERISK: return LoadIcon(0, IDI_ASTERISK);
        default: return 0;
    }
}

}  // namespace

std::vector<MessageBoxView> OpenMessageBoxes() {
    std::vector<MessageBoxView> out;
    if (!Started()) return out;
    for (const auto& [hwnd, b] : Users().message_boxes) {
        Window* w = OwnWindow(hwnd);
        // An answered box stays in the table until its loop has finished, so it is left out here,
        // as is one whose window is gone.
        if (!w || b.result) continue;
        MessageBoxView v;
        v.hwnd = hwnd;
        v.native = w->native;
        v.caption = b.caption;
        v.text = b.text;
        v.icon = b.flags & MB_ICONMASK;
        for (const auto& bt : b.layout.buttons) v.buttons.push_back(MnemonicPlain(bt.label));
        v.default_button = b.focus;
        out.push_back(v);
    }
    // Sorting by the windows' order makes the result independent of the table's own order. Both
    // lookups succeed because only boxes with a living window were added above.
    std::sort(out.begin(), out.end(), [](const MessageBoxView& a, const MessageBoxView& b) {
        return OwnWindow(a.hwnd)->order < OwnWindow(b.hwnd)->order;
    });
    return out;
}

}  // namespace platform::user

using namespace platform;
using namespace platform::user;

int WINAPI MessageBox(HWND owner_hwnd, LPCSTR text, LPCSTR caption, UINT flags) {
    if (!Started()) return 0;
    auto& u = Users();
    if (u.ending || u.shutting_down || u.display_lost) return 0;  // nobody can answer it any more
    uint16_t owner = TopLevelOf(owner_hwnd);  // 0 for none, or a handle not ours: the box stands alone
    RegisterBoxClass();

    MessageBoxState state;
    // A null or a small number passed in place of a string is never read as text: the caption
    // becomes "Error" and the text is left empty.
    state.caption = (caption && !IS_INTRESOURCE(caption)) ? caption : "Error";
    state.text = (text && !IS_INTRESOURCE(text)) ? text : "";
    state.flags = flags;
    state.icon = StockIconFor(flags);
    const gdi::BitmapFont& font = gdi::SystemFont();
    Size screen = State().driver->ScreenSize();
    // The width the title needs. LayOutBox treats it as a lower limit for the box's width, though
    // not beyond the room.
    int caption_w = font.TextWidth(state.caption) + GetSystemMetrics(SM_CYCAPTION) * 2 + 16;
    FrameLayout frame = LayoutFor(kBoxStyle);
    // On a 640 by 480 screen with a 1-pixel frame and a 20-pixel caption the room is 638 by 458.
    Size room{screen.width - 2 * frame.frame, screen.height - 2 * frame.frame - frame.caption};
    state.layout = LayOutBox(state.text, flags, font, room, caption_w);
    int n = static_cast<int>(state.layout.buttons.size());
    int def = (flags & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : (flags & MB_DEFMASK) == MB_DEFBUTTON3 ? 2 : 0;
    // Held to the last button when the flags name one that isn't there: MB_DEFBUTTON3 on an
    // OK/Cancel box gives min(2, 1), which is Cancel.
    state.focus = std::min(def, n - 1);

    // Centred on the screen, and never past its top-left corner.
    int width = state.layout.client.width + 2 * frame.frame;
    int height = state.layout.client.height + 2 * frame.frame + frame.caption;
    int x = std::max(0, (screen.width - width) / 2);
    int y = std::max(0, (screen.height - height) / 2);

    // The box's state must be there before its first message.
    HWND box = CreateWindow(kBoxClass, state.caption.c_str(), kBoxStyle, x, y, width, height, owner, 0, 0, nullptr);
    if (!box) return 0;
    // state is moved from here and must not be read afterwards; later code finds it through BoxOf.
    u.message_boxes[box] = std::move(state);

    // Modal: the owner and what else it owns take no input while the box is up.
    std::vector<uint16_t> disabled;
    if (owner) {
        // The box itself belongs to the owner, so it can be in this list and has to be skipped.
        // Only windows that were enabled are noted, so one the program had disabled stays disabled
        // afterwards.
        std::vector<uint16_t> held = OwnedBy(owner);
        held.push_back(owner);
        for (uint16_t h : held) {
            Window* w = OwnWindow(h);
            if (h != box && w && w->Enabled()) {
                EnableWindow(h, FALSE);
                disabled.push_back(h);
            }
        }
    }
    ShowWindow(box, SW_SHOWNORMAL);
    UpdateWindow(box);

    int result = 0;
    for (;;) {
        // Looked up on every pass, as a dispatched message may have destroyed the box.
        MessageBoxState* b = BoxOf(box);
        if (!b || !OwnWindow(box)) break;
        if (b->result) {
            result = b->result;
            break;
        }
        if (!WaitForMessage(MessageFilter{})) break;  // the program is being ended
        MSG m;
        // Waking up doesn't promise a message to take, so the loop goes round and checks the box
        // again.
        if (!PeekMessage(&m, 0, 0, 0, PM_REMOVE)) continue;
        if (m.message == WM_QUIT) {
            // Not the box's to take: leave it for the program's own loop.
            PostQuitMessage(m.wParam);
            break;
        }
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    if (!result) {
        // The loop ended without an answer. The box gives what Esc would have given, and IDCANCEL
        // where that is nothing, so a Yes/No box cut short by WM_QUIT returns IDCANCEL.
        MessageBoxState* b = BoxOf(box);
        result = b ? EscapeAnswer(*b) : IDCANCEL;
        if (!result) result = IDCANCEL;
    }
    // The owner is enabled while the box still exists, so that activation can go back to it when
    // the box is destroyed.
    for (uint16_t h : disabled)
        if (OwnWindow(h)) EnableWindow(h, TRUE);
    if (OwnWindow(box)) DestroyWindow(box);
    // Left in the table, the state would be found again by a later window that got the same
    // handle.
    u.message_boxes.erase(box);
    return result;
}
