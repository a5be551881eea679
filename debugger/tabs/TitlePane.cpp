#include "debugger/tabs/TitlePane.h"

#include "framework/Afx.h"
#include "framework/CDC.h"

#include "Shared/Windows/MFC/VisualStyles.h"

#include "foundation/DebuggableException.h"

namespace {

struct GradientPart {
    int rows;
    COLORREF start;
    COLORREF end;
};
const GradientPart gradientParts[] = {
    {10, RGB(153, 198, 241), RGB(85, 147, 222)},
    {15, RGB(57, 128, 210), RGB(37, 67, 148)},
};

int Blend(int start, int end, int row, int rows) {
    return start + (end - start) * row / rows;
}

const int captionTextX = 25;
const int captionTextY = 4;
const int iconPosition = 4;
// The small caption of the "WINDOW" theme class.
const int smallCaptionPart = 2;

// A theme for the class list, or null when visual styles are off or the
// library cannot be bound.
HTHEME OpenWindowTheme(HWND window) {
    try {
        return VisualStyles::OpenThemeData(window, L"WINDOW");
    } catch (const DebuggableException&) {
        return nullptr;
    }
}

} // namespace

CTitlePane::CTitlePane() {
    SetIcon(DefaultPaneIcon);
}

CTitlePane::~CTitlePane() {
    if (icon)
        ::DestroyIcon(icon);
}

void CTitlePane::SetCaption(const char* text) {
    caption = text ? text : "";
    if (m_hWnd)
        Invalidate();
}

void CTitlePane::SetIcon(UINT resourceId) {
    HICON loaded = static_cast<HICON>(
        ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resourceId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    if (icon)
        ::DestroyIcon(icon);
    icon = loaded;
    if (m_hWnd)
        Invalidate();
}

COLORREF CTitlePane::GradientRowColor(int row) {
    for (const GradientPart& part : gradientParts) {
        if (row < part.rows)
            return RGB(Blend(GetRValue(part.start), GetRValue(part.end), row, part.rows),
                       Blend(GetGValue(part.start), GetGValue(part.end), row, part.rows),
                       Blend(GetBValue(part.start), GetBValue(part.end), row, part.rows));
        row -= part.rows;
    }
    return gradientParts[1].end;
}

void CTitlePane::OnDraw(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    dc->SetBkMode(TRANSPARENT);
    HGDIOBJ previousFont = dc->SelectObject(::GetStockObject(DEFAULT_GUI_FONT));
    if (HTHEME theme = OpenWindowTheme(m_hWnd)) {
        RECT area = {client.left, client.top, client.right, client.bottom};
        VisualStyles::DrawThemeBackground(theme, dc->GetSafeHdc(), smallCaptionPart, 0, &area, nullptr);
        dc->SetTextColor(::GetSysColor(COLOR_CAPTIONTEXT));
        dc->TextOut(captionTextX, captionTextY, caption);
        VisualStyles::CloseThemeData(theme);
    } else {
        for (int row = 0; row < CaptionHeight; ++row)
            dc->FillSolidRect(CRect(0, row, client.right, row + 1), GradientRowColor(row));
        dc->SetTextColor(RGB(255, 255, 255));
        dc->TextOut(captionTextX, captionTextY, caption);
    }
    dc->SelectObject(previousFont);
    if (icon)
        dc->DrawIcon(iconPosition, iconPosition, icon, ::GetSystemMetrics(SM_CXSMICON),
                     ::GetSystemMetrics(SM_CYSMICON));
    if (hostedView && hostedView->GetSafeHwnd())
        ::RedrawWindow(hostedView->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CTitlePane::PlaceHostedView(int width, int height) const {
    if (hostedView && hostedView->GetSafeHwnd())
        hostedView->MoveWindow(0, CaptionHeight, width, height > CaptionHeight ? height - CaptionHeight : 0);
}

LRESULT CTitlePane::OnCreate() {
    CWnd* view = MakeHostedView();
    if (!view)
        return 0;
    CRect client;
    GetClientRect(&client);
    CRect below(0, CaptionHeight, client.right, client.bottom > CaptionHeight ? client.bottom : CaptionHeight);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, below, this, HostedViewId)) {
        // A view whose window was made deleted itself when it was destroyed.
        if (!CWnd::LastCreationAttached())
            delete view;
        return -1;
    }
    hostedView = view;
    if (SendsInitialUpdate())
        view->SendMessage(WM_INITIALUPDATE);
    return 0;
}

LRESULT CTitlePane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        if (Default() == -1)
            return -1;
        return OnCreate();
    case WM_SIZE: {
        PlaceHostedView(LOWORD(lParam), HIWORD(lParam));
        // The caption is drawn across the whole width, its edge at the right:
        // all of it again, not only the strip a wider pane adds.
        const RECT caption = {0, 0, LOWORD(lParam), CaptionHeight};
        ::InvalidateRect(m_hWnd, &caption, TRUE);
        return 0;
    }
    case WM_SETFOCUS:
        // The pane itself takes no input: the focus goes on to the view.
        if (hostedView && hostedView->GetSafeHwnd()) {
            hostedView->SetFocus();
            return 0;
        }
        break;
    case WM_DESTROY:
        hostedView = nullptr;
        break;
    default:
        break;
    }
    return CView::WindowProc(message, wParam, lParam);
}
