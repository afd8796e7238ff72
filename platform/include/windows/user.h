/* windows/user.h: USER, the windowing half of the services: messages, styles, commands, keys,
 * message boxes, system metrics, and the calls on windows, menus, dialogs and input. */
#ifndef PERCHLIN_WINDOWS_USER_H
#define PERCHLIN_WINDOWS_USER_H

#ifndef PERCHLIN_WINDOWS_H
#error "include windows.h, which includes this"
#endif

/* ---- window messages ---- */
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_QUERYOPEN 0x0013
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_ENDSESSION 0x0016
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_ACTIVATEAPP 0x001C
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_GETMINMAXINFO 0x0024
#define WM_PAINTICON 0x0026
#define WM_ICONERASEBKGND 0x0027
#define WM_NEXTDLGCTL 0x0028
/* These two are listed ahead of 0x002B, so the list is not in strict numeric order; look through
   the whole block before giving a number to a new message. */
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F
#define WM_DRAWITEM 0x002B
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_QUERYDRAGICON 0x0037
#define WM_COMPAREITEM 0x0039
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NCCREATE 0x0081
/* The last message a window receives, after WM_DESTROY, so per-window data that later handlers may
   still touch is freed here rather than there. */
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_NCMOUSEMOVE 0x00A0
/* Non-client mouse messages lie 0x160 below their client twins: 0x00A1 + 0x160 = 0x0201,
   WM_LBUTTONDOWN. Their wParam carries a hit-test code instead of the MK_ key states. */
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
/* The system variants are the plain key messages plus 4: 0x0100 + 4 = 0x0104, and 0x0102 + 4 =
   0x0106. A procedure that swallows them without calling DefWindowProc loses Alt key handling such
   as opening menus. */
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_MENUCHAR 0x0120
#define WM_ENTERIDLE 0x0121
#define WM_MOUSEMOVE 0x0200
/* Three numbers per button, in the order down, up, double-click, so the next button starts 3
   higher: 0x0201, 0x0204, 0x0207. The double-click message takes the place of the second down
   message, and goes to windows whose class has CS_DBLCLKS. */
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
/* Private messages count up from here, for example WM_USER + 1 = 0x0401. Their meaning belongs to
   the receiving window class, so the same number sent to another class may mean something else. */
#define WM_USER 0x0400

/* WM_SIZE */
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
/* WM_ACTIVATE */
#define WA_INACTIVE 0
/* Activation has two non-zero values; compare with WA_INACTIVE, because a test for equality with
   WA_ACTIVE misses activation by a mouse click. */
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

/* mouse key states in wParam */
#define MK_LBUTTON 0x0001
/* These are bits that combine: left button with Shift gives 0x0001 | 0x0004 = 0x0005, so test with
   & rather than ==. */
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

/* WM_NCHITTEST results */
#define HTERROR (-2)
/* Negative results need a signed type: held in an unsigned 16-bit word, -1 becomes 65535 and no
   longer equals this constant. */
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTSIZE 4
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
/* Second name for the same value, as HTZOOM is for HTMAXBUTTON; a switch that lists both names as
   cases does not compile. */
#define HTREDUCE 8
#define HTMAXBUTTON 9
#define HTZOOM 9
/* The sizing edges fill 10 to 17 without a gap, so a range test finds them. Counting from 9, left
   adds 1, right 2, top 3 and bottom 6: the bottom right corner is 9 + 6 + 2 = 17. */
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18

/* ---- window styles ---- */
#define WS_OVERLAPPED 0x00000000L
/* This is bit 31, so a style held in a signed 32-bit number turns negative; test it with &, not by
   comparing with zero. */
#define WS_POPUP 0x80000000L
/* WS_OVERLAPPED is zero and cannot be tested for; a window is overlapped when neither this bit nor
   WS_POPUP is set. */
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
/* Two bits, WS_BORDER | WS_DLGFRAME. Check (style & WS_CAPTION) == WS_CAPTION, or a window with
   just a border passes for one with a caption. */
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
/* Same bit as WS_GROUP, and WS_MAXIMIZEBOX shares its bit with WS_TABSTOP. The kind of window
   decides the reading: dialog controls use the group and tab meaning, captioned windows the box
   meaning. */
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_ICONIC WS_MINIMIZE
/* Adds up to 0x00CF0000. WS_VISIBLE is not among the bits, so a window made with this style alone
   stays hidden until ShowWindow. */
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD

