// The test program's settings dialog on the virtual desktop, through the real entry and its
// compiled resource script: laid out as the clock's configuration dialog is (the same controls,
// styles, "Helv" 8 font and sizes), it must come out at the size Windows gives it, with every label
// whole; it keeps itself and its message box above its owner while the owner lifts itself without
// taking the focus; and it takes Tab and typing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "driver/virtual/virtual_desktop.h"
#include "gdi/fonts.h"
#include "gdi/objects.h"
#include "resources/resources.h"
#include "testprog.h"
#include "testprog_ids.h"
#include "user/dialogs/message_box.h"
#include "user/painters/mnemonic_text.h"
#include "user/windows/classes.h"
#include "user/windows/window_table.h"

namespace platform {
namespace {

class TestDialog : public ::testing::Test {
protected:
    void Start(const std::string& command_line) {
        desk.SetScreenSize({640, 480});
        desk.StartProgram(ProgramResources(), command_line);
        ASSERT_TRUE(desk.Running()) << "the program ended at once with " << desk.ExitCode();
        ASSERT_NE(hDlgTest, 0) << "the dialog did not open";
        main = desk.FindSurface("TestProg");
        dialog = desk.FindSurface("TestProg Settings");
        ASSERT_NE(main, 0u);
        ASSERT_NE(dialog, 0u);
    }
    HWND Item(int id) const { return GetDlgItem(hDlgTest, id); }
    // Where the stacking puts a window: 0 is the top.
    size_t Depth(NativeWindow w) const {
        auto s = desk.Stacking();
        return static_cast<size_t>(std::find(s.begin(), s.end(), w) - s.begin());
    }
    VirtualDesktop desk;
    NativeWindow main = 0;
    NativeWindow dialog = 0;
};

// "Helv" 8 at 96 dpi has base units of 6 x 13; Windows sizes the dialog from them with MulDiv, and
// adds its modal frame (4 on every side) and caption (20, less the line it shares with the frame).
TEST_F(TestDialog, ComesOutAtTheSizeWindowsGivesItFromTheBaseUnitsOfItsFont) {
    Start("x=10 y=10 dialog=1");
    const gdi::BitmapFont* font = gdi::FontOf(static_cast<uint16_t>(SendMessage(hDlgTest, WM_GETFONT, 0, 0)));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font, &gdi::DialogFont());
    EXPECT_EQ(font->LetterAverage(), 6);
    EXPECT_EQ(font->Height(), 13);
    RECT r;
    GetClientRect(hDlgTest, &r);
    EXPECT_EQ(r.right, 398);   // 265 * 6 / 4 = 397.5
    EXPECT_EQ(r.bottom, 249);  // 153 * 13 / 8 = 248.6
    Rect outer = *desk.SurfaceRect(dialog);
    EXPECT_EQ(outer.Width(), 398 + 2 * 4);
    EXPECT_EQ(outer.Height(), 249 + 2 * 4 + 19);
    // Centred by its dialog procedure.
    EXPECT_EQ(outer.left, (640 - 406) / 2);
    EXPECT_EQ(outer.top, (480 - 276) / 2);
    // A control's place and size in the same units: OK at 7, 122, 32 x 14.
    GetWindowRect(Item(TD_OK), &r);
    POINT corner{0, 0};
    ClientToScreen(hDlgTest, &corner);
    EXPECT_EQ(r.left - corner.x, 11);  // 10.5
    EXPECT_EQ(r.top - corner.y, 198);  // 198.25
    EXPECT_EQ(r.right - r.left, 48);
    EXPECT_EQ(r.bottom - r.top, 23);  // 22.75
}

// Every control's text fits its client area in the dialog's font: a button's label inside its
// border, a check box's or radio button's beside its box, a label and an edit box's text within
// their width, a list's items in its field; and one line of the font fits each one's height.
TEST_F(TestDialog, EveryLabelIsWhole) {
    Start("x=10 y=10 dialog=1");
    int checked = 0;
    for (HWND c = GetWindow(hDlgTest, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        user::Window* w = user::OwnWindow(c);
        ASSERT_NE(w, nullptr);
        std::string cls = user::ClassOf(*w)->name;
        uint32_t style = w->style;
        const gdi::BitmapFont* font = gdi::FontOf(static_cast<uint16_t>(SendMessage(c, WM_GETFONT, 0, 0)));
        ASSERT_EQ(font, &gdi::DialogFont()) << cls << " \"" << w->title << "\" is not in the dialog's font";
        RECT rc;
        GetClientRect(c, &rc);
        int room = rc.right;
        std::vector<std::string> texts;
        if (cls == "BUTTON") {
            int kind = style & 0x0F;
            bool box = kind == BS_AUTOCHECKBOX || kind == BS_AUTORADIOBUTTON;
            room -= box ? 12 + 4 : 2 * 3;  // the box and the gap after it; the button's border and shadow
            texts.push_back(user::MnemonicPlain(w->title));
        } else if (cls == "STATIC") {
            int kind = style & 0x0F;
            if (kind == SS_ICON || kind == SS_BLACKFRAME) continue;
            texts.push_back(user::MnemonicPlain(w->title));
        } else if (cls == "EDIT") {
            room -= 2 * 2;
            texts.push_back(w->title);
        } else if (cls == "COMBOBOX") {
            room -= rc.bottom + 2 * 4;  // the button beside the field, and the field's insets
            int n = static_cast<int>(SendMessage(c, CB_GETCOUNT, 0, 0));
            ASSERT_GT(n, 0);
            for (int i = 0; i < n; ++i) {
                char item[64] = "";
                SendMessage(c, CB_GETLBTEXT, i, LParamFromPointer(item));
                texts.push_back(item);
            }
        } else {
            ADD_FAILURE() << "a control of class " << cls;
            continue;
        }
        for (const auto& text : texts) {
            EXPECT_LE(font->TextWidth(text), room) << cls << " \"" << text << "\" is cut off";
            if (!text.empty()) {
                EXPECT_LE(font->Height(), rc.bottom) << cls << " \"" << text << "\" is too low";
            }
            ++checked;
        }
    }
    // 9 push buttons, 2 edit boxes, 7 check boxes and radio buttons, 11 list items, 5 labels.
    EXPECT_EQ(checked, 9 + 2 + 7 + 11 + 5) << "not every control was looked at";
}

// The owner lifts itself every second with SW_SHOWNA while another program is active: its dialog
// and the message box the dialog owns stay above it, and nobody takes the focus from the other
// program.
TEST_F(TestDialog, StaysAboveItsOwnerWithItsMessageBoxWhileTheOwnerLiftsItself) {
    Start("x=200 y=180 w=240 h=120 dialog=1 lift=1");
    // Enter in the alarm-time box: the bad-time box, above the dialog.
    SetFocus(Item(TD_TIME));
    desk.Key(VK_RETURN, 0, '\r');
    NativeWindow box = desk.FindSurface("Bad Alarm Time!");
    ASSERT_NE(box, 0u);
    ASSERT_EQ(user::OpenMessageBoxes().size(), 1u);
    NativeWindow other = desk.AddWindow(Rect::FromSize(0, 0, 640, 480), "/usr/bin/editor", 0x00FF00);
    desk.Activate(other);
    ASSERT_EQ(desk.Stacking().front(), other);
    for (int second = 0; second < 3; ++second) {
        desk.Advance(1000);
        EXPECT_LT(Depth(box), Depth(dialog)) << "second " << second;
        EXPECT_LT(Depth(dialog), Depth(main)) << "second " << second;
        EXPECT_LT(Depth(main), Depth(other)) << "second " << second << ": the owner was not lifted";
        EXPECT_EQ(desk.Active(), other);
        desk.Raise(other);
    }
    desk.Activate(box);
    desk.Key(VK_RETURN, 0, '\r');
    EXPECT_EQ(desk.FindSurface("Bad Alarm Time!"), 0u);
    EXPECT_EQ(DlgBoxes, 1);
}

TEST_F(TestDialog, TabbingIntoTheTimeBoxSelectsItSoTypingReplacesIt) {
    Start("x=10 y=10 dialog=1");
    ASSERT_EQ(desk.Active(), dialog) << "the dialog opens with the focus";
    ASSERT_EQ(GetFocus(), Item(TD_OK));
    for (int i = 0; i < 11; ++i) desk.Key(VK_TAB, 0, '\t');
    ASSERT_EQ(GetFocus(), Item(TD_TIME));
    desk.Type("12:30");
    char text[16];
    GetDlgItemText(hDlgTest, TD_TIME, text, sizeof text);
    EXPECT_STREQ(text, "12:30");
    desk.Key(VK_ESCAPE, 0, 27);
    EXPECT_EQ(hDlgTest, 0);
    EXPECT_EQ(desk.Active(), main) << "the focus goes back to the owner";
}

}  // namespace
}  // namespace platform
