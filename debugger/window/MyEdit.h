#pragma once
// CMyEdit: an edit box that selects its whole text on Ctrl+A and on a third
// click at the point of a double click, within half the double-click time.
#include "framework/CEdit.h"

#include "foundation/Stopwatch.h"

class CMyEdit : public CEdit {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SelectAll() const;

    // Runs from a double click to the next button press.
    Stopwatch sinceDoubleClick;
    POINT doubleClickPoint = {-1, -1};
};
