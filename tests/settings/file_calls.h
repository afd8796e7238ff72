// The settings' calls to fsync and rename as the tests see them: the settings tests are linked with
// these two wrapped (the linker's --wrap), so that each call is recorded, or made to fail, before
// it is made.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace file_calls {

struct FileCall {
    enum class Kind { Sync, Rename };
    Kind kind;
    dev_t device;    // the file synced, or the one renamed
    ino_t inode;
    off_t size;      // its size at the call
    std::string to;  // for a rename: the new name
};

// Every call since the last Reset(), in order.
extern std::vector<FileCall> calls;
// When not 0, fsync fails with this errno and syncs nothing.
extern int failing_sync_errno;

void Reset();

}  // namespace file_calls
