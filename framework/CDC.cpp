#include "framework/CDC.h"

#include "framework/CWnd.h"
#include "framework/Win32Geometry.h"

BOOL CDC::TextOut(int x, int y, const CString& text) const {
    return ::TextOutA(m_hDC, x, y, text, text.GetLength());
}

int CDC::DrawText(const CString& text, CRect* rect, UINT format) const {
    return ::DrawTextA(m_hDC, text, text.GetLength(), AsRect(rect), format);
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) const {
    COLORREF previous = ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, AsRect(&rect), nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, previous);
}

void CDC::FillRect(const CRect& rect, HBRUSH brush) const {
    ::FillRect(m_hDC, AsRect(&rect), brush);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon, int cx, int cy) const {
    return ::DrawIconEx(m_hDC, x, y, icon, cx, cy, 0, nullptr, DI_NORMAL);
}

CPaintDC::CPaintDC(CWnd* paintedWindow) : m_ps(), window(paintedWindow->GetSafeHwnd()) {
    m_hDC = ::BeginPaint(window, &m_ps);
}

CPaintDC::~CPaintDC() {
    ::EndPaint(window, &m_ps);
}
