// Windows and classes: what CreateWindow and DestroyWindow send and in which order, ShowWindow's
// commands, MoveWindow, the class words, window text, and handles that are stale or made up.
#include <cstring>

#include "user_fixture.h"

namespace platform::testing {
namespace {

using Windows = UserTest;

// Exercises the window calls end to end: a test makes windows with Make, issues the call it is
// about, then checks what the window procedure received, what the query functions answer and what
// the virtual desktop shows. The message log fills from the first creation on, so a test that
// cares about one call clears log_ just before it, after Pump where the setup may have left
// something waiting. A handler_ lets a test answer a message or look at the window's state in the
// middle of a call. Families of windows, show commands and moves are tables run through
// parameterised tests. Windows made with kPopup have a 1-pixel border, so their client area starts
// at (1, 1) and is 2 smaller each way.
constexpr DWORD kPopup = WS_POPUP | WS_BORDER;
// A filter, not an order: the order comes from the log. WM_SHOWWINDOW and the two destroy messages
// are in it so that a stray one during creation breaks the comparison.
const std::set<UINT> kLifecycle = {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW, WM_DESTROY,
                                   WM_NCDESTROY};

TEST_F(Windows, CreateSendsCreateThenSizeAndMoveOfTheClientArea) {
    WORD instance_in_create = 0;
    // Reads the instance word while WM_CREATE is being handled, which shows that it is in place
    // before CreateWindow returns.
    handler_ = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_CREATE) instance_in_create = GetWindowWord(h, GWW_HINSTANCE);
        return std::nullopt;
    };
    HWND h = Make(kPopup, Rect::FromSize(454, 0, 93, 19));
    ASSERT_NE(h, 0);
    // The lParam of the two create messages is taken from the log itself, as the test cannot know
    // it beforehand. For these two, the handle, wParam and order are what is really compared.
    std::vector<Logged> expected = {
        {h, WM_NCCREATE, 0, Seen({WM_NCCREATE})[0].lParam},
        {h, WM_CREATE, 0, Seen({WM_CREATE})[0].lParam},
        {h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(91, 17)},  // the window less its 1-pixel border
        {h, WM_MOVE, 0, MAKELPARAM(455, 1)},             // where the client area starts
    };
    EXPECT_EQ(Seen(kLifecycle), expected);
    EXPECT_EQ(instance_in_create, 0x1234);
    EXPECT_FALSE(IsWindowVisible(h));  // not WS_VISIBLE: shown only when asked
}

