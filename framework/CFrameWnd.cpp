#include "framework/CFrameWnd.h"

#include "framework/Afx.h"

BOOL CFrameWnd::Create(const char* className, const char* windowName, DWORD style, const CRect& rect, CWnd* parent,
                       const char* menuName, DWORD exStyle) {
    HMENU menu = nullptr;
    if (menuName && !(style & WS_CHILD))
        menu = ::LoadMenuA(::GetModuleHandleA(nullptr), menuName);
    if (!CreateEx(exStyle, className, windowName, style, rect, parent, 0))
        return FALSE;
    if (menu)
        ::SetMenu(m_hWnd, menu);
    return TRUE;
}

void CFrameWnd::RecalcLayout() {
    RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, AFX_IDW_PANE_FIRST);
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        Default();
        if (wParam != SIZE_MINIMIZED)
            RecalcLayout();
        return 0;
    case WM_SETFOCUS:
        if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)) {
            ::SetFocus(pane);
            return 0;
        }
        break;
    case WM_INITMENUPOPUP:
        Default();
        if (!HIWORD(lParam))
            UpdateMenuPopup(reinterpret_cast<HMENU>(wParam));
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CFrameWnd::PostNcDestroy() {
    delete this;
}
