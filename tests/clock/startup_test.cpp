// Behaviour tests of the clock's start: its size and place, its first face and colours, the focus
// it leaves alone, settings files that are no files, and its end.
#include <sys/stat.h>

#include "dialog_fixture.h"

namespace clocktest {
namespace {

// The system font's average character width is 7 pixels: 13 of them and two 1-pixel borders make
// the clock 93 pixels wide, two widths in from the right edge of a 640-pixel screen.
TEST_F(ClockProgram, StartsSizedToItsFontAtTheTopOfTheScreen)
{
    NativeWindow other = desktop_->AddWindow(Rect::FromSize(20, 100, 300, 200), "/usr/bin/editor", 0x336699);
    desktop_->Activate(other);
    StartQuiet();

    const Rect r = ClockRect();
    EXPECT_EQ(r.Width(), 93);
    EXPECT_EQ(r.left, 454);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.Height(), GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER));

    // The program the user works in keeps the focus.
    EXPECT_EQ(desktop_->Active(), other);
    EXPECT_TRUE(desktop_->Window(Clock())->visible);
}

TEST_F(ClockProgram, WithoutSettingsShowsBlackTimeWithSecondsOnWhite)
{
    Start();
    ASSERT_NE(Clock(), 0u);
    // The desktop's clock starts at 09:59:58 UTC.
    EXPECT_TRUE(ShowsFace("   09:59:58 am   "));
    EXPECT_GT(PixelsOf(kWhite), ClockPixelCount() / 2);
    EXPECT_GT(PixelsOf(kBlack), 0u);
    EXPECT_EQ(PixelsOf(kWhite) + PixelsOf(kBlack), ClockPixelCount()) << "only black and white";

    Tick();
    EXPECT_TRUE(ShowsFace("   09:59:59 am   "));
    Tick();
    EXPECT_TRUE(ShowsFace("   10:00:00 am   "));
}

TEST_F(ClockProgram, SettingsFileGovernsTheFirstFace)
{
    SettingsType s = QuietSettings();
    s.SecInTime = 0;
    s.ForeColor = 0x0000FFFF;  // yellow on blue
    s.BackColor = 0x00FF0000;
    StartQuiet(s);
    EXPECT_TRUE(ShowsFace("    09:59 am    "));
    EXPECT_GT(PixelsOf(0x0000FF), ClockPixelCount() / 2) << "blue background";
    EXPECT_GT(PixelsOf(0xFFFF00), 0u) << "yellow text";
    // Only the dialog writes the settings file.
    EXPECT_EQ(desktop_->Terminate(), 0);
    std::ifstream in(SettingsPath(), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.size(), sizeof s);
    EXPECT_EQ(memcmp(bytes.data(), &s, sizeof s), 0);
}

TEST_F(ClockProgram, FontOfTheSettingsSetsTheWidth)
{
    SettingsType s = QuietSettings();
    s.Font = OEM_FIXED_FONT;
    StartQuiet(s);
    const int ave = platform::gdi::StockFont(OEM_FIXED_FONT)->ave_char_width;
    EXPECT_EQ(ClockRect().Width(), 13 * ave + 2);
    EXPECT_EQ(ClockRect().left, 640 - 2 * (13 * ave + 2));
}

TEST_F(ClockProgram, TerminateEndsTheProgramCleanly)
{
    StartQuiet();
    EXPECT_EQ(desktop_->Terminate(), 0);
    EXPECT_TRUE(desktop_->Exited());
    EXPECT_EQ(desktop_->FindSurface("Perchlin"), 0u);
}

// The defaults open the dialog at start, so the end saves them: in place of what stood at the
// name, or not at all where a directory stands.
TEST_F(ClockProgram, ASettingsFileThatIsNoFileGivesTheDefaults)
{
    struct Case {
        const char* what;
        void (*make)(const fs::path& at);
        bool replaced_by_the_save;
    };
    const Case cases[] = {
        {"FIFO", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }, true},
        {"directory", [](const fs::path& at) { fs::create_directory(at); }, false},
        {"/dev/zero through a symlink", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetProgramState();
        desktop_ = std::make_unique<VirtualDesktop>(platform::Size{640, 480});
        current_desktop = desktop_.get();
        std::error_code ignored;
        fs::remove_all(SettingsPath(), ignored);
        c.make(SettingsPath());
        const fs::file_type made = fs::symlink_status(SettingsPath()).type();
        Start();
        ASSERT_NE(Clock(), 0u);
        EXPECT_TRUE(ShowsFace("   09:59:58 am   "));
        EXPECT_EQ(ClockRect().Width(), 13 * platform::gdi::StockFont(SYSTEM_FONT)->ave_char_width + 2);
        EXPECT_EQ(PixelsOf(kWhite) + PixelsOf(kBlack), ClockPixelCount()) << "black on white";
        SettingsType defaults;
        InitSettings(&defaults);
        EXPECT_EQ(memcmp(&Settings, &defaults, sizeof defaults), 0);
        EXPECT_NE(OurTopLevel(WithDialog::kCaption), 0u) << "the defaults open the dialog";

        EXPECT_EQ(desktop_->Terminate(), 0);
        if (c.replaced_by_the_save) {
            ASSERT_EQ(fs::symlink_status(SettingsPath()).type(), fs::file_type::regular);
            std::ifstream in(SettingsPath(), std::ios::binary);
            std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ASSERT_EQ(bytes.size(), sizeof defaults);
            EXPECT_EQ(memcmp(bytes.data(), &defaults, sizeof defaults), 0);
        } else {
            EXPECT_EQ(fs::symlink_status(SettingsPath()).type(), made) << "left as it was";
        }
    }
}

TEST_F(ClockProgram, AskedToEndWhileTheWindowsDirectoryBoxIsOpenItEndsWithZero)
{
    // A Windows directory below a plain file cannot be made.
    std::ofstream(windir_ / "plain") << "not a directory";
    setenv("PERCHLIN_WINDIR", (windir_ / "plain" / "sub").c_str(), 1);
    Start();
    ASSERT_NE(OurTopLevel("Can't determine the \\Windows Directory!"), 0u) << "the box is open";
    EXPECT_EQ(Clock(), 0u);
    EXPECT_EQ(desktop_->Terminate(), 0);
    EXPECT_TRUE(desktop_->Exited());
    EXPECT_EQ(desktop_->FindSurface("Perchlin"), 0u);
}

}  // namespace
}  // namespace clocktest
