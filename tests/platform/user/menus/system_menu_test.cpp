// The system menu, iconic windows and moving, run as a program on the virtual desktop: the menu
// opens with Alt+Space, by the system-menu box and from a desktop icon, obeys the program's changes,
// refuses grey items, and a choice arrives as WM_SYSCOMMAND; minimising shows the desktop icon,
// restoring brings the window back where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "driver/virtual/virtual_desktop.h"
#include "state.h"
#include "test_program.h"
#include "windows.h"

namespace platform::testing {
namespace {

struct Seen {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    friend bool operator==(const Seen&, const Seen&) = default;
};

struct ProgramLog {
    std::vector<Seen> messages;
    HWND main = 0;
    bool pass_syscommands = true;  // hand the program's own WM_SYSCOMMAND on to DefWindowProc
};

ProgramLog* g_log = nullptr;

LRESULT CALLBACK MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SYSCOMMAND || message == WM_SIZE || message == WM_MOVE || message == WM_CLOSE ||
        message == WM_DESTROY)
        g_log->messages.push_back({message, wParam, lParam});
    if (message == WM_DESTROY) PostQuitMessage(0);
    if (message == WM_SYSCOMMAND && !g_log->pass_syscommands && wParam < 0xF000) return 0;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

constexpr DWORD kFramed = WS_POPUP | WS_CAPTION | WS_SYSMENU;
const Rect kPlace = Rect::FromSize(200, 100, 160, 80);

class SystemMenu : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log_; }
    void TearDown() override {
        desk_.reset();
        g_log = nullptr;
    }

    void Run(DWORD style, std::function<void(HWND)> setup = {}) {
        desk_ = std::make_unique<VirtualDesktop>();
        desk_->Start([style, setup](std::unique_ptr<Driver> d) {
            ScopedPlatform platform(std::move(d));
            RegisterProgramClass("Main", &MainProc, CS_DBLCLKS, LoadIcon(0, IDI_APPLICATION),
                                 static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            HWND h = CreateWindow("Main", "Main", style, kPlace.left, kPlace.top, kPlace.Width(), kPlace.Height(), 0,
                                  0, 0, nullptr);
            g_log->main = h;
            if (setup) setup(h);
            ShowWindow(h, SW_SHOWNORMAL);
            UpdateWindow(h);
            return static_cast<int>(RunMessageLoop());
        });
        ASSERT_TRUE(desk_->Running());
        main_ = desk_->FindSurface("Main");
        ASSERT_NE(main_, 0u);
        log_.messages.clear();
    }

    // Our surfaces that are neither the main window nor hidden: the open menu, the desktop icon.
    std::vector<VirtualWindow> Popups() const {
        std::vector<VirtualWindow> out;
        for (const auto& w : desk_->Surfaces())
            if (w.kind == SurfaceKind::Popup && w.visible) out.push_back(w);
        return out;
    }
    std::vector<std::string> MenuTexts() const {
        auto p = Popups();
        for (const auto& w : p) {
            auto t = desk_->TextTrace(w.id);
            if (std::find(t.begin(), t.end(), "Move") != t.end() || t.size() > 2) return t;
        }
        return {};
    }
    // The commands chosen (leaving out those that open the menu).
    std::vector<Seen> SysCommands() const {
        std::vector<Seen> out;
        for (const auto& s : log_.messages)
            if (s.message == WM_SYSCOMMAND && (s.wParam & 0xFFF0) != SC_KEYMENU && (s.wParam & 0xFFF0) != SC_MOUSEMENU)
                out.push_back(s);
        return out;
    }
    bool Has(const std::vector<std::string>& v, const std::string& s) const {
        return std::find(v.begin(), v.end(), s) != v.end();
    }

    ProgramLog log_;
    std::unique_ptr<VirtualDesktop> desk_;
    NativeWindow main_ = 0;
};

TEST_F(SystemMenu, AltSpaceOpensTheStandardMenuAndAChoiceIsAWmSysCommand) {
    Run(kFramed);
    desk_->Key(VK_SPACE, kModAlt, ' ');
    auto texts = MenuTexts();
    for (const char* item : {"Restore", "Move", "Size", "Minimize", "Maximize", "Close"})
        EXPECT_TRUE(Has(texts, item)) << item;
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].rect.left, kPlace.left + 1);  // under the system-menu box
    EXPECT_EQ(popups[0].rect.top, kPlace.top + 1 + 18);
    // Restore, Size and Maximize are grey for this window: Down goes on to Move, then past Size.
    desk_->Key(VK_DOWN);
    desk_->Key(VK_DOWN);
    desk_->Key(VK_DOWN);
    desk_->Key(VK_RETURN, 0, '\r');
    EXPECT_TRUE(Popups().empty() || Popups()[0].rect.top > 400);  // the menu is gone (an icon may be there)
    ASSERT_FALSE(SysCommands().empty());
    EXPECT_EQ(SysCommands()[0].wParam, SC_MINIMIZE);
}

