#pragma once
// Holds a window's drawing for a scope (WM_SETREDRAW), so that many changes
// are laid out and painted once. A hidden window is left alone: giving a
// window its drawing back also shows it.
#include "framework/CWnd.h"

class DrawingHold {
public:
    explicit DrawingHold(CWnd& window) : window(window), held((window.GetStyle() & WS_VISIBLE) != 0) {
        if (held)
            window.SendMessage(WM_SETREDRAW, FALSE);
    }
    DrawingHold(const DrawingHold&) = delete;
    DrawingHold& operator=(const DrawingHold&) = delete;
    ~DrawingHold() {
        if (!held)
            return;
        window.SendMessage(WM_SETREDRAW, TRUE);
        window.Invalidate();
    }

private:
    CWnd& window;
    bool held;
};
