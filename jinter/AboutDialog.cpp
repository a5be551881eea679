#include "jinter/AboutDialog.h"

#include "foundation/WindowsError.h"
#include "jinter/AboutDialogResources.h"
#include "jinter/JinterPrompter.h"

void AboutDialog::Run(JinterPrompter& prompter, HINSTANCE instance, HWND owner) {
    prompter.RunDialog(instance, IDD_ABOUTBOX, owner, Procedure, 0);
}

INT_PTR CALLBACK AboutDialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    try {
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
    } catch (...) {
        OutputDebugStringA(DescribeCurrentException().c_str());
    }
    return FALSE;
}
