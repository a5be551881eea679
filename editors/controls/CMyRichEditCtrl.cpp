#include "editors/controls/CMyRichEditCtrl.h"

#include <cstdio>

namespace {

const CommandEntry<CMyRichEditCtrl> editCommands[] = {
    {ID_EDIT_CUT, &CMyRichEditCtrl::OnCut, &CMyRichEditCtrl::OnUpdateCutOrClear},
    {ID_EDIT_COPY, &CMyRichEditCtrl::OnCopy, &CMyRichEditCtrl::OnUpdateCopy},
    {ID_EDIT_CLEAR, &CMyRichEditCtrl::OnClear, &CMyRichEditCtrl::OnUpdateCutOrClear},
    {ID_EDIT_SELECT_ALL, &CMyRichEditCtrl::OnSelectAll, nullptr},
    {ID_EDIT_PASTE, &CMyRichEditCtrl::PastePlainText, &CMyRichEditCtrl::OnUpdatePaste},
};

void SetStatusText(HWND window, const char* format, int value) {
    if (!window)
        return;
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    SetWindowTextA(window, text);
}

} // namespace

void CMyRichEditCtrl::UpdateCaretStatus() const {
    long start = 0;
    long end = 0;
    GetSel(start, end);
    SetStatusText(columnStatus, "Ch %d", ColumnOfChar(end) + 1);
    SetStatusText(lineStatus, "Ln %d", LineOfChar(end) + 1);
}

CString CMyRichEditCtrl::GetText(bool lineFeedsOnly) const {
    CString text;
    GetWindowText(text);
    if (lineFeedsOnly)
        text.Replace("\r\n", "\n");
    return text;
}

int CMyRichEditCtrl::LineOfChar(long position) const {
    return static_cast<int>(LineFromChar(position));
}

int CMyRichEditCtrl::ColumnOfChar(long position) const {
    return static_cast<int>(position) - LineIndex(LineOfChar(position));
}

LRESULT CMyRichEditCtrl::OnSelectionChange() {
    UpdateCaretStatus();
    return 0;
}

void CMyRichEditCtrl::PastePlainText() {
    SendMessage(EM_PASTESPECIAL, CF_TEXT, 0);
}

void CMyRichEditCtrl::OnCut() {
    Cut();
}

void CMyRichEditCtrl::OnCopy() {
    Copy();
}

void CMyRichEditCtrl::OnClear() {
    Clear();
}

void CMyRichEditCtrl::OnSelectAll() {
    SetSel(0, -1);
}

void CMyRichEditCtrl::OnUpdatePaste(CCmdUI* update) {
    update->Enable(SendMessage(EM_CANPASTE, 0) != 0);
}

void CMyRichEditCtrl::OnUpdateCopy(CCmdUI* update) {
    update->Enable(SendMessage(EM_SELECTIONTYPE) != SEL_EMPTY);
}

void CMyRichEditCtrl::OnUpdateCutOrClear(CCmdUI* update) {
    update->Enable(SendMessage(EM_SELECTIONTYPE) != SEL_EMPTY && !(GetStyle() & ES_READONLY));
}

bool CMyRichEditCtrl::OnCmdMsg(UINT id, CCmdUI* update) {
    return RouteCommand(*this, editCommands, id, update) || CRichEditCtrl::OnCmdMsg(id, update);
}

void CMyRichEditCtrl::ShowContextMenu(CPoint point) {
    HMENU popup = CreatePopupMenu();
    if (!popup)
        return;
    AppendMenuA(popup, MF_STRING, ID_EDIT_CUT, "Cu&t");
    AppendMenuA(popup, MF_STRING, ID_EDIT_COPY, "&Copy");
    AppendMenuA(popup, MF_STRING, ID_EDIT_PASTE, "&Paste");
    AppendMenuA(popup, MF_STRING, ID_EDIT_CLEAR, "&Delete");
    AppendMenuA(popup, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(popup, MF_STRING, ID_EDIT_SELECT_ALL, "Select &All");
    UpdateMenuPopup(popup);
    ClientToScreen(&point);
    TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
    DestroyMenu(popup);
}

LRESULT CMyRichEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return Default() == -1 ? -1 : 0;
    case WM_RBUTTONUP:
        ShowContextMenu(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return 0;
    case WM_PASTE:
        PastePlainText();
        return 0;
    case WM_KEYDOWN:
        if ((wParam == 'V' && GetKeyState(VK_CONTROL) < 0) ||
            (wParam == VK_INSERT && GetKeyState(VK_SHIFT) < 0 && GetKeyState(VK_CONTROL) >= 0)) {
            PastePlainText();
            return 0;
        }
        break;
    default:
        break;
    }
    return CRichEditCtrl::WindowProc(message, wParam, lParam);
}
