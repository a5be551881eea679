#include "debugger/tabs/ProfileValues.h"

#include "framework/Afx.h"
#include "framework/CSplitterWnd.h"

int ProfileIntValue(const char* entry, int defaultValue) {
    CWinApp* application = AfxGetApp();
    return application ? static_cast<int>(application->GetProfileInt("", entry, defaultValue)) : defaultValue;
}

void WriteProfileIntValue(const char* entry, int value) {
    if (CWinApp* application = AfxGetApp())
        application->WriteProfileInt("", entry, value);
}

void WriteUpperPaneSize(const CSplitterWnd& splitter, const char* widthEntry, const char* heightEntry) {
    CWnd* upper = splitter.GetPane(0, 0);
    if (!upper || !upper->GetSafeHwnd())
        return;
    CRect pane;
    upper->GetWindowRect(&pane);
    WriteProfileIntValue(widthEntry, pane.Width());
    WriteProfileIntValue(heightEntry, pane.Height());
}
