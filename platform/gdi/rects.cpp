// GDI: the RECT helpers. Rectangles are half-open: right and bottom lie just outside.
// Coordinates are 16-bit, as in the API; results wrap the way 16-bit arithmetic does.
#include <algorithm>

#include "windows.h"

namespace {

// Only the low 16 bits survive, so a sum of 32770 is stored as -32766.
int16_t W(int v) { return static_cast<int16_t>(v); }

// An inverted rectangle counts as empty just like one of zero width or height.
bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

}  // namespace

BOOL WINAPI SetRect(LPRECT lprc, int left, int top, int right, int bottom) {
    if (!lprc) return FALSE;
    *lprc = {W(left), W(top), W(right), W(bottom)};
    return TRUE;
}

BOOL WINAPI SetRectEmpty(LPRECT lprc) { return SetRect(lprc, 0, 0, 0, 0); }

BOOL WINAPI CopyRect(LPRECT lprcDst, LPCRECT lprcSrc) {
    if (!lprcDst || !lprcSrc) return FALSE;
    *lprcDst = *lprcSrc;
    return TRUE;
}

BOOL WINAPI InflateRect(LPRECT lprc, int dx, int dy) {
    if (!lprc) return FALSE;
    // The sums are made in int and narrowed only in SetRect. A negative amount shrinks, and may
    // invert: {0, 0, 4, 4} by -3 becomes {3, 3, 1, 1}, which IsRectEmpty reports as empty.
    return SetRect(lprc, lprc->left - dx, lprc->top - dy, lprc->right + dx, lprc->bottom + dy);
}

BOOL WINAPI OffsetRect(LPRECT lprc, int dx, int dy) {
    if (!lprc) return FALSE;
    return SetRect(lprc, lprc->left + dx, lprc->top + dy, lprc->right + dx, lprc->bottom + dy);
}

BOOL WINAPI IsRectEmpty(LPCRECT lprc) { return !lprc || Empty(*lprc); }

BOOL WINAPI PtInRect(LPCRECT lprc, POINT pt) {
    if (!lprc) return FALSE;
    // With {0, 0, 10, 10} the point (0, 0) is inside and (10, 10) is not, so adjoining rectangles
    // never share a point.
    return pt.x >= lprc->left && pt.x < lprc->right && pt.y >= lprc->top && pt.y < lprc->bottom;
}

BOOL WINAPI IntersectRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2) {
    if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
    // Built in a local so that lprcDst may be one of the sources. Rectangles that only touch, {0,
    // 0, 10, 10} and {10, 0, 20, 10}, give left = right = 10 and so count as not meeting.
    RECT r{std::max(lprcSrc1->left, lprcSrc2->left), std::max(lprcSrc1->top, lprcSrc2->top),
           std::min(lprcSrc1->right, lprcSrc2->right), std::min(lprcSrc1->bottom, lprcSrc2->bottom)};
    if (Empty(*lprcSrc1) || Empty(*lprcSrc2) || Empty(r)) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    *lprcDst = r;
    return TRUE;
}

BOOL WINAPI UnionRect(LPRECT lprcDst, LPCRECT lprcSrc1, LPCRECT lprcSrc2) {
    if (!lprcDst || !lprcSrc1 || !lprcSrc2) return FALSE;
    bool e1 = Empty(*lprcSrc1), e2 = Empty(*lprcSrc2);
    if (e1 && e2) {
        SetRectEmpty(lprcDst);
        return FALSE;
    }
    // An empty source is left out, since its coordinates would otherwise stretch the result: {50,
    // 50, 50, 50} with {0, 0, 10, 10} gives {0, 0, 10, 10}.
    if (e1) return CopyRect(lprcDst, lprcSrc2);
    if (e2) return CopyRect(lprcDst, lprcSrc1);
    RECT r{std::min(lprcSrc1->left, lprcSrc2->left), std::min(lprcSrc1->top, lprcSrc2->top),
           std::max(lprcSrc1->right, lprcSrc2->right), std::max(lprcSrc1->bottom, lprcSrc2->bottom)};
    *lprcDst = r;
    return TRUE;
}

BOOL WINAPI EqualRect(LPCRECT lprc1, LPCRECT lprc2) {
    if (!lprc1 || !lprc2) return FALSE;
    // Coordinates are compared, not areas: two empty rectangles at different places are unequal.
    return lprc1->left == lprc2->left && lprc1->top == lprc2->top && lprc1->right == lprc2->right &&
           lprc1->bottom == lprc2->bottom;
}
