#include "debugger/window/AboutDlg.h"

#include "debugger/window/AboutDlgResources.h"

#include <string>

CAboutDlg::CAboutDlg(CWnd* parent) : CUIFontDialog(IDD_ABOUTBOX, parent) {}

BOOL CAboutDlg::OnInitDialog() {
    CUIFontDialog::OnInitDialog();
    SetWindowText("About Korvane Sarnic Debugger");
    SetDlgItemText(IDC_ABOUT_VERSION, (std::string("KVE Version ") + "8.0.584.0").c_str());
    SetDlgItemText(IDC_ABOUT_SECOND_LINE, "Writes and tries out relevance expressions and action scripts.");
    return TRUE;
}
