/* win16on32.h: the Win32 build's one map from the Windows 3.x interface the clock is written for
 * to Win32 (as mingw-w64's own windows.h declares it), and from the POSIX host calls the clock's
 * settings and time source make to the Windows C runtime. The build includes it ahead of every
 * source (-include), so the program's code stays the same for both builds. */
#ifndef PERCHLIN_WIN16ON32_H
#define PERCHLIN_WIN16ON32_H

/* localtime_r and clock_gettime, as on the POSIX host. */
#define _POSIX_THREAD_SAFE_FUNCTIONS 200112L

/* Everything whose names are mapped below is declared first, so that the maps touch only the
 * program's own uses. */
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <windows.h>

/* ---- the program's entry and procedure names ---- */

/* Windows calls WinMain, in win32/entry.cpp, which gives the program's WINMAIN its Windows 3.x
 * arguments: hPrevInstance stands for another running copy of the program. */
#define WINMAIN Win16ProgramMain
int PASCAL Win16ProgramMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpszCmdLine, int nCmdShow);
/* The clock names its window procedure WNDPROC, which Win32 uses for the procedure type. */
#define WNDPROC PerchlinWndProc

/* ---- the system-wide active window and other programs' modules ---- */

/* Windows 3.x had one active window for the whole system; Win32's GetActiveWindow is the calling
 * thread's own, none while another program is active. The foreground window is the 3.x one. */
#define GetActiveWindow() GetForegroundWindow()

/* The instance handle of another program's window: that program's process id, in a value no
 * module of ours can have (a module handle is its image's base, aligned to 64 KB). */
static_assert(sizeof(UINT_PTR) == 8, "a process id and its tag fit in a 64-bit handle");
#define WIN16_OTHER_PROGRAM_TAG 0x6E1Fu
static inline HINSTANCE Win16OtherProgramInstance(DWORD process)
{
    return (HINSTANCE)(((UINT_PTR)process << 16) | WIN16_OTHER_PROGRAM_TAG);
}

/* GetModuleFileName names the program a window's instance stands for: the image of its process
 * for another program's (nothing when that path does not fit), the module itself for one of ours.
 * A handle of none names nothing. */
#undef GetModuleFileName
#define GetModuleFileName(instance, path, size) Win16GetModuleFileName(instance, path, size)
static inline int Win16GetModuleFileName(HINSTANCE instance, LPSTR path, int size)
{
    if (!instance || size <= 0)
        return 0;
    UINT_PTR value = (UINT_PTR)instance;
    if ((value & 0xFFFF) != WIN16_OTHER_PROGRAM_TAG)
        return (int)GetModuleFileNameA(instance, path, (DWORD)size);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, (DWORD)(value >> 16));
    if (!process)
        return 0;
    DWORD length = (DWORD)size;
    BOOL named = QueryFullProcessImageNameA(process, 0, path, &length);
    CloseHandle(process);
    if (!named)
        return 0;
    return (int)length;
}

/* ---- window and class words that became pointer-sized ---- */

/* A window's instance handle is a pointer-sized window long in Win32. Only the index the program
 * uses maps: any other index is an unknown name and fails to compile. Another process's instance
 * handle means nothing in ours, so a window of another program gives a handle that stands for
 * that program (above), as every instance handle named its module to any program in Windows 3.x. */
#define GetWindowWord(hwnd, index) Win16GetWindowWord_##index(hwnd)
static inline HINSTANCE Win16GetWindowWord_GWW_HINSTANCE(HWND hwnd)
{
    DWORD process = 0;
    if (!GetWindowThreadProcessId(hwnd, &process))
        return NULL;
    if (process != GetCurrentProcessId())
        return Win16OtherProgramInstance(process);
    return (HINSTANCE)GetWindowLongPtrA(hwnd, GWLP_HINSTANCE);
}

