// Test fakes of the few Windows services the clock core and the settings call.
// Each behaves as the platform's function does for the arguments the tests give it.
#include "fake_windows.h"

#include <string.h>

namespace fakes {

std::vector<ShownMessageBox> message_boxes;
std::optional<std::string> windows_directory;
std::map<HWND, std::string> window_texts;

void Reset()
{
    message_boxes.clear();
    windows_directory.reset();
    window_texts.clear();
}

}  // namespace fakes

int WINAPI MessageBox(HWND hwndOwner, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle)
{
    fakes::message_boxes.push_back({hwndOwner, lpszText ? lpszText : "", lpszTitle ? lpszTitle : "", fuStyle});
    return IDOK;
}

// Like Windows: the length copied, or the size needed (terminator included) when it does not fit.
UINT WINAPI GetWindowsDirectory(LPSTR lpszSysPath, UINT cbSysPath)
{
    if (!fakes::windows_directory)
        return 0;
    const std::string& dir = *fakes::windows_directory;
    if (dir.size() + 1 > cbSysPath)
        return (UINT)(dir.size() + 1);
    memcpy(lpszSysPath, dir.c_str(), dir.size() + 1);
    return (UINT)dir.size();
}

int WINAPI GetWindowText(HWND hwnd, LPSTR lpsz, int cbMax)
{
    if (cbMax <= 0)
        return 0;
    const std::string& text = fakes::window_texts[hwnd];
    size_t n = text.size() < (size_t)(cbMax - 1) ? text.size() : (size_t)(cbMax - 1);
    memcpy(lpsz, text.data(), n);
    lpsz[n] = '\0';
    return (int)n;
}

void WINAPI SetWindowText(HWND hwnd, LPCSTR lpsz)
{
    fakes::window_texts[hwnd] = lpsz ? lpsz : "";
}
