// Dialogs built from a template and their controls, driven from the keyboard and the mouse as a
// user would: the tab order, Enter and DM_GETDEFID, Esc, the underlined letters, check boxes and
// radio buttons, typing into an edit box, choosing in a drop-down list.
#include <cstring>

#include "gdi/objects.h"
#include "kernel/modules.h"
#include "resources/resources.h"
#include "user_fixture.h"

namespace platform::testing {
namespace {

// The ids tie the template's items to the tests. kAm and kPm must stay neighbours, because
// CheckRadioButton is given them as a range.
enum : int {
    kOk = 101,
    kHelp = 102,
    kName = 125,
    kSeconds = 109,
    kColours = 112,
    kAm = 123,
    kPm = 124,
    kCaption = 126,
    kLabel = 150
};

ResourceSet MakeResources() {
    ResourceSet set;
    IconImage icon;
    // Every pixel is red and the mask is all 0, so the icon has no transparent parts and any point
    // sampled inside it must be red.
    icon.color.assign(32 * 32, 0xFF0000);
    icon.mask.assign(32 * 32, 0);
    set.icons.push_back({"AppIcon", icon});
    DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.x = 15;
    t.y = 78;
    t.cx = 265;
    t.cy = 153;
    t.caption = "Settings";
    t.font_points = 8;
    t.font_name = "Helv";
    const DWORD kChild = WS_CHILD | WS_VISIBLE;
    // The order here is the tab order and the order in which the controls are walked, so moving an
    // item changes what the keyboard tests expect. No button is a BS_DEFPUSHBUTTON, which leaves
    // Enter without a default button. Only the last label carries WS_GROUP, so everything before
    // it forms one group for the arrow keys.
    t.items = {
        {"BUTTON", kOk, "&OK", 7, 122, 32, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
        {"BUTTON", kHelp, "&Help", 46, 122, 32, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON},
        {"EDIT", kName, "ad.exe", 166, 123, 92, 12, kChild | WS_BORDER | WS_TABSTOP | ES_CENTER | ES_UPPERCASE},
        {"BUTTON", kSeconds, "Include Seconds?", 8, 20, 132, 12, kChild | WS_TABSTOP | BS_AUTOCHECKBOX},
        {"COMBOBOX", kColours, "", 158, 28, 100, 80, kChild | WS_TABSTOP | CBS_DROPDOWNLIST},
        {"BUTTON", kAm, "AM", 86, 81, 24, 12, kChild | WS_TABSTOP | BS_AUTORADIOBUTTON},
        {"BUTTON", kPm, "PM", 113, 81, 24, 12, kChild | WS_TABSTOP | BS_AUTORADIOBUTTON},
        {"STATIC", -1, "AppIcon", 235, 81, 18, 20, kChild | SS_ICON},
        {"STATIC", -1, "", 8, 76, 132, 36, kChild | SS_BLACKFRAME},
        {"STATIC", kCaption, "Clock Font", 158, 47, 100, 10, kChild | SS_CENTER},
        {"STATIC", kLabel, "Designated Screen Saver", 165, 113, 94, 10, kChild | WS_GROUP | SS_CENTER},
    };
    // SetUp asks for "configdlg" in lower case, so each test also depends on template names being
    // matched without regard to case.
    set.dialogs.push_back({"ConfigDlg", t});
    return set;
}

struct DialogLog {
    std::vector<Logged> messages;  // what the dialog procedure was given
    BOOL enter_key_down = FALSE;   // GetKeyState(VK_RETURN) < 0 when DM_GETDEFID came
};
// The dialog procedure is a plain function without access to the fixture, so it reaches the
// running test's log through this pointer. It is null outside a test.
DialogLog* g_dialog = nullptr;

// Records the messages the tests look at, in the order they arrive. Mouse and system messages are
// recorded but answered FALSE, so the default dialog handling still runs for them. The second set
// is answered TRUE; for DM_GETDEFID no result is set along with it, so the answer is 0 and names
// no button.
BOOL CALLBACK TestDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONDOWN || message == WM_SYSCOMMAND || message == WM_INITMENU)
        g_dialog->messages.push_back({hDlg, message, wParam, lParam});
    if (message == WM_INITDIALOG || message == WM_COMMAND || message == DM_GETDEFID || message == WM_DESTROY) {
        g_dialog->messages.push_back({hDlg, message, wParam, lParam});
        // The key state is read while the message is being handled, because by the time the test
        // looks the key may be up again.
        if (message == DM_GETDEFID) g_dialog->enter_key_down = GetKeyState(VK_RETURN) < 0;
        return TRUE;
    }
    return FALSE;
}

class Dialogs : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        // Must be set before CreateDialog: WM_INITDIALOG arrives during creation, and TestDlgProc
        // writes through the pointer without checking it.
        g_dialog = &dlog_;
        // The template has to be installed before CreateDialog looks it up by name.
        resources::Install(resources_);
        owner_ = Make(WS_POPUPWINDOW, Rect::FromSize(454, 0, 93, 19));
        ShowWindow(owner_, SW_SHOWNOACTIVATE);
        dialog_ = CreateDialog(kernel::ProgramInstance(), "configdlg", owner_, reinterpret_cast<FARPROC>(&TestDlgProc));
        ASSERT_NE(dialog_, 0);
        PumpDialog();
    }
    void TearDown() override {
        // The base class goes first, since a WM_DESTROY sent while it cleans up still reaches
        // TestDlgProc, which needs g_dialog.
        UserTest::TearDown();
        g_dialog = nullptr;
    }
    void PumpDialog() { Pump(dialog_); }
    void Press(uint16_t vk, unsigned mods = 0, uint8_t ch = 0) {
        desk_.Key(vk, mods, ch);
        PumpDialog();
    }
    HWND Item(int id) const { return GetDlgItem(dialog_, id); }
    // The result is in screen coordinates, as GetWindowRect gives them and as desk_.Click is used
    // with them.
    Point CentreOf(int id) const {
        RECT r;
        GetWindowRect(Item(id), &r);
        return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // Reduces each WM_COMMAND to its control id, from wParam, and its notification code, from the
    // high word of lParam. The control's handle in the low word is dropped.
    std::vector<std::pair<WPARAM, WORD>> Commands() const {
        std::vector<std::pair<WPARAM, WORD>> out;
        for (const auto& l : dlog_.messages)
            if (l.message == WM_COMMAND) out.push_back({l.wParam, HIWORD(l.lParam)});
        return out;
    }

    ResourceSet resources_ = MakeResources();
    DialogLog dlog_;
    HWND owner_ = 0;
    HWND dialog_ = 0;
};

