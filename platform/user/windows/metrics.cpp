// System metrics: GetSystemMetrics in Windows 3.x VGA values (the screen's size from the driver),
// and MessageBeep.
#include <cstdio>

#include "state.h"
#include "user/windows/window_table.h"
#include "windows.h"

using namespace platform;
using namespace platform::user;

// Answers with fixed values, except for the screen's size, which comes from the driver once the
// platform has started and is 640 x 480 before. Frame layout and desktop icons take their sizes
// from here, so changing a value moves drawing areas and hit tests together. An index not listed
// gives 0.
int WINAPI GetSystemMetrics(int index) {
    Size screen = Started() ? State().driver->ScreenSize() : Size{640, 480};
    switch (index) {
        case SM_CXSCREEN: return screen.width;
        case SM_CYSCREEN: return screen.height;
        case SM_CXVSCROLL: return 17;
        case SM_CYHSCROLL: return 17;
        case SM_CYCAPTION: return 20;
        case SM_CXBORDER: return 1;
        case SM_CYBORDER: return 1;
        case SM_CXDLGFRAME: return 4;
        case SM_CYDLGFRAME: return 4;
        case SM_CYVTHUMB: return 17;
        case SM_CXHTHUMB: return 17;
        case SM_CXICON: return 32;
        case SM_CYICON: return 32;
        case SM_CXCURSOR: return 32;
        case SM_CYCURSOR: return 32;
        case SM_CYMENU: return 18;
        case SM_CXFULLSCREEN: return screen.width;
        // The height left below a caption of SM_CYCAPTION, such as 480 - 20 = 460; the two numbers
        // must change together.
        case SM_CYFULLSCREEN: return screen.height - 20;
        case SM_CYKANJIWINDOW: return 0;
        case SM_MOUSEPRESENT: return 1;
        case SM_CYVSCROLL: return 17;
        case SM_CXHSCROLL: return 17;
        case SM_DEBUG: return 0;
        case SM_SWAPBUTTON: return 0;
        case SM_CXMIN: return 100;
        // Matches LayoutFor for a thick frame with a caption and no client rows: 4 + 19 + 4 = 27.
        case SM_CYMIN: return 27;
        // The same 18 that SysMenuBoxRect reaches as 20 - 1 - 1.
        case SM_CXSIZE: return 18;
        case SM_CYSIZE: return 18;
        case SM_CXFRAME: return 4;
        case SM_CYFRAME: return 4;
        case SM_CXMINTRACK: return 100;
        case SM_CYMINTRACK: return 27;
        case SM_CXDOUBLECLK: return 4;
        case SM_CYDOUBLECLK: return 4;
        case SM_CXICONSPACING: return 64;
        case SM_CYICONSPACING: return 64;
        case SM_MENUDROPALIGNMENT: return 0;
        default: return 0;
    }
}

void WINAPI MessageBeep(UINT) {
    // The platform has no speaker of its own: the terminal's bell stands in.
    std::fputc('\a', stderr);
    std::fflush(stderr);
}
