#include "debugger/ProfileValues.h"

#include "framework/Afx.h"

int ProfileIntValue(const char* entry, int defaultValue) {
    CWinApp* application = AfxGetApp();
    return application ? static_cast<int>(application->GetProfileInt("", entry, defaultValue)) : defaultValue;
}

void WriteProfileIntValue(const char* entry, int value) {
    if (CWinApp* application = AfxGetApp())
        application->WriteProfileInt("", entry, value);
}