TEST_F(Windows, CreateFailsWhenCreateSaysMinusOneAndTheWindowIsGone) {
    handler_ = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // -1 refuses the window after WM_NCCREATE has already gone through, so there is a
        // half-made window to take down again.
        if (m == WM_CREATE) return -1;
        return std::nullopt;
    };
    EXPECT_EQ(Make(kPopup, Rect::FromSize(0, 0, 50, 20)), 0);
    ASSERT_FALSE(log_.empty());
    // Make returned 0, so the handle can only be learnt from the first message logged.
    HWND made = log_.front().hwnd;
    EXPECT_FALSE(IsWindow(made));
    // No WM_SIZE or WM_MOVE: creation stops at the refused WM_CREATE, but the window still gets
    // both destroy messages.
    EXPECT_EQ(SeenMessages(made, kLifecycle), (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_TRUE(desk_.Surfaces().empty());
}

TEST_F(Windows, CreateRefusesUnknownClassesAndBadParents) {
    EXPECT_EQ(Make(kPopup, Rect::FromSize(0, 0, 10, 10), 0, "NoSuchClass"), 0);
    EXPECT_EQ(Make(WS_CHILD, Rect::FromSize(0, 0, 10, 10), 0), 0);       // a child needs a parent
    EXPECT_EQ(Make(kPopup, Rect::FromSize(0, 0, 10, 10), 0x2345), 0);    // a made-up owner
    // A refused creation leaves no surface behind on the desktop.
    EXPECT_TRUE(desk_.Surfaces().empty());
}

TEST_F(Windows, ClassNamesAreUniqueAndFoundWithoutRegardToCase) {
    WNDCLASS wc{};
    wc.lpfnWndProc = &UserTest::Proc;
    // Differs from the fixture's "Logged" class in case alone, so registering it counts as a
    // duplicate.
    wc.lpszClassName = "LOGGED";
    EXPECT_FALSE(RegisterClass(&wc));
    // The window made here is left alive on purpose: it is what makes the UnregisterClass below
    // fail. "Plain" has no window, so it can go, and creating from it fails afterwards.
    EXPECT_NE(Make(kPopup, Rect::FromSize(0, 0, 10, 10), 0, "logged"), 0);
    EXPECT_FALSE(UnregisterClass("Logged", 0));  // a window of it exists
    EXPECT_TRUE(UnregisterClass("Plain", 0));
    EXPECT_EQ(Make(kPopup, Rect::FromSize(0, 0, 10, 10), 0, "Plain"), 0);
}

// Who is destroyed in which order, for a few families of windows. Names are indices into `made`.
struct FamilyCase {
    // Also becomes the test's name suffix, so it must be unique in the suite and hold letters,
    // digits and underscores only.
    const char* name;
    // An entry must point to an earlier window, because the handles are looked up in `made` while
    // it is still being filled.
    std::vector<int> owner_of;   // -1: none; for each window in creation order
    // Needs as many entries as owner_of. Where both name a window, the parent wins.
    std::vector<int> parent_of;  // -1: top-level
    // Index of the window handed to DestroyWindow; the others go, or stay, as a consequence.
    int destroy;
    std::vector<int> destroy_order;    // WM_DESTROY
    std::vector<int> ncdestroy_order;  // WM_NCDESTROY
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the struct's raw bytes.
void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

class DestroyOrder : public UserTest, public ::testing::WithParamInterface<FamilyCase> {};

TEST_P(DestroyOrder, OwnedWindowsGoFirstAndChildrenAfterTheirParent) {
    const FamilyCase& c = GetParam();
    std::vector<HWND> made;
    for (size_t i = 0; i < c.owner_of.size(); ++i) {
        // One argument carries either relation, as in CreateWindow: with WS_CHILD the link is the
        // parent, without it the owner.
        HWND link = c.parent_of[i] >= 0 ? made[c.parent_of[i]] : (c.owner_of[i] >= 0 ? made[c.owner_of[i]] : 0);
        DWORD style = c.parent_of[i] >= 0 ? WS_CHILD : kPopup;
        made.push_back(Make(style, Rect::FromSize(10, 10, 50, 30), link));
        ASSERT_NE(made.back(), 0);
    }
    // An owned window's WM_DESTROY still finds its owner alive (a dialog saves through it).
    std::vector<bool> owner_alive_in_destroy;
    // GetParent gives the owner of a popup and the parent of a child, so children are checked as
    // well. A window with neither records nothing.
    handler_ = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_DESTROY && GetParent(h)) owner_alive_in_destroy.push_back(IsWindow(GetParent(h)));
        return std::nullopt;
    };
    // Drops the creation messages, so that the log holds what DestroyWindow caused.
    log_.clear();
    EXPECT_TRUE(DestroyWindow(made[c.destroy]));
    // Turns the logged handles back into creation indices. A handle that is not in `made` becomes
    // made.size(), which no expected list contains.
    auto order_of = [&](UINT message) {
        std::vector<int> out;
        for (const auto& l : Seen({message}))
            out.push_back(static_cast<int>(std::find(made.begin(), made.end(), l.hwnd) - made.begin()));
        return out;
    };
    EXPECT_EQ(order_of(WM_DESTROY), c.destroy_order);
    EXPECT_EQ(order_of(WM_NCDESTROY), c.ncdestroy_order);
    for (bool alive : owner_alive_in_destroy) EXPECT_TRUE(alive);
    for (int i : c.destroy_order) EXPECT_FALSE(IsWindow(made[i]));
    for (size_t i = 0; i < made.size(); ++i) {
        // Windows outside the list must survive, such as the owner in "only_the_owned_one".
        bool destroyed = std::find(c.destroy_order.begin(), c.destroy_order.end(), static_cast<int>(i)) !=
                         c.destroy_order.end();
        if (!destroyed) {
            EXPECT_TRUE(IsWindow(made[i])) << i;
        }
    }
}

