/* Another Win32 program for the wine test: a plain window of its own at the rectangle its command
 * line gives ("X Y W H"), titled "Another program", shown and activated as a program starting
 * does. It ends when its window is closed. */
#include <windows.h>

#include <stdio.h>

static LRESULT CALLBACK AnotherWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int)
{
    int x = 0, y = 0, w = 0, h = 0;
    if (sscanf(commandLine, "%d %d %d %d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0)
        return 2;
    WNDCLASSA wndclass = {};
    wndclass.lpfnWndProc = AnotherWndProc;
    wndclass.hInstance = instance;
    wndclass.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
    wndclass.hbrBackground = (HBRUSH)GetStockObject(GRAY_BRUSH);
    wndclass.lpszClassName = "AnotherProgram";
    if (!RegisterClassA(&wndclass))
        return 1;
    HWND hwnd = CreateWindowA("AnotherProgram", "Another program", WS_OVERLAPPEDWINDOW, x, y, w, h, NULL, NULL,
                              instance, NULL);
    if (!hwnd)
        return 1;
    ShowWindow(hwnd, SW_SHOWNORMAL);
    SetForegroundWindow(hwnd);
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return 0;
}
