/* windows/kernel.h: KERNEL: modules, the Windows directory and resources. */
#ifndef PERCHLIN_WINDOWS_KERNEL_H
#define PERCHLIN_WINDOWS_KERNEL_H

#ifndef PERCHLIN_WINDOWS_H
#error "include windows.h, which includes this"
#endif

/* ---- KERNEL ---- */
int WINAPI GetModuleFileName(HINSTANCE hInstance, LPSTR lpszFilename, int cbFileName);
UINT WINAPI GetWindowsDirectory(LPSTR lpszSysPath, UINT cbSysPath);
HRSRC WINAPI FindResource(HINSTANCE hInstance, LPCSTR lpszName, LPCSTR lpszType);

#endif
