// Behaviour tests of the clock with its configuration dialog open: the dialog opens at start when
// the settings ask for it, there is only ever one, and every way the dialog ends (closing it,
// shutting the clock off, the session ending, the display going away) saves the settings first.
#include <strings.h>

#include "clock_fixture.h"
#include "file_size_limit.h"

namespace clocktest {
namespace {

using platform::MouseButton;

class WithDialog : public ClockProgram {
public:
    void SetUp() override
    {
        ClockProgram::SetUp();
        // The program's own resources, with a plain dialog of the right name when they have none yet.
        resources_ = ClockResources();
        bool has = false;
        for (const platform::NamedDialog& d : resources_.dialogs)
            has = has || strcasecmp(d.name.c_str(), "ConfigDlg") == 0;
        if (!has) {
            platform::DialogTemplate t;
            t.style = 0x90C800C0;  // popup, visible, caption, system menu, modal frame, font
            t.x = 15;
            t.y = 78;
            t.cx = 265;
            t.cy = 153;
            t.caption = "Perchlin v1.00";
            t.font_points = 8;
            t.font_name = "Helv";
            platform::DialogItem ok;
            ok.window_class = "BUTTON";
            ok.id = IDD_OK;
            ok.text = "&OK";
            ok.x = 7;
            ok.y = 122;
            ok.cx = 32;
            ok.cy = 14;
            ok.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
            t.items.push_back(ok);
            resources_.dialogs.push_back({"ConfigDlg", t});
        }
    }
    void StartWith(const platform::ResourceSet& resources)
    {
        desktop_->StartProgram(resources);
        desktop_->Advance(kSettleMs);
    }
    NativeWindow Dialog() const { return OurTopLevel("Perchlin v1.00"); }
    size_t DialogCount() const
    {
        size_t n = 0;
        for (const platform::VirtualWindow& w : desktop_->Surfaces())
            n += w.kind == platform::SurfaceKind::TopLevel && w.title == "Perchlin v1.00";
        return n;
    }
    std::vector<char> FileBytes() const
    {
        std::ifstream in(SettingsPath(), std::ios::binary);
        return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static std::vector<char> BytesOf(const SettingsType& s)
    {
        const char* p = reinterpret_cast<const char*>(&s);
        return std::vector<char>(p, p + sizeof s);
    }
    static SettingsType Defaults()
    {
        SettingsType s;
        memset(&s, 0, sizeof s);
        InitSettings(&s);
        return s;
    }

    platform::ResourceSet resources_;
};

TEST_F(WithDialog, OpensAtStartWithoutSettingsAndClosingItSavesThem)
{
    StartWith(resources_);
    ASSERT_NE(Clock(), 0u);
    ASSERT_NE(Dialog(), 0u) << "the defaults open the dialog at start";
    EXPECT_NE(hDlgModeLess, 0);
    EXPECT_EQ(desktop_->Window(Dialog())->owner, Clock());
    EXPECT_FALSE(fs::exists(SettingsPath())) << "nothing is written before the dialog closes";

    ASSERT_EQ(desktop_->Active(), Dialog());
    Key(VK_ESCAPE, 0, 27);
    EXPECT_EQ(Dialog(), 0u);
    EXPECT_EQ(hDlgModeLess, 0);
    EXPECT_EQ(FileBytes(), BytesOf(Defaults()));
    EXPECT_TRUE(desktop_->Running());
    EXPECT_TRUE(ClockVisible());
}

TEST_F(WithDialog, ThereIsOnlyEverOneDialog)
{
    WriteSettingsFile(QuietSettings());
    StartWith(resources_);
    ASSERT_EQ(Dialog(), 0u);
    ClickClock(MouseButton::Left, platform::kModControl);
    ASSERT_NE(Dialog(), 0u);
    const HWND first = hDlgModeLess;
    ASSERT_NE(first, 0);
    ActivateOtherProgram("/usr/bin/editor", 0x336699, Rect::FromSize(0, 200, 300, 200));
    ClickClock(MouseButton::Left, platform::kModControl);
    Key('H', 0, 'h');
    EXPECT_EQ(DialogCount(), 1u);
    EXPECT_EQ(hDlgModeLess, first);
    EXPECT_EQ(desktop_->Active(), Dialog()) << "the open dialog is brought forward";
}

TEST_F(WithDialog, EveryEndOfTheClockSavesTheSettingsThroughTheDialog)
{
    struct Case {
        const char* what;
        void (*end)(WithDialog&);
        int exit_code;
    };
    const Case cases[] = {
        {"shut off from the clock",
         [](WithDialog& t) {
             t.ClickClock();
             t.Key(VK_ESCAPE, 0, 27);
             t.Key(VK_RETURN, 0, '\r');
         },
         0},
        {"the session ends", [](WithDialog& t) { t.desktop_->Terminate(); }, 0},
        {"the display goes away", [](WithDialog& t) { t.desktop_->LoseDisplay(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProgramState();
        std::error_code ignored;
        fs::remove(SettingsPath(), ignored);
        desktop_ = std::make_unique<VirtualDesktop>(platform::Size{640, 480});
        current_desktop = desktop_.get();
        StartWith(resources_);
        ASSERT_NE(Dialog(), 0u);
        // A setting changed in memory while the dialog is open, as the dialog's controls do.
        Settings.SecInTime = 0;

        c.end(*this);
        ASSERT_TRUE(desktop_->Exited());
        EXPECT_EQ(desktop_->ExitCode(), c.exit_code);
        SettingsType expected = Defaults();
        expected.SecInTime = 0;
        EXPECT_EQ(FileBytes(), BytesOf(expected));
    }
}

TEST_F(WithDialog, SettingsThatCannotBeSavedAreReportedAndTheOldFileKept)
{
    SettingsType old = QuietSettings();
    old.Font = ANSI_VAR_FONT;
    WriteSettingsFile(old);
    StartWith(resources_);
    ClickClock(MouseButton::Left, platform::kModControl);
    ASSERT_NE(Dialog(), 0u);
    Settings.Font = SYSTEM_FIXED_FONT;

    {
        // A disk too full for the new file.
        perchlin_test::FileSizeLimit limit(10);
        ASSERT_TRUE(limit.ok());
        Key(VK_ESCAPE, 0, 27);
    }
    const NativeWindow box = OurTopLevel("FileNot Opened!");
    ASSERT_NE(box, 0u) << "no failure message";
    const std::vector<std::string> trace = desktop_->TextTrace(box);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "SaveSettings() Failed!"), trace.end());
    Key(VK_RETURN, 0, '\r');
    EXPECT_EQ(OurTopLevel("FileNot Opened!"), 0u);
    EXPECT_EQ(FileBytes(), BytesOf(old));
    EXPECT_TRUE(desktop_->Running());
    EXPECT_EQ(+Settings.Font, SYSTEM_FIXED_FONT) << "the settings in memory stay in force";
}

}  // namespace
}  // namespace clocktest
