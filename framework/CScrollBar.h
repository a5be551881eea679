#pragma once
// CScrollBar: the system's scroll bar control (also the base of size grips).
#include "framework/CWnd.h"

class CScrollBar : public CWnd {
public:
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
        return CreateEx(0, "SCROLLBAR", "", style | WS_CHILD, rect, parent, id);
    }
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    int SetScrollPos(int position, BOOL redraw = TRUE) const {
        return ::SetScrollPos(m_hWnd, SB_CTL, position, redraw);
    }
    void SetScrollRange(int minimum, int maximum, BOOL redraw = TRUE) const {
        ::SetScrollRange(m_hWnd, SB_CTL, minimum, maximum, redraw);
    }
};
