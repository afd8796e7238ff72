// Menus: the standard system menu for a window's style, and changing it by command and by position
// as the clock does at start-up.
#include "user_fixture.h"

namespace platform::testing {
namespace {

using Menus = UserTest;

// One menu entry in a form that can be compared, so a whole menu is checked against a list in one
// step.
struct Item {
    UINT id;
    std::string text;
    UINT state;
    friend bool operator==(const Item&, const Item&) = default;
};

void PrintTo(const Item& i, std::ostream* os) { *os << "{" << i.id << ", \"" << i.text << "\", " << i.state << "}"; }

// Reads a menu by position, since separators have no command id to ask for. On a destroyed menu
// the count is -1, the loop does not run, and the list comes back empty.
std::vector<Item> ItemsOf(HMENU m) {
    std::vector<Item> out;
    for (int i = 0; i < GetMenuItemCount(m); ++i) {
        char text[64] = "";
        GetMenuString(m, i, text, sizeof text, MF_BYPOSITION);
        UINT state = GetMenuState(m, i, MF_BYPOSITION);
        // Only the grayed and separator bits are kept, so other state bits do not affect the
        // comparison.
        out.push_back({GetMenuItemID(m, i), text, static_cast<UINT>(state & (MF_GRAYED | MF_SEPARATOR))});
    }
    return out;
}

TEST_F(Menus, TheClocksChangesGiveRestoreMoveMinimizeSeparatorClose) {
    HWND h = Make(WS_POPUPWINDOW, Rect::FromSize(454, 0, 93, 19));
    HMENU m = GetSystemMenu(h, FALSE);
    ASSERT_NE(m, 0);
    // Asking again gives the same menu, not a fresh copy, so changes made through m stay with the
    // window.
    EXPECT_EQ(GetSystemMenu(h, FALSE), m);
    EXPECT_EQ(ItemsOf(m), (std::vector<Item>{{SC_RESTORE, "&Restore", 0},
                                             {SC_MOVE, "&Move", 0},
                                             {SC_SIZE, "&Size", 0},
                                             {SC_MINIMIZE, "Mi&nimize", 0},
                                             {SC_MAXIMIZE, "Ma&ximize", 0},
                                             {0, "", MF_SEPARATOR},
                                             {SC_CLOSE, "&Close\tAlt+F4", 0}}));
    // Deleting by command is independent of order, while positions would shift after each removal.
    // Move, the separator and Close remain.
    for (UINT cmd : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) EXPECT_TRUE(DeleteMenu(m, cmd, MF_BYCOMMAND));
    EXPECT_FALSE(DeleteMenu(m, SC_SIZE, MF_BYCOMMAND));  // gone already
    EXPECT_TRUE(InsertMenu(m, 0, MF_STRING | MF_BYPOSITION, 131, "&Restore Perchlin"));
    // After the insert at 0 the menu is Restore, Move, separator, Close, so position 2 puts this
    // item between Move and the separator.
    EXPECT_TRUE(InsertMenu(m, 2, MF_STRING | MF_BYPOSITION, 130, "Mi&nimize Perchlin"));
    // EnableMenuItem returns the state before the call, so the first call reports enabled and the
    // second grayed.
    EXPECT_EQ(EnableMenuItem(m, 131, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(m, 131, MF_GRAYED), MF_GRAYED);
    EXPECT_EQ(ItemsOf(m), (std::vector<Item>{{131, "&Restore Perchlin", MF_GRAYED},
                                             {SC_MOVE, "&Move", 0},
                                             {130, "Mi&nimize Perchlin", 0},
                                             {0, "", MF_SEPARATOR},
                                             {SC_CLOSE, "&Close\tAlt+F4", 0}}));
    EXPECT_EQ(EnableMenuItem(m, 999, MF_GRAYED), -1);
}

TEST_F(Menus, DialogsGetTheShortSystemMenuAndWindowsWithoutOneGetNone) {
    HWND dialog = Make(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, Rect::FromSize(0, 0, 200, 100));
    EXPECT_EQ(ItemsOf(GetSystemMenu(dialog, FALSE)),
              (std::vector<Item>{{SC_MOVE, "&Move", 0}, {0, "", MF_SEPARATOR}, {SC_CLOSE, "&Close\tAlt+F4", 0}}));
    // Without WS_SYSMENU the window has no system menu, and the handle is 0.
    HWND plain = Make(WS_POPUP | WS_BORDER, Rect::FromSize(0, 0, 20, 20));
    EXPECT_EQ(GetSystemMenu(plain, FALSE), 0);
}

TEST_F(Menus, RevertingRestoresTheStandardMenuAndOldHandlesDie) {
    HWND h = Make(WS_POPUPWINDOW, Rect::FromSize(0, 0, 93, 19));
    HMENU m = GetSystemMenu(h, FALSE);
    DeleteMenu(m, SC_CLOSE, MF_BYCOMMAND);
    // Reverting returns 0 and destroys the changed menu, so m is dead from here on and the
    // standard menu has to be fetched again.
    EXPECT_EQ(GetSystemMenu(h, TRUE), 0);
    EXPECT_EQ(GetMenuItemCount(m), -1);
    EXPECT_FALSE(InsertMenu(m, 0, MF_BYPOSITION, 1, "x"));
    HMENU again = GetSystemMenu(h, FALSE);
    // All seven standard items are back, including the Close that was deleted above.
    EXPECT_EQ(GetMenuItemCount(again), 7);
    DestroyWindow(h);
    // The system menu goes with its window.
    EXPECT_EQ(GetMenuItemCount(again), -1);
    EXPECT_FALSE(EnableMenuItem(again, SC_CLOSE, MF_GRAYED) == MF_ENABLED);
}

TEST_F(Menus, InsertingByCommandGoesBeforeThatItemAndAppendGoesLast) {
    HWND h = Make(WS_POPUPWINDOW, Rect::FromSize(0, 0, 93, 19));
    HMENU m = GetSystemMenu(h, FALSE);
    // With MF_BYCOMMAND the second argument names an item, not a position.
    EXPECT_TRUE(InsertMenu(m, SC_CLOSE, MF_BYCOMMAND | MF_STRING, 200, "&Help"));
    EXPECT_TRUE(AppendMenu(m, MF_SEPARATOR, 0, nullptr));
    EXPECT_TRUE(AppendMenu(m, MF_STRING | MF_GRAYED, 201, "&About"));
    auto items = ItemsOf(m);
    // Seven standard items and three new ones. Help takes index 6 from Close, which moves to 7;
    // the appended separator is at 8 and About at 9.
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[6], (Item{200, "&Help", 0}));
    EXPECT_EQ(items[7], (Item{SC_CLOSE, "&Close\tAlt+F4", 0}));
    EXPECT_EQ(items[9], (Item{201, "&About", MF_GRAYED}));
    // An id that is not in the menu makes the insert fail; it does not fall back to appending.
    EXPECT_FALSE(InsertMenu(m, 4242, MF_BYCOMMAND, 1, "nowhere"));
}

}  // namespace
}  // namespace platform::testing