TEST_F(Dialogs, TheTemplateBecomesAnOwnedDialogWithItsControlsInDialogUnits) {
    EXPECT_EQ(GetParent(dialog_), owner_);
    char caption[32];
    GetWindowText(dialog_, caption, sizeof caption);
    EXPECT_STREQ(caption, "Settings");
    ASSERT_FALSE(dlog_.messages.empty());
    EXPECT_EQ(dlog_.messages[0].message, WM_INITDIALOG);
    // WM_INITDIALOG carries the control about to get the focus. TestDlgProc answers TRUE, which
    // lets the focus go there.
    EXPECT_EQ(dlog_.messages[0].wParam, Item(kOk));  // the first control in the tab order
    EXPECT_EQ(GetFocus(), Item(kOk));
    EXPECT_EQ(GetActiveWindow(), dialog_);
    // "Helv" 8 has base units of 6 x 13: 265 x 153 units are 397.5 x 248.6 pixels, rounded as
    // MulDiv rounds. GetDialogBaseUnits answers for the system font, whatever a dialog uses.
    RECT r;
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height: 265 x 6 / 4 = 397.5 becomes 398, and 153 x 13 / 8 = 248.625 becomes 249.
    GetClientRect(dialog_, &r);
    EXPECT_EQ(r.right, 398);
    EXPECT_EQ(r.bottom, 249);
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(9, 17));
    EXPECT_EQ(static_cast<HFONT>(SendMessage(dialog_, WM_GETFONT, 0, 0)), SendMessage(Item(kOk), WM_GETFONT, 0, 0));
    EXPECT_NE(SendMessage(dialog_, WM_GETFONT, 0, 0), 0);
    // A RECT holds two corners, not a size, so the button's width and height are added to its
    // position before mapping. Its 32 units of width come to 32 x 6 / 4 = 48 pixels.
    RECT du{7, 122, 7 + 32, 122 + 14};
    MapDialogRect(dialog_, &du);
    GetWindowRect(Item(kOk), &r);
    POINT corner{du.left, du.top};
    // MapDialogRect answers relative to the dialog's client area, while GetWindowRect answers for
    // the screen, so the corner is converted before comparing.
    ClientToScreen(dialog_, &corner);
    EXPECT_EQ(r.left, corner.x);
    EXPECT_EQ(r.top, corner.y);
    EXPECT_EQ(r.right - r.left, du.right - du.left);
    char text[16];
    EXPECT_EQ(GetDlgItemText(dialog_, kName, text, sizeof text), 6);
    EXPECT_STREQ(text, "ad.exe");
    EXPECT_EQ(GetDlgCtrlID(Item(kSeconds)), kSeconds);
    EXPECT_EQ(GetDlgItem(dialog_, 999), 0);
}

