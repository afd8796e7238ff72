// Tests of the settings record's bytes, its defaults, where its file lives, and reading and
// saving the file, including files the clock did not write and saves that cannot complete.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MYFUNCS.h"
#include "fake_windows.h"
#include "file_size_limit.h"
#include "settings_fixture.h"

namespace perchlin_test {
namespace {

// Pins down the settings code from the record's bytes up to whole saves. The plain tests call the
// functions directly; the fixture's tests put raw bytes in the file or save a record, then compare
// whole byte vectors, so a change in a neighbouring field or in padding shows too. The path under
// test travels in the global SavePathAndFile, which GetTheWinDir or BuildSettingsPath must fill
// before a read or save. Failures are seen through the return value and the recorded message
// boxes, which the tests without the fixture have to reset themselves.
TEST(SettingsRecord, EveryFieldSitsAtItsOffsetLittleEndian)
{
    SettingsType s{};
    memset(&s, 0, sizeof s);
    strcpy(s.ScreenSaver, "ABCDEFGHIJKL");
    s.OnDuringSS = 0x0102;
    s.ConfigAtStart = 0x0304;
    s.SecInTime = 0x0506;
    s.ForeColor = 0x0708090A;
    s.BackColor = 0x0B0C0D0E;
    s.Font = 0x0F10;
    // The name takes 13 bytes, the 16-bit fields start at 13, 15 and 17, the 32-bit colours at 19
    // and 23, and the font at 27: 29 bytes, so there is no room for padding. Low bytes come first:
    // 0x0102 is stored as 02 01.
    const Bytes expected = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 0,
                            0x02, 0x01, 0x04, 0x03, 0x06, 0x05,
                            0x0A, 0x09, 0x08, 0x07, 0x0E, 0x0D, 0x0C, 0x0B,
                            0x10, 0x0F};
    ASSERT_EQ(sizeof(SettingsType), 29u);
    EXPECT_EQ(BytesOf(s), expected);
}

TEST(SettingsRecord, Defaults)
{
    SettingsType s;
    // Start from junk, so that a field InitSettings left unset would not pass by happening to be
    // zero.
    memset(&s, 0xA5, sizeof s);
    InitSettings(&s);
    EXPECT_STREQ(s.ScreenSaver, "AD.EXE");
    // The unary plus makes a temporary value. EXPECT_EQ takes its arguments by reference, and a
    // field of this packed record, such as ForeColor at offset 19, may not be aligned for one.
    EXPECT_EQ(+s.OnDuringSS, 1);
    EXPECT_EQ(+s.ConfigAtStart, 1);
    EXPECT_EQ(+s.SecInTime, 1);
    EXPECT_EQ(+s.ForeColor, 0x00000000);
    EXPECT_EQ(+s.BackColor, 0x00FFFFFF);
    EXPECT_EQ(+s.Font, 13);
}

TEST(SettingsPath, JoinsDirectorySeparatorAndFile)
{
    struct Case {
        const char* dir;
        char sep;
        const char* path;
    };
    // The separator is added only when the directory does not already end in it: "C:\" gives
    // "C:\PERCHLIN.INI", not two backslashes, and "/" alone stays a single slash.
    const Case cases[] = {
        {"C:\\WINDOWS", '\\', "C:\\WINDOWS\\PERCHLIN.INI"},
        {"C:\\", '\\', "C:\\PERCHLIN.INI"},
        {"/home/someone/.perchlin", '/', "/home/someone/.perchlin/PERCHLIN.INI"},
        {"/var/lib/perchlin/", '/', "/var/lib/perchlin/PERCHLIN.INI"},
        {"/", '/', "/PERCHLIN.INI"},
    };
    for (const Case& c : cases) {
        char out[64];
        ASSERT_EQ(BuildSettingsPath(c.dir, c.sep, "PERCHLIN.INI", out, sizeof out), 1) << c.dir;
        EXPECT_STREQ(out, c.path);
    }
}

TEST(SettingsPath, RefusesWhatDoesNotFitAndWritesNothing)
{
    // "dir" + "/" + "PERCHLIN.INI" is 16 characters and a terminator.
    char area[40];
    memset(area, '#', sizeof area);
    EXPECT_EQ(BuildSettingsPath("dir", '/', "PERCHLIN.INI", area, 16), 0);
    // The string is built with an explicit length, so all 40 bytes are compared, those within the
    // refused size as well as those after it.
    EXPECT_EQ(std::string(area, sizeof area), std::string(sizeof area, '#'));

    ASSERT_EQ(BuildSettingsPath("dir", '/', "PERCHLIN.INI", area, 17), 1);
    EXPECT_STREQ(area, "dir/PERCHLIN.INI");
    // Index 16 holds the terminator, so 17 is the first byte past the size that was passed.
    EXPECT_EQ(area[17], '#');
}

TEST_F(SettingsFile, SaveWritesExactlyTheRecordAndReadRestoresIt)
{
    SettingsType saved = Sample();
    ASSERT_EQ(SaveSettings(&saved), 1);
    EXPECT_EQ(FileBytes(), BytesOf(saved));
    // The only entry is the file itself: a finished save leaves no temporary file behind.
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"PERCHLIN.INI"});

    SettingsType back;
    ASSERT_EQ(Read(&back), 1);
    EXPECT_EQ(BytesOf(back), BytesOf(saved));
    EXPECT_TRUE(fakes::message_boxes.empty());
}

