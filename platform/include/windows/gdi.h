/* windows/gdi.h: GDI, the drawing half of the services: stock objects, text drawing, system
 * colours, and the calls on device contexts and drawing objects. */
#ifndef PERCHLIN_WINDOWS_GDI_H
#define PERCHLIN_WINDOWS_GDI_H

#ifndef PERCHLIN_WINDOWS_H
#error "include windows.h, which includes this"
#endif

/* ---- GDI ---- */
#define WHITE_BRUSH 0
/* Brushes, pens, fonts and the palette share one range of numbers, so GetStockObject needs no
   separate argument for the kind. */
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16

#define TRANSPARENT 1
#define OPAQUE 2

/* DT_TOP and DT_LEFT are zero, so masking cannot detect them; they hold when the other alignment
   bits are absent. */
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
/* Wins over DT_WORDBREAK in LayOutText, and makes CR and LF ordinary characters. */
#define DT_SINGLELINE 0x0020
#define DT_EXPANDTABS 0x0040
/* Turns bits 8 to 15 into the tab size in average character widths, the same bits as the flags
   from DT_NOCLIP to DT_INTERNAL. 0x0480 therefore means tabs of 4, not DT_CALCRECT; a size of 0
   falls back to 8. */
#define DT_TABSTOP 0x0080
#define DT_NOCLIP 0x0100
#define DT_EXTERNALLEADING 0x0200
#define DT_CALCRECT 0x0400
#define DT_NOPREFIX 0x0800
#define DT_INTERNAL 0x1000

/* system colours */
#define COLOR_SCROLLBAR 0
/* These values index kSysColors directly, so a change of order here must be made in that table
   too. */
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
/* Must stay the highest colour index: the table's size is COLOR_BTNTEXT + 1, and GetSysColor
   returns 0 beyond it. */
#define COLOR_BTNTEXT 18

/* ---- GDI ---- */
HDC WINAPI CreateDC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void FAR *lpvInitData);
HDC WINAPI CreateIC(LPCSTR lpszDriver, LPCSTR lpszDevice, LPCSTR lpszOutput, const void FAR *lpvInitData);
HDC WINAPI CreateCompatibleDC(HDC hdc);
BOOL WINAPI DeleteDC(HDC hdc);
HGDIOBJ WINAPI GetStockObject(int fnObject);
/* Returns the object previously selected, which callers keep and select again before deleting
   their own. */
HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ hgdiobj);
BOOL WINAPI DeleteObject(HGDIOBJ hgdiobj);
HBRUSH WINAPI CreateSolidBrush(COLORREF clrref);
HPEN WINAPI CreatePen(int fnPenStyle, int nWidth, COLORREF clrref);
COLORREF WINAPI SetTextColor(HDC hdc, COLORREF clrref);
COLORREF WINAPI GetTextColor(HDC hdc);
COLORREF WINAPI SetBkColor(HDC hdc, COLORREF clrref);
COLORREF WINAPI GetBkColor(HDC hdc);
int WINAPI SetBkMode(HDC hdc, int fnBkMode);
int WINAPI GetBkMode(HDC hdc);
BOOL WINAPI GetTextMetrics(HDC hdc, LPTEXTMETRIC lptm);
/* Width comes back in the low word and height in the high word. */
DWORD WINAPI GetTextExtent(HDC hdc, LPCSTR lpszString, int cbString);
BOOL WINAPI TextOut(HDC hdc, int nXStart, int nYStart, LPCSTR lpszString, int cbString);
BOOL WINAPI Rectangle(HDC hdc, int nLeftRect, int nTopRect, int nRightRect, int nBottomRect);
DWORD WINAPI MoveTo(HDC hdc, int x, int y);
/* The end point itself is not drawn, so joined segments do not paint it twice. */
BOOL WINAPI LineTo(HDC hdc, int x, int y);
COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF clrref);
COLORREF WINAPI GetPixel(HDC hdc, int x, int y);
int WINAPI GetDeviceCaps(HDC hdc, int iCapability);

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_NULL 5
#define HORZRES 8
#define VERTRES 10
/* Colour depth is this value multiplied by PLANES. */
#define BITSPIXEL 12
#define PLANES 14
#define LOGPIXELSX 88
/* Turns point sizes into pixels: at 96 per inch, 8 points is 8 * 96 / 72, about 11 pixels. */
#define LOGPIXELSY 90

#endif