TEST_F(Dialogs, TabGoesThroughTheTabStopsInTemplateOrderAndSelectsAnEditBoxsText) {
    std::vector<HWND> order;
    // The focus starts on kOk, so the first Tab reaches kHelp and the seventh comes round to kOk
    // again. The statics have no WS_TABSTOP and are skipped.
    for (int i = 0; i < 7; ++i) {
        Press(VK_TAB, 0, '\t');
        order.push_back(GetFocus());
    }
    EXPECT_EQ(order, (std::vector<HWND>{Item(kHelp), Item(kName), Item(kSeconds), Item(kColours), Item(kAm), Item(kPm),
                                        Item(kOk)}));
    Press(VK_TAB, kModShift, '\t');
    EXPECT_EQ(GetFocus(), Item(kPm));
    // From kPm three Tabs lead over kOk and kHelp to kName.
    Press(VK_TAB, 0, '\t');
    Press(VK_TAB, 0, '\t');
    Press(VK_TAB, 0, '\t');
    ASSERT_EQ(GetFocus(), Item(kName));
    // The low word is the start and the high word the end of the selection: all six characters of
    // "ad.exe".
    EXPECT_EQ(SendMessage(Item(kName), EM_GETSEL, 0, 0), MAKELONG(0, 6));
}

TEST_F(Dialogs, TypingIntoAnUpperCaseEditBoxAndItsNotifications) {
    SetFocus(Item(kName));
    // A start of 0 with an end of -1 selects everything, so the first typed character replaces
    // "ad.exe".
    SendMessage(Item(kName), EM_SETSEL, 0, MAKELPARAM(0, -1));
    desk_.Type("my saver.scr");
    PumpDialog();
    char text[32];
    GetDlgItemText(dialog_, kName, text, sizeof text);
    EXPECT_STREQ(text, "MY SAVER.SCR");
    // Backspace at the end takes the R and leaves "MY SAVER.SC"; Home and Delete then take the M.
    Press(VK_BACK, 0, '\b');
    Press(VK_HOME);
    Press(VK_DELETE);
    GetDlgItemText(dialog_, kName, text, sizeof text);
    EXPECT_STREQ(text, "Y SAVER.SC");
    int changes = 0;
    for (auto [id, code] : Commands()) changes += id == kName && code == EN_CHANGE;
    // One EN_CHANGE for each of the 12 typed characters and one for each of the two deletions.
    // Replacing the selection with the first character counts once, and Home changes nothing.
    EXPECT_EQ(changes, 12 + 2);
    SetDlgItemText(dialog_, kName, "AD.EXE");
    GetDlgItemText(dialog_, kName, text, sizeof text);
    EXPECT_STREQ(text, "AD.EXE");
}

