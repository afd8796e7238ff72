// Input: mouse messages in client coordinates with the key flags, click activation, double clicks
// made for CS_DBLCLKS classes only, key codes and GetKeyState.
#include "user_fixture.h"

namespace platform::testing {
namespace {

using Input = UserTest;

constexpr DWORD kPopup = WS_POPUP | WS_BORDER;
// The filter for the click tests. Other messages that a click may cause, such as activation, do
// not disturb the compared sequences.
const std::set<UINT> kMouse = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN,
                               WM_RBUTTONUP,   WM_RBUTTONDBLCLK};

TEST_F(Input, AClickOnAnInactiveWindowActivatesItFirstThenDelivers) {
    // A window of another program is made active first, so the click on h has to bring activation
    // over from outside.
    NativeWindow other = desk_.AddWindow(Rect::FromSize(300, 300, 100, 100), "C:\\OTHER.EXE", 0x777777);
    desk_.Activate(other);
    HWND h = Make(kPopup, Rect::FromSize(100, 50, 93, 19));
    // An ordinary show would activate the window, and the click would then find it active already.
    ShowWindow(h, SW_SHOWNOACTIVATE);
    Pump();
    // Messages from creating and showing the window are pumped and dropped, so that the log holds
    // only what the click causes.
    log_.clear();
    // The window's corner is at (100, 50) and its border is one pixel wide, so the client area
    // starts at (101, 51) and the click arrives as (9, 4).
    desk_.Click({110, 55}, MouseButton::Left, kModShift | kModControl);
    Pump();
    // The order matters: activation and focus come before the button message. WM_SETFOCUS carries
    // 0 because no window of this program had the focus before. The release no longer has
    // MK_LBUTTON, since the button is up by then, while Shift and Control are still held.
    std::vector<Logged> expected = {
        {h, WM_NCACTIVATE, TRUE, 0},
        {h, WM_ACTIVATE, WA_CLICKACTIVE, 0},
        {h, WM_SETFOCUS, 0, 0},
        {h, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT | MK_CONTROL, MAKELPARAM(9, 4)},  // client coordinates
        {h, WM_LBUTTONUP, MK_SHIFT | MK_CONTROL, MAKELPARAM(9, 4)},
    };
    EXPECT_EQ(Seen({WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_LBUTTONDOWN, WM_LBUTTONUP}), expected);
    EXPECT_EQ(desk_.Active(), NativeOf(h));
    log_.clear();
    // The window is active now, so a second click brings its button messages alone, with no new
    // activation or focus.
    desk_.Click({110, 55}, MouseButton::Right);
    Pump();
    EXPECT_EQ(SeenMessages(h, {WM_ACTIVATE, WM_SETFOCUS, WM_RBUTTONDOWN, WM_RBUTTONUP}),
              (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP}));
}

// Two clicks with a gap in time and place between them, and the messages they must give in order.
struct ClickCase {
    const char* name;
    const char* cls;
    MouseButton button;
    int64_t gap_ms;  // between the first release and the second press
    int dx, dy;      // where the second press is, from the first
    std::vector<UINT> messages;
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

// UserTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DoubleClicks : public UserTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DoubleClicks, SecondPressBecomesADoubleClickOnlyWithinTimeAndDistance) {
    const ClickCase& c = GetParam();
    HWND h = Make(kPopup, Rect::FromSize(100, 100, 100, 50), 0, c.cls);
    ShowWindow(h, SW_SHOWNORMAL);
    Pump();
    log_.clear();
    Point first{150, 120};
    desk_.Click(first, c.button);
    // The gap passes on the test's own clock, which makes the cases of 500 and 501 milliseconds
    // exact.
    Advance(c.gap_ms);
    desk_.Click({first.x + c.dx, first.y + c.dy}, c.button);
    Pump();
    EXPECT_EQ(SeenMessages(h, kMouse), c.messages);
}

