// Settings file tests: a record with a value of its own in every field, and a fixture with a fresh
// Windows directory for each test, the file's path in SavePathAndFile, and ways to look at it.
#pragma once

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
#include "scratch_directory.h"

namespace perchlin_test {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

inline Bytes BytesOf(const SettingsType& s)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&s);
    return Bytes(p, p + sizeof s);
}

// A record with a different value in every field, none of them a default.
inline SettingsType Sample()
{
    SettingsType s{};
    memset(&s, 0, sizeof s);
    strcpy(s.ScreenSaver, "MYSAVER.SCR");
    s.OnDuringSS = 0;
    s.ConfigAtStart = 0;
    s.SecInTime = 1;
    s.ForeColor = 0x0000FFFF;
    s.BackColor = 0x00FF0000;
    s.Font = ANSI_FIXED_FONT;
    return s;
}

inline void ExpectSaveFailureMessage()
{
    ASSERT_EQ(fakes::message_boxes.size(), 1u);
    const fakes::ShownMessageBox& box = fakes::message_boxes[0];
    EXPECT_EQ(box.owner, 0);
    EXPECT_EQ(box.text, "SaveSettings() Failed!");
    EXPECT_EQ(box.caption, "FileNot Opened!");
    EXPECT_EQ(box.style, MB_OK);
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        fakes::Reset();
        dir_ = MakeScratchDirectory("perchlin-settings");
        ASSERT_FALSE(dir_.empty());
        fakes::windows_directory = dir_.string();
        GetTheWinDir("PERCHLIN.INI");
        ASSERT_EQ(std::string(SavePathAndFile), (dir_ / "PERCHLIN.INI").string());
        ASSERT_TRUE(fakes::message_boxes.empty());
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    fs::path FilePath() const { return dir_ / "PERCHLIN.INI"; }
    void WriteFile(const Bytes& bytes) const
    {
        std::ofstream out(FilePath(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    }
    Bytes FileBytes() const
    {
        std::ifstream in(FilePath(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Reads the file into a record that starts out all 0xEE, to see what was filled in.
    int Read(SettingsType* s) const
    {
        memset(s, 0xEE, sizeof *s);
        return ReadSettings(s);
    }
    std::vector<std::string> DirectoryEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path dir_;
};

}  // namespace perchlin_test
