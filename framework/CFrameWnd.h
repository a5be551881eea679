#pragma once
// CFrameWnd: a frame window whose client area holds its control bars and,
// below them, the pane AFX_IDW_PANE_FIRST, which it keeps filling the rest.
// Frames delete themselves after their window is destroyed: make them with new.
#include "framework/CWnd.h"

class CFrameWnd : public CWnd {
public:
    // A null class name is the framework's window class.
    BOOL Create(const char* className, const char* windowName, DWORD style, const CRect& rect, CWnd* parent = nullptr,
                const char* menuName = nullptr, DWORD exStyle = 0);
    // Moves the control bars and the pane into the client area.
    virtual void RecalcLayout();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
};