constexpr UINT LD = WM_LBUTTONDOWN, LU = WM_LBUTTONUP, LDBL = WM_LBUTTONDBLCLK;
// The third message is the one that decides. A gap of 500 ms still makes a pair and 501 does not;
// an offset of 2 pixels does and 3 does not, in either direction. The "Plain" class gets a second
// ordinary press even when the clicks are quick.
INSTANTIATE_TEST_SUITE_P(
    Cases, DoubleClicks,
    ::testing::Values(
        ClickCase{"quick", "Logged", MouseButton::Left, 40, 0, 0, {LD, LU, LDBL, LU}},
        ClickCase{"at_the_time_limit", "Logged", MouseButton::Left, 500, 0, 0, {LD, LU, LDBL, LU}},
        ClickCase{"too_slow", "Logged", MouseButton::Left, 501, 0, 0, {LD, LU, LD, LU}},
        ClickCase{"moved_two_pixels", "Logged", MouseButton::Left, 40, 2, -2, {LD, LU, LDBL, LU}},
        ClickCase{"moved_three_pixels", "Logged", MouseButton::Left, 40, 3, 0, {LD, LU, LD, LU}},
        ClickCase{"moved_three_down", "Logged", MouseButton::Left, 40, 0, 3, {LD, LU, LD, LU}},
        ClickCase{"class_without_dblclks", "Plain", MouseButton::Left, 40, 0, 0, {LD, LU, LD, LU}},
        ClickCase{"right_button", "Logged", MouseButton::Right, 40, 0, 0,
                  {WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_RBUTTONUP}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Input, AThirdClickStartsOverAndAnotherButtonBreaksThePair) {
    HWND h = Make(kPopup, Rect::FromSize(100, 100, 100, 50));
    ShowWindow(h, SW_SHOWNORMAL);
    Pump();
    log_.clear();
    // The double click uses up its pair, so a third press that follows at once is an ordinary one
    // and not a second WM_LBUTTONDBLCLK.
    desk_.DoubleClick({150, 120});
    desk_.Click({150, 120});
    Pump();
    EXPECT_EQ(SeenMessages(h, kMouse), (std::vector<UINT>{LD, LU, LDBL, LU, LD, LU}));
    log_.clear();
    // Longer than the limit of 500 ms, so the next click cannot pair with the last one above.
    Advance(1000);
    desk_.Click({150, 120});
    // The right click comes between two left clicks that are quick and in the same place, yet the
    // second left press must arrive as WM_LBUTTONDOWN.
    desk_.Click({150, 120}, MouseButton::Right);
    desk_.Click({150, 120});
    Pump();
    EXPECT_EQ(SeenMessages(h, kMouse), (std::vector<UINT>{LD, LU, WM_RBUTTONDOWN, WM_RBUTTONUP, LD, LU}));
}

// One key press as the desktop sends it, with its code, modifiers and character, and what the
// window must see of it.
struct KeyCase {
    const char* name;
    uint16_t vk;
    unsigned modifiers;
    uint8_t ch;
    UINT down_message;     // what the key itself arrives as
    int16_t control_down;  // GetKeyState(VK_CONTROL) < 0 while its WM_KEYDOWN is handled
    uint8_t char_typed;    // WM_CHAR (or WM_SYSCHAR) after TranslateMessage, 0 for none
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class Keys : public UserTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, KeysArriveWithTheirVirtualCodesAndTheStateOfTheModifiers) {
    const KeyCase& c = GetParam();
    HWND h = Make(kPopup, Rect::FromSize(100, 100, 100, 50));
    ShowWindow(h, SW_SHOWNORMAL);
    Pump();
    // Stays empty if the key message never reaches the handler, which keeps that failure apart
    // from Control being seen as up.
    std::optional<bool> control_seen;
    // Control is sampled while the key message is being handled, because after Pump it has been
    // released again. The handler returns nullopt, so it gives no result of its own for the
    // message.
    handler_ = [&](HWND, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        if ((m == WM_KEYDOWN || m == WM_SYSKEYDOWN) && w == c.vk) control_seen = GetKeyState(VK_CONTROL) < 0;
        return std::nullopt;
    };
    log_.clear();
    desk_.Key(c.vk, c.modifiers, c.ch);
    Pump();
    std::vector<Logged> downs;
    // Only the key of the case counts, so a key-down that a modifier sends for itself, as Control
    // may in control_left, is left out.
    for (const auto& l : Seen({WM_KEYDOWN, WM_SYSKEYDOWN}))
        if (l.wParam == c.vk) downs.push_back(l);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].message, c.down_message);
    EXPECT_EQ(downs[0].hwnd, h);
    ASSERT_TRUE(control_seen.has_value());
    EXPECT_EQ(*control_seen, c.control_down != 0);
    auto chars = Seen({WM_CHAR, WM_SYSCHAR});
    if (c.char_typed) {
        ASSERT_EQ(chars.size(), 1u);
        EXPECT_EQ(chars[0].wParam, c.char_typed);
    } else {
        EXPECT_TRUE(chars.empty());
    }
    // GetKeyState is negative while a key is down, so zero or more means that the release has been
    // processed too.
    EXPECT_GE(GetKeyState(c.vk), 0);  // up again
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
}

