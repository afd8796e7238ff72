// The virtual desktop's input: what a click, a double click, a key or typed text delivers to the
// program, where it goes, and what it does to the active window and the stacking order.
#include <gtest/gtest.h>

#include "driver/virtual/us_keyboard.h"
#include "driver/virtual/virtual_desktop.h"
#include "program_fixture.h"

namespace platform {
namespace {

using testing::Ticker;
using testing::TickerLog;
using testing::TickerOptions;
using Type = Event::Type;

// Input on its own doesn't move the clock, so events delivered before any time has passed carry
// exactly this value.
constexpr int64_t kMono0 = VirtualDesktop::kStartMonotonicMs;

// Runs the ticker program on a virtual desktop and lets each test script input against it. The
// program writes the events it receives into the log, and the tests read them after the desktop
// call has returned.
class VirtualInput : public ::testing::Test {
protected:
    // With activate set, the surface starts as the active window and so receives keys; without it
    // nothing is active.
    void StartTicker(bool activate) {
        TickerOptions o;
        o.activate = activate;
        o.period_ms = 0;
        // The options are captured by copy because the program goes on running after this function
        // has returned. The log is reached through the fixture, which lives longer than the
        // program.
        desk.Start([this, o](std::unique_ptr<Driver> d) { return Ticker(std::move(d), log, o); });
    }
    TickerLog log;  // outlives the desktop, which ends the program
    VirtualDesktop desk;
};

TEST_F(VirtualInput, AClickOnOurSurfaceIsDeliveredThereWithoutActivatingIt) {
    StartTicker(false);
    // The surface covers x from 10 to 109 and y from 20 to 49, so this point lies inside it.
    desk.Click({30, 40}, MouseButton::Right, kModShift | kModControl);
    ASSERT_EQ(log.events.size(), 2u);
    for (const Event& e : log.events) {
        EXPECT_EQ(e.window, log.surface);
        EXPECT_EQ(e.screen, (Point{30, 40}));
        EXPECT_EQ(e.button, MouseButton::Right);
        EXPECT_EQ(e.modifiers, unsigned{kModShift | kModControl});
        // Press and release carry the same time: a single click takes no virtual time.
        EXPECT_EQ(e.time_ms, kMono0);
    }
    EXPECT_EQ(log.events[0].type, Type::ButtonDown);
    EXPECT_EQ(log.events[1].type, Type::ButtonUp);
    EXPECT_EQ(desk.Active(), 0u) << "the platform activates its windows itself";
}

TEST_F(VirtualInput, ADoubleClickIsTwoClicksAFewMillisecondsApart) {
    StartTicker(false);
    desk.DoubleClick({30, 40});
    ASSERT_EQ(log.events.size(), 4u);
    const Type types[] = {Type::ButtonDown, Type::ButtonUp, Type::ButtonDown, Type::ButtonUp};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(log.events[i].type, types[i]);
    // Events 0 and 2 are the two presses, so the gap is measured from press to press.
    EXPECT_EQ(log.events[2].time_ms - log.events[0].time_ms, VirtualDesktop::kDoubleClickGapMs);
}

// A press ties the mouse to its surface until the release. The point (300, 300) is far outside it,
// yet the motion and the release still go there, with the true screen position and not one clipped
// to the surface.
TEST_F(VirtualInput, TheReleaseGoesWhereThePressWent) {
    StartTicker(false);
    desk.ButtonDown({30, 40});
    desk.MoveMouse({300, 300});
    desk.ButtonUp({300, 300});
    ASSERT_EQ(log.events.size(), 3u);
    EXPECT_EQ(log.events[1].type, Type::Motion);
    EXPECT_EQ(log.events[2].type, Type::ButtonUp);
    EXPECT_EQ(log.events[2].window, log.surface);
    EXPECT_EQ(log.events[2].screen, (Point{300, 300}));
}

TEST_F(VirtualInput, AClickOnAnotherProgramActivatesAndRaisesItAndReachesNothingOfOurs) {
    StartTicker(true);
    ASSERT_EQ(desk.Active(), log.surface);
    NativeWindow other = desk.AddWindow(Rect::FromSize(50, 0, 200, 200), "/usr/bin/other", 0xFF0000);
    // The two windows overlap at (60, 30). Ours is put on top first, so that the later change of
    // colour at that point shows the click raised the other one.
    desk.Raise(log.surface);
    EXPECT_EQ(desk.ScreenPixel({60, 30}), 0x112233u) << "ours is on top where they overlap";
    desk.Click({60, 30 + 100});  // below our surface: only the other window is there
    EXPECT_EQ(desk.Active(), other);
    // Losing the focus is the only thing our program hears about. The press and the release belong
    // to the other window and must not appear in the log.
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].type, Type::FocusOut);
    EXPECT_EQ(log.events[0].window, log.surface);
    EXPECT_EQ(desk.ScreenPixel({60, 30}), 0xFF0000u) << "the clicked window came to the top";
    EXPECT_EQ(desk.Stacking().front(), other);
}