// Take "owned_with_a_child": 0 owns 1, and 2 is a child of 1. Destroying 0 first takes down the
// owned window completely: WM_DESTROY to 1 and then to its child 2, WM_NCDESTROY to 2 and then to
// 1. After that 0 gets both. That gives {1, 2, 0} for WM_DESTROY and {2, 1, 0} for WM_NCDESTROY:
// parents hear the first message before their children and the second after them.
INSTANTIATE_TEST_SUITE_P(
    Families, DestroyOrder,
    ::testing::Values(
        FamilyCase{"alone", {-1}, {-1}, 0, {0}, {0}},
        FamilyCase{"owner_and_dialog", {-1, 0}, {-1, -1}, 0, {1, 0}, {1, 0}},
        FamilyCase{"chain_of_owners", {-1, 0, 1}, {-1, -1, -1}, 0, {2, 1, 0}, {2, 1, 0}},
        FamilyCase{"two_owned_in_creation_order", {-1, 0, 0}, {-1, -1, -1}, 0, {1, 2, 0}, {1, 2, 0}},
        FamilyCase{"children_after_parent", {-1, -1, -1}, {-1, 0, 1}, 0, {0, 1, 2}, {2, 1, 0}},
        FamilyCase{"owned_with_a_child", {-1, 0, -1}, {-1, -1, 1}, 0, {1, 2, 0}, {2, 1, 0}},
        FamilyCase{"only_the_owned_one", {-1, 0}, {-1, -1}, 1, {1}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Windows, DestroyingFromItsOwnDestroyHandlerDoesNotRecurse) {
    int destroys = 0;
    // Starts as TRUE so that the FALSE expected below must come from the call inside the handler.
    BOOL inner = TRUE;
    handler_ = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_DESTROY) {
            ++destroys;
            // The window is already being destroyed, so this call has to fail without sending
            // another WM_DESTROY. Otherwise the handler would call itself again without end.
            inner = DestroyWindow(h);
        }
        return std::nullopt;
    };
    HWND h = Make(kPopup, Rect::FromSize(0, 0, 40, 20));
    EXPECT_TRUE(DestroyWindow(h));
    EXPECT_EQ(destroys, 1);
    EXPECT_FALSE(inner);
    EXPECT_FALSE(IsWindow(h));
}

struct ShowCase {
    const char* name;
    bool start_shown;
    int cmd;
    // ShowWindow's return value tells whether the window was visible before the call, not whether
    // the call worked.
    BOOL result;
    bool visible_after;
    bool active_after;  // ours active afterwards (it starts inactive, another program active)
    // In order, out of the five messages the test filters for; an empty list means that none of
    // them may be sent.
    std::vector<UINT> messages;
};

void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class Show : public UserTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(Show, CommandsShowHideAndActivateAsWindowsDoes) {
    const ShowCase& c = GetParam();
    // Another program's window takes the activation first, so that a command which activates ours
    // can be told from one which does not.
    NativeWindow other = desk_.AddWindow(Rect::FromSize(300, 300, 100, 100), "C:\\OTHER.EXE", 0x777777);
    desk_.Activate(other);
    HWND h = Make(kPopup, Rect::FromSize(10, 10, 60, 30));
    // Shown without activation, so the "shown" cases start as inactive as the hidden ones.
    if (c.start_shown) ShowWindow(h, SW_SHOWNOACTIVATE);
    // Pumped before the log is cleared, so that nothing left over from the setup is counted as the
    // command's doing.
    Pump();
    log_.clear();
    EXPECT_EQ(ShowWindow(h, c.cmd), c.result);
    EXPECT_EQ(IsWindowVisible(h) != 0, c.visible_after);
    // The window's own state and the desktop's must agree; the same goes for activation just
    // below.
    EXPECT_EQ(desk_.Window(NativeOf(h))->visible, c.visible_after);
    EXPECT_EQ(GetActiveWindow() == h, c.active_after);
    EXPECT_EQ(desk_.Active() == NativeOf(h), c.active_after);
    EXPECT_EQ(GetFocus() == h, c.active_after);
    // No case expects WM_KILLFOCUS, since the window never had the focus beforehand; it is in the
    // filter to catch a stray one.
    EXPECT_EQ(SeenMessages(h, {WM_SHOWWINDOW, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_NCACTIVATE}), c.messages);
}