TEST_F(SettingsFile, SaveReplacesAnOlderFile)
{
    // 40 bytes are more than the record's 29, so writing over the old file without shortening it
    // would leave 11 stray bytes at the end.
    WriteFile(Bytes(40, 'x'));
    SettingsType saved = Sample();
    ASSERT_EQ(SaveSettings(&saved), 1);
    EXPECT_EQ(FileBytes(), BytesOf(saved));
}

TEST_F(SettingsFile, MissingOrShortFileIsNoFile)
{
    SettingsType s;
    EXPECT_EQ(Read(&s), 0);
    // A failed read leaves the record for the defaults to fill.
    EXPECT_EQ(BytesOf(s), Bytes(29, 0xEE));

    // Empty, one byte, and one byte short of the 29-byte record. Read() fills the record with 0xEE
    // each time, so a partial copy would show below.
    for (size_t size : {0u, 1u, 28u}) {
        SettingsType valid = Sample();
        Bytes bytes = BytesOf(valid);
        bytes.resize(size);
        WriteFile(bytes);
        EXPECT_EQ(Read(&s), 0) << size << " bytes";
        EXPECT_EQ(BytesOf(s), Bytes(29, 0xEE));
    }
    EXPECT_TRUE(fakes::message_boxes.empty());
}

TEST_F(SettingsFile, ValidFileIsTakenAsItStandsAndExtraBytesAreIgnored)
{
    SettingsType valid = Sample();
    // Meaningless bytes after the saver name's terminator stay as they are.
    memcpy(valid.ScreenSaver + 7, "\0ZZZZ", 5);
    // The name's 13 bytes are now "X.EXE", a zero, the R left from "MYSAVER", a zero, four Zs and
    // a zero. A reader that tidied the name after its first terminator would fail the comparison.
    strcpy(valid.ScreenSaver, "X.EXE");
    Bytes bytes = BytesOf(valid);
    // The file grows to 34 bytes; only the first 29 belong to the record.
    for (unsigned char extra : {1, 2, 3, 4, 5})
        bytes.push_back(extra);
    WriteFile(bytes);
    SettingsType s;
    ASSERT_EQ(Read(&s), 1);
    EXPECT_EQ(BytesOf(s), BytesOf(valid));
}