TEST_F(Dialogs, TabbingIntoAnEditBoxSelectsItsTextSoTypingReplacesIt) {
    SetFocus(Item(kHelp));
    Press(VK_TAB, 0, '\t');
    ASSERT_EQ(GetFocus(), Item(kName));
    desk_.Type("x.scr");
    PumpDialog();
    char text[32];
    GetDlgItemText(dialog_, kName, text, sizeof text);
    EXPECT_STREQ(text, "X.SCR");
}

// Without ES_AUTOHSCROLL a box takes no more than it can show; with it, the text scrolls on. A
// text limit holds either way. What is refused is told to the parent as EN_MAXTEXT.
TEST_F(Dialogs, AnEditBoxStopsAtItsWidthWithoutAutoScrollAndAtItsLimit) {
    // The box is a child of the dialog, so its notifications arrive in the same log as those of
    // kName. Its id, 130, is used by no item of the template.
    HWND scrolling = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, 60, 20,
                                  dialog_, static_cast<HMENU>(130), kernel::ProgramInstance(), nullptr);
    ASSERT_NE(scrolling, 0);
    const std::string many(40, 'W');
    char text[64];
    for (HWND box : {Item(kName), scrolling}) {
        SetFocus(box);
        SendMessage(box, EM_SETSEL, 0, MAKELPARAM(0, -1));
        // Cleared for each box, so that the refusals counted below are its own.
        dlog_.messages.clear();
        desk_.Type(many);
        PumpDialog();
        GetWindowText(box, text, sizeof text);
        RECT client;
        GetClientRect(box, &client);
        // The dialog's box has the dialog's font; the one made here the system font.
        const gdi::BitmapFont* font = gdi::FontOf(static_cast<uint16_t>(SendMessage(box, WM_GETFONT, 0, 0)));
        // FontOf gives null when the box reports no font of its own, and the text is then measured
        // in the system font.
        if (!font) font = &gdi::SystemFont();
        int width = font->TextWidth(text);
        int refused = 0;
        for (auto [id, code] : Commands()) refused += code == EN_MAXTEXT;
        if (box == scrolling) {
            EXPECT_EQ(std::string(text), many);
            EXPECT_EQ(refused, 0);
        } else {
            EXPECT_GT(std::strlen(text), 5u);
            EXPECT_LT(std::strlen(text), many.size());
            EXPECT_LE(width, client.right) << "the text runs past the box";
            // One more W would not have fitted. The 4 pixels allow for space the box keeps free at
            // its edges.
            EXPECT_GT(width + font->TextWidth("W"), client.right - 4)
                << "typing stopped before the box was full";
            // Each refused character is told once, so the characters kept and the notifications
            // add up to the 40 typed.
            EXPECT_EQ(refused, static_cast<int>(many.size() - std::strlen(text)));
        }
    }
    SendMessage(scrolling, EM_LIMITTEXT, 3, 0);
    // The long text from the loop is removed first, so the limit of 3 is tested from an empty box.
    SetWindowText(scrolling, "");
    SetFocus(scrolling);
    desk_.Type("abcdef");
    PumpDialog();
    GetWindowText(scrolling, text, sizeof text);
    EXPECT_STREQ(text, "abc");
    // At the limit, what is typed over a selection replaces it.
    SendMessage(scrolling, EM_SETSEL, 0, MAKELPARAM(1, 2));
    desk_.Type("x");
    PumpDialog();
    GetWindowText(scrolling, text, sizeof text);
    EXPECT_STREQ(text, "axc");
}

TEST_F(Dialogs, EnterAsksForTheDefaultButtonAndEscIsCancel) {
    SetFocus(Item(kName));
    dlog_.messages.clear();
    Press(VK_RETURN, 0, '\r');
    ASSERT_GE(dlog_.messages.size(), 1u);
    // The question comes first, before any WM_COMMAND, because its answer decides which button
    // Enter stands for.
    EXPECT_EQ(dlog_.messages[0].message, DM_GETDEFID);
    EXPECT_TRUE(dlog_.enter_key_down);
    // No default button: Enter is IDOK, which no control here has.
    EXPECT_EQ(Commands(), (std::vector<std::pair<WPARAM, WORD>>{{IDOK, BN_CLICKED}}));
    char text[16];
    GetDlgItemText(dialog_, kName, text, sizeof text);
    EXPECT_STREQ(text, "ad.exe");  // the edit box took no Enter
    dlog_.messages.clear();
    Press(VK_ESCAPE, 0, 27);
    EXPECT_EQ(Commands(), (std::vector<std::pair<WPARAM, WORD>>{{IDCANCEL, BN_CLICKED}}));
}

