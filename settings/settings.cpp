/* Settings: the settings record and its file.
 * Where the file lives, the defaults, reading (with repair of a record the clock did not write) and
 * saving, which replaces the file in one step so that it is never left short or mixed. */
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>

#include "MYFUNCS.h"

static_assert(std::endian::native == std::endian::little, "the settings file is little-endian");

SettingsType Settings;
char SavePathAndFile[SAVE_PATH_LEN];

int BuildSettingsPath(const char *dir, char sep, const char *file, char *out, size_t outSize)
{
    size_t dirLength = strlen(dir);
    size_t fileLength = strlen(file);
    int needSep = dirLength == 0 || dir[dirLength - 1] != sep;
    size_t total = dirLength + (needSep ? 1 : 0) + fileLength;
    if (outSize == 0 || total >= outSize)
        return 0;
    memmove(out, dir, dirLength);
    size_t at = dirLength;
    if (needSep)
        out[at++] = sep;
    memcpy(out + at, file, fileLength);
    out[total] = '\0';
    return 1;
}

void GetTheWinDir(const char *IniFile)
{
    char dir[SAVE_PATH_LEN];
    UINT length = GetWindowsDirectory(dir, (UINT)sizeof dir);
    if (length != 0 && length < sizeof dir &&
        BuildSettingsPath(dir, HOST_SEPARATOR, IniFile, SavePathAndFile, sizeof SavePathAndFile))
        return;
    MessageBox(0, "Got a Problem!", "Can't determine the \\Windows Directory!", MB_OK);
    if (!BuildSettingsPath(HOST_FALLBACK_DIR, HOST_SEPARATOR, IniFile, SavePathAndFile, sizeof SavePathAndFile))
        SavePathAndFile[0] = '\0';
}

void InitSettings(SettingsType *settings)
{
    memset(settings->ScreenSaver, 0, sizeof settings->ScreenSaver);
    strcpy(settings->ScreenSaver, "AD.EXE");
    settings->OnDuringSS = 1;
    settings->ConfigAtStart = 1;
    settings->SecInTime = 1;
    settings->ForeColor = 0x00000000;
    settings->BackColor = 0x00FFFFFF;
    settings->Font = SYSTEM_FONT;
}

static int16_t RepairFlag(int16_t flag)
{
    return flag != 0 ? 1 : 0;
}

void RepairSettings(SettingsType *settings)
{
    if (memchr(settings->ScreenSaver, '\0', sizeof settings->ScreenSaver) == NULL)
        settings->ScreenSaver[sizeof settings->ScreenSaver - 1] = '\0';
    settings->OnDuringSS = RepairFlag(settings->OnDuringSS);
    settings->ConfigAtStart = RepairFlag(settings->ConfigAtStart);
    settings->SecInTime = RepairFlag(settings->SecInTime);
    if (!IsClockFont(settings->Font))
        settings->Font = SYSTEM_FONT;
    if (!IsColorScheme(settings->ForeColor, settings->BackColor)) {
        settings->ForeColor = 0x00000000;
        settings->BackColor = 0x00FFFFFF;
    }
}

int DecodeSettings(const unsigned char *bytes, size_t size, SettingsType *settings)
{
    if (size < SETTINGS_FILE_SIZE)
        return 0; /* not a record of ours: start from the defaults */
    memcpy(settings, bytes, SETTINGS_FILE_SIZE);
    RepairSettings(settings);
    return 1;
}

/* Opens the settings file for reading only when it is a regular file (a symlink to one is fine).
 * Opened without waiting, so that a FIFO or a device at the name cannot hold start-up; whatever
 * else stands there (FIFO, socket, device, directory) counts as no file. */
static int OpenRegularFile(const char *path)
{
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

int ReadSettings(SettingsType *settings)
{
    int fd = OpenRegularFile(SavePathAndFile);
    if (fd < 0)
        return 0;
    unsigned char record[SETTINGS_FILE_SIZE];
    size_t got = 0;
    while (got < sizeof record) {
        ssize_t n = read(fd, record + got, sizeof record - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += (size_t)n;
    }
    close(fd);
    return DecodeSettings(record, got, settings);
}

static int WriteAll(int fd, const unsigned char *data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return 0;
        done += (size_t)n;
    }
    return 1;
}

/* Makes the rename itself durable; the file is already complete, so a failure here loses nothing. */
static void SyncDirectoryOf(const char *path)
{
    char dir[SAVE_PATH_LEN];
    const char *slash = strrchr(path, HOST_SEPARATOR);
    if (slash == NULL) {
        strcpy(dir, ".");
    } else if (slash == path) {
        strcpy(dir, "/");
    } else {
        size_t length = (size_t)(slash - path);
        memcpy(dir, path, length);
        dir[length] = '\0';
    }
    int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

/* Writes the record into a new file beside the settings file and renames it over the file, so
 * the file is always the old record or the new one. The new file gets a name of its own that no
 * one can foresee, made with O_CREAT | O_EXCL and private to the user: nothing planted at any name
 * (a link, a FIFO, another file) is ever opened, and what stood at the settings file's own name is
 * replaced, never written through. */
static int ReplaceSettingsFile(const SettingsType *settings)
{
    char tempPath[SAVE_PATH_LEN + 8];
    if (SavePathAndFile[0] == '\0' ||
        snprintf(tempPath, sizeof tempPath, "%s.XXXXXX", SavePathAndFile) >= (int)sizeof tempPath)
        return 0;
    int fd = mkostemp(tempPath, O_CLOEXEC);
    if (fd < 0)
        return 0;
    unsigned char record[SETTINGS_FILE_SIZE];
    memcpy(record, settings, sizeof record);
    int ok = WriteAll(fd, record, sizeof record) && fsync(fd) == 0;
    if (close(fd) != 0)
        ok = 0;
    if (ok && rename(tempPath, SavePathAndFile) != 0)
        ok = 0;
    if (!ok) {
        unlink(tempPath);
        return 0;
    }
    SyncDirectoryOf(SavePathAndFile);
    return 1;
}

int SaveSettings(const SettingsType *settings)
{
    if (ReplaceSettingsFile(settings))
        return 1;
    MessageBox(0, "SaveSettings() Failed!", "FileNot Opened!", MB_OK);
    return 0;
}
