#pragma once
// CResizableDialog: a dialog in the message font that is resizable with
// anchored children, has a size grip in its lower right corner (hidden while
// maximised), cannot be made smaller than it was created and can remember its
// placement in the profile. A top-level dialog without a resizing frame gets
// one and keeps its client size.
#include "Shared/Windows/MFC/ResizableGrip.h"
#include "Shared/Windows/MFC/ResizableLayout.h"
#include "Shared/Windows/MFC/ResizableMinMax.h"
#include "Shared/Windows/MFC/ResizableWndState.h"
#include "Shared/Windows/MFC/UIFontDialog.h"

class CResizableDialog : public CUIFontDialog,
                         public CResizableLayout,
                         public CResizableGrip,
                         public CResizableMinMax,
                         public CResizableWndState {
public:
    using CUIFontDialog::CUIFontDialog;

    // Restores the placement saved under the prefix now, and saves it when
    // the dialog is destroyed; the result is the restore's.
    bool RememberWindowState(const char* prefix, bool rectOnly);

    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    CWnd* GetLayoutWnd() override { return CWnd::FromHandle(m_hWnd); }
    CWnd* GetResizableWnd() override { return CWnd::FromHandle(m_hWnd); }

private:
    LRESULT OnNcCreate(WPARAM wParam, LPARAM lParam);
    void OnSize(WPARAM sizeType);

    CString statePrefix;
    bool saveState = false;
    bool rectOnly = false;
    unsigned gripVisibility = 1;
};