/* The class background brush likewise. */
#define GetClassWord(hwnd, index) Win16GetClassWord_##index(hwnd)
#define SetClassWord(hwnd, index, value) Win16SetClassWord_##index(hwnd, value)
static inline HBRUSH Win16GetClassWord_GCW_HBRBACKGROUND(HWND hwnd)
{
    return (HBRUSH)GetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND);
}
static inline HBRUSH Win16SetClassWord_GCW_HBRBACKGROUND(HWND hwnd, HBRUSH brush)
{
    return (HBRUSH)SetClassLongPtrA(hwnd, GCLP_HBRBACKGROUND, (LONG_PTR)brush);
}

/* ---- pointers in lParam ---- */

/* Our platform gives a 32-bit stand-in for a pointer; a Win32 lParam holds the pointer itself. */
static inline LPARAM LParamFromPointer(const void *p)
{
    return (LPARAM)p;
}

/* ---- dialog procedures ---- */

/* The Windows 3.x procedure-instance type: any procedure, cast back to its own type to be called.
 * (Win32's FARPROC returns INT_PTR and would make the program's cast a mismatched one.) */
typedef void(CALLBACK *Win16FarProc)(void);
#define FARPROC Win16FarProc

/* A Windows 3.x dialog procedure returns BOOL and gets WM_COMMAND as wParam = the control's id,
 * lParam = MAKELONG(the control's window, the notification code). A Win32 one returns INT_PTR and
 * gets wParam = MAKEWPARAM(id, code), lParam = the control's window. Windows calls this adapter,
 * which calls the program's procedure (kept in DWLP_USER from WM_INITDIALOG on) with the message in
 * its Windows 3.x form. A 16-bit window handle cannot hold a Win32 one: the low word of lParam
 * carries only the handle's low word, so the program finds a control by GetDlgItem. */
typedef BOOL(CALLBACK *Win16DialogProc)(HWND, UINT, WPARAM, LPARAM);
static inline INT_PTR CALLBACK Win16DialogAdapter(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        lParam = 0; /* CreateDialog passes no parameter */
    }
    Win16DialogProc proc = (Win16DialogProc)GetWindowLongPtrA(hDlg, DWLP_USER);
    if (!proc)
        return FALSE; /* the messages before WM_INITDIALOG (WM_SETFONT) */
    if (message == WM_COMMAND) {
        WORD control = LOWORD((UINT_PTR)lParam);
        lParam = MAKELPARAM(control, HIWORD(wParam));
        wParam = LOWORD(wParam);
    }
    return proc(hDlg, message, wParam, lParam) ? TRUE : FALSE;
}

/* Win32 needs no procedure instances; the dialog is made with the adapter as its procedure. */
#undef MakeProcInstance
#define MakeProcInstance(proc, instance) ((void)(instance), (proc))
#undef CreateDialog
#define CreateDialog(instance, name, owner, proc) \
    CreateDialogParamA(instance, name, owner, Win16DialogAdapter, (LPARAM)(proc))

/* ---- the host: paths and files ---- */

#define HOST_SEPARATOR '\\'
#define HOST_FALLBACK_DIR "C:\\"

/* Flags the Windows C runtime lacks: no controlling terminals or FIFOs to guard against, and a
 * directory cannot be opened (so its rename is not synced: Windows writes it through, below). The
 * build links binmode.o, so every file opens in binary mode: the record's bytes are never
 * translated. */
#define O_NONBLOCK 0
#define O_NOCTTY 0
#define O_DIRECTORY 0
#define O_CLOEXEC _O_NOINHERIT
#define fsync(fd) _commit(fd)
#define mkostemp(path, flags) ((void)(flags), mkstemp(path))

/* The C runtime's rename fails when the target exists; POSIX replaces it, as the settings file
 * needs. */
static inline int Win16Rename(const char *from, const char *to)
{
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ? 0 : -1;
}
#define rename(from, to) Win16Rename(from, to)

/* ---- the host: clocks ---- */

/* Win32 has no boot-time clock; its monotonic clock (the performance counter) serves. */
#define CLOCK_BOOTTIME CLOCK_MONOTONIC

#endif
