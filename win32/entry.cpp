/* The Win32 build's entry: WinMain, which gives the program's WINMAIN its Windows 3.x arguments.
 * Win32 has no previous instance (hPrevInstance is always NULL), so a named mutex, one per program
 * file name in the session, stands for one: held from start to end by the first copy, it tells any
 * later copy that the program already runs. */
#include <ctype.h>
#include <string.h>

/* The lock's name for this program: its file name, upper-cased as Windows 3.x knew modules. */
static void InstanceLockName(char *name, size_t size)
{
    static const char prefix[] = "Local\\Win16Instance.";
    char path[MAX_PATH];
    DWORD length = GetModuleFileNameA(NULL, path, sizeof path);
    if (length == 0 || length >= sizeof path)
        strcpy(path, "PROGRAM");
    const char *file = strrchr(path, '\\');
    file = file ? file + 1 : path;
    snprintf(name, size, "%s%s", prefix, file);
    for (char *p = name + sizeof prefix - 1; *p; p++)
        *p = (char)toupper((unsigned char)*p);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow)
{
    (void)hPrevInstance;
    char name[MAX_PATH + 32];
    InstanceLockName(name, sizeof name);
    HANDLE lock = CreateMutexA(NULL, FALSE, name);
    /* Another copy made it first: any handle that is not NULL says so, and this copy's own is the
       one at hand. A lock that cannot be made at all stops no copy. */
    HINSTANCE previous = lock && GetLastError() == ERROR_ALREADY_EXISTS ? hInstance : NULL;
    int status = Win16ProgramMain(hInstance, previous, lpszCmdLine, nCmdShow);
    if (lock)
        CloseHandle(lock);
    return status;
}
