#include "framework/Afx.h"

#include "framework/CWnd.h"

int AfxMessageBox(const char* text, UINT type) {
    CWinApp* application = AfxGetApp();
    CWnd* mainWindow = AfxGetMainWnd();
    return ::MessageBoxA(mainWindow ? mainWindow->GetSafeHwnd() : nullptr, text,
                         application ? static_cast<const char*>(application->m_pszAppName) : nullptr, type);
}

BOOL AfxInitRichEdit() {
    static HMODULE library = LoadLibraryA("RICHED32.DLL");
    return library != nullptr;
}
