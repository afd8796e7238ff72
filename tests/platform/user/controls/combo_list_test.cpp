// A drop-down list opened with the mouse, in a program on the virtual desktop: the list shows the
// items under the box, a click on one chooses it (CBN_SELCHANGE), Esc closes it with no change.
#include <gtest/gtest.h>

#include <algorithm>

#include "driver/virtual/virtual_desktop.h"
#include "kernel/modules.h"
#include "resources/resources.h"
#include "state.h"
#include "windows.h"

namespace platform::testing {
namespace {

// Filled in by the program's side and read by the tests: ListProgram stores the dialog,
// ListDlgProc appends the notifications.
struct ListRun {
    std::vector<WORD> notifications;  // of the combo box, in order
    HWND dialog = 0;
};
// The program function and the dialog procedure take no context argument, so they reach the
// running test's record through this pointer.
ListRun* g_list = nullptr;

// The notification code is the high word of lParam, and wParam is the control's id.
BOOL CALLBACK ListDlgProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && wParam == 111 && g_list) g_list->notifications.push_back(HIWORD(lParam));
    return message == WM_INITDIALOG || message == WM_COMMAND;
}

// A static built on the first call, so the returned reference stays valid for every program
// started afterwards.
const ResourceSet& ListResources() {
    static const ResourceSet set = [] {
        ResourceSet s;
        DialogTemplate t;
        t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION;
        t.cx = 160;
        t.cy = 100;
        t.caption = "Fonts";
        t.items = {{"COMBOBOX", 111, "", 10, 10, 100, 64, WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST}};
        s.dialogs.push_back({"FontDlg", t});
        return s;
    }();
    return set;
}

// The program under test. It publishes the dialog and fills the box before entering its message
// loop.
int ListProgram(std::unique_ptr<Driver> d) {
    ScopedPlatform platform(std::move(d));
    resources::Install(ListResources());
    HWND dlg = CreateDialog(kernel::ProgramInstance(), "FontDlg", 0, reinterpret_cast<FARPROC>(&ListDlgProc));
    g_list->dialog = dlg;
    for (const char* f : {"System", "Fixed", "OEM", "Helv", "Courier"})
        SendDlgItemMessage(dlg, 111, CB_ADDSTRING, 0, LParamFromPointer(f));
    SendDlgItemMessage(dlg, 111, CB_SETCURSEL, 0, 0);
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        // The dialog gets the first look at a message; what it has handled must not be dispatched
        // a second time.
        if (!IsDialogMessage(dlg, &m)) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
    }
    return 0;
}

class ComboList : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before Start, because ListProgram writes through g_list without a check.
        g_list = &run_;
        desk_.Start(&ListProgram);
        ASSERT_TRUE(desk_.Running());
        RECT r;
        GetWindowRect(GetDlgItem(run_.dialog, 111), &r);
        box_ = Rect{r.left, r.top, r.right, r.bottom};
        // Drops whatever arrived during creation, so the tests see just what their own input
        // caused.
        run_.notifications.clear();
    }
    void TearDown() override {
        // Ends the program while g_list still points to the record.
        if (desk_.Running()) desk_.Terminate();
        g_list = nullptr;
    }
    // Finds the list by its surface, the first visible popup on the desktop; an empty result means
    // the list is closed.
    std::optional<VirtualWindow> List() const {
        for (const auto& w : desk_.Surfaces())
            if (w.kind == SurfaceKind::Popup && w.visible) return w;
        return std::nullopt;
    }
    int Selected() const { return static_cast<int>(SendDlgItemMessage(run_.dialog, 111, CB_GETCURSEL, 0, 0)); }

    ListRun run_;
    VirtualDesktop desk_;
    Rect box_;
};

TEST_F(ComboList, AClickDropsTheListAndAClickOnAnItemChoosesIt) {
    desk_.Click({box_.left + 10, box_.top + 5});
    auto list = List();
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->rect.top, box_.bottom);
    EXPECT_EQ(list->rect.left, box_.left);
    auto trace = desk_.TextTrace(list->id);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Courier"), trace.end());
    // Takes off a one-pixel border at top and bottom and shares the rest among the five items.
    // With rows of 16 pixels the click lands 1 + 48 + 8 = 57 below the top, in the middle of index
    // 3.
    int row = (list->rect.Height() - 2) / 5;
    desk_.Click({list->rect.left + 10, list->rect.top + 1 + row * 3 + row / 2});  // the fourth item
    EXPECT_FALSE(List().has_value());
    EXPECT_EQ(Selected(), 3);
    EXPECT_NE(std::find(run_.notifications.begin(), run_.notifications.end(), CBN_SELCHANGE), run_.notifications.end());
}

TEST_F(ComboList, EscClosesTheListWithoutAChange) {
    desk_.Click({box_.left + 10, box_.top + 5});
    ASSERT_TRUE(List().has_value());
    // Moves the lit item in the open list, a move that Esc must throw away.
    desk_.Key(VK_DOWN);
    desk_.Key(VK_ESCAPE, 0, 27);
    EXPECT_FALSE(List().has_value());
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(std::count(run_.notifications.begin(), run_.notifications.end(), CBN_SELCHANGE), 0);
    desk_.Key(VK_F4);  // F4 drops it again; Enter takes the lit item
    ASSERT_TRUE(List().has_value());
    // Two steps from item 0 give 2. Had the Down before Esc left its mark, the result would be 3.
    desk_.Key(VK_DOWN);
    desk_.Key(VK_DOWN);
    desk_.Key(VK_RETURN, 0, '\r');
    EXPECT_EQ(Selected(), 2);
}

}  // namespace
}  // namespace platform::testing
