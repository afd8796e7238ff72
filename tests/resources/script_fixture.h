// Test helper: a scratch directory for resource scripts, their headers and icon files, and the
// compiler run on them as the build runs it (the system C preprocessor, the program's headers).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "compile.h"
#include "ico_builder.h"
#include "scratch_directory.h"

namespace resources_test {

class ScriptDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeScratchDirectory("perchlin-rc");
        ASSERT_FALSE(dir_.empty());
        IcoImage icon;
        icon.palette = VgaPalette();
        icon.index = [](int x, int) { return x < 16 ? 11 : 14; };
        icon.transparent = [](int x, int y) { return x == 0 && y == 0; };
        WriteBytes("a.ico", BuildIco({icon}));
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    void Write(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::filesystem::create_directories((dir_ / name).parent_path());
        std::ofstream(Path(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    rc::CompileOptions Options() const {
        rc::CompileOptions options;
        options.preprocess.compiler = RC_TEST_CC;
        options.preprocess.include_dirs = {RC_TEST_PROGRAM_INCLUDE, RC_TEST_PLATFORM_INCLUDE};
        return options;
    }

    // Compiles `text` written as test.rc.
    rc::Compiled Compile(const std::string& text) const {
        Write("test.rc", text);
        return rc::CompileScript(Path("test.rc"), Options());
    }

    std::filesystem::path dir_;
};

}  // namespace resources_test
