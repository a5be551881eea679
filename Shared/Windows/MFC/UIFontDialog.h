#pragma once
// CUIFontDialog: a dialog shown in the system's message font (at its point
// size for the screen's resolution) on Windows 6.0 and later, and in its
// template's font before.
#include "framework/CDialog.h"

class CUIFontDialog : public CDialog {
public:
    using CDialog::CDialog;

    // -1 when the template cannot be found. A failing SystemParametersInfoA,
    // GlobalLock or GlobalFree throws Windows::Error.
    INT_PTR DoModal() override;
    BOOL Create(const char* templateName, CWnd* parent = nullptr) override;
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
};