TEST_F(Dialogs, CheckBoxesAndRadioButtonsFollowClicksSpaceAndTheirLetters) {
    desk_.Click(CentreOf(kSeconds));
    PumpDialog();
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kSeconds), 1u);
    EXPECT_EQ(GetFocus(), Item(kSeconds));
    Press(VK_SPACE, 0, ' ');
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kSeconds), 0u);
    // Sets the state directly, so that the click on kPm has a checked neighbour in its group to
    // clear.
    CheckDlgButton(dialog_, kAm, 1);
    desk_.Click(CentreOf(kPm));
    PumpDialog();
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kPm), 1u);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kAm), 0u);
    // Checks kAm and clears the rest of the range from kAm to kPm, without a click being reported
    // for kPm.
    CheckRadioButton(dialog_, kAm, kPm, kAm);
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kPm), 0u);
    int clicks = 0;
    for (auto [id, code] : Commands()) clicks += (id == kSeconds || id == kPm) && code == BN_CLICKED;
    // The mouse click and the space bar on kSeconds, and the mouse click on kPm.
    EXPECT_EQ(clicks, 3);
    // Alt+H presses the button whose label underlines H.
    dlog_.messages.clear();
    Press('H', kModAlt, 'h');
    EXPECT_EQ(Commands(), (std::vector<std::pair<WPARAM, WORD>>{{kHelp, BN_CLICKED}}));
}

