#pragma once
// CAboutDlg: the About box, with the program icon, its version and one line
// about what it is for.
#include "Shared/Windows/MFC/UIFontDialog.h"

class CAboutDlg : public CUIFontDialog {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
};
