// The clock under the snapshot tool: its WINMAIN on the virtual desktop, reading the desktop's
// clocks, with its settings in a fresh directory, and script commands that set the clock's own
// state (its settings file, the alarm) so that pictures can show it.
#include <stdlib.h>
#include <string.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MYFUNCS.h"
#include "driver/virtual/virtual_desktop.h"
#include "snapshot.h"

namespace {

platform::VirtualDesktop* g_desktop = nullptr;
int64_t DesktopWallMs() { return g_desktop->WallClockMs(); }
int64_t DesktopMonoMs() { return g_desktop->MonotonicMs(); }

// ---- alarm HH:MM:SS AM|PM: the alarm armed as the configuration dialog arms it.
// The time is checked as the dialog checks a typed one.
std::string ParseAlarm(const std::vector<std::string>& args, char* alarmStr) {
    char box[ALARM_BOX_LEN];
    if (args.size() != 2 || (args[1] != "AM" && args[1] != "PM" && args[1] != "am" && args[1] != "pm"))
        return "alarm needs a time and AM or PM: alarm 07:30:00 AM";
    int16_t half = (args[1] == "PM" || args[1] == "pm") ? 1 : 0;
    if (CheckAlarmText(args[0].c_str(), half, box, alarmStr) != 0)
        return "alarm: \"" + args[0] + "\" is not a time from 1:00:00 to 12:59:59";
    return "";
}

std::string CheckAlarm(const std::vector<std::string>& args) {
    char alarmStr[ALARM_STR_LEN];
    return ParseAlarm(args, alarmStr);
}

std::string ArmAlarm(platform::VirtualDesktop&, const std::vector<std::string>& args) {
    char alarmStr[ALARM_STR_LEN];
    std::string wrong = ParseAlarm(args, alarmStr);
    if (!wrong.empty()) return wrong;
    memcpy(AlarmStr, alarmStr, sizeof AlarmStr);
    IsAlarmOn = 1;
    SetAlarmTime();
    return "";
}

// ---- setting NAME VALUE: the settings file the clock finds at start (the defaults, changed).
// The record is packed, so its fields are written by offset, byte by byte.
struct Field {
    const char* name;
    size_t offset;
    bool colour;  // an int32_t colour (RRGGBB) rather than an int16_t number
};
const Field kFields[] = {
    {"configatstart", offsetof(SettingsType, ConfigAtStart), false},
    {"secintime", offsetof(SettingsType, SecInTime), false},
    {"onduringss", offsetof(SettingsType, OnDuringSS), false},
    {"font", offsetof(SettingsType, Font), false},
    {"forecolor", offsetof(SettingsType, ForeColor), true},
    {"backcolor", offsetof(SettingsType, BackColor), true},
};

bool Number(const std::string& text, long& value) {
    char* end = nullptr;
    value = strtol(text.c_str(), &end, 0);
    return !text.empty() && *end == '\0';
}

// Applies NAME VALUE to `s`: what is wrong, or "".
std::string ApplySetting(const std::vector<std::string>& args, SettingsType& s) {
    if (args.size() != 2)
        return "setting needs a name and a value: setting configatstart 0 (configatstart, secintime, onduringss, "
               "font, forecolor RRGGBB, backcolor RRGGBB, screensaver FILE)";
    std::string name = args[0];
    for (char& c : name) c = (char)tolower((unsigned char)c);
    const std::string& value = args[1];
    long n = 0;
    for (const Field& f : kFields) {
        if (name != f.name) continue;
        char* at = reinterpret_cast<char*>(&s) + f.offset;
        if (f.colour) {
            if (value.size() != 6 || !Number("0x" + value, n)) return "setting " + name + " needs a colour RRGGBB";
            int32_t colour = (int32_t)RGB((n >> 16) & 0xFF, (n >> 8) & 0xFF, n & 0xFF);
            memcpy(at, &colour, sizeof colour);
        } else {
            if (!Number(value, n) || n < -32768 || n > 32767) return "setting " + name + " needs a number";
            int16_t number = (int16_t)n;
            memcpy(at, &number, sizeof number);
        }
        return "";
    }
    if (name == "screensaver") {
        if (value.size() >= sizeof s.ScreenSaver) return "setting screensaver: the file name is too long";
        memset(s.ScreenSaver, 0, sizeof s.ScreenSaver);
        memcpy(s.ScreenSaver, value.data(), value.size());
        return "";
    }
    return "setting: unknown name \"" + args[0] + "\"";
}

SettingsType g_pending;
bool g_pending_started = false;

std::string CheckSetting(const std::vector<std::string>& args) {
    SettingsType scratch;
    InitSettings(&scratch);
    return ApplySetting(args, scratch);
}

std::string WriteSetting(platform::VirtualDesktop&, const std::vector<std::string>& args) {
    if (!g_pending_started) {
        InitSettings(&g_pending);
        g_pending_started = true;
    }
    std::string wrong = ApplySetting(args, g_pending);
    if (!wrong.empty()) return wrong;
    const char* dir = getenv("PERCHLIN_WINDIR");
    char path[SAVE_PATH_LEN];
    if (!dir || !BuildSettingsPath(dir, '/', "PERCHLIN.INI", path, sizeof path))
        return "setting: PERCHLIN_WINDIR does not name a usable directory";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&g_pending), sizeof g_pending);
    if (!out.flush()) return std::string("setting: cannot write ") + path;
    return "";
}

// A fresh Windows directory for this run, removed at the end.
class TempWindowsDirectory {
public:
    TempWindowsDirectory() {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/perchlin-snapshot-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) path_ = buffer.data();
    }
    ~TempWindowsDirectory() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
    TempWindowsDirectory windir;
    if (windir.Path().empty()) {
        std::fprintf(stderr, "perchlin-snapshot: cannot make a temporary directory for the settings\n");
        return 1;
    }
    setenv("PERCHLIN_WINDIR", windir.Path().c_str(), 1);

    const std::vector<platform::SnapshotCommand> commands = {
        {"alarm", "HH:MM:SS AM|PM", "arms the alarm for that time, as the configuration dialog does", false,
         CheckAlarm, ArmAlarm},
        {"setting", "NAME VALUE",
         "writes the settings file with the defaults and this change (configatstart, secintime, onduringss, font, "
         "forecolor RRGGBB, backcolor RRGGBB, screensaver FILE)",
         true, CheckSetting, WriteSetting},
    };
    return platform::SnapshotMain(
        argc, argv,
        [](platform::VirtualDesktop& desktop) {
            g_desktop = &desktop;
            SetClockSource(DesktopWallMs, DesktopMonoMs);
        },
        commands);
}
