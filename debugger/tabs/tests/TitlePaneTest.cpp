#include "debugger/tabs/TitlePane.h"
#include "debugger/tabs/TitlePanes.h"

#include "GuardedAllocation.h"
#include "PaneWindow.h"
#include "ViewsTestSupport.h"

#include "Shared/Windows/MFC/VisualStyles.h"

#include <gtest/gtest.h>

namespace {

struct GradientRow {
    int row;
    COLORREF color;
};

// Each part runs from its start colour towards its end in integer steps.
const GradientRow gradientRows[] = {
    {0, RGB(153, 198, 241)}, {1, RGB(147, 193, 240)}, {9, RGB(92, 153, 224)}, {10, RGB(57, 128, 210)},
    {11, RGB(56, 124, 206)}, {17, RGB(48, 100, 182)}, {24, RGB(39, 72, 153)},
};

TEST(TitlePaneGradient, RowsRunFromTheLightToTheDarkBlue) {
    for (const GradientRow& row : gradientRows)
        EXPECT_EQ(row.color, CTitlePane::GradientRowColor(row.row)) << "row " << row.row;
}

// The colour on the screen at a client point of a window.
COLORREF ScreenColor(HWND window, int x, int y) {
    POINT point = {x, y};
    ClientToScreen(window, &point);
    HDC screen = GetDC(nullptr);
    COLORREF color = GetPixel(screen, point.x, point.y);
    ReleaseDC(nullptr, screen);
    return color;
}

bool VisualStylesOn(HWND window) {
    try {
        HTHEME theme = VisualStyles::OpenThemeData(window, L"WINDOW");
        if (theme)
            VisualStyles::CloseThemeData(theme);
        return theme != nullptr;
    } catch (...) {
        return false;
    }
}

class TitlePaneTest : public ::testing::Test {
protected:
    PaneWindow& window = PaneWindow::Shared();
};

TEST_F(TitlePaneTest, HostsItsViewBelowTheCaptionAcrossTheWholeWidth) {
    for (CTitlePane* pane : {static_cast<CTitlePane*>(window.upper), static_cast<CTitlePane*>(window.lower)}) {
        CWnd* view = pane->GetView();
        ASSERT_NE(nullptr, view);
        EXPECT_EQ(CTitlePane::HostedViewId, static_cast<UINT>(view->GetDlgCtrlID()));
        EXPECT_TRUE(view->IsWindowVisible());
        CRect paneClient;
        pane->GetClientRect(&paneClient);
        CRect viewRect;
        view->GetWindowRect(&viewRect);
        pane->ScreenToClient(&viewRect);
        EXPECT_EQ(CRect(0, CTitlePane::CaptionHeight, paneClient.right, paneClient.bottom), viewRect);
    }
    // The splitter keeps the upper pane's height; the editor fills its view.
    EXPECT_EQ(PaneWindow::UpperHeight, window.splitter.GetRowHeight(0));
    CRect editorRect;
    window.UpperEditor().GetWindowRect(&editorRect);
    EXPECT_EQ(PaneWindow::UpperHeight - CTitlePane::CaptionHeight, editorRect.Height());
}

TEST_F(TitlePaneTest, FollowsItsSplitterRowWhenResized) {
    window.splitter.MoveWindow(0, 0, 480, 400);
    PumpMessages();
    CRect lowerPane;
    window.lower->GetClientRect(&lowerPane);
    CRect view;
    window.lower->GetView()->GetWindowRect(&view);
    EXPECT_EQ(lowerPane.Width(), view.Width());
    EXPECT_EQ(lowerPane.Height() - CTitlePane::CaptionHeight, view.Height());
    CRect editor;
    window.LowerEditor().GetWindowRect(&editor);
    EXPECT_EQ(view, editor);
    CRect client;
    window.frame.GetClientRect(&client);
    window.splitter.MoveWindow(client);
    PumpMessages();
}

// Pixels of a client area that differ from the caption's background, taken
// far right of the text in the same row.
int DrawnPixels(HWND window, int left, int right, int top, int bottom) {
    int drawn = 0;
    for (int y = top; y < bottom; ++y) {
        const COLORREF background = ScreenColor(window, 600, y);
        for (int x = left; x < right; ++x)
            drawn += ScreenColor(window, x, y) != background;
    }
    return drawn;
}

TEST_F(TitlePaneTest, DrawsTheCaptionTheIconAndTheText) {
    window.frame.UpdateWindow();
    PumpMessages();
    HWND upper = window.upper->GetSafeHwnd();
    HWND lower = window.lower->GetSafeHwnd();
    ::RedrawWindow(upper, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    ::RedrawWindow(lower, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    window.Showcase();
    // The caption texts are written from x = 25.
    EXPECT_GT(DrawnPixels(upper, 25, 85, 4, 20), 10);
    EXPECT_GT(DrawnPixels(lower, 25, 85, 4, 20), 10);
    // An icon was found for the editor pane and is drawn at (4, 4); the
    // output pane's icon is not in the program, which leaves its corner
    // empty.
    ASSERT_NE(nullptr, window.upper->GetIcon());
    EXPECT_EQ(nullptr, window.lower->GetIcon());
    EXPECT_GT(DrawnPixels(upper, 4, 20, 4, 20), 20);
    EXPECT_EQ(0, DrawnPixels(lower, 4, 20, 4, 20));
    if (VisualStylesOn(upper))
        return;
    // Without visual styles, the gradient's rows as they are.
    for (int row : {0, 5, 12, 24})
        EXPECT_EQ(CTitlePane::GradientRowColor(row), ScreenColor(upper, 600, row)) << "row " << row;
}

TEST_F(TitlePaneTest, ACaptionChangeIsRepainted) {
    static const char changed[] = "Changed caption";
    window.lower->SetCaption(changed);
    EXPECT_STREQ(changed, window.lower->GetCaption());
    EXPECT_TRUE(::GetUpdateRect(window.lower->GetSafeHwnd(), nullptr, FALSE));
    static const char output[] = "Output";
    window.lower->SetCaption(output);
    PumpMessages();
}

TEST_F(TitlePaneTest, PassesTheFocusOnToTheEditor) {
    window.lower->SetFocus();
    EXPECT_EQ(window.LowerEditor().GetSafeHwnd(), ::GetFocus());
    // A click on the upper caption moves the focus into the upper editor.
    SendClick(window.upper->GetSafeHwnd(), POINT{200, 10});
    PumpMessages();
    EXPECT_EQ(window.UpperEditor().GetSafeHwnd(), ::GetFocus());
}

// A view that cannot be made, counted: refused before it gets a window
// (PreCreateWindow) or failing in WM_CREATE once it has one, as a view whose
// editor could not be made does; unreadable once deleted.
struct CountedViews {
    int made = 0;
    int deleted = 0;
};
CountedViews countedViews;
CountedViews countedPanes;
bool refuseBeforeWindow = false;

class UnmakeableView : public CView, public GuardedAllocation {
public:
    UnmakeableView() { ++countedViews.made; }
    ~UnmakeableView() override { ++countedViews.deleted; }
    BOOL PreCreateWindow(CREATESTRUCTA& cs) override { return refuseBeforeWindow ? FALSE : CView::PreCreateWindow(cs); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE)
            return -1;
        return CView::WindowProc(message, wParam, lParam);
    }
};

class UnmakeableViewPane : public CHostingTitlePane<UnmakeableView, true>, public GuardedAllocation {
public:
    UnmakeableViewPane() { ++countedPanes.made; }
    ~UnmakeableViewPane() override { ++countedPanes.deleted; }
};

TEST_F(TitlePaneTest, APaneWhoseViewCannotBeMadeFailsAndEveryObjectIsDeletedOnce) {
    for (bool before : {false, true}) {
        SCOPED_TRACE(before ? "refused before its window" : "failing in WM_CREATE");
        refuseBeforeWindow = before;
        countedViews = {};
        countedPanes = {};
        UnmakeableViewPane* pane = new UnmakeableViewPane;
        CRect rect(0, 0, 200, 100);
        EXPECT_FALSE(pane->Create(nullptr, "pane", WS_CHILD, rect, &window.frame, 77));
        // The pane's window was made and destroyed: the pane deleted itself.
        EXPECT_TRUE(CWnd::LastCreationAttached());
        EXPECT_EQ(1, countedViews.made);
        EXPECT_EQ(1, countedViews.deleted);
        EXPECT_EQ(1, countedPanes.deleted);
        EXPECT_EQ(nullptr, ::GetDlgItem(window.frame.GetSafeHwnd(), 77));
    }
    refuseBeforeWindow = false;
}

} // namespace
