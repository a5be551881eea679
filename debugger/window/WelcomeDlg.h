#pragma once
// CWelcomeDlg: the welcome dialog, whose four buttons each open a first tab
// of one kind and close the dialog. Closing it otherwise opens nothing.
#include "Shared/Windows/MFC/UIFontDialog.h"

class CSarnicDebuggerTabCtrl;

class CWelcomeDlg : public CUIFontDialog {
public:
    explicit CWelcomeDlg(CWnd* parent = nullptr);

    // The tab control that the buttons add their tab to.
    void SetTabControl(CSarnicDebuggerTabCtrl* tabControl) { tabs = tabControl; }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CSarnicDebuggerTabCtrl* tabs = nullptr;
};