// Focus events are sent only when our surface gains or loses the activation. Going from no active
// window to another program's concerns nothing of ours and stays silent.
TEST_F(VirtualInput, ActivatingOurSurfaceFromOutsideTellsTheProgram) {
    StartTicker(false);
    NativeWindow other = desk.AddWindow(Rect::FromSize(300, 300, 50, 50), std::nullopt, 0x00FF00);
    desk.Activate(other);
    EXPECT_TRUE(log.events.empty()) << "nothing of ours lost the focus";
    desk.Activate(log.surface);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].type, Type::FocusIn);
    desk.Activate(other);
    ASSERT_EQ(log.events.size(), 2u);
    EXPECT_EQ(log.events[1].type, Type::FocusOut);
}

TEST_F(VirtualInput, AKeyWithModifiersIsPressedAsAKeyboardDoes) {
    StartTicker(true);
    desk.Key('A', kModShift | kModControl, 'A');
    struct Expected {
        Type type;
        uint16_t vk;
        unsigned modifiers;
        uint8_t ch;
    };
    const unsigned sc = kModShift | kModControl;
    // Modifiers are those held before the key changes: Shift's own press reports none, Control's
    // press reports Shift, and Control's release still reports both. The modifiers are let go in
    // the reverse order, and only the press of the main key carries a character.
    const Expected expected[] = {
        {Type::KeyDown, 0x10, 0, 0},         {Type::KeyDown, 0x11, kModShift, 0}, {Type::KeyDown, 'A', sc, 'A'},
        {Type::KeyUp, 'A', sc, 0},           {Type::KeyUp, 0x11, sc, 0},          {Type::KeyUp, 0x10, kModShift, 0},
    };
    // Stops the test here on a different count, since the loop below indexes the log by the
    // expected rows.
    ASSERT_EQ(log.events.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log.events[i].type, expected[i].type);
        EXPECT_EQ(log.events[i].vk, expected[i].vk);
        EXPECT_EQ(log.events[i].modifiers, expected[i].modifiers);
        EXPECT_EQ(log.events[i].ch, expected[i].ch);
        EXPECT_EQ(log.events[i].window, log.surface);
    }
}

TEST_F(VirtualInput, KeysGoToNobodyWhileAnotherProgramIsActive) {
    StartTicker(true);
    NativeWindow other = desk.AddWindow(Rect::FromSize(300, 300, 50, 50), std::nullopt, 0x00FF00);
    desk.Activate(other);
    // Activating the other window sent our surface a focus event, which would otherwise be taken
    // for a key.
    log.events.clear();
    desk.Key(0x1B);
    desk.Type("hi");
    EXPECT_TRUE(log.events.empty());
}

TEST_F(VirtualInput, TypedTextArrivesAsKeyDownsWithCharacters) {
    StartTicker(true);
    desk.Type("a:");
    std::vector<std::pair<uint16_t, uint8_t>> downs;
    for (const Event& e : log.events)
        if (e.type == Type::KeyDown) downs.push_back({e.vk, e.ch});
    // The colon needs Shift, so a press of 0x10 without a character comes before its key. The
    // letter is typed without Shift: its key code is the capital 'A' and its character the small
    // one.
    const std::vector<std::pair<uint16_t, uint8_t>> expected = {{'A', 'a'}, {0x10, 0}, {0xBA, ':'}};
    EXPECT_EQ(downs, expected);
}

TEST_F(VirtualInput, ACloseRequestReachesTheSurface) {
    StartTicker(false);
    desk.RequestClose(log.surface);
    // The program ends by itself on a close request, and RequestClose returns only after that has
    // happened.
    EXPECT_TRUE(desk.Exited());
    EXPECT_EQ(desk.ExitCode(), 0);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0].window, log.surface);
}

// Letters share one key code for both cases and differ in the shift flag and the character. Both
// '\n' and '\r' become the Return key with character 13.
TEST(UsKeyboard, EachCharacterHasItsKey) {
    struct Case {
        char c;
        uint16_t vk;
        bool shift;
        uint8_t ch;
    };
    const Case cases[] = {
        {'a', 'A', false, 'a'},  {'Z', 'Z', true, 'Z'},   {'0', '0', false, '0'},  {'9', '9', false, '9'},
        {')', '0', true, ')'},   {'!', '1', true, '!'},   {'(', '9', true, '('},   {' ', 0x20, false, ' '},
        {'\n', 0x0D, false, 13}, {'\r', 0x0D, false, 13}, {'\t', 0x09, false, 9},  {'\b', 0x08, false, 8},
        {';', 0xBA, false, ';'}, {':', 0xBA, true, ':'},  {'.', 0xBE, false, '.'}, {'?', 0xBF, true, '?'},
        {'-', 0xBD, false, '-'}, {'"', 0xDE, true, '"'},  {'\\', 0xDC, false, '\\'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.c));
        std::optional<virtual_desktop::KeyStroke> k = virtual_desktop::StrokeFor(c.c);
        // The stroke is optional, and the checks below read through it.
        ASSERT_TRUE(k);
        EXPECT_EQ(k->vk, c.vk);
        EXPECT_EQ(k->shift, c.shift);
        EXPECT_EQ(k->ch, c.ch);
    }
    // Characters without a key give no stroke at all. Where char is signed '\xE9' is a negative
    // number, so the lookup has to cope with values below zero as well.
    EXPECT_FALSE(virtual_desktop::StrokeFor('\0'));
    EXPECT_FALSE(virtual_desktop::StrokeFor('\x01'));
    EXPECT_FALSE(virtual_desktop::StrokeFor('\xE9'));
}

}  // namespace
}  // namespace platform
