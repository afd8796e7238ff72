// GetWindowsDirectory: where the settings live, from the environment, made private when missing,
// and refused (0) rather than cut when the caller's buffer is too small.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "scratch_directory.h"
#include "windows.h"

namespace {

namespace fs = std::filesystem;

// A scratch directory in the temporary directory (TMPDIR), and the three variables, restored
// afterwards.
class WindowsDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        // What TearDown restores is saved first, so that it has it even when this fails.
        for (const char* name : kVariables) {
            // getenv points into the environment itself, so the value is copied into a string
            // before unsetenv can invalidate it.
            const char* v = std::getenv(name);
            // nullopt keeps an unset variable apart from one set to the empty string, so TearDown
            // can bring back either state exactly.
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            unsetenv(name);
        }
        // A fixed umask keeps the modes the tests check independent of the shell they are started
        // from.
        old_umask_ = umask(022);
        root_ = MakeScratchDirectory("windir-test");
        ASSERT_FALSE(root_.empty()) << "no scratch directory: " << std::strerror(errno);
    }
    void TearDown() override {
        umask(old_umask_);
        // saved_[i] belongs to kVariables[i], because SetUp pushed the values in the order of that
        // array.
        for (size_t i = 0; i < std::size(kVariables); ++i) {
            if (saved_[i])
                setenv(kVariables[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kVariables[i]);
        }
        // An empty root_ means SetUp got no scratch directory, so there is nothing to remove.
        if (root_.empty()) return;
        std::error_code ec;
        // The owner's permissions are added first, since a directory that cannot be listed or
        // written cannot be emptied. The overloads with an error code do not throw, so a failed
        // cleanup leaves the test's result alone.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root_, ec);
    }
    std::string Path(const std::string& rel) const { return root_ + "/" + rel; }
    static void Set(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }
    static std::string Call(UINT size = 1024, UINT* length = nullptr) {
        // The '#' filling makes a missing terminator visible. A size of 0 still gets one byte of
        // storage, while the call is told 0.
        std::string buf(size ? size : 1, '#');
        UINT n = GetWindowsDirectory(buf.data(), size);
        if (length) *length = n;
        if (n == 0) {
            // With size 0 there is no room even for a terminator, so the buffer is checked only
            // for larger sizes.
            if (size > 0) {
                EXPECT_EQ(buf[0], '\0') << "a failed call leaves an empty string";
            }
            return "";
        }
        EXPECT_EQ(buf[n], '\0');
        // A terminator placed too early would make this string shorter than n, so text and
        // returned length have to agree.
        EXPECT_EQ(std::string(buf.c_str()).size(), n) << "the result is the length written";
        return std::string(buf.c_str());
    }
    // Answers 0 for a path that cannot be examined, so a missing directory fails a comparison with
    // 0700. The mask keeps the set-id and sticky bits too, so a stray one also shows up.
    static unsigned Mode(const std::string& path) {
        struct stat st;
        if (stat(path.c_str(), &st) != 0) return 0;
        return st.st_mode & 07777;
    }

    static constexpr const char* kVariables[] = {"PERCHLIN_WINDIR", "XDG_CONFIG_HOME", "HOME"};
    std::string root_;
    std::vector<std::optional<std::string>> saved_;
    mode_t old_umask_ = 022;
};

TEST_F(WindowsDirectory, ComesFromTheFirstVariableThatIsSet) {
    struct Case {
        const char* name;
        const char* windir;   // relative to the scratch directory; nullptr: unset
        const char* xdg;
        const char* home;
        const char* expected;  // relative to the scratch directory; nullptr: none to be had
        std::vector<const char*> made_private;  // directories that must now exist with mode 0700
    };
    // These two stand for directories the user already has. The other names in the table do not
    // exist until a call makes them.
    fs::create_directory(Path("home"));
    fs::create_directory(Path("xdg"));
    const Case cases[] = {
        {"the variable set", "win", "xdg", "home", "win", {"win"}},
        {"XDG only", nullptr, "xdg", nullptr, "xdg/perchlin", {"xdg/perchlin"}},
        {"XDG before HOME", nullptr, "xdg", "home", "xdg/perchlin", {"xdg/perchlin"}},
        {"HOME only", nullptr, nullptr, "home", "home/.config/perchlin", {"home/.config", "home/.config/perchlin"}},
        {"a missing XDG directory is made", nullptr, "newxdg", nullptr, "newxdg/perchlin", {"newxdg", "newxdg/perchlin"}},
        {"trailing slashes are dropped", "slashed//", nullptr, nullptr, "slashed", {"slashed"}},
        {"none", nullptr, nullptr, nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with nothing set; otherwise a variable left by the row before could win
        // over the one under test. The directories do stay, so "XDG before HOME" finds the one
        // made by "XDG only".
        for (const char* v : kVariables) unsetenv(v);
        if (c.windir) Set("PERCHLIN_WINDIR", Path(c.windir));
        if (c.xdg) Set("XDG_CONFIG_HOME", Path(c.xdg));
        if (c.home) Set("HOME", Path(c.home));
        std::string got = Call();
        EXPECT_EQ(got, c.expected ? Path(c.expected) : "");
        for (const char* dir : c.made_private) EXPECT_EQ(Mode(Path(dir)), 0700u) << dir;
    }
}

TEST_F(WindowsDirectory, EmptyAndRelativeVariablesDoNotCount) {
    fs::create_directory(Path("home"));
    Set("PERCHLIN_WINDIR", "");
    Set("XDG_CONFIG_HOME", "relative/config");
    Set("HOME", Path("home"));
    // The empty first variable and the relative second one are passed over, so the absolute HOME
    // decides.
    EXPECT_EQ(Call(), Path("home/.config/perchlin"));
    Set("HOME", "relative-home");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Call(), "");
}

