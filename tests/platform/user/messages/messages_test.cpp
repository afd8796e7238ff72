// The message queue: what GetMessage and PeekMessage take in which order, filters, WM_QUIT,
// TranslateMessage, timers through the queue, and SendMessage calling procedures re-entrantly.
#include "user_fixture.h"

namespace platform::testing {
namespace {

using Messages = UserTest;

// The tests act as the program themselves: they make windows, post, send or let virtual time pass,
// and compare what the procedures received with the expected order. Time is the virtual desktop's,
// and AllowWaitUntil sets how far a wait may run before WaitDriver or GetMessage sleeps. A test
// that needs special answers installs handler_, which returns a result or nullopt to leave the
// message alone. Many tests clear log_ just before the step they check, so that messages from
// creating and showing windows do not count.
constexpr DWORD kPopup = WS_POPUP | WS_BORDER;
// Limits the comparison to these messages, so that others a window happens to receive do not upset
// the expected lists.
const std::set<UINT> kQueued = {WM_USER, WM_USER + 1, WM_USER + 2, WM_PAINT, WM_TIMER};

TEST_F(Messages, PostedMessagesComeFirstThenPaintThenTimers) {
    HWND h = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    ShowWindow(h, SW_SHOWNOACTIVATE);
    // Uses up the paint caused by showing the window; the WM_PAINT expected later then comes from
    // InvalidateRect alone.
    Pump();
    SetTimer(h, 1, 1000, nullptr);
    desk_.AllowWaitUntil(desk_.MonotonicMs() + 5000);
    user::WaitDriver(user::Users().timers.NextDeadline(user::Now()));  // the timer falls due
    // The timer falls due first, then the window becomes invalid, then the messages are posted:
    // the reverse of the expected order, so plain order of arrival could not pass.
    InvalidateRect(h, nullptr, TRUE);
    PostMessage(h, WM_USER, 0, 0);
    PostMessage(h, WM_USER + 1, 0, 0);
    log_.clear();
    Pump();
    EXPECT_EQ(SeenMessages(h, kQueued), (std::vector<UINT>{WM_USER, WM_USER + 1, WM_PAINT, WM_TIMER}));
}

TEST_F(Messages, MessagesPostedWhileHandlingOneStillComeBeforeTheTimer) {
    HWND h = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    int chain = 0;
    handler_ = [&](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // The count goes up only for WM_USER. The first and second each post another and the
        // third, with chain at 3, posts none, which makes three in all.
        if (m == WM_USER && ++chain < 3) PostMessage(hwnd, WM_USER, 0, 0);
        return std::nullopt;
    };
    SetTimer(h, 1, 1000, nullptr);
    desk_.AllowWaitUntil(desk_.MonotonicMs() + 5000);
    // The timer is already due before the first WM_USER is posted, so it has to wait through the
    // whole chain.
    user::WaitDriver(user::Users().timers.NextDeadline(user::Now()));
    PostMessage(h, WM_USER, 0, 0);
    Pump();
    EXPECT_EQ(SeenMessages(h, kQueued), (std::vector<UINT>{WM_USER, WM_USER, WM_USER, WM_TIMER}));
}

TEST_F(Messages, APaintedWindowGetsNoMorePaintAndAnUnpaintedOneKeepsAsking) {
    HWND h = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    ShowWindow(h, SW_SHOWNOACTIVATE);
    Pump();
    log_.clear();
    Pump();
    EXPECT_TRUE(SeenMessages(h, {WM_PAINT}).empty());
    // A procedure that answers WM_PAINT without BeginPaint leaves the window invalid.
    int paints = 0;
    handler_ = [&](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_PAINT) {
            ++paints;
            return 0;
        }
        return std::nullopt;
    };
    InvalidateRect(h, nullptr, FALSE);
    MSG m;
    // A fixed number of rounds, because the window stays invalid and a loop that ran until the
    // queue was empty would not end.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
        EXPECT_EQ(m.message, WM_PAINT);
        DispatchMessage(&m);
    }
    EXPECT_EQ(paints, 3);
    // Clears the invalid area without painting, which is what finally stops the WM_PAINT messages.
    ValidateRect(h, nullptr);
    EXPECT_FALSE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}

TEST_F(Messages, QuitComesAfterEverythingPostedAndEndsGetMessage) {
    HWND h = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    PostMessage(h, WM_USER, 0, 0);
    // Posted between two messages on purpose: the quit must wait for WM_USER + 1 although that is
    // posted later.
    PostQuitMessage(3);
    PostMessage(h, WM_USER + 1, 0, 0);
    MSG m;
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_USER);
    ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_USER + 1);
    // GetMessage returns zero for WM_QUIT but still fills in the message, with the exit code in
    // wParam.
    EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3);
}

struct FilterCase {
    const char* name;
    int window;  // 0: none, 1: the parent, 2: the other window
    UINT first, last;
    UINT flags;
    std::vector<UINT> taken;  // messages PeekMessage takes, in order, until it finds nothing
};

