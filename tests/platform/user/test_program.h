// For the small programs tests run on the virtual desktop's program thread: registering their
// window class and their message loop.
#pragma once

#include <gtest/gtest.h>

#include "windows.h"

namespace platform::testing {

inline void RegisterProgramClass(const char* name, WINDOWPROC proc, UINT style = 0, HICON icon = 0,
                                 HBRUSH background = 0) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hIcon = icon;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    EXPECT_TRUE(RegisterClass(&wc)) << name;
}

// GetMessage, TranslateMessage and DispatchMessage until WM_QUIT (or the end of the program);
// returns the quit message's wParam.
inline WPARAM RunMessageLoop() {
    MSG m;
    while (GetMessage(&m, 0, 0, 0)) {
        TranslateMessage(&m);
        DispatchMessage(&m);
    }
    return m.wParam;
}

}  // namespace platform::testing
