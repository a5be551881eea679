#include "framework/CSplitterWnd.h"

#include "framework/Afx.h"

#include <algorithm>

int CSplitterWnd::IdFromRowCol(int row, int column) {
    return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + column;
}

BOOL CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id) {
    if (rows < 1 || rows > 16 || columns != 1 || !parent)
        return FALSE;
    rowHeights.assign(static_cast<size_t>(rows), 0);
    laidOut.assign(static_cast<size_t>(rows), 0);
    panes.assign(static_cast<size_t>(rows), nullptr);
    CRect client;
    parent->GetClientRect(&client);
    return CreateEx(0, nullptr, nullptr, style | WS_CHILD | WS_CLIPCHILDREN, client, parent, id);
}

BOOL CSplitterWnd::CreateView(int row, int column, ViewFactory factory, CSize size) {
    if (row < 0 || row >= GetRowCount() || column != 0 || panes[static_cast<size_t>(row)] || !factory)
        return FALSE;
    CWnd* view = factory();
    if (!view)
        return FALSE;
    rowHeights[static_cast<size_t>(row)] = std::max(0L, size.cy);
    CRect rect(0, 0, std::max(0L, size.cx), std::max(0L, size.cy));
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this, static_cast<UINT>(IdFromRowCol(row, 0)))) {
        // A view that got a window deleted itself when it was destroyed.
        if (!CWnd::LastCreationAttached())
            delete view;
        return FALSE;
    }
    panes[static_cast<size_t>(row)] = view;
    RecalcLayout();
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int column) const {
    if (row < 0 || row >= GetRowCount() || column != 0)
        return nullptr;
    return panes[static_cast<size_t>(row)];
}

int CSplitterWnd::GetRowHeight(int row) const {
    return row >= 0 && row < GetRowCount() ? laidOut[static_cast<size_t>(row)] : 0;
}

void CSplitterWnd::RecalcLayout() {
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    int top = 0;
    const int rows = GetRowCount();
    for (int row = 0; row < rows; ++row) {
        const bool last = row + 1 == rows;
        const int room = std::max(0, static_cast<int>(client.bottom) - top - (last ? 0 : barHeight));
        int& height = laidOut[static_cast<size_t>(row)];
        height = last ? room : std::min(rowHeights[static_cast<size_t>(row)], room);
        if (CWnd* pane = panes[static_cast<size_t>(row)])
            if (HWND window = pane->GetSafeHwnd()) {
                RECT now = {};
                ::GetWindowRect(window, &now);
                ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&now), 2);
                if (now.left != 0 || now.top != top || now.right != client.Width() || now.bottom != top + height) {
                    // A pane is drawn whole at its new place: its old picture,
                    // copied along, would keep text that the drag moved away.
                    ::SetWindowPos(window, nullptr, 0, top, client.Width(), height,
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
                    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
                }
            }
        top += height + barHeight;
    }
    // The bars, wherever they are now.
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
}

int CSplitterWnd::BarAt(int y) const {
    int top = 0;
    for (int row = 0; row + 1 < GetRowCount(); ++row) {
        top += laidOut[static_cast<size_t>(row)];
        if (y >= top && y < top + barHeight)
            return row;
        top += barHeight;
    }
    return -1;
}

LRESULT CSplitterWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        RecalcLayout();
        return 0;
    case WM_ERASEBKGND: {
        CRect client;
        GetClientRect(&client);
        ::FillRect(reinterpret_cast<HDC>(wParam), reinterpret_cast<const RECT*>(&client),
                   ::GetSysColorBrush(COLOR_3DFACE));
        return 1;
    }
    case WM_SETCURSOR: {
        POINT point;
        ::GetCursorPos(&point);
        ::ScreenToClient(m_hWnd, &point);
        if (reinterpret_cast<HWND>(wParam) == m_hWnd && (draggedBar >= 0 || BarAt(point.y) >= 0)) {
            ::SetCursor(::LoadCursorA(nullptr, reinterpret_cast<const char*>(IDC_SIZENS)));
            return TRUE;
        }
        break;
    }
    case WM_LBUTTONDOWN: {
        const int y = static_cast<short>(HIWORD(lParam));
        draggedBar = BarAt(y);
        if (draggedBar >= 0) {
            int top = 0;
            for (int row = 0; row < draggedBar; ++row)
                top += laidOut[static_cast<size_t>(row)] + barHeight;
            dragOffset = y - (top + laidOut[static_cast<size_t>(draggedBar)]);
            ::SetCapture(m_hWnd);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (draggedBar >= 0) {
            const int y = static_cast<short>(HIWORD(lParam));
            int top = 0;
            for (int row = 0; row < draggedBar; ++row)
                top += laidOut[static_cast<size_t>(row)] + barHeight;
            rowHeights[static_cast<size_t>(draggedBar)] = std::max(0, y - dragOffset - top);
            RecalcLayout();
            rowHeights[static_cast<size_t>(draggedBar)] = laidOut[static_cast<size_t>(draggedBar)];
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
        if (draggedBar >= 0) {
            draggedBar = -1;
            ::ReleaseCapture();
        }
        break;
    case WM_CAPTURECHANGED:
        draggedBar = -1;
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