void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class Filters : public UserTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(Filters, PeekMessageTakesOnlyWhatItsFilterAsksFor) {
    const FilterCase& c = GetParam();
    HWND parent = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    HWND child = Make(WS_CHILD, Rect::FromSize(0, 0, 10, 10), parent);
    HWND other = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    // Each window gets a different message number, so the number taken also tells which window it
    // was for. The child's message must pass a filter on its parent.
    PostMessage(other, WM_USER, 0, 0);
    PostMessage(child, WM_USER + 1, 0, 0);
    PostMessage(parent, WM_USER + 2, 0, 0);
    HWND filter = c.window == 1 ? parent : c.window == 2 ? other : 0;
    std::vector<UINT> taken;
    MSG m;
    // The bound of 10 keeps a filter that goes on finding messages from hanging the test.
    for (int i = 0; i < 10 && PeekMessage(&m, filter, c.first, c.last, c.flags); ++i) {
        taken.push_back(m.message);
        // A look without removal would find the same message again each time, so one round is
        // enough.
        if (!(c.flags & PM_REMOVE)) break;
    }
    EXPECT_EQ(taken, c.taken);
    // Whatever was not removed is still there for an unfiltered look.
    size_t left = 0;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) ++left;
    // Three messages were posted and no window was shown, so no paint adds to them. Taking one
    // with removal leaves 2; looking without taking leaves 3.
    EXPECT_EQ(left, 3 - ((c.flags & PM_REMOVE) ? c.taken.size() : 0));
}

