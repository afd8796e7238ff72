// Activation across programs and other programs' windows as handles: GetActiveWindow,
// GetTopWindow(GetDesktopWindow()), GetParent and GetWindowWord(GWW_HINSTANCE) of a foreign window,
// focus changes made from outside, SetActiveWindow and SetFocus.
#include "user/windows/foreign.h"
#include "user_fixture.h"

namespace platform::testing {
namespace {

using Activation = UserTest;

constexpr DWORD kPopup = WS_POPUP | WS_BORDER;
// Seen filters by this set, so painting, sizing and other messages in the log don't disturb the
// expected sequences.
const std::set<UINT> kActivation = {WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS};

// Goes from window to instance handle to file name, the way a program finds out whose window it
// has. The buffer starts as an empty string, so a call that writes nothing gives "".
std::string ModulePath(HWND h) {
    char buf[128] = "";
    GetModuleFileName(GetWindowWord(h, GWW_HINSTANCE), buf, sizeof buf);
    return buf;
}

// A foreign window's handle answers questions but takes no orders: sending gives 0, while posting
// and destroying fail.
TEST_F(Activation, AnotherProgramsActiveWindowIsAHandleThatNamesItsProgram) {
    HWND clock = Make(kPopup, Rect::FromSize(454, 0, 93, 19));
    ShowWindow(clock, SW_SHOWNORMAL);
    Pump();
    NativeWindow saver = desk_.AddWindow(Rect::FromSize(0, 0, 640, 480), "C:\\WINDOWS\\AD.EXE", 0);
    desk_.Activate(saver);
    // Cleared after Activate but before Pump, since the loss of activation reaches our window when
    // the queue is read.
    log_.clear();
    Pump();
    HWND active = GetActiveWindow();
    ASSERT_NE(active, 0);
    EXPECT_NE(active, clock);
    EXPECT_TRUE(IsWindow(active));
    EXPECT_EQ(GetTopWindow(GetDesktopWindow()), active);
    EXPECT_EQ(ModulePath(active), "C:\\WINDOWS\\AD.EXE");
    EXPECT_EQ(GetActiveWindow(), active);  // the same handle each time
    EXPECT_EQ(SendMessage(active, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(PostMessage(active, WM_CLOSE, 0, 0));
    EXPECT_FALSE(DestroyWindow(active));
    // Our window heard that it lost activation, once.
    std::vector<Logged> expected = {{clock, WM_NCACTIVATE, FALSE, 0},
                                    {clock, WM_ACTIVATE, WA_INACTIVE, 0},
                                    {clock, WM_KILLFOCUS, 0, 0}};
    EXPECT_EQ(Seen(kActivation), expected);
    EXPECT_EQ(GetFocus(), 0);
}

TEST_F(Activation, TheTopWindowsOwnerIsItsParentWhetherOursOrAnotherPrograms) {
    HWND clock = Make(kPopup, Rect::FromSize(454, 0, 93, 19));
    ShowWindow(clock, SW_SHOWNOACTIVATE);
    // For a WS_POPUP window the parent argument is an owner, and GetParent returns it.
    HWND dialog = Make(WS_POPUP | WS_CAPTION, Rect::FromSize(100, 100, 200, 100), clock);
    ShowWindow(dialog, SW_SHOWNOACTIVATE);
    EXPECT_EQ(GetTopWindow(GetDesktopWindow()), dialog);
    EXPECT_EQ(GetParent(GetTopWindow(GetDesktopWindow())), clock);

    NativeWindow main = desk_.AddWindow(Rect::FromSize(0, 0, 300, 200), "C:\\APP.EXE", 0x111111);
    // The last argument makes main the owner of box, the foreign counterpart of clock and dialog
    // above.
    NativeWindow box = desk_.AddWindow(Rect::FromSize(50, 50, 100, 50), "C:\\APP.EXE", 0x222222, "box", main);
    HWND top = GetTopWindow(GetDesktopWindow());
    ASSERT_NE(top, 0);
    HWND owner = GetParent(top);
    ASSERT_NE(owner, 0);
    EXPECT_NE(owner, top);
    EXPECT_EQ(ModulePath(owner), "C:\\APP.EXE");
    EXPECT_EQ(GetParent(owner), 0);
    desk_.Raise(main);
    // Raised, main comes back under the handle GetParent gave for it: one native window has one
    // handle, whichever call asks.
    EXPECT_EQ(GetTopWindow(GetDesktopWindow()), owner);
    (void)box;
}

// With no file name the window still gets a handle, but its instance word is 0, so a program has
// nothing to look a module up by.
TEST_F(Activation, AProgramWhoseFileCannotBeKnownHasNoInstance) {
    NativeWindow w = desk_.AddWindow(Rect::FromSize(0, 0, 30, 30), std::nullopt, 0x123456);
    desk_.Activate(w);
    Pump();
    HWND h = GetActiveWindow();
    ASSERT_NE(h, 0);
    EXPECT_EQ(GetWindowWord(h, GWW_HINSTANCE), 0);
}

// Each round asks for a handle to a new foreign window and then removes the window, so handles
// pile up unless old ones are given up.
TEST_F(Activation, ForeignHandlesAreRecycledSoTheTableNeverFills) {
    std::vector<HWND> seen;
    for (int i = 0; i < 400; ++i) {
        NativeWindow w = desk_.AddWindow(Rect::FromSize(i % 100, 0, 30, 30), "C:\\P.EXE", 0x123456);
        desk_.Activate(w);
        HWND h = GetActiveWindow();
        ASSERT_NE(h, 0) << i;
        seen.push_back(h);
        desk_.Remove(w);
    }
    // Our own windows must still find a free handle after all those foreign ones.
    EXPECT_NE(Make(kPopup, Rect::FromSize(0, 0, 10, 10)), 0);
    // The most recent foreign handles are still good; long-gone ones are not mistaken for new ones.
    EXPECT_TRUE(IsWindow(seen.back()));
    EXPECT_LE(user::Users().foreign.size(), user::kMaxForeign);
}

// The log runs from the window's creation, so the list also proves that SW_SHOWNOACTIVATE sent no
// activation messages.
TEST_F(Activation, FocusChangesFromOutsideAreReportedOnceEach) {
    HWND a = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    ShowWindow(a, SW_SHOWNOACTIVATE);
    Pump();
    NativeWindow other = desk_.AddWindow(Rect::FromSize(300, 300, 50, 50), "C:\\OTHER.EXE", 0x777777);
    desk_.Activate(NativeOf(a));  // the user switches to our window
    // Each switch is followed by its own Pump, so the program takes in one change before the next
    // is made.
    Pump();
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), a);
    desk_.Activate(other);
    Pump();
    desk_.Activate(NativeOf(a));
    Pump();
    // Three changes of three messages each: gained, lost, gained. The other window isn't ours, so
    // no message names it.
    std::vector<Logged> expected = {
        {a, WM_NCACTIVATE, TRUE, 0},  {a, WM_ACTIVATE, WA_ACTIVE, 0},   {a, WM_SETFOCUS, 0, 0},
        {a, WM_NCACTIVATE, FALSE, 0}, {a, WM_ACTIVATE, WA_INACTIVE, 0}, {a, WM_KILLFOCUS, 0, 0},
        {a, WM_NCACTIVATE, TRUE, 0},  {a, WM_ACTIVATE, WA_ACTIVE, 0},   {a, WM_SETFOCUS, 0, 0},
    };
    EXPECT_EQ(Seen(kActivation), expected);
}

// The window losing activation hears everything before the one gaining it hears anything. Between
// our own windows WM_ACTIVATE names the other one in the low word of lParam, with 0 in the high
// word as neither is minimized.
TEST_F(Activation, SetActiveWindowMovesActivationBetweenOurWindowsInOrder) {
    HWND a = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    HWND b = Make(kPopup, Rect::FromSize(60, 0, 50, 20));
    ShowWindow(a, SW_SHOWNORMAL);
    ShowWindow(b, SW_SHOWNOACTIVATE);
    Pump();
    log_.clear();
    // The return value is the window that was active before.
    EXPECT_EQ(SetActiveWindow(b), a);
    // The log is compared after this Pump, so a second report of the same change from the desktop
    // would show up as extra entries.
    Pump();
    std::vector<Logged> expected = {
        {a, WM_NCACTIVATE, FALSE, 0},
        {a, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(b, 0)},
        {a, WM_KILLFOCUS, b, 0},
        {b, WM_NCACTIVATE, TRUE, 0},
        {b, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(a, 0)},
        {b, WM_SETFOCUS, 0, 0},
    };
    EXPECT_EQ(Seen(kActivation), expected);
    EXPECT_EQ(desk_.Active(), NativeOf(b));
    EXPECT_EQ(GetActiveWindow(), b);
    EXPECT_EQ(GetFocus(), b);
    EXPECT_EQ(SetActiveWindow(b), b);  // already active: nothing sent
    Pump();
    // The log was not cleared, so an unchanged size means the second call sent nothing.
    EXPECT_EQ(Seen(kActivation).size(), expected.size());
}

// There is no Pump in this test: the focus messages are sent before SetFocus returns.
TEST_F(Activation, SetFocusOnAChildOfAnInactiveWindowActivatesItsTopLevelWindow) {
    HWND a = Make(kPopup, Rect::FromSize(0, 0, 100, 50));
    HWND child = Make(WS_CHILD | WS_VISIBLE, Rect::FromSize(5, 5, 20, 10), a);
    ShowWindow(a, SW_SHOWNOACTIVATE);
    log_.clear();
    EXPECT_EQ(SetFocus(child), 0);
    EXPECT_EQ(GetActiveWindow(), a);
    EXPECT_EQ(GetFocus(), child);
    // The child hears only about focus; WM_NCACTIVATE and WM_ACTIVATE are for its top-level
    // window.
    EXPECT_EQ(SeenMessages(child, kActivation), (std::vector<UINT>{WM_SETFOCUS}));
    EXPECT_EQ(SetFocus(a), child);
    EXPECT_EQ(SeenMessages(child, kActivation), (std::vector<UINT>{WM_SETFOCUS, WM_KILLFOCUS}));
}

TEST_F(Activation, ShowingWithoutActivatingLeavesAnotherProgramActive) {
    NativeWindow other = desk_.AddWindow(Rect::FromSize(0, 0, 200, 200), "C:\\EDIT.EXE", 0x777777);
    desk_.Activate(other);
    HWND h = Make(kPopup, Rect::FromSize(454, 0, 93, 19));
    ShowWindow(h, SW_SHOWNOACTIVATE);
    UpdateWindow(h);
    // Two seconds of virtual time let paints and timers run, so an activation that came late would
    // be caught as well.
    Advance(2000);
    EXPECT_EQ(desk_.Active(), other);
    EXPECT_NE(GetActiveWindow(), h);
    EXPECT_EQ(GetFocus(), 0);
    // Stacking order and activation are separate: the front window need not be the active one.
    EXPECT_EQ(desk_.Stacking().front(), NativeOf(h));  // shown on top all the same
}

}  // namespace
}  // namespace platform::testing
