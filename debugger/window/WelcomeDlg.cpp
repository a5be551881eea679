#include "debugger/window/WelcomeDlg.h"

#include "debugger/window/SarnicDebuggerTabCtrl.h"
#include "debugger/window/WelcomeDlgResources.h"

CWelcomeDlg::CWelcomeDlg(CWnd* parent) : CUIFontDialog(IDD_WELCOME, parent) {}

BOOL CWelcomeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    static const struct {
        UINT button;
        TabKind kind;
    } buttons[] = {
        {IDC_WELCOME_JINTER, TabKind::QuestionAndAnswer},
        {IDC_WELCOME_SINGLE_CLAUSE, TabKind::SingleClause},
        {IDC_WELCOME_GRAPHICAL, TabKind::GraphicalBreakdown},
        {IDC_WELCOME_ACTION, TabKind::Action},
    };
    if (HIWORD(wParam) == BN_CLICKED) {
        for (const auto& entry : buttons) {
            if (LOWORD(wParam) != entry.button)
                continue;
            if (tabs)
                tabs->AddTab(entry.kind, tabs->MakeTabCaption(), true);
            PostMessage(WM_CLOSE);
            return TRUE;
        }
    }
    return CUIFontDialog::OnCommand(wParam, lParam);
}
