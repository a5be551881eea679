#pragma once
// CView: a child window that draws itself through OnDraw, takes the focus
// when clicked, runs OnInitialUpdate on WM_INITIALUPDATE and deletes itself
// after its window is destroyed, so views are always made with new (usually
// by a ViewFactory).
#include "framework/CWnd.h"

class CDC;

class CView : public CWnd {
public:
    virtual void OnDraw(CDC* dc);
    // Once the view is in place (WM_INITIALUPDATE); the framework's own
    // repaints the view.
    virtual void OnInitialUpdate();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
};

// Makes a new view object, in place of creating one from a run-time class.
using ViewFactory = CWnd* (*)();
template <class View> CWnd* MakeView() {
    return new View;
}