/* The cast makes this -32768, which keeps its value when widened to CreateWindow's int parameters;
   a bare 0x8000 would arrive as 32768 and not match. */
#define CW_USEDEFAULT ((int16_t)0x8000)

/* class styles */
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_KEYCVTWINDOW 0x0004
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOKEYCVT 0x0100
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_BYTEALIGNCLIENT 0x1000
#define CS_BYTEALIGNWINDOW 0x2000
#define CS_GLOBALCLASS 0x4000

/* dialog styles */
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
/* Changes the layout of the dialog template: with this bit set, a point size and a typeface name
   follow the caption, and a reader that ignores the bit misplaces the controls after them. */
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

/* ShowWindow */
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

/* Get/SetWindowWord, Get/SetWindowLong, Get/SetClassWord */
#define GWL_WNDPROC (-4)
/* Negative offsets name built-in fields, while offsets from 0 up address the window's own extra
   bytes. Window and class offsets overlap, for instance GWW_ID and GCW_HCURSOR are both -12, so a
   name must go with its matching call. */
#define GWW_HINSTANCE (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GCL_MENUNAME (-8)
#define GCW_HBRBACKGROUND (-10)
#define GCW_HCURSOR (-12)
#define GCW_HICON (-14)
#define GCW_HMODULE (-16)
#define GCW_CBWNDEXTRA (-18)
#define GCW_CBCLSEXTRA (-20)
#define GCL_WNDPROC (-24)
#define GCW_STYLE (-26)

/* Get/SetWindowLong on a dialog: what its window procedure answers for a handled message */
#define DWL_MSGRESULT 0

/* GetWindow */
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

/* Zero is also what a failed CreateWindow or FindWindow gives, so check such a result before
   passing it on, or the call may act on the desktop. */
#define HWND_DESKTOP ((HWND)0)

/* ---- system commands and menus ---- */
#define SC_SIZE 0xF000
/* The low four bits of wParam in WM_SYSCOMMAND are used by the system, so mask before comparing:
   0xF012 & 0xFFF0 = 0xF010. */
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_ICON SC_MINIMIZE
#define SC_MAXIMIZE 0xF030
#define SC_ZOOM SC_MAXIMIZE
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_VSCROLL 0xF070
#define SC_HSCROLL 0xF080
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100
#define SC_ARRANGE 0xF110
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130

#define MF_INSERT 0x0000
/* Shares 0x0080 with MF_HILITE, as MF_APPEND shares 0x0100 with MF_OWNERDRAW; which is meant
   depends on the call the flags go to. */
#define MF_CHANGE 0x0080
#define MF_APPEND 0x0100
#define MF_DELETE 0x0200
#define MF_REMOVE 0x1000
#define MF_BYCOMMAND 0x0000
/* MF_BYCOMMAND is zero, so leaving this flag out makes the item number a command id rather than a
   zero-based position. */
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800
/* Zero, like MF_UNCHECKED and MF_STRING, so it cannot be tested with &; an item is enabled when
   MF_GRAYED and MF_DISABLED are both clear. */
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_STRING 0x0000
#define MF_BITMAP 0x0004
#define MF_OWNERDRAW 0x0100
/* With this flag, the idNewItem argument of InsertMenu and AppendMenu carries the popup's menu
   handle instead of a command id. */
#define MF_POPUP 0x0010
#define MF_MENUBARBREAK 0x0020
#define MF_MENUBREAK 0x0040
#define MF_HILITE 0x0080
#define MF_UNHILITE 0x0000

/* ---- virtual keys ---- */
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
/* Not a mouse button although it sits among them, so a range test from VK_LBUTTON to VK_MBUTTON
   wrongly includes it. */
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
/* 0x30-0x39 are the main keyboard's digits, 0x41-0x5A the letters */
#define VK_NUMPAD0 0x60
/* The digit is the code minus VK_NUMPAD0: 0x65 - 0x60 = 5. These codes differ from the main
   keyboard's digits, so code that reads digits from key messages handles both ranges. */
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91

/* PeekMessage */
#define PM_NOREMOVE 0x0000
/* Without this bit the message stays queued, and a loop that peeks again meets the same one. */
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

