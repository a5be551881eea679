#include "framework/CView.h"

#include "framework/Afx.h"
#include "framework/CDC.h"

void CView::OnDraw(CDC*) {}

void CView::OnInitialUpdate() {
    Invalidate();
}

LRESULT CView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        OnDraw(&dc);
        return 0;
    }
    case WM_INITIALUPDATE:
        OnInitialUpdate();
        return 0;
    case WM_MOUSEACTIVATE: {
        LRESULT result = Default();
        if (result == MA_NOACTIVATE || result == MA_NOACTIVATEANDEAT)
            return result;
        HWND focus = ::GetFocus();
        if (focus != m_hWnd && !::IsChild(m_hWnd, focus))
            ::SetFocus(m_hWnd);
        return result;
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CView::PostNcDestroy() {
    delete this;
}