// A first and last of 0 mean no limit on the message number.
INSTANTIATE_TEST_SUITE_P(
    Cases, Filters,
    ::testing::Values(FilterCase{"everything", 0, 0, 0, PM_REMOVE, {WM_USER, WM_USER + 1, WM_USER + 2}},
                      FilterCase{"a_window_and_its_children", 1, 0, 0, PM_REMOVE, {WM_USER + 1, WM_USER + 2}},
                      FilterCase{"another_window", 2, 0, 0, PM_REMOVE, {WM_USER}},
                      FilterCase{"a_range", 0, WM_USER + 1, WM_USER + 2, PM_REMOVE, {WM_USER + 1, WM_USER + 2}},
                      FilterCase{"window_and_range", 1, WM_USER + 2, WM_USER + 2, PM_REMOVE, {WM_USER + 2}},
                      FilterCase{"nothing_in_range", 0, WM_TIMER, WM_TIMER, PM_REMOVE, {}},
                      FilterCase{"look_without_taking", 0, WM_USER + 1, WM_USER + 1, PM_NOREMOVE, {WM_USER + 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Messages, TranslateMessageMakesTheCharacterTheNextMessage) {
    HWND h = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    ShowWindow(h, SW_SHOWNORMAL);
    Pump();
    desk_.Key('A', 0, 'a');
    MSG peek;
    ASSERT_TRUE(PeekMessage(&peek, 0, 0, 0, PM_NOREMOVE));  // the key is read from the driver
    EXPECT_EQ(peek.message, WM_KEYDOWN);
    PostMessage(h, WM_USER, 0, 0);  // queued after the key
    log_.clear();
    Pump();
    // WM_USER is already queued when the key is translated, so WM_CHAR has to go in ahead of it,
    // and ahead of the key's release, not at the end.
    EXPECT_EQ(SeenMessages(h, {WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_USER}),
              (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_USER}));
    EXPECT_EQ(Seen({WM_CHAR})[0].wParam, 'a');
}

TEST_F(Messages, GetMessageSleepsUntilTheTimerIsDueAndNotLonger) {
    HWND h = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    ASSERT_EQ(SetTimer(h, 1, 1000, nullptr), 1);
    desk_.AllowWaitUntil(desk_.MonotonicMs() + 60000);
    for (int tick = 0; tick < 3; ++tick) {
        MSG m;
        ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
        EXPECT_EQ(m.message, WM_TIMER);
        EXPECT_EQ(m.hwnd, h);
        EXPECT_EQ(m.wParam, 1);
        EXPECT_EQ(desk_.WallClockMs() % 1000, 5) << tick;  // just after the second
    }
    // Three full periods would take at least 3000 ms. Less is expected because ticks keep to the
    // wall clock's seconds, so the first comes before a whole period has passed.
    EXPECT_LT(desk_.MonotonicMs() - VirtualDesktop::kStartMonotonicMs, 3000);
}

TEST_F(Messages, ALateProgramGetsOneTimerMessagePerTimer) {
    HWND h = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    SetTimer(h, 1, 1000, nullptr);
    SetTimer(h, 2, 300, nullptr);
    desk_.AllowWaitUntil(desk_.MonotonicMs() + 4000);
    user::WaitDriver(desk_.MonotonicMs() + 4000);  // four seconds in which nothing is taken
    Pump();
    auto timers = Seen({WM_TIMER});
    // In four seconds the first timer falls due about 4 times and the second about 13, yet missed
    // ticks do not pile up: one message is left for each timer.
    ASSERT_EQ(timers.size(), 2u);
    EXPECT_NE(timers[0].wParam, timers[1].wParam);
    log_.clear();
    Advance(1000);
    EXPECT_EQ(SeenMessages(h, {WM_TIMER}).size(), 1u + 3u);  // one a second, and the 300 ms one
}

TEST_F(Messages, KillTimerStopsItAndDestroyingTheWindowKillsItsTimers) {
    HWND h = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    SetTimer(h, 1, 1000, nullptr);
    EXPECT_TRUE(KillTimer(h, 1));
    EXPECT_FALSE(KillTimer(h, 1));
    SetTimer(h, 2, 1000, nullptr);
    DestroyWindow(h);
    Advance(3000);
    EXPECT_TRUE(Seen({WM_TIMER}).empty());
    // Destroying the window must free the timer's entry as well as stop its messages, since the
    // number of timers is limited.
    EXPECT_EQ(user::Users().timers.Count(), 0u);
}

TEST_F(Messages, SetTimerFailsWhenNoTimerIsFree) {
    HWND h = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    // Sixteen timers fill the table. The next request returns 0, and killing any one makes room
    // for an id not used before.
    for (UINT id = 1; id <= 16; ++id) ASSERT_EQ(SetTimer(h, id, 1000, nullptr), id);
    EXPECT_EQ(SetTimer(h, 17, 1000, nullptr), 0);
    KillTimer(h, 5);
    EXPECT_EQ(SetTimer(h, 17, 1000, nullptr), 17);
}

// The timer procedure is a plain function and cannot capture, so the ticks are gathered in a
// global that the test clears first.
std::vector<int> g_proc_ticks;
void CALLBACK TickProc(HWND, UINT, UINT id, DWORD) { g_proc_ticks.push_back(id); }

TEST_F(Messages, ATimerWithAProcedureCallsItFromDispatch) {
    g_proc_ticks.clear();
    HWND h = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    SetTimer(h, 4, 500, &TickProc);
    Advance(1000);
    EXPECT_EQ(g_proc_ticks, (std::vector<int>{4, 4}));
}

// SendMessage runs the procedure at once and may be nested: A sends to B, which sends back to A.
TEST_F(Messages, SendMessageIsSynchronousAndReentrant) {
    HWND a = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    HWND b = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    handler_ = [&](HWND h, UINT m, WPARAM w, LPARAM) -> std::optional<LRESULT> {
        // From w = 0, a sends 1 to b and b sends 2 back to a, which returns 102. Each return adds
        // one: b gives 103 and a gives 104.
        if (h == a && m == WM_USER) return SendMessage(b, WM_USER + 1, w + 1, 0) + 1;
        if (h == b && m == WM_USER + 1) return SendMessage(a, WM_USER + 2, w + 1, 0) + 1;
        if (h == a && m == WM_USER + 2) return 100 + w;
        // Each level adds 1 to the result of the next, and the level with w = 0 returns 0, so
        // starting at 200 gives 200 after 201 nested calls.
        if (m == WM_USER + 3) return w == 0 ? 0 : SendMessage(h, WM_USER + 3, w - 1, 0) + 1;
        return std::nullopt;
    };
    log_.clear();
    EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 104);
    std::vector<Logged> expected = {{a, WM_USER, 0, 0}, {b, WM_USER + 1, 1, 0}, {a, WM_USER + 2, 2, 0}};
    // The expected order a, b, a is the order in which the calls are entered, not the order in
    // which they return.
    EXPECT_EQ(Seen({WM_USER, WM_USER + 1, WM_USER + 2}), expected);
    EXPECT_EQ(SendMessage(a, WM_USER + 3, 200, 0), 200);  // deep recursion on one window
}

TEST_F(Messages, AWindowDestroyedInsideANestedSendIsGoneWhenTheOuterCallReturns) {
    HWND a = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    HWND b = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    bool a_alive_after = true;
    handler_ = [&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (h == a && m == WM_USER) {
            SendMessage(b, WM_USER + 1, 0, 0);
            // Checked while a's own procedure is still running: the handle must already be dead
            // there, and the 5 must still reach the outer caller.
            a_alive_after = IsWindow(a);
            return 5;
        }
        if (h == b && m == WM_USER + 1) {
            DestroyWindow(a);
            return 0;
        }
        return std::nullopt;
    };
    EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 5);
    EXPECT_FALSE(a_alive_after);
    EXPECT_FALSE(IsWindow(a));
    // The handler would answer 5 for a; the 0 shows that it is no longer called for a dead handle.
    EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 0);
    EXPECT_TRUE(IsWindow(b));
}

TEST_F(Messages, MessagesPostedToADestroyedWindowAreDropped) {
    HWND a = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    PostMessage(a, WM_USER, 0, 0);
    DestroyWindow(a);
    // Made after a is gone and before the queue is pumped: were b to be given a's old handle, a
    // leftover WM_USER would turn up in the log.
    HWND b = Make(kPopup, Rect::FromSize(0, 0, 50, 20));
    log_.clear();
    Pump();
    EXPECT_TRUE(Seen({WM_USER}).empty());
    EXPECT_TRUE(IsWindow(b));
}

}  // namespace
}  // namespace platform::testing