/* ---- message boxes ---- */
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
/* Button sets are numbers within a field, not separate bits: MB_RETRYCANCEL (5) contains the bit
   of MB_YESNO (4). Mask first: 0x0124 gives 4 here, 0x0020 under MB_ICONMASK and 0x0100 under
   MB_DEFMASK, a Yes/No box with the question icon and the second button as default. */
#define MB_TYPEMASK 0x000F
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x00F0
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_DEFMASK 0x0F00
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000
#define MB_NOFOCUS 0x8000

#define IDOK 1
/* Also the command id a dialog receives for Escape, as IDOK is for Enter, so a dialog should
   handle it even without a Cancel button. */
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

/* stock icons and cursors */
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
/* Icons and cursors reuse numbers: 32513 is IDI_HAND here and IDC_IBEAM below, and the loading
   call decides the kind. The value is an integer in the form of a string pointer and must not be
   read as text. */
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDC_SIZE MAKEINTRESOURCE(32640)
#define IDC_ICON MAKEINTRESOURCE(32641)

/* resource types */
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
/* Strings are stored in blocks of sixteen and the resource is named by its block: string 35 is in
   block 35 / 16 + 1 = 3, at entry 35 % 16 = 3. */
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)

/* system metrics */
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CYKANJIWINDOW 18
#define SM_MOUSEPRESENT 19
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_DEBUG 22
#define SM_SWAPBUTTON 23
#define SM_CXMIN 28
#define SM_CYMIN 29
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXMINTRACK 34
#define SM_CYMINTRACK 35
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
#define SM_CXICONSPACING 38
#define SM_CYICONSPACING 39
#define SM_MENUDROPALIGNMENT 40

/* ---- USER: classes and windows ---- */
BOOL WINAPI RegisterClass(const WNDCLASS FAR *lpWndClass);
BOOL WINAPI UnregisterClass(LPCSTR lpszClassName, HINSTANCE hInstance);
/* The window procedure runs for WM_NCCREATE and WM_CREATE before this returns, so it cannot rely
   on a handle the caller stores from the result. For a child window, hMenu carries the control id. */
HWND WINAPI CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                         int nWidth, int nHeight, HWND hwndParent, HMENU hMenu, HINSTANCE hInstance,
                         LPVOID lpCreateParams);
BOOL WINAPI DestroyWindow(HWND hwnd);
/* The result tells whether the window was visible before, not whether the call succeeded. */
BOOL WINAPI ShowWindow(HWND hwnd, int nCmdShow);
BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int nWidth, int nHeight, BOOL fRepaint);
void WINAPI GetWindowRect(HWND hwnd, LPRECT lprc);
void WINAPI GetClientRect(HWND hwnd, LPRECT lprc);
BOOL WINAPI IsWindow(HWND hwnd);
BOOL WINAPI IsWindowVisible(HWND hwnd);
BOOL WINAPI IsWindowEnabled(HWND hwnd);
BOOL WINAPI EnableWindow(HWND hwnd, BOOL fEnable);
BOOL WINAPI IsIconic(HWND hwnd);
WORD WINAPI GetWindowWord(HWND hwnd, int nOffset);
WORD WINAPI SetWindowWord(HWND hwnd, int nOffset, WORD wNewWord);
LONG WINAPI GetWindowLong(HWND hwnd, int nOffset);
/* Returns the previous value; when replacing a window procedure, keep it, since CallWindowProc
   needs it to pass on unhandled messages. */
LONG WINAPI SetWindowLong(HWND hwnd, int nOffset, LONG lNewLong);
WORD WINAPI GetClassWord(HWND hwnd, int nOffset);
WORD WINAPI SetClassWord(HWND hwnd, int nOffset, WORD wNewWord);
void WINAPI SetWindowText(HWND hwnd, LPCSTR lpsz);
int WINAPI GetWindowText(HWND hwnd, LPSTR lpsz, int cbMax);
int WINAPI GetWindowTextLength(HWND hwnd);
LRESULT WINAPI DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI CallWindowProc(WINDOWPROC lpPrevWndFunc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
HWND WINAPI GetWindow(HWND hwnd, UINT fuRel);
HWND WINAPI GetParent(HWND hwnd);
HWND WINAPI GetDesktopWindow(void);
HWND WINAPI GetTopWindow(HWND hwnd);
HWND WINAPI FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName);
HWND WINAPI WindowFromPoint(POINT pt);
void WINAPI ScreenToClient(HWND hwnd, LPPOINT lppt);
void WINAPI ClientToScreen(HWND hwnd, LPPOINT lppt);
BOOL WINAPI BringWindowToTop(HWND hwnd);