TEST_F(Dialogs, ADropDownListTakesItsItemsAndTheArrowKeysChangeTheChoice) {
    const char* labels[] = {"Black on White", "White on Black", "Blue on Yellow"};
    for (const char* l : labels) SendDlgItemMessage(dialog_, kColours, CB_ADDSTRING, 0, LParamFromPointer(l));
    EXPECT_EQ(SendDlgItemMessage(dialog_, kColours, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendDlgItemMessage(dialog_, kColours, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendDlgItemMessage(dialog_, kColours, CB_SETCURSEL, 1, 0), 1);
    // With three items the valid indexes are 0 to 2, so 7 is refused.
    EXPECT_EQ(SendDlgItemMessage(dialog_, kColours, CB_SETCURSEL, 7, 0), CB_ERR);
    // Gives the arrow keys a known starting point, the first item.
    SendDlgItemMessage(dialog_, kColours, CB_SETCURSEL, 0, 0);
    EXPECT_TRUE(Commands().empty());  // the program's own choices are not told back
    SetFocus(Item(kColours));
    Press(VK_DOWN);
    Press(VK_DOWN);
    Press(VK_DOWN);  // already the last
    EXPECT_EQ(SendDlgItemMessage(dialog_, kColours, CB_GETCURSEL, 0, 0), 2);
    int changes = 0;
    for (auto [id, code] : Commands()) changes += id == kColours && code == CBN_SELCHANGE;
    // The choice goes from 0 to 1 to 2. The third press finds no further item, changes nothing and
    // so reports nothing.
    EXPECT_EQ(changes, 2);
    char text[32] = "";
    EXPECT_EQ(SendDlgItemMessage(dialog_, kColours, CB_GETLBTEXT, 2, LParamFromPointer(text)), 14);
    EXPECT_STREQ(text, "Blue on Yellow");
    // A letter goes to an item that begins with it. "White on Black" at index 1 is the only one
    // with W.
    Press('W', 0, 'w');
    EXPECT_EQ(SendDlgItemMessage(dialog_, kColours, CB_GETCURSEL, 0, 0), 1);
}

TEST_F(Dialogs, StaticsShowTheirIconAndFrameAndLetTheMouseThrough) {
    // This is a copy of the dialog's pixels with its origin at the window's corner, so the
    // dialog's screen position is subtracted from each point below.
    Surface s = desk_.SurfacePixels(NativeOf(dialog_));
    RECT dr, ir;
    GetWindowRect(dialog_, &dr);
    GetWindowRect(GetWindow(Item(kSeconds), GW_HWNDNEXT), &ir);  // the combo box
    HWND icon = 0, frame = 0;
    for (HWND c = GetTopWindow(dialog_); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (GetDlgCtrlID(c) != -1) continue;
        (icon ? frame : icon) = c;
    }
    ASSERT_NE(icon, 0);
    ASSERT_NE(frame, 0);
    GetWindowRect(icon, &ir);
    // The template's 18 x 20 units would make the control 27 pixels wide, so 32 shows that it took
    // the size of its icon.
    EXPECT_EQ(ir.right - ir.left, 32);
    EXPECT_EQ(s.At(ir.left - dr.left + 5, ir.top - dr.top + 5), 0xFF0000u);
    GetWindowRect(frame, &ir);
    // The outline is black on its left edge, while five pixels further in the dialog's white
    // background shows through.
    EXPECT_EQ(s.At(ir.left - dr.left, ir.top - dr.top + 5), 0x000000u);
    EXPECT_EQ(s.At(ir.left - dr.left + 5, ir.top - dr.top + 5), 0xFFFFFFu);
    // A click on the frame reaches the dialog itself, not the static.
    dlog_.messages.clear();
    desk_.Click({ir.left + 5, ir.top + 5});
    PumpDialog();
    // TestDlgProc logs the click only when it is given to the dialog, so exactly one entry shows
    // that the static passed it on.
    ASSERT_EQ(dlog_.messages.size(), 1u);
    EXPECT_EQ(dlog_.messages[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(dlog_.messages[0].hwnd, dialog_);
}

// The arrows go round the group of buttons, which also holds an icon, a frame and a label: those
// cannot show the focus and are passed over; the edit box and the list keep the arrows for
// themselves.
TEST_F(Dialogs, ArrowKeysPassOverIconsFramesAndLabelsInAGroup) {
    struct Step {
        uint16_t vk;
        int focus;  // the control that has the focus after the key
    };
    // From kPm, Right passes the icon, the frame and the caption, stops short of the label that
    // opens the next group, and wraps to kOk. The last Left leaves kAm for kColours, which comes
    // just before it in the template.
    const Step steps[] = {{VK_RIGHT, kPm}, {VK_RIGHT, kOk}, {VK_DOWN, kHelp}, {VK_LEFT, kOk},
                          {VK_UP, kPm},    {VK_LEFT, kAm},  {VK_LEFT, kColours}};
    SetFocus(Item(kAm));
    for (const Step& s : steps) {
        Press(s.vk);
        EXPECT_EQ(GetFocus(), Item(s.focus)) << "after key " << s.vk << " towards " << s.focus;
    }
    // The way back went from kPm to kAm, which checked kAm and cleared kPm. Moving on to the list
    // does not touch the buttons.
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kAm), 1u) << "a radio button the focus comes to is pressed";
    EXPECT_EQ(IsDlgButtonChecked(dialog_, kPm), 0u);
    SetFocus(Item(kName));
    Press(VK_RIGHT);
    EXPECT_EQ(GetFocus(), Item(kName));
}

// Alt+F4 and Alt+Space on a focused control are the dialog's: Alt+F4 becomes its SC_CLOSE (and so
// IDCANCEL), Alt+Space opens its system menu; the control itself is left alone.
TEST_F(Dialogs, SystemKeysOnAFocusedControlGoToTheDialog) {
    struct Case {
        int control;
        uint16_t vk;
        uint8_t ch;
        std::vector<std::pair<UINT, WPARAM>> sequence;  // what the dialog procedure is given
    };
    const Case cases[] = {
        {kSeconds, VK_F4, 0, {{WM_SYSCOMMAND, SC_CLOSE}, {WM_COMMAND, IDCANCEL}}},
        {kName, VK_F4, 0, {{WM_SYSCOMMAND, SC_CLOSE}, {WM_COMMAND, IDCANCEL}}},
        {kSeconds, VK_SPACE, ' ', {{WM_SYSCOMMAND, SC_KEYMENU}, {WM_INITMENU, 0}}},
        {kName, VK_SPACE, ' ', {{WM_SYSCOMMAND, SC_KEYMENU}, {WM_INITMENU, 0}}},
    };
    HMENU menu = GetSystemMenu(dialog_, FALSE);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "control " << c.control << " key " << c.vk);
        SetFocus(Item(c.control));
        dlog_.messages.clear();
        desk_.Key(c.vk, kModAlt, c.ch);
        // Queued before PumpDialog runs, because an open menu keeps its own message loop going
        // until something closes it.
        if (c.vk == VK_SPACE) desk_.Key(VK_ESCAPE, 0, 27);  // closes the menu again
        PumpDialog();
        std::vector<std::pair<UINT, WPARAM>> seen;
        for (const auto& l : dlog_.messages) {
            EXPECT_EQ(l.hwnd, dialog_);
            // The low four bits of a WM_SYSCOMMAND parameter belong to the system and are masked
            // off. The menu handle in WM_INITMENU is not known when the table is written, so it is
            // recorded as 0 and compared separately below.
            seen.push_back({l.message, l.message == WM_INITMENU ? 0 : l.message == WM_SYSCOMMAND ? l.wParam & 0xFFF0 : l.wParam});
        }
        EXPECT_EQ(seen, c.sequence);
        if (c.vk == VK_SPACE) {
            ASSERT_FALSE(dlog_.messages.empty());
            EXPECT_EQ(dlog_.messages.back().wParam, menu);  // the dialog's own system menu
        }
        EXPECT_TRUE(IsWindow(Item(c.control))) << "the focused control was destroyed";
        // TestDlgProc takes IDCANCEL without closing anything, so the same dialog serves all the
        // cases.
        EXPECT_TRUE(IsWindowVisible(dialog_));
    }
}