// WM_SHOWWINDOW appears just when the visibility changes, so the "shown" rows of the show commands
// lack it, and so does "hide_hidden". Activation is separate from that: SW_SHOWNORMAL and SW_SHOW
// activate a window that is already visible, and then the frame hears first (WM_NCACTIVATE), next
// WM_ACTIVATE, and the focus comes last.
INSTANTIATE_TEST_SUITE_P(
    Commands, Show,
    ::testing::Values(
        ShowCase{"shownormal_hidden", false, SW_SHOWNORMAL, FALSE, true, true,
                 {WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}},
        ShowCase{"shownormal_shown", true, SW_SHOWNORMAL, TRUE, true, true, {WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}},
        ShowCase{"restore_hidden", false, SW_RESTORE, FALSE, true, true,
                 {WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}},
        ShowCase{"show_hidden", false, SW_SHOW, FALSE, true, true,
                 {WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}},
        ShowCase{"show_shown", true, SW_SHOW, TRUE, true, true, {WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS}},
        ShowCase{"shownoactivate_hidden", false, SW_SHOWNOACTIVATE, FALSE, true, false, {WM_SHOWWINDOW}},
        ShowCase{"shownoactivate_shown", true, SW_SHOWNOACTIVATE, TRUE, true, false, {}},
        ShowCase{"showna_hidden", false, SW_SHOWNA, FALSE, true, false, {WM_SHOWWINDOW}},
        ShowCase{"showna_shown", true, SW_SHOWNA, TRUE, true, false, {}},
        ShowCase{"hide_shown", true, SW_HIDE, TRUE, false, false, {WM_SHOWWINDOW}},
        ShowCase{"hide_hidden", false, SW_HIDE, FALSE, false, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Windows, ShowNaLiftsAShownWindowToTheTopWithoutActivatingIt) {
    HWND h = Make(kPopup, Rect::FromSize(10, 10, 60, 30));
    ShowWindow(h, SW_SHOWNOACTIVATE);
    // Added after ours was shown, so it lies above it.
    NativeWindow other = desk_.AddWindow(Rect::FromSize(0, 0, 200, 200), "C:\\EDITOR.EXE", 0x777777);
    desk_.Activate(other);
    Pump();
    // Without this precondition the check on the stacking below could pass with SW_SHOWNA doing
    // nothing.
    ASSERT_EQ(desk_.Stacking().front(), other);
    log_.clear();
    ShowWindow(h, SW_SHOWNA);
    EXPECT_EQ(desk_.Stacking().front(), NativeOf(h));
    EXPECT_EQ(desk_.Active(), other);
    EXPECT_NE(GetActiveWindow(), h);
    EXPECT_TRUE(SeenMessages(h, {WM_ACTIVATE, WM_SETFOCUS, WM_NCACTIVATE}).empty());
}

TEST_F(Windows, HidingTheActiveWindowDeactivatesItAndHandsActivationToItsOwner) {
    HWND owner = Make(kPopup, Rect::FromSize(10, 10, 60, 30));
    HWND owned = Make(kPopup, Rect::FromSize(20, 20, 60, 30), owner);
    ShowWindow(owner, SW_SHOWNORMAL);
    ShowWindow(owned, SW_SHOWNORMAL);
    // The hand-over can be tested only if the owned window really is the active one at this point.
    ASSERT_EQ(GetActiveWindow(), owned);
    log_.clear();
    ShowWindow(owned, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
    // The hidden window hears everything before its owner hears anything: the hiding, then the
    // loss of activation, then the loss of focus. In WM_ACTIVATE the low word of lParam names the
    // other window of the pair, and WM_KILLFOCUS names the window the focus goes to. The closing
    // WM_SETFOCUS carries 0, not the window that lost the focus.
    std::vector<Logged> expected = {
        {owned, WM_SHOWWINDOW, FALSE, 0}, {owned, WM_NCACTIVATE, FALSE, 0},
        {owned, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(owner, 0)}, {owned, WM_KILLFOCUS, owner, 0},
        {owner, WM_NCACTIVATE, TRUE, 0}, {owner, WM_ACTIVATE, WA_ACTIVE, MAKELPARAM(owned, 0)},
        {owner, WM_SETFOCUS, 0, 0},
    };
    EXPECT_EQ(Seen({WM_SHOWWINDOW, WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS}), expected);
}

struct MoveCase {
    const char* name;
    // The whole window, border included, in screen coordinates. The start is the same for all
    // rows: (100, 50), 93 x 19.
    Rect to;
    std::vector<Logged> messages;  // hwnd filled in by the test
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class Move : public UserTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Move, SendsMoveForANewPlaceAndSizeForANewSize) {
    const MoveCase& c = GetParam();
    HWND h = Make(kPopup, Rect::FromSize(100, 50, 93, 19));
    ShowWindow(h, SW_SHOWNOACTIVATE);
    log_.clear();
    EXPECT_TRUE(MoveWindow(h, c.to.left, c.to.top, c.to.Width(), c.to.Height(), FALSE));
    std::vector<Logged> expected = c.messages;
    // The table is built before any window exists, so its rows carry 0 as the handle until here.
    for (auto& l : expected) l.hwnd = h;
    EXPECT_EQ(Seen({WM_MOVE, WM_SIZE}), expected);
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(user::ToRect(r), c.to);
    // The client rectangle starts at (0, 0) wherever the window is, and is smaller by the border
    // on both sides.
    GetClientRect(h, &r);
    EXPECT_EQ(user::ToRect(r), Rect::FromSize(0, 0, c.to.Width() - 2, c.to.Height() - 2));
    EXPECT_EQ(desk_.SurfaceRect(NativeOf(h)), c.to);
}

// The messages describe the client area, not the window. In "both" the window goes to (0, 0) at 51
// x 19, so WM_MOVE says (1, 1) and then WM_SIZE says 49 x 17. In "off_the_left_edge" x is -5 + 1 =
// -4, packed into the low word as a 16-bit value. An unchanged place or size sends no message of
// its kind.
INSTANTIATE_TEST_SUITE_P(
    Moves, Move,
    ::testing::Values(MoveCase{"same_place", Rect::FromSize(100, 50, 93, 19), {}},
                      MoveCase{"left_by_a_step", Rect::FromSize(92, 50, 93, 19), {{0, WM_MOVE, 0, MAKELPARAM(93, 51)}}},
                      MoveCase{"off_the_left_edge", Rect::FromSize(-5, 50, 93, 19),
                               {{0, WM_MOVE, 0, MAKELPARAM(-4, 51)}}},
                      MoveCase{"wider", Rect::FromSize(100, 50, 121, 19),
                               {{0, WM_SIZE, SIZE_RESTORED, MAKELPARAM(119, 17)}}},
                      MoveCase{"both", Rect::FromSize(0, 0, 51, 19),
                               {{0, WM_MOVE, 0, MAKELPARAM(1, 1)}, {0, WM_SIZE, SIZE_RESTORED, MAKELPARAM(49, 17)}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Windows, ChildWindowsLiveInTheirParentsClientArea) {
    HWND parent = Make(WS_POPUP | WS_CAPTION, Rect::FromSize(100, 100, 200, 150));
    HWND child = Make(WS_CHILD | WS_VISIBLE, Rect::FromSize(10, 5, 40, 20), parent);
    ASSERT_NE(child, 0);
    EXPECT_EQ(GetParent(child), parent);
    RECT r;
    // Screen coordinates, for a child too: 101 + 10 and 120 + 5.
    GetWindowRect(child, &r);
    // The caption bar and border put the parent's client area at (101, 120).
    EXPECT_EQ(user::ToRect(r), Rect::FromSize(111, 125, 40, 20));
    // WM_MOVE, in contrast, gives a child's place within its parent's client area. back() is
    // needed because creating the parent logged a WM_MOVE of its own.
    EXPECT_EQ(Seen({WM_MOVE}).back(), (Logged{child, WM_MOVE, 0, MAKELPARAM(10, 5)}));
    EXPECT_EQ(GetTopWindow(parent), child);
    // The child has no border, so its client origin is also its window's top left corner.
    POINT p{0, 0};
    ClientToScreen(child, &p);
    EXPECT_EQ(p.x, 111);
    EXPECT_EQ(p.y, 125);
}

TEST_F(Windows, ClassBackgroundIsSharedAndSetClassWordReturnsTheOldOne) {
    HWND a = Make(kPopup, Rect::FromSize(0, 0, 10, 10));
    HWND b = Make(kPopup, Rect::FromSize(0, 0, 10, 10));
    EXPECT_EQ(GetClassWord(a, GCW_HBRBACKGROUND), 0);
    // Set through one window and read through the other: the word belongs to the class they share.
    EXPECT_EQ(SetClassWord(a, GCW_HBRBACKGROUND, 0x4567), 0);
    EXPECT_EQ(GetClassWord(b, GCW_HBRBACKGROUND), 0x4567);
    EXPECT_EQ(SetClassWord(b, GCW_HBRBACKGROUND, 0x89AB), 0x4567);
    EXPECT_EQ(GetClassWord(a, GCW_STYLE), CS_DBLCLKS);
}

TEST_F(Windows, WindowTextGoesThroughTheProcedureAndReachesTheScreen) {
    HWND h = Make(kPopup, Rect::FromSize(0, 0, 10, 10), 0, "Logged", "Perchlin");
    char buf[32];
    // The count leaves out the terminator: "Perchlin" has 8 letters.
    EXPECT_EQ(GetWindowText(h, buf, sizeof buf), 8);
    EXPECT_STREQ(buf, "Perchlin");
    EXPECT_EQ(desk_.Window(NativeOf(h))->title, "Perchlin");
    SetWindowText(h, "Alarm!");
    // The log has not been cleared since creation, so a count of one also shows that the initial
    // text did not arrive as WM_SETTEXT.
    EXPECT_EQ(Seen({WM_SETTEXT}).size(), 1u);
    EXPECT_EQ(GetWindowTextLength(h), 6);
    EXPECT_EQ(GetWindowText(h, buf, 4), 3);  // cut to fit, terminated
    EXPECT_STREQ(buf, "Ala");
    EXPECT_EQ(desk_.Window(NativeOf(h))->title, "Alarm!");
}

// Every call with a handle that is not a live window of ours fails quietly.
TEST_F(Windows, StaleAndMadeUpHandlesFailWithoutHarm) {
    HWND stale = Make(kPopup, Rect::FromSize(0, 0, 10, 10));
    DestroyWindow(stale);
    // Made right after the other was destroyed, when reusing its handle would be easiest. A stale
    // handle must not turn into a valid one for somebody else's window.
    HWND reused = Make(kPopup, Rect::FromSize(0, 0, 10, 10));
    ASSERT_NE(reused, stale);
    // Works out to 0x40A1.
    HWND gdi_like = static_cast<HWND>((2 << 13) | (5 << 5) | 1);
    for (HWND bad : {stale, static_cast<HWND>(0x2ABC), static_cast<HWND>(0xFFFE), gdi_like}) {
        // Names the handle in any failure during this pass of the loop.
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IsWindow(bad));
        EXPECT_FALSE(DestroyWindow(bad));
        EXPECT_FALSE(ShowWindow(bad, SW_SHOWNORMAL));
        EXPECT_FALSE(MoveWindow(bad, 1, 2, 3, 4, TRUE));
        EXPECT_EQ(SendMessage(bad, WM_USER, 1, 2), 0);
        EXPECT_FALSE(PostMessage(bad, WM_USER, 1, 2));
        EXPECT_EQ(SetTimer(bad, 1, 1000, nullptr), 0u);
        EXPECT_EQ(GetWindowWord(bad, GWW_HINSTANCE), 0);
        EXPECT_EQ(GetClassWord(bad, GCW_HBRBACKGROUND), 0);
        EXPECT_EQ(SetClassWord(bad, GCW_HBRBACKGROUND, 5), 0);
        // Filled beforehand, so the empty string must have been written by GetWindowText.
        char buf[8] = "x";
        EXPECT_EQ(GetWindowText(bad, buf, sizeof buf), 0);
        EXPECT_STREQ(buf, "");
        EXPECT_EQ(GetParent(bad), 0);
        PAINTSTRUCT ps;
        EXPECT_EQ(BeginPaint(bad, &ps), 0);
        EXPECT_EQ(GetDC(bad), 0);
        EXPECT_EQ(SetFocus(bad), 0);
        EXPECT_EQ(SetActiveWindow(bad), 0);
        EXPECT_EQ(GetSystemMenu(bad, FALSE), 0);
        // These two return nothing to check; they just have to come back.
        InvalidateRect(bad, nullptr, TRUE);
        UpdateWindow(bad);
        // Not zero to begin with, so an empty rectangle afterwards is GetWindowRect's doing.
        RECT r{1, 2, 3, 4};
        GetWindowRect(bad, &r);
        EXPECT_EQ(user::ToRect(r), Rect{});
        EXPECT_FALSE(IsIconic(bad));
    }
    // Destroying, moving and the rest through the stale handle did not reach the window made after
    // it.
    EXPECT_TRUE(IsWindow(reused));
}

TEST_F(Windows, MetricsAreThoseOfAVgaScreen) {
    struct {
        int index;
        int value;
    } table[] = {{SM_CXSCREEN, 640}, {SM_CYSCREEN, 480}, {SM_CYCAPTION, 20}, {SM_CXBORDER, 1},
                 {SM_CYBORDER, 1},   {SM_CXICON, 32},    {SM_CXDOUBLECLK, 4}, {SM_CYDOUBLECLK, 4}};
    for (const auto& row : table) EXPECT_EQ(GetSystemMetrics(row.index), row.value) << row.index;
    // The screen metrics follow the desktop's present size; they are not fixed at the first call.
    desk_.SetScreenSize({1024, 768});
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
}

TEST_F(Windows, AScreenChangeBringsBackTheWindowsItCutAndLeavesTheOthersWhereTheyAre) {
    // A window that the smaller screen newly cuts is pushed back inside at its old size: 454 + 93
    // passes 400, so x becomes 400 - 93 = 307. One too large to fit goes to the top left corner,
    // as 400 - 500 would be negative. One that hung off the left edge before is left alone, since
    // the change did not cut it.
    struct Case {
        const char* what;
        Rect before;
        Rect after;  // on the 400 x 300 screen the 640 x 480 one becomes
    } cases[] = {
        {"wholly off the new screen", Rect::FromSize(454, 0, 93, 19), Rect::FromSize(307, 0, 93, 19)},
        {"cut at the new corner", Rect::FromSize(380, 290, 50, 50), Rect::FromSize(350, 250, 50, 50)},
        {"inside both", Rect::FromSize(100, 100, 50, 50), Rect::FromSize(100, 100, 50, 50)},
        {"off the left edge in both, as the user left it", Rect::FromSize(-20, 200, 50, 50),
         Rect::FromSize(-20, 200, 50, 50)},
        {"larger than the new screen, at its top left", Rect::FromSize(0, 0, 500, 400), Rect::FromSize(0, 0, 500, 400)},
        {"larger than the new screen, cut", Rect::FromSize(100, 50, 500, 400), Rect::FromSize(0, 0, 500, 400)},
    };
    std::vector<HWND> windows;
    for (const Case& c : cases) {
        windows.push_back(Make(kPopup | WS_VISIBLE, c.before));
        ASSERT_NE(windows.back(), 0) << c.what;
    }
    // Minimised before the change, so the change has to correct the place it will be restored to,
    // not just its icon.
    HWND iconic = Make(kPopup | WS_VISIBLE, Rect::FromSize(500, 400, 40, 40));
    ShowWindow(iconic, SW_MINIMIZE);
    Pump();
    // Creation logged a WM_MOVE for the windows, which would spoil the counts below.
    log_.clear();

    desk_.ChangeScreen({400, 300});
    Pump();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 400);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 300);
    for (size_t i = 0; i < windows.size(); ++i) {
        const Case& c = cases[i];
        RECT r;
        GetWindowRect(windows[i], &r);
        EXPECT_EQ(user::ToRect(r), c.after) << c.what;
        EXPECT_EQ(desk_.SurfaceRect(NativeOf(windows[i])), c.after) << c.what << ": where the screen shows it";
        std::vector<UINT> moves = SeenMessages(windows[i], {WM_MOVE});
        // One WM_MOVE for a window that was moved, none for one left in place.
        EXPECT_EQ(moves.size(), c.after == c.before ? 0u : 1u) << c.what << ": told as MoveWindow tells";
    }
    // Relies on the icon being the one visible surface of kind Popup. The windows above have the
    // style WS_POPUP, which is a different thing from this surface kind.
    std::optional<VirtualWindow> icon;
    for (const VirtualWindow& w : desk_.Surfaces())
        if (w.kind == SurfaceKind::Popup && w.visible) icon = w;
    ASSERT_TRUE(icon) << "the iconic window's desktop icon";
    // Cutting the rectangle to the screen changes nothing, so the icon lies wholly inside.
    EXPECT_EQ(icon->rect.Intersect(Rect{0, 0, 400, 300}), icon->rect) << "the icon in the new work area";
    ShowWindow(iconic, SW_RESTORE);
    Pump();
    RECT r;
    GetWindowRect(iconic, &r);
    // 400 - 40 and 300 - 40: the same rule as for the windows that were not minimised.
    EXPECT_EQ(user::ToRect(r), Rect::FromSize(360, 260, 40, 40)) << "restored onto the new screen";
    EXPECT_EQ(desk_.SurfaceRect(NativeOf(iconic)), Rect::FromSize(360, 260, 40, 40));
}

TEST_F(Windows, WhenTheScreenMovesToAnotherMonitorTheWindowsGoWithIt) {
    HWND h = Make(kPopup | WS_VISIBLE, Rect::FromSize(100, 100, 50, 50));
    Pump();
    log_.clear();
    // The display is now 1000 x 600, and the program's screen is the 640 x 480 monitor at (300,
    // 40) on it.
    desk_.ChangeScreen({1000, 600}, Rect::FromSize(300, 40, 640, 480));
    Pump();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(user::ToRect(r), Rect::FromSize(100, 100, 50, 50)) << "the same place on the program's screen";
    // 100 + 300 and 100 + 40: surface rectangles are in display coordinates, while the program
    // goes on counting from its monitor's corner.
    EXPECT_EQ(desk_.SurfaceRect(NativeOf(h)), Rect::FromSize(400, 140, 50, 50)) << "on the new monitor";
    // Nothing changed in the program's own coordinates, so there is nothing to tell it.
    EXPECT_TRUE(SeenMessages(h, {WM_MOVE}).empty());
}

}  // namespace
}  // namespace platform::testing
