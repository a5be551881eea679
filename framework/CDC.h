#pragma once
// CDC: a device context that the framework hands to drawing code; CPaintDC
// owns the one of a WM_PAINT (BeginPaint to EndPaint).
#include "framework/base/CString.h"
#include "framework/base/Geometry.h"

#include "foundation/Windows.h"

class CWnd;

class CDC {
public:
    // A context that is not owned.
    explicit CDC(HDC dc = nullptr) : m_hDC(dc) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    HDC GetSafeHdc() const { return m_hDC; }
    HGDIOBJ SelectObject(HGDIOBJ object) const { return ::SelectObject(m_hDC, object); }
    int SetBkMode(int mode) const { return ::SetBkMode(m_hDC, mode); }
    COLORREF SetTextColor(COLORREF color) const { return ::SetTextColor(m_hDC, color); }
    COLORREF SetBkColor(COLORREF color) const { return ::SetBkColor(m_hDC, color); }
    BOOL TextOut(int x, int y, const CString& text) const;
    int DrawText(const CString& text, CRect* rect, UINT format) const;
    void FillSolidRect(const CRect& rect, COLORREF color) const;
    void FillRect(const CRect& rect, HBRUSH brush) const;
    BOOL DrawIcon(int x, int y, HICON icon, int cx, int cy) const;
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

    HDC m_hDC;
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

private:
    HWND window;
};
