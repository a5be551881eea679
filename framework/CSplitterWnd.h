#pragma once
// CSplitterWnd: a static splitter of rows stacked in one column, each row one
// pane window, with a draggable bar between neighbouring rows. Every row but
// the last keeps its height when the splitter is resized; the last takes the
// rest. A dragged bar moves live and stays inside the splitter.
#include "framework/CView.h"

#include <vector>

class CSplitterWnd : public CWnd {
public:
    // The height of a bar between two rows, in pixels.
    static const int barHeight = 6;

    // rows >= 1 and columns == 1; false otherwise or when creation fails.
    BOOL CreateStatic(CWnd* parent, int rows, int columns, DWORD style = WS_CHILD | WS_VISIBLE,
                      UINT id = 0xE900 /* AFX_IDW_PANE_FIRST */);
    // Creates the pane of (row, column) from the factory as a visible child
    // with the pane's id; size.cy is the row's height. The view is sent
    // nothing else: a view that needs WM_INITIALUPDATE gets it from its owner.
    BOOL CreateView(int row, int column, ViewFactory factory, CSize size);
    // The pane window; null when it was not created.
    CWnd* GetPane(int row, int column) const;
    // AFX_IDW_PANE_FIRST + row * 16 + column.
    static int IdFromRowCol(int row, int column);
    int GetRowCount() const { return static_cast<int>(rowHeights.size()); }
    int GetColumnCount() const { return 1; }
    // The row's height as last laid out.
    int GetRowHeight(int row) const;
    // Lays the panes out in the client area.
    void RecalcLayout();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // The bar below row, or -1, at a client y.
    int BarAt(int y) const;

    // The height each row asks for; the last row's is ignored.
    std::vector<int> rowHeights;
    // The heights of the last layout.
    std::vector<int> laidOut;
    std::vector<CWnd*> panes;
    int draggedBar = -1;
    int dragOffset = 0;
};