TEST_F(Dialogs, DestroyingTheOwnerDestroysTheDialogFirst) {
    // Both logs are emptied so that their first entries come from this destruction and not from
    // the setup.
    dlog_.messages.clear();
    log_.clear();
    DestroyWindow(owner_);
    EXPECT_FALSE(IsWindow(dialog_));
    ASSERT_FALSE(dlog_.messages.empty());
    EXPECT_EQ(dlog_.messages[0].message, WM_DESTROY);
    EXPECT_EQ(Seen({WM_DESTROY}).front().hwnd, owner_);  // logged after the dialog's own
}

// Ends the dialog while it is still being initialised, so that DialogBox returns without any user
// input.
BOOL CALLBACK EndAtOnce(HWND hDlg, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) {
        EndDialog(hDlg, 42);
        return TRUE;
    }
    return FALSE;
}

TEST_F(Dialogs, DialogBoxReturnsWhatEndDialogGaveAndUnknownTemplatesFail) {
    EXPECT_EQ(DialogBox(kernel::ProgramInstance(), "ConfigDlg", owner_, reinterpret_cast<FARPROC>(&EndAtOnce)), 42);
    // DialogBox disables the owner while the dialog is up, and must have enabled it again by the
    // time it returns.
    EXPECT_TRUE(IsWindowEnabled(owner_));
    EXPECT_EQ(CreateDialog(kernel::ProgramInstance(), "NoSuchDialog", owner_, reinterpret_cast<FARPROC>(&EndAtOnce)), 0);
    // A template that is not found gives -1 here but 0 from CreateDialog, which answers a window
    // handle.
    EXPECT_EQ(DialogBox(kernel::ProgramInstance(), "NoSuchDialog", owner_, reinterpret_cast<FARPROC>(&EndAtOnce)), -1);
    EXPECT_FALSE(IsDialogMessage(owner_, nullptr));
}

}  // namespace
}  // namespace platform::testing