TEST_F(SettingsFile, EachSchemeAndFontInAFileIsKept)
{
    // Goes through each pairing of a scheme with a font, so a repair that took a valid combination
    // for a foreign one would be caught with its labels.
    for (const ColorScheme& scheme : ColorSchemes) {
        for (const ClockFont& font : ClockFonts) {
            SettingsType valid = Sample();
            valid.ForeColor = scheme.ForeColor;
            valid.BackColor = scheme.BackColor;
            valid.Font = font.Font;
            WriteFile(BytesOf(valid));
            SettingsType s;
            ASSERT_EQ(Read(&s), 1);
            EXPECT_EQ(BytesOf(s), BytesOf(valid)) << scheme.Label << " " << font.Label;
        }
    }
}

TEST_F(SettingsFile, ForeignFileIsRepairedFieldByField)
{
    struct Case {
        const char* what;
        void (*damage)(SettingsType*);
        void (*repaired)(SettingsType*);
    };
    // A bad number goes back to its default while the other fields keep the sample's values. A
    // name without terminator keeps its first 12 characters and loses the 13th. 0x100 has a zero
    // low byte, so a check that looked at that byte alone would miss it.
    const Case cases[] = {
        {"saver name without terminator",
         [](SettingsType* s) { memcpy(s->ScreenSaver, "ABCDEFGHIJKLM", 13); },
         [](SettingsType* s) { memcpy(s->ScreenSaver, "ABCDEFGHIJKL\0", 13); }},
        {"OnDuringSS 2", [](SettingsType* s) { s->OnDuringSS = 2; }, [](SettingsType* s) { s->OnDuringSS = 1; }},
        {"ConfigAtStart -1", [](SettingsType* s) { s->ConfigAtStart = -1; },
         [](SettingsType* s) { s->ConfigAtStart = 1; }},
        {"SecInTime 0x100", [](SettingsType* s) { s->SecInTime = 0x100; },
         [](SettingsType* s) { s->SecInTime = 1; }},
        {"font 14", [](SettingsType* s) { s->Font = 14; }, [](SettingsType* s) { s->Font = 13; }},
        {"font 0", [](SettingsType* s) { s->Font = 0; }, [](SettingsType* s) { s->Font = 13; }},
    };
    // Colours that make no scheme go back to black on white.
    const struct {
        const char* what;
        int32_t fore;
        int32_t back;
    } no_schemes[] = {
        {"unknown colours", 0x00123456, 0x00FFFFFF},
        {"two scheme colours that are no scheme", 0x00FF0000, 0x00FFFFFF},
        {"white on white", 0x00FFFFFF, 0x00FFFFFF},
        {"black on black", 0x00000000, 0x00000000},
        {"unknown colours on an unknown background", 0x00123456, 0x00654321},
    };
    // An ASSERT that fails in here leaves only the lambda, and the loops go on to the next case;
    // the SCOPED_TRACE of the caller tells which case it was.
    auto expect_repaired = [this](const SettingsType& damaged, const SettingsType& expected) {
        WriteFile(BytesOf(damaged));
        SettingsType s;
        ASSERT_EQ(Read(&s), 1);
        EXPECT_EQ(BytesOf(s), BytesOf(expected));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsType damaged = Sample();
        c.damage(&damaged);
        SettingsType expected = Sample();
        c.repaired(&expected);
        expect_repaired(damaged, expected);
    }
    // The colours are judged as a pair: 0x00FFFFFF is a valid background, yet both are reset when
    // the two make no scheme. The font and the other fields must survive.
    for (const auto& c : no_schemes) {
        SCOPED_TRACE(c.what);
        SettingsType damaged = Sample();
        damaged.ForeColor = c.fore;
        damaged.BackColor = c.back;
        SettingsType expected = Sample();
        expected.ForeColor = 0;
        expected.BackColor = 0x00FFFFFF;
        expect_repaired(damaged, expected);
    }
}

