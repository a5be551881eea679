#pragma once
// CResizableState: texts of the window-layout classes in the framework
// profile, section "ResizableState".
#include "framework/base/CString.h"

class CResizableState {
public:
    CResizableState();
    virtual ~CResizableState() = default;

    // True with the text when the profile holds a non-empty one for the entry.
    virtual bool ReadStateText(const char* entry, CString& text);
    virtual bool WriteStateText(const char* entry, const char* text);

protected:
    CString sectionName;
};