TEST_F(WindowsDirectory, IsPrivateWhateverTheUmask) {
    // This umask takes away even the owner's write bit: a plain mkdir with 0700 would leave 0700 &
    // ~0277 = 0500. Reaching 0700 therefore takes more than asking mkdir for it.
    umask(0277);
    Set("PERCHLIN_WINDIR", Path("strict"));
    EXPECT_EQ(Call(), Path("strict"));
    EXPECT_EQ(Mode(Path("strict")), 0700u);
}

TEST_F(WindowsDirectory, AnExistingDirectoryIsLeftAsItIs) {
    fs::create_directory(Path("shared"));
    // The mode is set explicitly so that it does not depend on the umask. 0755 differs from the
    // 0700 of a new directory, so any tightening would be noticed.
    chmod(Path("shared").c_str(), 0755);
    Set("PERCHLIN_WINDIR", Path("shared"));
    EXPECT_EQ(Call(), Path("shared"));
    EXPECT_EQ(Mode(Path("shared")), 0755u);
}

TEST_F(WindowsDirectory, MakesNoDirectoriesInOddPlaces) {
    struct Case {
        const char* name;
        const char* variable;
        const char* value;       // relative to the scratch directory
        const char* must_not_exist;
    };
    // The temporary stream closes at the end of the statement, so the file exists before the first
    // row runs.
    std::ofstream(Path("a-file")) << "x";
    const Case cases[] = {
        {"the variable's parent is missing", "PERCHLIN_WINDIR", "no/such/dir", "no"},
        {"the variable names a file", "PERCHLIN_WINDIR", "a-file", nullptr},
        {"HOME is missing", "HOME", "nohome", "nohome"},
        {"XDG's parent is missing", "XDG_CONFIG_HOME", "nowhere/config", "nowhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* v : kVariables) unsetenv(v);
        Set(c.variable, Path(c.value));
        EXPECT_EQ(Call(), "");
        // For a nested path the row names the outermost missing part: if "no" does not exist,
        // nothing below it was made either.
        if (c.must_not_exist) {
            EXPECT_FALSE(fs::exists(Path(c.must_not_exist)));
        }
    }
}

// Root may write anywhere, so the check runs in a child without privileges: the user running the
// tests as they are, or root without its capabilities, to whom the modes apply as to anyone. It
// answers through its exit code.
TEST_F(WindowsDirectory, AnUnwritableParentGivesNone) {
    // The values are exit codes and also indexes into told below, so both must keep the same
    // order. kRefused is 0, the one good outcome.
    enum Outcome { kRefused, kTaken, kWritableRefused, kStillPrivileged };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0) {
            // Process id 0 means the caller itself. Version 3 of the interface takes an array of
            // data structures, and leaving them all zero clears every capability set.
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            __user_cap_data_struct none[_LINUX_CAPABILITY_U32S_3]{};
            if (syscall(SYS_capset, &header, none) != 0) _exit(kStillPrivileged);
        }
        // Mode 0500 lets the owner enter and list the directory but not create anything in it. The
        // umask of 022 changes neither mode.
        if (mkdir(Path("locked").c_str(), 0500) != 0 || mkdir(Path("open").c_str(), 0700) != 0)
            _exit(kStillPrivileged);
        Set("PERCHLIN_WINDIR", Path("locked/win"));
        if (!Call().empty()) _exit(kTaken);
        // The same request where the parent is writable succeeds: the refusal was the parent's.
        Set("PERCHLIN_WINDIR", Path("open/win"));
        // _exit ends the child without running the test framework's remaining code a second time;
        // the parent alone reports the result.
        _exit(Call() == Path("open/win") ? kRefused : kWritableRefused);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    const int outcome = WEXITSTATUS(status);
    const char* const told[] = {"", "a directory under an unwritable parent was given",
                                "a directory under a writable parent was refused",
                                "the child could not give up its privileges and make its directories"};
    // Checked before outcome is used as an index, since a child that ended some other way could
    // return a larger number.
    ASSERT_LT(outcome, static_cast<int>(std::size(told))) << "the child ended with " << outcome;
    EXPECT_EQ(outcome, kRefused) << told[outcome];
    EXPECT_FALSE(fs::exists(Path("locked/win")));
}

TEST_F(WindowsDirectory, APathThatDoesNotFitIsRefusedNotCut) {
    Set("PERCHLIN_WINDIR", Path("win"));
    const std::string full = Path("win");
    UINT n = 0;
    // The size counts the terminator: a path of L characters fits in L + 1 bytes, and the same
    // path with L bytes is refused below.
    EXPECT_EQ(Call(static_cast<UINT>(full.size() + 1), &n), full);
    EXPECT_EQ(n, full.size());
    EXPECT_EQ(Call(static_cast<UINT>(full.size()), &n), "");
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(Call(0, &n), "");
    EXPECT_EQ(n, 0u);
    // A null buffer is refused even though the size given would be enough.
    EXPECT_EQ(GetWindowsDirectory(nullptr, 1024), 0u);
}

}  // namespace
