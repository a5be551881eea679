#pragma once
// CToolBar: a toolbar along the top of its parent, with buttons that send
// their command ids, normal and disabled image lists and tooltips. Its
// buttons are enabled and ticked by the owner's update handlers through
// OnUpdateCmdUI, which the owner runs at idle time.
#include "framework/CWnd.h"

#include <vector>

class CImageList;

// The bar styles given with the window style; they are kept by the toolbar
// and not passed to the window.
const DWORD CBRS_ALIGN_TOP = 0x2000;
const DWORD CBRS_BORDER_BOTTOM = 0x0800;

class CToolBar : public CWnd {
public:
    // toolBarStyle holds the TBSTYLE_ bits; style the window styles and the
    // bar styles (CBRS_). The toolbar's height follows its buttons.
    BOOL CreateEx(CWnd* parent, DWORD toolBarStyle, DWORD style, const CRect& borders = CRect(),
                  UINT id = 0xE800 /* AFX_IDW_TOOLBAR */);
    // One button per id, image i for the i-th id that is not 0; 0 is a separator.
    BOOL SetButtons(const UINT* ids, int count);
    void SetImageList(CImageList* images) const;
    void SetDisabledImageList(CImageList* images) const;
    // The command id of button index (0 for a separator).
    UINT GetItemID(int index) const;
    int GetCount() const;
    // Runs the target's update handlers for every button; a button whose
    // command has no update handler is disabled when disableIfNoHandler.
    virtual void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler);
    // The height the toolbar takes at the top of its parent.
    int GetBarHeight() const;

    DWORD GetBarStyle() const { return barStyle; }

private:
    void FitHeight() const;
    DWORD barStyle = 0;
};
