#include "Shared/Windows/MFC/ResizableDialog.h"

#include "Shared/Windows/MFC/VisibilityBits.h"

#include "framework/Win32Geometry.h"

namespace {
// The grip's reason to be visible: the dialog is not maximised.
const unsigned gripNotMaximised = 1;
} // namespace

bool CResizableDialog::RememberWindowState(const char* prefix, bool onlyRect) {
    statePrefix = prefix;
    rectOnly = onlyRect;
    saveState = true;
    return LoadWindowState(statePrefix, rectOnly);
}

BOOL CResizableDialog::OnInitDialog() {
    CUIFontDialog::OnInitDialog();
    return TRUE;
}

LRESULT CResizableDialog::OnNcCreate(WPARAM, LPARAM lParam) {
    if (!Default())
        return FALSE;
    CREATESTRUCTA* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
    const bool child = (cs->style & WS_CHILD) != 0;
    CreateSizeGrip(!child, true, false);
    if (child)
        return TRUE;
    SetMinTrackSize(CSize(cs->cx, cs->cy));
    if (GetStyle() & WS_THICKFRAME)
        return TRUE;
    CRect rect(cs->x, cs->y, cs->x + cs->cx, cs->y + cs->cy);
    ::SendMessageA(m_hWnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(AsRect(&rect)));
    ModifyStyle(DS_MODALFRAME, WS_THICKFRAME);
    ::AdjustWindowRectEx(AsRect(&rect), GetStyle(), GetMenu() != nullptr, GetExStyle());
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, rect.Width(), rect.Height(),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOSENDCHANGING);
    cs->cx = rect.Width();
    cs->cy = rect.Height();
    return TRUE;
}

void CResizableDialog::OnSize(WPARAM sizeType) {
    switch (sizeType) {
    case SIZE_MAXIMIZED:
        ClearVisibilityBit(gripVisibility, gripNotMaximised, showCount);
        break;
    case SIZE_MAXSHOW:
    case SIZE_MAXHIDE:
        return;
    default:
        SetVisibilityBit(gripVisibility, gripNotMaximised, showCount);
        break;
    }
    UpdateSizeGrip();
    PlaceChildren();
}

LRESULT CResizableDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        return OnNcCreate(wParam, lParam);
    case WM_SIZE: {
        const LRESULT result = CUIFontDialog::WindowProc(message, wParam, lParam);
        OnSize(wParam);
        return result;
    }
    case WM_GETMINMAXINFO:
        MinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_ERASEBKGND: {
        BeginErase(reinterpret_cast<HDC>(wParam));
        const LRESULT result = CUIFontDialog::WindowProc(message, wParam, lParam);
        EndErase();
        return result;
    }
    case WM_DESTROY:
        if (saveState)
            SaveWindowState(statePrefix, rectOnly);
        ForgetChildren();
        break;
    default:
        break;
    }
    return CUIFontDialog::WindowProc(message, wParam, lParam);
}
