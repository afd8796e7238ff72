// Tests of the session's lock file: its name from the compositor's socket, one holder at a time
// (across processes, as flock is per open file), and no refusal where no lock can be had.
#include "driver/common/session_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "scratch_directory.h"

namespace platform {
namespace {

TEST(SessionLock, NamedForTheSocketHoweverItIsWritten) {
    std::string relative = SessionLockPath("Perchlin", "/run/user/1000", "wayland-1");
    EXPECT_EQ(relative, SessionLockPath("Perchlin", "/run/user/1000", "/run/user/1000/wayland-1"));
    EXPECT_NE(relative, SessionLockPath("Perchlin", "/run/user/1000", "wayland-2"));
    EXPECT_EQ(relative.rfind("/run/user/1000/", 0), 0u);
    EXPECT_EQ(relative.find('/', 15), std::string::npos) << relative;  // no way out of the directory
    EXPECT_EQ(SessionLockPath("Perchlin", "/run/user/1000", ""), "");
    EXPECT_EQ(SessionLockPath("Perchlin", "", "wayland-1"), "");
}

class SessionLockFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeScratchDirectory("session-lock-test");
        ASSERT_FALSE(dir_.empty());
        path_ = SessionLockPath("Test", dir_, "wayland-9");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Whether another process can take it now.
    bool OtherProcessClaims() {
        pid_t child = fork();
        if (child == 0) {
            SessionLock lock;
            _exit(lock.Claim(path_) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::string dir_, path_;
};

TEST_F(SessionLockFile, OneHolderUntilItEnds) {
    {
        SessionLock lock;
        ASSERT_TRUE(lock.Claim(path_));
        EXPECT_TRUE(lock.Claim(path_));  // held already
        EXPECT_FALSE(OtherProcessClaims());
    }
    EXPECT_TRUE(OtherProcessClaims());
}

TEST_F(SessionLockFile, NoLockToBeHadRefusesNobody) {
    SessionLock lock;
    EXPECT_TRUE(lock.Claim(""));
    EXPECT_TRUE(lock.Claim(dir_ + "/missing/dir/lock"));
}

}  // namespace
}  // namespace platform
