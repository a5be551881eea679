#include "jinter/AboutDialog.h"

#include "jinter/AboutDialogResources.h"
#include "jinter/JinterPrompter.h"

void AboutDialog::Run(JinterPrompter& prompter, HINSTANCE instance, HWND owner) {
    prompter.RunDialog(instance, IDD_ABOUTBOX, owner, Procedure, 0);
}

INT_PTR CALLBACK AboutDialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemTextA(dialog, IDC_VERSION, "8.0.584.0");
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    return FALSE;
}
