#pragma once
// CTabCtrl: the system's tab control.
#include "framework/CWnd.h"
#include "framework/Win32Geometry.h"

#include <commctrl.h>

class CTabCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
        return CreateEx(0, WC_TABCONTROLA, "", style | WS_CHILD, rect, parent, id);
    }
    int InsertItem(int index, const char* text) const {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(text);
        return InsertItem(index, &item);
    }
    int InsertItem(int index, TCITEMA* item) const {
        return static_cast<int>(
            SendMessage(TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    BOOL GetItem(int index, TCITEMA* item) const {
        return static_cast<BOOL>(SendMessage(TCM_GETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    BOOL SetItem(int index, TCITEMA* item) const {
        return static_cast<BOOL>(SendMessage(TCM_SETITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item)));
    }
    BOOL DeleteItem(int index) const {
        return static_cast<BOOL>(SendMessage(TCM_DELETEITEM, static_cast<WPARAM>(index)));
    }
    BOOL DeleteAllItems() const { return static_cast<BOOL>(SendMessage(TCM_DELETEALLITEMS)); }
    int GetItemCount() const { return static_cast<int>(SendMessage(TCM_GETITEMCOUNT)); }
    int GetCurSel() const { return static_cast<int>(SendMessage(TCM_GETCURSEL)); }
    int SetCurSel(int index) const { return static_cast<int>(SendMessage(TCM_SETCURSEL, static_cast<WPARAM>(index))); }
    // Display rectangle from window rectangle (larger false) or the reverse.
    void AdjustRect(BOOL larger, CRect* rect) const {
        SendMessage(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(AsRect(rect)));
    }
    BOOL GetItemRect(int index, CRect* rect) const {
        return static_cast<BOOL>(
            SendMessage(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(AsRect(rect))));
    }
    int HitTest(TCHITTESTINFO* info) const {
        return static_cast<int>(SendMessage(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(info)));
    }
    HIMAGELIST SetImageList(HIMAGELIST list) const {
        return reinterpret_cast<HIMAGELIST>(SendMessage(TCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(list)));
    }
};
