// Tests of the settings file against what else may stand at its names: a FIFO, a socket, a
// directory, a device or links planted by someone who can write the directory; and of the save
// killed at any moment or cut short by a power loss.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <set>

#include "file_calls.h"
#include "settings_fixture.h"

namespace perchlin_test {
namespace {

// Ends the test process if a file operation blocks: a hang must fail, not wait for the runner.
class BlockingGuard {
public:
    BlockingGuard() { alarm(20); }
    ~BlockingGuard() { alarm(0); }
};

void MakeSocket(const fs::path& path)
{
    int s = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof addr.sun_path);
    strcpy(addr.sun_path, path.c_str());
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    close(s);  // the socket file stays
}

class SettingsFileHazards : public SettingsFile {
protected:
    fs::path Victim() const { return dir_ / "victim"; }
    void WriteVictim() const { std::ofstream(Victim()) << "someone else's file"; }
    std::string VictimText() const
    {
        std::ifstream in(Victim());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

TEST_F(SettingsFileHazards, AnythingButARegularFileIsNoFileAndStaysAsItIs)
{
    struct Case {
        const char* what;
        void (*make)(const fs::path& at, const fs::path& dir);
        fs::file_type stays;
    };
    const Case cases[] = {
        {"FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"socket", [](const fs::path& at, const fs::path&) { MakeSocket(at); }, fs::file_type::socket},
        {"directory", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, fs::file_type::directory},
        {"/dev/zero through a symlink", [](const fs::path& at, const fs::path&) { fs::create_symlink("/dev/zero", at); },
         fs::file_type::symlink},
        {"dangling symlink", [](const fs::path& at, const fs::path& dir) { fs::create_symlink(dir / "nothing", at); },
         fs::file_type::symlink},
        {"symlink to a FIFO",
         [](const fs::path& at, const fs::path& dir) {
             ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
             fs::create_symlink(dir / "fifo", at);
         },
         fs::file_type::symlink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        fs::remove_all(FilePath(), ignored);
        fs::remove(dir_ / "fifo", ignored);
        c.make(FilePath(), dir_);
        SettingsType s;
        {
            BlockingGuard guard;
            EXPECT_EQ(Read(&s), 0);
        }
        EXPECT_EQ(BytesOf(s), Bytes(29, 0xEE));
        EXPECT_EQ(fs::symlink_status(FilePath()).type(), c.stays);
        EXPECT_TRUE(fakes::message_boxes.empty());
    }
}

TEST_F(SettingsFileHazards, ASymlinkToARegularFileIsRead)
{
    SettingsType saved = Sample();
    {
        std::ofstream out(dir_ / "elsewhere.ini", std::ios::binary);
        out.write(reinterpret_cast<const char*>(&saved), sizeof saved);
    }
    fs::create_symlink(dir_ / "elsewhere.ini", FilePath());
    SettingsType s;
    ASSERT_EQ(Read(&s), 1);
    EXPECT_EQ(BytesOf(s), BytesOf(saved));
}

// A save replaces whatever entry stands at the file's name with a new file of its own, and opens
// nothing that was planted: neither at that name nor at the name the save used to write through.
TEST_F(SettingsFileHazards, ASaveNeverWritesThroughWhatWasPlanted)
{
    struct Case {
        const char* what;
        const char* name;
        void (*plant)(const fs::path& at, const fs::path& victim);
        bool saved;
    };
    const Case cases[] = {
        {"hard link at the file", "PERCHLIN.INI",
         [](const fs::path& at, const fs::path& victim) { fs::create_hard_link(victim, at); }, true},
        {"symlink at the file", "PERCHLIN.INI",
         [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }, true},
        {"FIFO at the file", "PERCHLIN.INI",
         [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }, true},
        {"socket at the file", "PERCHLIN.INI", [](const fs::path& at, const fs::path&) { MakeSocket(at); }, true},
        {"directory at the file", "PERCHLIN.INI",
         [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, false},
        {"hard link at the old temporary name", "PERCHLIN.INI.new",
         [](const fs::path& at, const fs::path& victim) { fs::create_hard_link(victim, at); }, true},
        {"symlink at the old temporary name", "PERCHLIN.INI.new",
         [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }, true},
        {"FIFO at the old temporary name", "PERCHLIN.INI.new",
         [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        fakes::Reset();
        WriteVictim();
        c.plant(dir_ / c.name, Victim());
        const fs::file_type planted = fs::symlink_status(dir_ / c.name).type();

        SettingsType saved = Sample();
        int result;
        {
            BlockingGuard guard;
            result = SaveSettings(&saved);
        }
        EXPECT_EQ(VictimText(), "someone else's file");
        if (c.saved) {
            EXPECT_EQ(result, 1);
            EXPECT_TRUE(fakes::message_boxes.empty());
            EXPECT_EQ(fs::symlink_status(FilePath()).type(), fs::file_type::regular);
            EXPECT_EQ(FileBytes(), BytesOf(saved));
            EXPECT_FALSE(fs::equivalent(FilePath(), Victim()));
        } else {
            EXPECT_EQ(result, 0);
            ExpectSaveFailureMessage();
        }
        if (std::string(c.name) != "PERCHLIN.INI") {
            EXPECT_EQ(fs::symlink_status(dir_ / c.name).type(), planted);
        }
        // Nothing of the save is left beside the file.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
        std::set<std::string> expected = {"victim", c.name};
        if (c.saved) expected.insert("PERCHLIN.INI");
        EXPECT_EQ(names, expected);
    }
}

// The names a save creates in the directory, seen as they are made.
TEST_F(SettingsFileHazards, EachSaveWritesAPrivateFileOfANewName)
{
    int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, dir_.c_str(), IN_CREATE), 0);
    SettingsType saved = Sample();
    const int saves = 5;
    for (int i = 0; i < saves; ++i) ASSERT_EQ(SaveSettings(&saved), 1);

    std::vector<std::string> created;
    alignas(inotify_event) char buffer[8192];
    ssize_t n;
    while ((n = read(watch, buffer, sizeof buffer)) > 0) {
        for (char* at = buffer; at < buffer + n;) {
            const inotify_event* e = reinterpret_cast<const inotify_event*>(at);
            if (e->len > 0) created.push_back(e->name);
            at += sizeof *e + e->len;
        }
    }
    close(watch);
    ASSERT_EQ(created.size(), (size_t)saves);
    const std::set<std::string> distinct(created.begin(), created.end());
    EXPECT_EQ(distinct.size(), (size_t)saves) << "each save makes a name of its own";
    for (const std::string& name : created) {
        EXPECT_EQ(name.rfind("PERCHLIN.INI.", 0), 0u) << name;
        EXPECT_EQ(name.size(), strlen("PERCHLIN.INI.") + 6) << name;
    }
    struct stat st;
    ASSERT_EQ(stat(FilePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A child saves two records in turn as fast as it can and is killed at random moments: every kill
// leaves the file whole, the one record or the other, and what the killed saves left behind does
// not stop the next save.
TEST_F(SettingsFileHazards, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewRecord)
{
    // In memory where the system has it: a kill needs no disk, and a thousand saves stay quick.
    char pattern[] = "/dev/shm/perchlin-kill-XXXXXX";
    if (mkdtemp(pattern) != nullptr) {
        fs::remove_all(dir_);
        dir_ = pattern;
        ASSERT_EQ(BuildSettingsPath(dir_.c_str(), '/', "PERCHLIN.INI", SavePathAndFile, sizeof SavePathAndFile), 1);
    }
    SettingsType first = Sample();
    SettingsType second{};
    InitSettings(&second);
    ASSERT_EQ(SaveSettings(&first), 1);
    const Bytes a = BytesOf(first), b = BytesOf(second);

    // Kills spread over a few saves' time, however fast this machine's disk is.
    timespec start{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    for (int i = 0; i < 20; ++i) ASSERT_EQ(SaveSettings(&first), 1);
    clock_gettime(CLOCK_MONOTONIC, &end);
    const long save_ns = ((end.tv_sec - start.tv_sec) * 1000000000L + (end.tv_nsec - start.tv_nsec)) / 20;
    std::mt19937 random(12345);
    std::uniform_int_distribution<long> delay_ns(0, 3 * save_ns + 300000);
    int seen_first = 0, seen_second = 0;
    for (int kill_number = 0; kill_number < 1000; ++kill_number) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                SaveSettings(&second);
                SaveSettings(&first);
            }
        }
        timespec pause{0, delay_ns(random)};
        nanosleep(&pause, nullptr);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const Bytes now = FileBytes();
        ASSERT_TRUE(now == a || now == b) << "after kill " << kill_number << ": " << now.size() << " bytes";
        (now == a ? seen_first : seen_second)++;
    }
    // The kills fell inside the saving, not only before it began.
    EXPECT_GT(seen_second, 0);
    EXPECT_GT(seen_first, 0);
    RecordProperty("kills_leaving_the_first_record", seen_first);
    RecordProperty("kills_leaving_the_second_record", seen_second);

    SettingsType last = Sample();
    last.SecInTime = 0;
    ASSERT_EQ(SaveSettings(&last), 1);
    EXPECT_EQ(FileBytes(), BytesOf(last));
    EXPECT_TRUE(fakes::message_boxes.empty());
}

// A power loss finds the old record or the new one: the new file reaches the disk whole before it
// takes the settings file's name, and the name reaches it after.
TEST_F(SettingsFileHazards, TheRecordIsOnTheDiskBeforeItTakesTheName)
{
    using file_calls::FileCall;
    file_calls::Reset();
    SettingsType saved = Sample();
    ASSERT_EQ(SaveSettings(&saved), 1);
    const std::vector<FileCall> calls = file_calls::calls;
    auto renamed = std::find_if(calls.begin(), calls.end(), [this](const FileCall& c) {
        return c.kind == FileCall::Kind::Rename && c.to == FilePath().string();
    });
    ASSERT_NE(renamed, calls.end()) << "no rename onto the settings file";
    EXPECT_TRUE(std::any_of(calls.begin(), renamed, [&](const FileCall& c) {
        return c.kind == FileCall::Kind::Sync && c.device == renamed->device && c.inode == renamed->inode &&
               c.size == (off_t)sizeof saved;
    })) << "the new file was not synced, whole, before its rename";
    struct stat dir;
    ASSERT_EQ(stat(dir_.c_str(), &dir), 0);
    EXPECT_TRUE(std::any_of(renamed + 1, calls.end(), [&](const FileCall& c) {
        return c.kind == FileCall::Kind::Sync && c.device == dir.st_dev && c.inode == dir.st_ino;
    })) << "the directory was not synced after the rename";
}

// A sync the disk refuses fails the save: the old file stays, and nothing of the save beside it.
TEST_F(SettingsFileHazards, ASyncThatFailsFailsTheSaveAndKeepsTheOldFile)
{
    SettingsType old = Sample();
    WriteFile(BytesOf(old));
    SettingsType fresh{};
    InitSettings(&fresh);
    file_calls::Reset();
    file_calls::failing_sync_errno = EIO;
    const int result = SaveSettings(&fresh);
    file_calls::Reset();
    EXPECT_EQ(result, 0);
    ExpectSaveFailureMessage();
    EXPECT_EQ(FileBytes(), BytesOf(old));
    EXPECT_EQ(DirectoryEntries(), std::vector<std::string>{"PERCHLIN.INI"});
}

}  // namespace
}  // namespace perchlin_test
