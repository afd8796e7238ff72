// Tests of perchlin-rc as the build runs it: a fault prints "FILE:LINE: error: ..." and fails the
// command without leaving an output; a good script gives the source and its dependency file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "script_fixture.h"

namespace {

// Runs the built tool in a shell on a script in the scratch directory and checks what a build
// would see: the exit status, the error stream and the files left behind. Each test goes through
// Run, which writes test.rc and uses the same output paths every time, so a second call in one
// test meets the results of the first.
class RcTool : public resources_test::ScriptDir {
protected:
    // Returns the exit status, or -1 if the command did not exit normally, and replaces `errors`
    // with what the command wrote to its error stream.
    int Run(const std::string& script, std::string& errors) {
        Write("test.rc", script);
        // Single quotes keep paths with spaces in one piece in the shell.
        std::string command = std::string("'") + RC_TEST_TOOL + "' --cc '" + RC_TEST_CC + "' -I '" +
                              RC_TEST_PROGRAM_INCLUDE + "' -o '" + Path("out.cpp") + "' --depfile '" + Path("out.d") +
                              "' '" + Path("test.rc") + "' 2> '" + Path("errors.txt") + "'";
        int status = std::system(command.c_str());
        std::ifstream in(Path("errors.txt"));
        std::stringstream text;
        text << in.rdbuf();
        errors = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(RcTool, AFaultFailsTheCommandWithFileAndLine) {
    std::string errors;
    EXPECT_EQ(Run("#include \"MYCONST.h\"\nX ICON a.ico\n\nD DIALOG 0, 0, 1, 1 BEGIN\n  LTEXT \"a\", IDD_NOPE, 1, 2, 3, 4\nEND\n",
                  errors),
              1);
    // The whole stream is compared, so an extra line of output would fail too.
    EXPECT_EQ(errors, Path("test.rc") + ":5: error: unknown name 'IDD_NOPE' in the LTEXT's id "
                                        "(is the header that defines it included?)\n");
    EXPECT_FALSE(std::filesystem::exists(Path("out.cpp")));
    EXPECT_FALSE(std::filesystem::exists(Path("out.d")));
}

TEST_F(RcTool, AGoodScriptGivesTheSourceAndItsDependencies) {
    std::string errors;
    // Fatal, with the tool's errors as the message, because the files read below exist only after
    // success.
    ASSERT_EQ(Run("#include \"MYCONST.h\"\nAlarmIcon ICON a.ico\n", errors), 0) << errors;
    EXPECT_EQ(errors, "");
    std::ifstream source(Path("out.cpp"));
    std::stringstream text;
    text << source.rdbuf();
    EXPECT_NE(text.str().find("const ResourceSet& ProgramResources()"), std::string::npos);
    EXPECT_NE(text.str().find("\"AlarmIcon\""), std::string::npos);

    std::ifstream deps(Path("out.d"));
    std::stringstream dep_text;
    dep_text << deps.rdbuf();
    // rfind with position 0 matches at the start only: the rule must begin with the output as its
    // target. The script, header and icon follow as what it depends on.
    EXPECT_EQ(dep_text.str().rfind(Path("out.cpp") + ":", 0), 0u) << dep_text.str();
    EXPECT_NE(dep_text.str().find(Path("test.rc")), std::string::npos);
    EXPECT_NE(dep_text.str().find("MYCONST.h"), std::string::npos);
    EXPECT_NE(dep_text.str().find(Path("a.ico")), std::string::npos);
}

TEST_F(RcTool, AFailedRunLeavesAnEarlierOutputUntouched) {
    std::string errors;
    ASSERT_EQ(Run("AlarmIcon ICON a.ico\n", errors), 0) << errors;
    // The time is compared as well as the text, since rewriting the file with the same contents
    // would make a build redo its later steps.
    auto before = std::filesystem::last_write_time(Path("out.cpp"));
    std::ifstream first(Path("out.cpp"));
    std::stringstream first_text;
    first_text << first.rdbuf();
    EXPECT_EQ(Run("AlarmIcon ICON missing.ico\n", errors), 1);
    EXPECT_NE(errors.find(":1: error: cannot open the icon file 'missing.ico'"), std::string::npos) << errors;
    std::ifstream second(Path("out.cpp"));
    std::stringstream second_text;
    second_text << second.rdbuf();
    EXPECT_EQ(second_text.str(), first_text.str());
    EXPECT_EQ(std::filesystem::last_write_time(Path("out.cpp")), before);
}

}  // namespace
