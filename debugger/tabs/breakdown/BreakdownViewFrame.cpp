#include "debugger/tabs/breakdown/BreakdownViewFrame.h"

#include "debugger/tabs/ProfileValues.h"

#include "framework/Afx.h"
#include "framework/Win32Geometry.h"

#include <algorithm>
#include <string>

namespace {
const char graphCaption[] = "Graph";
const char resultsCaption[] = "Main";
// The graph pane's size is kept in values directly under the program's
// profile key.
const char profileSection[] = "";
const char widthValue[] = "GraphCX";
const char heightValue[] = "GraphCY";
} // namespace

bool CBreakdownViewFrame::Create(CWnd* owner, const RECT& rect) {
    if (!CFrameWnd::Create(nullptr, "BreakdownViewFrame", WS_CHILD | WS_TABSTOP, ToCRect(rect), owner))
        return false;
    CRect client;
    GetClientRect(&client);
    int width = client.Width();
    int height = std::max(static_cast<int>(client.Height() / 2), MinimumGraphHeight);
    if (CWinApp* application = AfxGetApp()) {
        width = static_cast<int>(application->GetProfileInt(profileSection, widthValue, width));
        height = static_cast<int>(application->GetProfileInt(profileSection, heightValue, height));
    }
    if (!splitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST) ||
        !splitter.CreateView(0, 0, MakeView<CBreakdownTitlePane>, CSize(width, height)) ||
        !splitter.CreateView(1, 0, MakeView<CBreakdownResultsTitlePane>, CSize(width, height)))
        return false;
    auto* upper = static_cast<CBreakdownTitlePane*>(splitter.GetPane(0, 0));
    auto* lower = static_cast<CBreakdownResultsTitlePane*>(splitter.GetPane(1, 0));
    upper->SetCaption(graphCaption);
    upper->SetIcon(GraphPaneIcon);
    lower->SetCaption(resultsCaption);
    lower->SetIcon(EditorPaneIcon);
    graphView = upper->GetHostedView();
    resultsView = lower->GetHostedView();
    if (!graphView || !resultsView || !resultsView->Tabs().GetSafeHwnd())
        return false;
    if (owner)
        resultsView->Tabs().SetFont(owner->GetFont());
    graphView->SetSelectionCallback(resultsView);
    RecalcLayout();
    return true;
}

void CBreakdownViewFrame::Evaluate() {
    if (!graphView || !resultsView)
        return;
    CRelevanceRichEditCtrl& editor = resultsView->Editor();
    long start = 0;
    long end = 0;
    editor.GetSel(start, end);
    const std::string text = start != end ? editor.GetSelText().GetString() : editor.GetText(true).GetString();
    graphView->SetExpression(text.c_str());
}

void CBreakdownViewFrame::SetColorScheme(const TextStyleArray& scheme) {
    if (graphView)
        graphView->SetColorScheme(scheme);
    CEditorTabView::SetColorScheme(scheme);
}

void CBreakdownViewFrame::SetText(const char* text) {
    if (!resultsView)
        return;
    resultsView->Clear();
    resultsView->Editor().SetText(text ? text : "");
    ClearModified();
}

void CBreakdownViewFrame::ZoomIn() {
    if (graphView)
        graphView->ZoomIn();
}

void CBreakdownViewFrame::ZoomOut() {
    if (graphView)
        graphView->ZoomOut();
}

void CBreakdownViewFrame::SaveGraphSize() const {
    WriteUpperPaneSize(splitter, widthValue, heightValue);
}

LRESULT CBreakdownViewFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFOCUS:
        if (resultsView && resultsView->GetSafeHwnd()) {
            resultsView->Editor().UpdateCaretStatus();
            resultsView->SetFocus();
            if (statusWindow)
                ::SetWindowTextA(statusWindow, "");
            return 0;
        }
        break;
    case WM_ERASEBKGND: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        for (CWnd* view : {static_cast<CWnd*>(graphView), static_cast<CWnd*>(resultsView)}) {
            if (!view || !view->GetSafeHwnd())
                continue;
            CRect area;
            view->GetWindowRect(&area);
            ScreenToClient(&area);
            ::ExcludeClipRect(dc, area.left, area.top, area.right, area.bottom);
        }
        break;
    }
    case WM_DESTROY: {
        LRESULT result = CFrameWnd::WindowProc(message, wParam, lParam);
        SaveGraphSize();
        return result;
    }
    default:
        break;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}
