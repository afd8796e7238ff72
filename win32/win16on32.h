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

/* The platform calls the program's WINMAIN; Windows calls WinMain. */
#define WINMAIN WinMain
/* The clock names its window procedure WNDPROC, which Win32 uses for the procedure type. */
#define WNDPROC PerchlinWndProc

/* ---- window and class words that became pointer-sized ---- */

/* A window's instance handle is a pointer-sized window long in Win32. Only the index the program
 * uses maps: any other index is an unknown name and fails to compile. */
#define GetWindowWord(hwnd, index) Win16GetWindowWord_##index(hwnd)
static inline HINSTANCE Win16GetWindowWord_GWW_HINSTANCE(HWND hwnd)
{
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
