#include "Shared/Windows/MFC/ResizableWndState.h"

#include "framework/CWnd.h"

#include <cstdio>

namespace {

CString PlacementEntry(const char* prefix) {
    return CString(prefix) + "WindowPlacement";
}

} // namespace

bool CResizableWndState::SaveWindowState(const char* prefix, bool rectOnly) {
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    if (!::GetWindowPlacement(GetResizableWnd()->GetSafeHwnd(), &placement))
        return false;
    if (rectOnly) {
        placement.showCmd = SW_SHOWNORMAL;
        placement.flags = 0;
        placement.ptMinPosition.x = 0;
        placement.ptMinPosition.y = 0;
    }
    const RECT& normal = placement.rcNormalPosition;
    CString text;
    text.Format("%d,%d,%d,%d,%d,%d,%d,%d", static_cast<int>(normal.left), static_cast<int>(normal.top),
                static_cast<int>(normal.right), static_cast<int>(normal.bottom), static_cast<int>(placement.showCmd),
                static_cast<int>(placement.flags), static_cast<int>(placement.ptMinPosition.x),
                static_cast<int>(placement.ptMinPosition.y));
    return WriteStateText(PlacementEntry(prefix), text);
}

bool CResizableWndState::LoadWindowState(const char* prefix, bool rectOnly) {
    CString text;
    if (!ReadStateText(PlacementEntry(prefix), text))
        return false;
    HWND window = GetResizableWnd()->GetSafeHwnd();
    WINDOWPLACEMENT placement = {};
    placement.length = sizeof(placement);
    if (!::GetWindowPlacement(window, &placement))
        return false;
    int numbers[8] = {};
    if (std::sscanf(text, "%d,%d,%d,%d,%d,%d,%d,%d", &numbers[0], &numbers[1], &numbers[2], &numbers[3], &numbers[4],
                    &numbers[5], &numbers[6], &numbers[7]) != 8)
        return false;
    placement.rcNormalPosition = {numbers[0], numbers[1], numbers[2], numbers[3]};
    placement.showCmd = static_cast<UINT>(numbers[4]);
    placement.flags = static_cast<UINT>(numbers[5]);
    placement.ptMinPosition = {numbers[6], numbers[7]};
    if (rectOnly) {
        placement.showCmd = SW_SHOWNORMAL;
        placement.flags = 0;
    }
    return ::SetWindowPlacement(window, &placement) != FALSE;
}
