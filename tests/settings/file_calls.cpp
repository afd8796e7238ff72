// The recording wrappers of fsync and rename; __real_* are the C library's own.
#include "file_calls.h"

#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace file_calls {

// Each wrapper notes the file's device, inode and size in calls before the C library acts, so a
// test can match a sync to a later rename by inode. These globals last until Reset().
std::vector<FileCall> calls;
int failing_sync_errno = 0;

void Reset()
{
    calls.clear();
    failing_sync_errno = 0;
}

}  // namespace file_calls

extern "C" {

int __real_fsync(int fd);
int __real_rename(const char* from, const char* to);

int __wrap_fsync(int fd)
{
    struct stat st {};
    fstat(fd, &st);
    file_calls::calls.push_back({file_calls::FileCall::Kind::Sync, st.st_dev, st.st_ino, st.st_size, ""});
    if (file_calls::failing_sync_errno != 0) {
        errno = file_calls::failing_sync_errno;
        return -1;
    }
    return __real_fsync(fd);
}

int __wrap_rename(const char* from, const char* to)
{
    struct stat st {};
    // This must come before the rename, while the old name still exists.
    lstat(from, &st);
    file_calls::calls.push_back({file_calls::FileCall::Kind::Rename, st.st_dev, st.st_ino, st.st_size, to});
    return __real_rename(from, to);
}

}  // extern "C"
