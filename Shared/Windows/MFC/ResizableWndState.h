#pragma once
// CResizableWndState: the placement of a window kept in the profile as the
// text "left,top,right,bottom,show command,flags,minimised x,minimised y"
// under the entry <prefix>"WindowPlacement".
#include "Shared/Windows/MFC/ResizableState.h"

class CWnd;

class CResizableWndState : public CResizableState {
public:
    // False when the placement cannot be read or written. With rectOnly the
    // text holds show command 1, flags 0 and minimised position (0, 0).
    bool SaveWindowState(const char* prefix, bool rectOnly);
    // False, leaving the window alone, when the text is missing or does not
    // scan to eight numbers. With rectOnly the window gets show command 1 and
    // flags 0.
    bool LoadWindowState(const char* prefix, bool rectOnly);

protected:
    virtual CWnd* GetResizableWnd() = 0;
};