TEST_F(SettingsFile, SaveIntoAnUnwritableDirectoryFailsVisibly)
{
    // A directory path that runs through a regular file: nobody, root included, can create there.
    std::ofstream(dir_ / "plainfile") << "not a directory";
    // Replaces the path the fixture built; the next SetUp() builds its own again.
    ASSERT_EQ(BuildSettingsPath((dir_ / "plainfile").c_str(), '/', "PERCHLIN.INI", SavePathAndFile,
                                sizeof SavePathAndFile),
              1);
    SettingsType s = Sample();
    EXPECT_EQ(SaveSettings(&s), 0);
    ExpectSaveFailureMessage();
    // Lists the scratch directory, where a save that fell back to another place would have left a
    // file.
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"plainfile"});
}

TEST_F(SettingsFile, SaveThatRunsOutOfSpaceLeavesTheOldFileIntact)
{
    SettingsType old = Sample();
    WriteFile(BytesOf(old));

    SettingsType fresh{};
    // The defaults differ from the sample, so the bytes found afterwards tell which of the two
    // records the file holds.
    InitSettings(&fresh);
    int result;
    {
        // Ten bytes are fewer than the record's 29, so the write cannot complete. The limit holds
        // for the whole process, so it is lifted at the end of this block, before results are
        // checked and reported.
        perchlin_test::FileSizeLimit limit(10);
        ASSERT_TRUE(limit.ok());
        result = SaveSettings(&fresh);
    }
    EXPECT_EQ(result, 0);
    ExpectSaveFailureMessage();
    EXPECT_EQ(FileBytes(), BytesOf(old));
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"PERCHLIN.INI"});
}

TEST(WindowsDirectory, SettingsPathIsBuiltWithTheHostSeparator)
{
    struct Case {
        const char* dir;
        const char* path;
    };
    // No fixture here, so each round resets the fakes and sets the directory before GetTheWinDir,
    // which leaves its result in SavePathAndFile.
    for (Case c : {Case{"/home/u/.perchlin", "/home/u/.perchlin/PERCHLIN.INI"}, Case{"/srv/", "/srv/PERCHLIN.INI"}}) {
        fakes::Reset();
        fakes::windows_directory = c.dir;
        GetTheWinDir("PERCHLIN.INI");
        EXPECT_STREQ(SavePathAndFile, c.path);
        EXPECT_TRUE(fakes::message_boxes.empty());
    }
}

TEST(WindowsDirectory, NoUsableDirectoryIsReportedAndTheRootIsUsed)
{
    struct Case {
        const char* what;
        std::optional<std::string> dir;
    };
    // The last directory has SAVE_PATH_LEN - 7 characters and fits with its terminator. The
    // separator and the 12 characters of the file name bring it to SAVE_PATH_LEN + 6, which does
    // not.
    const Case cases[] = {
        {"no directory", std::nullopt},
        {"directory longer than the buffer", std::string(SAVE_PATH_LEN + 10, 'd')},
        // fits the buffer, but not with the file name after it
        {"no room for the file name", "/" + std::string(SAVE_PATH_LEN - 8, 'd')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fakes::Reset();
        fakes::windows_directory = c.dir;
        GetTheWinDir("PERCHLIN.INI");
        // One box per case: the reset at the top of the round keeps an earlier case's box from
        // being counted.
        ASSERT_EQ(fakes::message_boxes.size(), 1u);
        EXPECT_EQ(fakes::message_boxes[0].owner, 0);
        EXPECT_EQ(fakes::message_boxes[0].text, "Got a Problem!");
        EXPECT_EQ(fakes::message_boxes[0].caption, "Can't determine the \\Windows Directory!");
        EXPECT_EQ(fakes::message_boxes[0].style, MB_OK);
        // Even after the failure the path is usable: the file name directly under the root, with
        // nothing left of the directory that was too long.
        EXPECT_STREQ(SavePathAndFile, "/PERCHLIN.INI");
    }
}

}  // namespace
}  // namespace perchlin_test