TEST_F(SystemMenu, GreyItemsCannotBeChosenAndEscClosesTheMenu) {
    Run(kFramed, [](HWND h) { EnableMenuItem(GetSystemMenu(h, FALSE), SC_CLOSE, MF_GRAYED); });
    desk_->Key(VK_SPACE, kModAlt, ' ');
    ASSERT_FALSE(MenuTexts().empty());
    desk_->Key('C', 0, 'c');            // the grey Close
    desk_->Key(VK_UP);                  // up from Restore wraps round to Close
    desk_->Key(VK_RETURN, 0, '\r');
    EXPECT_FALSE(Popups().empty());
    desk_->Key(VK_ESCAPE, 0, 27);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(SysCommands().empty());
    EXPECT_TRUE(desk_->Running());
}

TEST_F(SystemMenu, TheClocksOwnItemsAreShownAndChosenByTheirLetters) {
    log_.pass_syscommands = false;
    Run(WS_POPUPWINDOW, [](HWND h) {
        HMENU m = GetSystemMenu(h, FALSE);
        for (UINT cmd : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) DeleteMenu(m, cmd, MF_BYCOMMAND);
        InsertMenu(m, 0, MF_STRING | MF_BYPOSITION, 131, "&Restore Perchlin");
        InsertMenu(m, 2, MF_STRING | MF_BYPOSITION, 130, "Mi&nimize Perchlin");
        EnableMenuItem(m, 131, MF_GRAYED);
    });
    desk_->Key(VK_SPACE, kModAlt, ' ');
    auto texts = MenuTexts();
    EXPECT_TRUE(Has(texts, "Restore Perchlin"));
    EXPECT_TRUE(Has(texts, "Minimize Perchlin"));
    EXPECT_FALSE(Has(texts, "Size"));
    EXPECT_FALSE(Has(texts, "Maximize"));
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].rect.top, kPlace.bottom);  // under a window without a caption
    desk_->Key('R', 0, 'r');  // grey
    EXPECT_TRUE(SysCommands().empty());
    desk_->Key('N', 0, 'n');
    ASSERT_EQ(SysCommands().size(), 1u);
    EXPECT_EQ(SysCommands()[0].wParam, 130);
}

TEST_F(SystemMenu, ClickingTheBoxOpensTheMenuAndClickingCloseClosesTheWindow) {
    Run(kFramed);
    desk_->Click({kPlace.left + 5, kPlace.top + 5});
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 1u);
    Rect menu = popups[0].rect;
    // Close is the last item.
    desk_->Click({menu.left + 20, menu.bottom - 6});
    EXPECT_TRUE(desk_->Exited());
    std::vector<UINT> order;
    for (const auto& s : log_.messages) order.push_back(s.message);
    EXPECT_EQ(order, (std::vector<UINT>{WM_SYSCOMMAND, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));  // open, choose
    EXPECT_EQ(SysCommands().back().wParam, SC_CLOSE);
}

TEST_F(SystemMenu, AltF4Closes) {
    Run(kFramed);
    desk_->Key(VK_F4, kModAlt);
    EXPECT_TRUE(desk_->Exited());
    EXPECT_EQ(SysCommands().back().wParam, SC_CLOSE);
}

TEST_F(SystemMenu, MinimiseShowsTheIconAndADoubleClickRestoresTheWindowWhereItWas) {
    Run(kFramed);
    desk_->Key(VK_SPACE, kModAlt, ' ');
    desk_->Key('N', 0, 'n');
    EXPECT_FALSE(desk_->Window(main_)->visible);
    auto icons = Popups();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].rect.left, 0);
    EXPECT_EQ(icons[0].rect.bottom, 480);
    auto t = desk_->TextTrace(icons[0].id);
    EXPECT_TRUE(Has(t, "Main"));
    EXPECT_NE(std::find(log_.messages.begin(), log_.messages.end(), Seen{WM_SIZE, SIZE_MINIMIZED, 0}),
              log_.messages.end());
    log_.messages.clear();
    Rect icon = icons[0].rect;
    desk_->DoubleClick({icon.left + icon.Width() / 2, icon.top + 10});
    EXPECT_TRUE(desk_->Window(main_)->visible);
    EXPECT_EQ(desk_->SurfaceRect(main_), kPlace);
    EXPECT_TRUE(Popups().empty());
    std::vector<Seen> sizes;
    for (const auto& s : log_.messages)
        if (s.message == WM_SIZE) sizes.push_back(s);
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(sizes[0], (Seen{WM_SIZE, SIZE_RESTORED, MAKELPARAM(kPlace.Width() - 2, kPlace.Height() - 21)}));
}

