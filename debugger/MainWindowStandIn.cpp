#include "debugger/MainWindowStandIn.h"

#include "framework/Afx.h"

void ShowMainWindowStandIn(const CString&) {
    AfxMessageBox("The SarnicDebugger window is not built yet: run it with /e or /a for a batch run.",
                  MB_ICONINFORMATION);
}
