// What a dialog's window procedure answers: DWL_MSGRESULT for the messages its dialog procedure
// handled, the procedure's own value for the few messages that answer that way, the default
// dialog handling for the rest; and what Enter does with DM_GETDEFID's answer.
#include <optional>

#include "kernel/modules.h"
#include "resources/resources.h"
#include "user_fixture.h"

namespace platform::testing {
namespace {

enum : int { kName = 10, kSave = 11, kOther = 12 };

ResourceSet MakeResources() {
    ResourceSet set;
    DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME;
    t.cx = 160;
    t.cy = 60;
    t.caption = "Results";
    const DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    t.items = {
        {"EDIT", kName, "", 8, 8, 100, 12, kChild | WS_BORDER},
        {"BUTTON", kSave, "&Save", 8, 30, 40, 14, kChild | BS_DEFPUSHBUTTON},
        {"BUTTON", kOther, "O&ther", 56, 30, 40, 14, kChild | BS_PUSHBUTTON},
    };
    set.dialogs.push_back({"Results", t});
    return set;
}

// What the dialog procedure does with the one message it is scripted for.
struct Script {
    UINT message = 0;
    int returns = FALSE;             // FALSE: not handled
    std::optional<LONG> sets;        // SetWindowLong(DWL_MSGRESULT) before returning
    bool sends_to_itself_first = false;  // a handled message sent to the dialog before setting
};
Script* g_script = nullptr;
std::vector<std::pair<WPARAM, WORD>>* g_commands = nullptr;

constexpr UINT kNested = WM_USER + 9;

BOOL CALLBACK ScriptedDlgProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && g_commands) g_commands->push_back({wParam, HIWORD(lParam)});
    if (message == kNested) return TRUE;
    if (!g_script || message != g_script->message) return message == WM_INITDIALOG;
    if (g_script->sends_to_itself_first) SendMessage(hDlg, kNested, 0, 0);
    if (g_script->sets) SetWindowLong(hDlg, DWL_MSGRESULT, *g_script->sets);
    return static_cast<BOOL>(g_script->returns);
}

class DialogResults : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        resources::Install(resources_);
        g_commands = &commands_;
        dialog_ = CreateDialog(kernel::ProgramInstance(), "Results", 0, reinterpret_cast<FARPROC>(&ScriptedDlgProc));
        ASSERT_NE(dialog_, 0);
        Pump(dialog_);
    }
    void TearDown() override {
        g_script = nullptr;
        g_commands = nullptr;
        UserTest::TearDown();
    }

    ResourceSet resources_ = MakeResources();
    std::vector<std::pair<WPARAM, WORD>> commands_;
    HWND dialog_ = 0;
};

TEST_F(DialogResults, HandledMessagesAnswerDwlMsgResultAndTheExceptionsTheirReturnValue) {
    const LONG kSaveDefault = MAKELONG(kSave, DC_HASDEFID);
    struct Row {
        const char* what;
        Script script;
        LRESULT answer;
    };
    // One dialog takes the rows in order, so a value set for one message must not reach the next.
    const Row rows[] = {
        {"a handled command, nothing set", {WM_COMMAND, TRUE, {}}, 0},
        {"a handled command with a value set", {WM_COMMAND, TRUE, 0x12345678}, 0x12345678},
        {"the next handled message starts from 0 again", {WM_USER + 7, TRUE, {}}, 0},
        {"a negative value", {WM_USER + 7, TRUE, -5}, -5},
        {"DM_GETDEFID handled, nothing set: no default button", {DM_GETDEFID, TRUE, {}}, 0},
        {"DM_GETDEFID handled with another button", {DM_GETDEFID, TRUE, MAKELONG(kOther, DC_HASDEFID)},
         MAKELONG(kOther, DC_HASDEFID)},
        {"DM_GETDEFID not handled: the default push button, whatever was set", {DM_GETDEFID, FALSE, 99},
         kSaveDefault},
        {"not handled at all", {DM_GETDEFID, FALSE, {}}, kSaveDefault},
        {"set after a message the procedure sent to itself", {WM_USER + 7, TRUE, 42, true}, 42},
        {"WM_INITDIALOG answers the procedure's value", {WM_INITDIALOG, TRUE, 55}, TRUE},
        {"WM_CTLCOLOR answers the brush", {WM_CTLCOLOR, static_cast<int16_t>(0x8123), 55}, 0x8123},
        {"WM_COMPAREITEM answers the order", {WM_COMPAREITEM, -1, 55}, -1},
        {"WM_VKEYTOITEM answers the action", {WM_VKEYTOITEM, -2, 55}, -2},
        {"WM_CHARTOITEM answers the item", {WM_CHARTOITEM, 3, 55}, 3},
        {"WM_QUERYDRAGICON answers the icon", {WM_QUERYDRAGICON, static_cast<int16_t>(0x8042), 55}, 0x8042},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Script script = row.script;
        g_script = &script;
        EXPECT_EQ(SendMessage(dialog_, script.message, 0, 0), row.answer);
        if (script.sets) {
            EXPECT_EQ(GetWindowLong(dialog_, DWL_MSGRESULT), *script.sets);  // kept until the next
        }
    }
    g_script = nullptr;
    // SetWindowLong answers the value before; a window that is not a dialog has none.
    EXPECT_EQ(SetWindowLong(dialog_, DWL_MSGRESULT, 7), 55);
    EXPECT_EQ(GetWindowLong(dialog_, DWL_MSGRESULT), 7);
    HWND plain = Make(WS_OVERLAPPED, Rect::FromSize(0, 0, 50, 50));
    LONG style = GetWindowLong(plain, GWL_STYLE);
    EXPECT_EQ(SetWindowLong(plain, DWL_MSGRESULT, 7), 0);
    EXPECT_EQ(GetWindowLong(plain, DWL_MSGRESULT), 0);
    EXPECT_EQ(GetWindowLong(plain, GWL_STYLE), style);
}

TEST_F(DialogResults, EnterPressesTheButtonDmGetDefIdAnswers) {
    struct Row {
        const char* what;
        Script script;
        WPARAM pressed;
    };
    const Row rows[] = {
        {"not handled: the default push button", {DM_GETDEFID, FALSE, {}}, kSave},
        {"handled with nothing set (as the clock does): IDOK", {DM_GETDEFID, TRUE, {}}, IDOK},
        {"handled with another button set", {DM_GETDEFID, TRUE, MAKELONG(kOther, DC_HASDEFID)}, kOther},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Script script = row.script;
        g_script = &script;
        SetFocus(GetDlgItem(dialog_, kName));
        commands_.clear();
        desk_.Key(VK_RETURN, 0, '\r');
        Pump(dialog_);
        EXPECT_EQ(commands_, (std::vector<std::pair<WPARAM, WORD>>{{row.pressed, BN_CLICKED}}));
    }
}

}  // namespace
}  // namespace platform::testing