/* ---- USER: messages and timers ---- */
BOOL WINAPI GetMessage(LPMSG lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax);
BOOL WINAPI PeekMessage(LPMSG lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove);
BOOL WINAPI TranslateMessage(const MSG FAR *lpmsg);
LONG WINAPI DispatchMessage(const MSG FAR *lpmsg);
/* Returns before the message is handled, so lParam must not refer to a caller's local buffer;
   SendMessage waits for the handler and can. */
BOOL WINAPI PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
void WINAPI PostQuitMessage(int nExitCode);
BOOL WINAPI WaitMessage(void);
/* Milliseconds in 32 bits, wrapping after about 49.7 days. Subtract unsigned values rather than
   comparing times: 0x00000010 - 0xFFFFFFF0 = 0x20, or 32 ms. */
DWORD WINAPI GetTickCount(void);
DWORD WINAPI GetCurrentTime(void);
LONG WINAPI GetMessageTime(void);
UINT WINAPI SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc);
BOOL WINAPI KillTimer(HWND hwnd, UINT idTimer);

/* ---- USER: painting ---- */
HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT lpps);
/* Pairs with BeginPaint, which validates the update region; a WM_PAINT handler that skips the pair
   without validating otherwise gets WM_PAINT again and again. */
void WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT FAR *lpps);
void WINAPI InvalidateRect(HWND hwnd, LPCRECT lprc, BOOL fErase);
void WINAPI ValidateRect(HWND hwnd, LPCRECT lprc);
void WINAPI UpdateWindow(HWND hwnd);
BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT lprc, BOOL fErase);
HDC WINAPI GetDC(HWND hwnd);
HDC WINAPI GetWindowDC(HWND hwnd);
int WINAPI ReleaseDC(HWND hwnd, HDC hdc);
int WINAPI FillRect(HDC hdc, LPCRECT lprc, HBRUSH hbr);
int WINAPI FrameRect(HDC hdc, LPCRECT lprc, HBRUSH hbr);
int WINAPI DrawText(HDC hdc, LPCSTR lpsz, int cb, LPRECT lprc, UINT fuFormat);
BOOL WINAPI DrawIcon(HDC hdc, int x, int y, HICON hicon);
DWORD WINAPI GetSysColor(int nIndex);
int WINAPI GetSystemMetrics(int nIndex);
BOOL WINAPI SetRect(LPRECT lprc, int left, int top, int right, int bottom);
BOOL WINAPI SetRectEmpty(LPRECT lprc);
BOOL WINAPI CopyRect(LPRECT lprcDst, LPCRECT lprcSrc);
BOOL WINAPI InflateRect(LPRECT lprc, int dx, int dy);
BOOL WINAPI OffsetRect(LPRECT lprc, int dx, int dy);
BOOL WINAPI IsRectEmpty(LPCRECT lprc);
/* The left and top edges count as inside, the right and bottom do not: with left 0 and right 10, x
   = 9 is in and x = 10 is out. */
BOOL WINAPI PtInRect(LPCRECT lprc, POINT pt);
BOOL WINAPI IntersectRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2);
BOOL WINAPI UnionRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2);
BOOL WINAPI EqualRect(LPCRECT lprc1, LPCRECT lprc2);

/* ---- USER: input, activation and focus ---- */
HWND WINAPI GetActiveWindow(void);
HWND WINAPI SetActiveWindow(HWND hwnd);
HWND WINAPI GetFocus(void);
HWND WINAPI SetFocus(HWND hwnd);
/* Signed so that the top bit, set while the key is down, makes the result negative: test for < 0.
   The low bit is the toggle state of keys such as VK_CAPITAL. */
int16_t WINAPI GetKeyState(int vkey);
HWND WINAPI SetCapture(HWND hwnd);
void WINAPI ReleaseCapture(void);
HWND WINAPI GetCapture(void);
void WINAPI MessageBeep(UINT uAlert);

