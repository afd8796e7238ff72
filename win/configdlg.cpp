/* Configuration dialog: its procedure.
 * For now the dialog opens, closes with OK or Esc, and saves the settings whenever it is
 * destroyed (closed, or destroyed with the clock); its controls are not wired up yet. */
#include "MYFUNCS.h"

BOOL CALLBACK CONFIGDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_DESTROY:
        SaveSettings(&Settings);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDD_OK || wParam == IDCANCEL) {
            DestroyWindow(hDlg);
            hDlgModeLess = 0;
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
