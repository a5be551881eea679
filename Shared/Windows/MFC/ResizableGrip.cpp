#include "Shared/Windows/MFC/ResizableGrip.h"

#include "framework/CDC.h"
#include "framework/Win32Geometry.h"

bool CResizableGrip::CreateSizeGrip(bool visible, bool triangular, bool transparent) {
    CWnd* owner = GetResizableWnd();
    const CRect rect(CPoint(0, 0), sizeGrip.m_size);
    if (!sizeGrip.CreateEx(0, "SCROLLBAR", "", WS_CHILD | WS_CLIPSIBLINGS | SBS_SIZEGRIP, rect, owner, 0))
        return false;
    sizeGrip.SetTriangularShape(triangular);
    sizeGrip.SetTransparency(transparent);
    showCount = visible ? 1 : 0;
    UpdateSizeGrip();
    return true;
}

void CResizableGrip::UpdateSizeGrip() {
    if (!sizeGrip.GetSafeHwnd())
        return;
    CRect client;
    GetResizableWnd()->GetClientRect(&client);
    ::SetWindowPos(sizeGrip.GetSafeHwnd(), HWND_BOTTOM, client.right - sizeGrip.m_size.cx,
                   client.bottom - sizeGrip.m_size.cy, 0, 0,
                   SWP_NOSIZE | SWP_NOACTIVATE | (showCount > 0 ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

CResizableGrip::CSizeGrip::~CSizeGrip() {
    FreeTransparency();
}

BOOL CResizableGrip::CSizeGrip::PreCreateWindow(CREATESTRUCTA& cs) {
    m_size = CSize(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    cs.cx = m_size.cx;
    cs.cy = m_size.cy;
    return CScrollBar::PreCreateWindow(cs);
}

void CResizableGrip::CSizeGrip::SetTriangularShape(bool enable) {
    triangular = enable;
    if (!m_hWnd)
        return;
    if (enable) {
        const POINT corners[3] = {{0, m_size.cy}, {m_size.cx, m_size.cy}, {m_size.cx, 0}};
        HRGN shape = CreatePolygonRgn(corners, 3, WINDING);
        if (shape && !SetWindowRgn(m_hWnd, shape, FALSE))
            DeleteObject(shape);
    } else {
        SetWindowRgn(m_hWnd, nullptr, FALSE);
    }
}

void CResizableGrip::CSizeGrip::FreeTransparency() {
    if (colourDC) {
        SelectObject(colourDC, colourOld);
        DeleteDC(colourDC);
    }
    if (maskDC) {
        SelectObject(maskDC, maskOld);
        DeleteDC(maskDC);
    }
    if (colourBitmap)
        DeleteObject(colourBitmap);
    if (maskBitmap)
        DeleteObject(maskBitmap);
    colourDC = maskDC = nullptr;
    colourBitmap = maskBitmap = nullptr;
}

void CResizableGrip::CSizeGrip::SetTransparency(bool enable) {
    FreeTransparency();
    transparent = enable;
    if (!enable || !m_hWnd)
        return;
    HDC windowDC = ::GetDC(m_hWnd);
    colourDC = CreateCompatibleDC(windowDC);
    maskDC = CreateCompatibleDC(windowDC);
    colourBitmap = CreateCompatibleBitmap(windowDC, m_size.cx, m_size.cy);
    maskBitmap = CreateBitmap(m_size.cx, m_size.cy, 1, 1, nullptr);
    ::ReleaseDC(m_hWnd, windowDC);
    colourOld = SelectObject(colourDC, colourBitmap);
    maskOld = SelectObject(maskDC, maskBitmap);
}

void CResizableGrip::CSizeGrip::PaintTransparent(HDC target) {
    CScrollBar::WindowProc(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(colourDC), PRF_CLIENT);
    SetBkColor(colourDC, GetPixel(colourDC, 0, 0));
    BitBlt(maskDC, 0, 0, m_size.cx, m_size.cy, colourDC, 0, 0, SRCCOPY);
    BitBlt(colourDC, 0, 0, m_size.cx, m_size.cy, maskDC, 0, 0, 0x220326);
    BitBlt(target, 0, 0, m_size.cx, m_size.cy, maskDC, 0, 0, SRCAND);
    BitBlt(target, 0, 0, m_size.cx, m_size.cy, colourDC, 0, 0, SRCPAINT);
}

LRESULT CResizableGrip::CSizeGrip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST:
        return (GetExStyle() & WS_EX_LAYOUTRTL) ? HTBOTTOMLEFT : HTBOTTOMRIGHT;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_SETFOCUS:
        return 0;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        if (!transparent || !colourDC)
            break;
        if (wParam) {
            PaintTransparent(reinterpret_cast<HDC>(wParam));
        } else {
            CPaintDC dc(this);
            PaintTransparent(dc.GetSafeHdc());
        }
        return 0;
    case WM_SETTINGCHANGE: {
        CRect rect;
        GetWindowRect(&rect);
        GetParent()->ScreenToClient(&rect);
        m_size = CSize(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
        if (transparent)
            SetTransparency(true);
        if (triangular)
            SetTriangularShape(true);
        SetWindowPos(nullptr, rect.right - m_size.cx, rect.bottom - m_size.cy, m_size.cx, m_size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        break;
    }
    case WM_DESTROY:
        FreeTransparency();
        break;
    default:
        break;
    }
    return CScrollBar::WindowProc(message, wParam, lParam);
}