/* ---- USER: menus ---- */
HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL fRevert);
BOOL WINAPI DeleteMenu(HMENU hmenu, UINT idItem, UINT fuFlags);
/* Detaches a popup without destroying it, unlike DeleteMenu. Removing by position renumbers the
   items after it, so loops run from the last item down. */
BOOL WINAPI RemoveMenu(HMENU hmenu, UINT idItem, UINT fuFlags);
BOOL WINAPI InsertMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT idNewItem, LPCSTR lpNewItem);
BOOL WINAPI AppendMenu(HMENU hmenu, UINT fuFlags, UINT idNewItem, LPCSTR lpNewItem);
BOOL WINAPI EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable);
int WINAPI GetMenuItemCount(HMENU hmenu);
UINT WINAPI GetMenuItemID(HMENU hmenu, int pos);
UINT WINAPI GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags);
int WINAPI GetMenuString(HMENU hmenu, UINT idItem, LPSTR lpsz, int cbMax, UINT fuFlags);

/* ---- USER: dialogs and message boxes ---- */
int WINAPI MessageBox(HWND hwndOwner, LPCSTR lpszText, LPCSTR lpszTitle, UINT fuStyle);
FARPROC WINAPI MakeProcInstance(FARPROC lpProc, HINSTANCE hInstance);
void WINAPI FreeProcInstance(FARPROC lpProc);
HWND WINAPI CreateDialog(HINSTANCE hInstance, LPCSTR lpszDlgTemp, HWND hwndOwner, FARPROC dlgprc);
int WINAPI DialogBox(HINSTANCE hInstance, LPCSTR lpszDlgTemp, HWND hwndOwner, FARPROC dlgprc);
void WINAPI EndDialog(HWND hwndDlg, int nResult);
/* A non-zero result means the message has been handled, so the loop must not translate or dispatch
   it again. Modeless dialogs from CreateDialog need this call for Tab and arrow keys; DialogBox
   runs its own loop. */
BOOL WINAPI IsDialogMessage(HWND hwndDlg, LPMSG lpmsg);
HWND WINAPI GetDlgItem(HWND hwndDlg, int idControl);
int WINAPI GetDlgCtrlID(HWND hwnd);
LRESULT WINAPI SendDlgItemMessage(HWND hwndDlg, int idControl, UINT uMsg, WPARAM wParam, LPARAM lParam);
void WINAPI SetDlgItemText(HWND hwndDlg, int idControl, LPCSTR lpsz);
int WINAPI GetDlgItemText(HWND hwndDlg, int idControl, LPSTR lpsz, int cbMax);
void WINAPI CheckDlgButton(HWND hwndDlg, int idButton, UINT uCheck);
UINT WINAPI IsDlgButtonChecked(HWND hwndDlg, int idButton);
void WINAPI CheckRadioButton(HWND hwndDlg, int idFirstButton, int idLastButton, int idCheckButton);
HWND WINAPI GetNextDlgGroupItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious);
HWND WINAPI GetNextDlgTabItem(HWND hwndDlg, HWND hwndCtrl, BOOL fPrevious);
void WINAPI MapDialogRect(HWND hwndDlg, LPRECT lprc);
/* Packs the base width in the low word and the height in the high word. Horizontal dialog units
   are quarters of the width and vertical ones eighths of the height: with a base width of 8, 40
   units are 40 * 8 / 4 = 80 pixels. */
LONG WINAPI GetDialogBaseUnits(void);

/* ---- USER: resources ---- */
HICON WINAPI LoadIcon(HINSTANCE hInstance, LPCSTR lpszIcon);
HCURSOR WINAPI LoadCursor(HINSTANCE hInstance, LPCSTR lpszCursor);
HCURSOR WINAPI SetCursor(HCURSOR hcur);

/* ---- pointers in messages (this platform's own) ----
 * LPARAM keeps the 32 bits it has in 16-bit Windows, too few for a pointer of this machine. A message
 * that carries a pointer in lParam (CB_ADDSTRING's text, CB_GETLBTEXT's buffer) carries the stand-in
 * LParamFromPointer gives for it instead; the same pointer always gets the same stand-in. */
LPARAM WINAPI LParamFromPointer(const void FAR *p);

#endif
