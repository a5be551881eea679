#include "Shared/Windows/MFC/ResizableState.h"

#include "framework/CWinApp.h"

namespace {
const CString stateSection("ResizableState");
} // namespace

CResizableState::CResizableState() : sectionName(stateSection) {}

bool CResizableState::ReadStateText(const char* entry, CString& text) {
    CWinApp* application = AfxGetApp();
    if (!application)
        return false;
    text = application->GetProfileString(sectionName, entry);
    return !text.IsEmpty();
}

bool CResizableState::WriteStateText(const char* entry, const char* text) {
    CWinApp* application = AfxGetApp();
    return application && application->WriteProfileString(sectionName, entry, text);
}
