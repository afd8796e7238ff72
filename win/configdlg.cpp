/* Configuration dialog: its procedure.
 * Until the dialog's controls are wired up this handles only what every dialog must: it takes the
 * focus as it opens, and it saves the settings when it is destroyed, as every close of it does. */
#include "MYFUNCS.h"

BOOL CALLBACK CONFIGDLGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    (void)hDlg;
    (void)wParam;
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_DESTROY:
        SaveSettings(&Settings);
        return TRUE;
    }
    return FALSE;
}
