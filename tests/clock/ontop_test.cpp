// Behaviour tests of staying on top: lifting the clock over other programs without taking their
// focus, leaving it alone while it is on top, and the designated screen saver's two options.
#include "clock_fixture.h"

namespace clocktest {
namespace {

class OnTop : public ClockProgram {
protected:
    // Starts the clock with `saver` as the designated screen saver; onDuringSS 1 keeps the clock
    // over it, 0 lets it cover the clock. The name must fit the record's field with its
    // terminator, since strcpy does not check.
    void StartWithSaver(const char* saver, int16_t onDuringSS)
    {
        SettingsType s = QuietSettings();
        // Clears the whole field first; copying a shorter name alone would leave the tail of the
        // old one behind the terminator.
        memset(s.ScreenSaver, 0, sizeof s.ScreenSaver);
        strcpy(s.ScreenSaver, saver);
        s.OnDuringSS = onDuringSS;
        StartQuiet(s);
    }
    // True only when every pixel is black. An ordinary face has white pixels as well, so it never
    // counts as blank.
    bool ClockIsBlack() const { return PixelsOf(kBlack) == ClockPixelCount(); }
};

TEST_F(OnTop, AnotherProgramRaisedOverTheClockIsUnderItWithinATick)
{
    StartQuiet();
    NativeWindow other = ActivateOtherProgram("/usr/bin/editor");
    ASSERT_EQ(TopWindow(), other);
    Tick();
    EXPECT_EQ(TopWindow(), Clock());
    EXPECT_EQ(desktop_->Active(), other);
    // The directory is stripped: "/usr/bin/editor" is held as "editor".
    EXPECT_STREQ(ActiveAppName, "editor");

    // Raised again without a change of focus: lifted again at the next tick.
    desktop_->Raise(other);
    ASSERT_EQ(TopWindow(), other);
    Tick();
    EXPECT_EQ(TopWindow(), Clock());
    EXPECT_EQ(desktop_->Active(), other);
}

TEST_F(OnTop, LongModuleNamesAreHeldWhole)
{
    StartQuiet();
    const std::string name = "a-program-with-a-very-long-file-name-indeed.bin";
    // The directory takes 502 characters and the name 47, so the name lies at the very end of a
    // 550-character path and would be lost if the path were cut short.
    const std::string dir = "/" + std::string(300, 'd') + "/" + std::string(200, 'e');
    NativeWindow other = ActivateOtherProgram(dir + "/" + name);
    Tick();
    EXPECT_EQ(std::string(ActiveAppName), name);
    EXPECT_EQ(TopWindow(), Clock());
    EXPECT_EQ(desktop_->Active(), other);
}

TEST_F(OnTop, ClockActiveAndOnTopIsNotIdentifiedOnlyRepainted)
{
    StartQuiet();
    desktop_->Click(ClockCentre());
    ASSERT_EQ(desktop_->Active(), Clock());
    // A marker: identifying the active program would overwrite it, so finding it intact after a
    // tick shows that the step was skipped.
    strcpy(ActiveAppName, "EARLIER.EXE");
    for (const char* face : {"   09:59:59 am   ", "   10:00:00 am   ", "   10:00:01 am   "}) {
        Tick();
        EXPECT_STREQ(ActiveAppName, "EARLIER.EXE") << "no identification";
        EXPECT_TRUE(ShowsFace(face));
        EXPECT_EQ(TopWindow(), Clock());
    }
}

TEST_F(OnTop, ScreenSaverWithClockOnBlanksOneTickInSeven)
{
    StartWithSaver("AD.EXE", 1);
    NativeWindow saver = ActivateOtherProgram("/usr/lib/savers/AD.EXE", 0x000000);
    std::string pattern;
    // Twenty-one ticks make three full rounds of six drawn and one blank, so the count must also
    // restart correctly after a blank.
    for (int i = 0; i < 21; i++) {
        Tick();
        pattern += ClockIsBlack() ? 'B' : 'D';
        if (!ClockIsBlack()) {
            EXPECT_EQ(TopWindow(), Clock()) << "tick " << i + 1;
            EXPECT_GT(PixelsOf(kWhite), 0u);
        }
    }
    EXPECT_EQ(pattern, "DDDDDDBDDDDDDBDDDDDDB");
    EXPECT_EQ(desktop_->Active(), saver);
}

TEST_F(OnTop, ScreenSaverWithClockOffCoversIt)
{
    StartWithSaver("AD.EXE", 0);
    NativeWindow saver = ActivateOtherProgram("/usr/lib/savers/AD.EXE", 0x000000);
    // The face is kept at 09:59:58. Ten ticks later the time has moved on, so equal pixels can
    // only mean that the clock was not repainted.
    const platform::Surface before = ClientPixels();
    ASSERT_TRUE(ShowsFace("   09:59:58 am   "));
    for (int i = 0; i < 10; i++) {
        Tick();
        EXPECT_EQ(TopWindow(), saver) << "tick " << i + 1;
    }
    EXPECT_TRUE(ClientPixels() == before) << "repainted while covered";

    // The saver ends: the next program is an ordinary one, and the clock is back on top.
    NativeWindow editor = ActivateOtherProgram("/usr/bin/editor");
    // The editor is activated before the saver goes, so the focus is already on an ordinary
    // program when the next tick looks.
    desktop_->Remove(saver);
    Tick();
    EXPECT_EQ(TopWindow(), Clock());
    EXPECT_EQ(desktop_->Active(), editor);
    EXPECT_TRUE(ShowsFace(TimeFaceNow()));
}

TEST_F(OnTop, SaverNameMatchesWithoutRegardToCase)
{
    StartWithSaver("ad.exe", 0);
    NativeWindow saver = ActivateOtherProgram("/usr/lib/savers/AD.EXE", 0x000000);
    Tick(3);
    EXPECT_EQ(TopWindow(), saver);
}

TEST_F(OnTop, OnlyTheWholeFileNameIsTheSaver)
{
    struct Case {
        const char* program;
        bool saver;
    };
    // The near misses add or drop characters at either end of the name, or carry it as a
    // directory, so a prefix, suffix or substring comparison would fail one of them.
    const Case cases[] = {
        {"/usr/lib/savers/AD.EXE", true},
        {"/usr/lib/savers/Ad.Exe", true},
        {"AD.EXE", true},  // a path with no directory is the name itself
        {"/usr/lib/savers/AD.EXE.BAK", false},
        {"/usr/lib/savers/AD.EX", false},
        {"/usr/lib/savers/XAD.EXE", false},
        {"/opt/AD.EXE/bin/editor", false},
        {"/usr/lib/savers/AD.EXE-and-a-name-far-longer-than-twenty-characters", false},
    };
    StartWithSaver("AD.EXE", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        NativeWindow other = ActivateOtherProgram(c.program, 0x000000);
        Tick();
        EXPECT_EQ(TopWindow(), c.saver ? other : Clock());
        desktop_->Remove(other);
        Tick();
        // ASSERT, because the next case means something only if the clock is on top again.
        ASSERT_EQ(TopWindow(), Clock());
    }
}

TEST_F(OnTop, EmptySaverNameMatchesNoProgram)
{
    StartWithSaver("", 0);
    // A window whose program cannot be known.
    NativeWindow other = desktop_->AddWindow(Rect::FromSize(0, 0, 640, 480), std::nullopt, 0x336699);
    desktop_->Activate(other);
    Tick();
    EXPECT_EQ(TopWindow(), Clock());
    EXPECT_EQ(desktop_->Active(), other);
}

}  // namespace
}  // namespace clocktest
