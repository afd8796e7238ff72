// The clock with its configuration dialog, on the virtual desktop: the dialog's controls found by
// their identifiers, clicked and typed into as a user does, and the settings file read back field
// by field.
#pragma once

#include <cctype>

#include "clock_fixture.h"

namespace clocktest {

class WithDialog : public ClockProgram {
public:
    static constexpr const char* kCaption = "Perchlin v1.00";

    // Starts the program afresh (ending one that still runs) with this settings file, or none.
    void Fresh(const SettingsType* file = nullptr)
    {
        if (desktop_->Running())
            desktop_->Terminate();
        std::error_code ignored;
        fs::remove(SettingsPath(), ignored);
        ResetProgramState();
        if (file)
            WriteSettingsFile(*file);
        Start();
        ASSERT_NE(Clock(), 0u);
    }
    // Starts with the defaults, where the dialog opens at start, and checks that it did.
    void FreshWithDialog()
    {
        Fresh();
        ASSERT_NE(Dialog(), 0u) << "no dialog at start";
        ASSERT_EQ(desktop_->Active(), Dialog());
    }

    NativeWindow Dialog() const { return OurTopLevel(kCaption); }
    bool DialogVisible() const
    {
        std::optional<platform::VirtualWindow> w = desktop_->Window(Dialog());
        return w && w->visible;
    }
    size_t DialogCount() const
    {
        size_t n = 0;
        for (const platform::VirtualWindow& w : desktop_->Surfaces())
            n += w.kind == platform::SurfaceKind::TopLevel && w.title == kCaption;
        return n;
    }

    // ---- the controls, read while the program waits
    HWND Item(int id) const { return GetDlgItem(hDlgModeLess, id); }
    bool Checked(int id) const { return IsDlgButtonChecked(hDlgModeLess, id) == 1; }
    std::string ItemText(int id) const
    {
        char text[64] = "";
        GetDlgItemText(hDlgModeLess, id, text, sizeof text);
        return text;
    }
    bool HasFocus(int id) const { return GetFocus() == Item(id); }

    // ---- the user's actions
    void ClickItem(int id)
    {
        ASSERT_TRUE(IsWindow(Item(id))) << "no control " << id;
        RECT r;
        GetWindowRect(Item(id), &r);
        desktop_->Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // Tab until the control has the focus.
    void FocusItem(int id)
    {
        for (int guard = 0; guard < 40 && !HasFocus(id); guard++)
            Key(VK_TAB, 0, '\t');
        ASSERT_TRUE(HasFocus(id)) << "Tab never reaches control " << id;
    }
    // Replaces an edit box's text by typing (Enter is not pressed).
    void TypeInto(int id, const std::string& text)
    {
        FocusItem(id);
        Key(VK_END);
        for (int i = 0; i < TYPED_TEXT_MAX + 1; i++)
            Key(VK_BACK, 0, '\b');
        desktop_->Type(text);
    }
    void Enter() { Key(VK_RETURN, 0, '\r'); }
    // Chooses a position in a drop-down list from the keyboard, as a user would.
    void ChooseInList(int id, int position)
    {
        FocusItem(id);
        Key(VK_HOME);
        for (int i = 0; i < position; i++)
            Key(VK_DOWN);
    }

    // ---- message boxes
    NativeWindow Box(const std::string& caption) const { return OurTopLevel(caption); }
    // The texts a box drew (its caption first), joined, with every run of white space made one blank (a box wraps its
    // lines at blanks and expands tabs).
    std::string BoxText(const std::string& caption) const
    {
        std::string joined;
        for (const std::string& line : desktop_->TextTrace(Box(caption)))
            joined += line + " ";
        joined = Squeezed(joined);
        if (!joined.empty() && joined.back() == ' ')
            joined.pop_back();
        return joined;
    }
    static std::string Squeezed(const std::string& text)
    {
        std::string out;
        for (char c : text) {
            if (isspace((unsigned char)c)) {
                if (!out.empty() && out.back() != ' ')
                    out += ' ';
            } else {
                out += c;
            }
        }
        return out;
    }

    // ---- the settings file
    static SettingsType Defaults()
    {
        SettingsType s;
        memset(&s, 0, sizeof s);
        InitSettings(&s);
        return s;
    }
    std::vector<char> FileBytes() const
    {
        std::ifstream in(SettingsPath(), std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // The file is exactly `expected`: 29 bytes, compared field by field.
    void ExpectFileIs(const SettingsType& expected) const
    {
        const std::vector<char> bytes = FileBytes();
        ASSERT_EQ(bytes.size(), (size_t)SETTINGS_FILE_SIZE) << "the settings file";
        SettingsType file;
        memcpy(&file, bytes.data(), sizeof file);
        EXPECT_EQ(memcmp(file.ScreenSaver, expected.ScreenSaver, sizeof file.ScreenSaver), 0)
            << "ScreenSaver: \"" << std::string(file.ScreenSaver, strnlen(file.ScreenSaver, 13)) << "\"";
        EXPECT_EQ(+file.OnDuringSS, +expected.OnDuringSS) << "OnDuringSS";
        EXPECT_EQ(+file.ConfigAtStart, +expected.ConfigAtStart) << "ConfigAtStart";
        EXPECT_EQ(+file.SecInTime, +expected.SecInTime) << "SecInTime";
        EXPECT_EQ(+file.ForeColor, +expected.ForeColor) << "ForeColor";
        EXPECT_EQ(+file.BackColor, +expected.BackColor) << "BackColor";
        EXPECT_EQ(+file.Font, +expected.Font) << "Font";
    }

    // Seconds since 1970 of a wall-clock time on the desktop's first day (it starts at 09:59:58 UTC).
    static int32_t OnTheFirstDay(int hour, int minute, int second)
    {
        const int64_t start = VirtualDesktop::kStartWallClockMs / 1000;
        return (int32_t)(start - start % 86400 + hour * 3600 + minute * 60 + second);
    }
};

}  // namespace clocktest
