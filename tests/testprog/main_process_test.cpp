// The platform's main() as a process: the X display that cannot be opened, the virtual desktop
// that runs until the process is asked to end, the command line handed to WINMAIN, the exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    bool exited = false;  // ended by itself (not by a signal, not timed out)
    int status = -1;
    std::string err;
};

// Runs testprog with `args` and the environment changed by `set` / `unset`. With `terminate`, the
// process starts with SIGTERM blocked and one already sent, so it is delivered the moment the
// program waits for it, however fast or slow the machine is.
Outcome RunTestprog(const std::vector<std::string>& args, const std::vector<std::string>& set,
                    const std::vector<std::string>& unset, bool terminate) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        bool dropped = false;
        for (const std::string& name : unset) dropped |= entry.rfind(name + "=", 0) == 0;
        for (const std::string& kv : set) dropped |= entry.rfind(kv.substr(0, kv.find('=') + 1), 0) == 0;
        if (!dropped) env.push_back(entry);
    }
    env.insert(env.end(), set.begin(), set.end());
    std::vector<char*> envp, argv;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string path = TESTPROG_PATH;
    std::vector<std::string> all = {path};
    all.insert(all.end(), args.begin(), args.end());
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    int err_pipe[2];
    EXPECT_EQ(pipe(err_pipe), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err_pipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, err_pipe[0]);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t mask;
    sigemptyset(&mask);
    if (terminate) sigaddset(&mask, SIGTERM);
    posix_spawnattr_setsigmask(&attr, &mask);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    int rc = posix_spawn(&pid, path.c_str(), &actions, &attr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(err_pipe[1]);
    Outcome out;
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << path;
        close(err_pipe[0]);
        return out;
    }
    if (terminate) kill(pid, SIGTERM);

    // Wait for it to end, with a generous deadline.
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "testprog did not end within 60 s";
            close(err_pipe[0]);
            return out;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    char buf[4096];
    ssize_t n;
    while ((n = read(err_pipe[0], buf, sizeof buf)) > 0) out.err.append(buf, static_cast<size_t>(n));
    close(err_pipe[0]);
    out.exited = WIFEXITED(status);
    out.status = out.exited ? WEXITSTATUS(status) : -1;
    return out;
}

// A display number no X server listens on here.
std::string FreeDisplay() {
    for (int n = 97; n > 10; --n) {
        struct stat st;
        if (stat(("/tmp/.X11-unix/X" + std::to_string(n)).c_str(), &st) != 0 &&
            stat(("/tmp/.X" + std::to_string(n) + "-lock").c_str(), &st) != 0)
            return std::string(":").append(std::to_string(n));
    }
    return ":97";
}

TEST(PlatformMain, ADisplayThatCannotBeOpenedIsOneLineAndStatusOne) {
    struct Case {
        const char* name;
        std::vector<std::string> set;
        std::vector<std::string> unset;
    };
    const Case cases[] = {
        {"DISPLAY unset", {}, {"DISPLAY", "PERCHLIN_DRIVER"}},
        {"no server there", {"DISPLAY=" + FreeDisplay()}, {"PERCHLIN_DRIVER"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = RunTestprog({}, c.set, c.unset, false);
        EXPECT_TRUE(o.exited);
        EXPECT_EQ(o.status, 1);
        const std::string prefix = "perchlin: cannot open the X display: ";
        EXPECT_EQ(o.err.rfind(prefix, 0), 0u) << o.err;
        EXPECT_GT(o.err.size(), prefix.size() + 1) << "the reason is missing";
        EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << "not one line: " << o.err;
    }
}

TEST(PlatformMain, OnTheVirtualDesktopItRunsUntilAskedToEnd) {
    // quit=6 and x=5 as two arguments: both reach WINMAIN only when they are joined by a blank.
    Outcome o = RunTestprog({"quit=6", "x=5"}, {"PERCHLIN_DRIVER=virtual"}, {"DISPLAY"}, true);
    EXPECT_TRUE(o.exited) << "ended by the signal itself rather than through the program";
    EXPECT_EQ(o.status, 6) << o.err;
    EXPECT_EQ(o.err, "");
}

TEST(PlatformMain, WinMainsResultIsTheExitStatus) {
    Outcome o = RunTestprog({"x=ten"}, {"PERCHLIN_DRIVER=virtual"}, {}, false);
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "testprog: bad setting \"x=ten\"\n");
}

}  // namespace
