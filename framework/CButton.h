#pragma once
// CButton: the system's button control (push buttons, check boxes, radio buttons).
#include "framework/CWnd.h"

class CButton : public CWnd {
public:
    BOOL Create(const char* caption, DWORD style, const CRect& rect, CWnd* parent, UINT id) {
        return CreateEx(0, "BUTTON", caption, style | WS_CHILD, rect, parent, id);
    }
    int GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }
    void SetCheck(int check) const { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }
    void SetIcon(HICON icon) const { SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)); }
    // The picture of a BS_BITMAP button; the bitmap stays the caller's.
    HBITMAP SetBitmap(HBITMAP bitmap) const {
        return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    }
};