// The zero of the keypad types the same character as the main one but keeps its own code. Arrows
// and F1 type nothing. With Alt held, the space arrives as WM_SYSKEYDOWN, and its character may
// come as WM_SYSCHAR, which is why the test looks for both kinds.
INSTANTIATE_TEST_SUITE_P(
    Codes, Keys,
    ::testing::Values(KeyCase{"small_letter", 'X', 0, 'x', WM_KEYDOWN, 0, 'x'},
                      KeyCase{"capital_letter", 'X', kModShift, 'X', WM_KEYDOWN, 0, 'X'},
                      KeyCase{"main_keyboard_zero", '0', 0, '0', WM_KEYDOWN, 0, '0'},
                      KeyCase{"keypad_zero", VK_NUMPAD0, 0, '0', WM_KEYDOWN, 0, '0'},
                      KeyCase{"escape", VK_ESCAPE, 0, 27, WM_KEYDOWN, 0, 27},
                      KeyCase{"left_arrow", VK_LEFT, 0, 0, WM_KEYDOWN, 0, 0},
                      KeyCase{"control_left", VK_LEFT, kModControl, 0, WM_KEYDOWN, 1, 0},
                      KeyCase{"f1", VK_F1, 0, 0, WM_KEYDOWN, 0, 0},
                      KeyCase{"alt_space", VK_SPACE, kModAlt, ' ', WM_SYSKEYDOWN, 0, ' '}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Input, KeysGoToTheFocusWindowAndNowhereWhenAnotherProgramIsActive) {
    HWND parent = Make(kPopup, Rect::FromSize(100, 100, 100, 50));
    HWND child = Make(WS_CHILD | WS_VISIBLE, Rect::FromSize(0, 0, 20, 20), parent);
    ShowWindow(parent, SW_SHOWNORMAL);
    // The parent is the active window but the child has the focus, so the key must go to the child
    // alone.
    SetFocus(child);
    EXPECT_EQ(GetFocus(), child);
    Pump();
    log_.clear();
    desk_.Key('T');
    Pump();
    EXPECT_EQ(SeenMessages(child, {WM_KEYDOWN}).size(), 1u);
    EXPECT_TRUE(SeenMessages(parent, {WM_KEYDOWN}).empty());
    NativeWindow other = desk_.AddWindow(Rect::FromSize(0, 0, 50, 50), "C:\\OTHER.EXE", 0x777777);
    desk_.Activate(other);
    Pump();
    // Losing activation to another program also takes the focus away, which leaves the next key
    // without a window here to go to.
    EXPECT_EQ(GetFocus(), 0);
    log_.clear();
    desk_.Key('T');
    Pump();
    EXPECT_TRUE(Seen({WM_KEYDOWN, WM_SYSKEYDOWN}).empty());
}

}  // namespace
}  // namespace platform::testing