TEST_F(SystemMenu, AClickOnTheIconOpensItsMenuWhereRestoreIsOffered) {
    Run(kFramed);
    desk_->Key(VK_SPACE, kModAlt, ' ');
    desk_->Key('N', 0, 'n');
    auto icons = Popups();
    ASSERT_EQ(icons.size(), 1u);
    Rect icon = icons[0].rect;
    desk_->Click({icon.left + icon.Width() / 2, icon.top + 10});
    auto popups = Popups();
    ASSERT_EQ(popups.size(), 2u);  // the icon and its menu above it
    Rect menu = popups[0].id == icons[0].id ? popups[1].rect : popups[0].rect;
    EXPECT_EQ(menu.bottom, icon.top);
    desk_->Advance(1000);
    desk_->Key('R', 0, 'r');
    EXPECT_TRUE(desk_->Window(main_)->visible);
    EXPECT_EQ(desk_->SurfaceRect(main_), kPlace);
    EXPECT_EQ(SysCommands().back().wParam, SC_RESTORE);
}

TEST_F(SystemMenu, MoveFromTheMenuGoesByTheArrowKeys) {
    Run(kFramed);
    desk_->Key(VK_SPACE, kModAlt, ' ');
    desk_->Key('M', 0, 'm');
    desk_->Key(VK_RIGHT);
    desk_->Key(VK_RIGHT);
    desk_->Key(VK_UP);
    desk_->Key(VK_RETURN, 0, '\r');
    EXPECT_EQ(desk_->SurfaceRect(main_), kPlace.Offset(16, -8));
    std::vector<Seen> moves;
    for (const auto& s : log_.messages)
        if (s.message == WM_MOVE) moves.push_back(s);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(kPlace.left + 16 + 1, kPlace.top - 8 + 20));
}

TEST_F(SystemMenu, DraggingTheCaptionMovesTheWindowAndEscPutsItBack) {
    Run(kFramed);
    Point grip{kPlace.left + 80, kPlace.top + 8};
    desk_->ButtonDown(grip);
    desk_->MoveMouse({grip.x + 30, grip.y + 40});
    desk_->ButtonUp({grip.x + 30, grip.y + 40});
    EXPECT_EQ(desk_->SurfaceRect(main_), kPlace.Offset(30, 40));
    Rect moved = kPlace.Offset(30, 40);
    desk_->ButtonDown({grip.x + 30, grip.y + 40});
    desk_->MoveMouse({grip.x + 100, grip.y + 40});
    desk_->Key(VK_ESCAPE, 0, 27);
    EXPECT_EQ(desk_->SurfaceRect(main_), moved);
}


// While the menu or a move holds the input, the focus going to the menu itself keeps it; another
// program taking the focus ends it (a move then puts the window back) and the change goes through.
struct GrabFocusCase {
    const char* name;
    bool moving;         // moving by the arrow keys, else the menu open
    bool to_own_popup;   // the menu's own popup gets the focus, else another program
    bool still_grabbed;  // the menu still open, or the move still going on
};

void PrintTo(const GrabFocusCase& c, std::ostream* os) { *os << c.name; }

class GrabFocus : public SystemMenu, public ::testing::WithParamInterface<GrabFocusCase> {};

TEST_P(GrabFocus, FocusAmongOurSurfacesKeepsTheGrabAndAnotherProgramEndsIt) {
    const GrabFocusCase& c = GetParam();
    Run(kFramed);
    desk_->Key(VK_SPACE, kModAlt, ' ');
    ASSERT_EQ(Popups().size(), 1u);
    if (c.moving) {
        desk_->Key('M', 0, 'm');
        desk_->Key(VK_RIGHT);
        ASSERT_EQ(desk_->SurfaceRect(main_), kPlace.Offset(8, 0));
    }
    NativeWindow other = desk_->AddWindow(Rect::FromSize(0, 0, 50, 50), "C:\\OTHER.EXE", 0x777777);
    desk_->Activate(c.to_own_popup ? Popups()[0].id : other);
    if (c.moving)
        EXPECT_EQ(desk_->SurfaceRect(main_), c.still_grabbed ? kPlace.Offset(8, 0) : kPlace);
    else
        EXPECT_EQ(Popups().size(), c.still_grabbed ? 1u : 0u);
    EXPECT_EQ(desk_->Active() == other, !c.still_grabbed);
    desk_->Key(VK_ESCAPE, 0, 27);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(SysCommands().empty() || SysCommands().back().wParam == SC_MOVE);
    EXPECT_TRUE(desk_->Running());
}

INSTANTIATE_TEST_SUITE_P(Cases, GrabFocus,
                         ::testing::Values(GrabFocusCase{"menu_focus_to_its_popup", false, true, true},
                                           GrabFocusCase{"menu_focus_to_another_program", false, false, false},
                                           GrabFocusCase{"move_focus_to_another_program", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform::testing
