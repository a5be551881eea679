// A resizable dialog with a tab control of two pages, grown and run through
// its modal loop. With KVE_LAYOUT_SHOWCASE_SECONDS set to a number, the
// dialog stays on screen that long, to be looked at.
#include "Shared/Windows/MFC/ResizableDialog.h"
#include "Shared/Windows/MFC/UsefulTabCtrl.h"

#include "framework/Afx.h"

#include "LayoutResources.h"
#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class ShowcaseDialog : public CResizableDialog {
public:
    ShowcaseDialog() : CResizableDialog(IDD_TABHOST) {}
    BOOL OnInitDialog() override {
        CResizableDialog::OnInitDialog();
        tabs.SubclassDlgItem(IDC_TABS, this);
        for (CDialog* page : {&first, &second}) {
            page->Create(IDD_PAGE, this);
            tabs.AddPage(page == &first ? "First page" : "Second page", page);
        }
        ::SetDlgItemTextA(second, IDC_PAGE_EDIT, "text on the second page");
        AnchorChild(&tabs, AnchorTopLeft, AnchorBottomRight);
        AnchorChild(::GetDlgItem(m_hWnd, IDC_BOTTOMRIGHT), AnchorBottomRight, AnchorBottomRight);
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 40, 40, window.Width() + 160, window.Height() + 100, SWP_NOZORDER);
        tabs.SetCurrentPage(1, true);
        const char* seconds = std::getenv("KVE_LAYOUT_SHOWCASE_SECONDS");
        SetTimer(1, seconds ? static_cast<UINT>(std::atoi(seconds)) * 1000 : 1);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TIMER && wParam == 1) {
            KillTimer(1);
            pageAtEnd = tabs.GetCurrentPage();
            pageRect = CRect();
            second.GetWindowRect(&pageRect);
            ScreenToClient(&pageRect);
            displayArea = tabs.DisplayArea();
            gripVisible = sizeGrip.IsWindowVisible() != FALSE;
            EndDialog(IDOK);
            return 0;
        }
        if (message == WM_DESTROY) {
            first.DestroyWindow();
            second.DestroyWindow();
        }
        return CResizableDialog::WindowProc(message, wParam, lParam);
    }
    CUsefulTabCtrl tabs;
    CDialog first{IDD_PAGE};
    CDialog second{IDD_PAGE};
    CWnd* pageAtEnd = nullptr;
    CRect pageRect;
    CRect displayArea;
    bool gripVisible = false;
};

TEST_F(LayoutTest, AResizableDialogWithTabsRunsModally) {
    ShowcaseDialog dialog;
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ(&dialog.second, dialog.pageAtEnd);
    EXPECT_EQ(dialog.displayArea, dialog.pageRect);
    EXPECT_TRUE(dialog.gripVisible);
}

} // namespace
