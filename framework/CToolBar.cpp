#include "framework/CToolBar.h"

#include "framework/CCmdUI.h"
#include "framework/CImageList.h"

#include <commctrl.h>

BOOL CToolBar::CreateEx(CWnd* parent, DWORD toolBarStyle, DWORD style, const CRect&, UINT id) {
    barStyle = style & 0xFFFF;
    const DWORD windowStyle =
        (style & 0xFFFF0000) | toolBarStyle | CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER | WS_CHILD;
    CRect rect;
    if (parent)
        parent->GetClientRect(&rect);
    rect.bottom = rect.top;
    if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEA, "", windowStyle, rect, parent, id))
        return FALSE;
    SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
    FitHeight();
    return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* ids, int count) {
    while (SendMessage(TB_BUTTONCOUNT) > 0)
        SendMessage(TB_DELETEBUTTON, 0);
    std::vector<TBBUTTON> buttons(static_cast<size_t>(count));
    int image = 0;
    for (int i = 0; i < count; ++i) {
        TBBUTTON& button = buttons[static_cast<size_t>(i)];
        button.idCommand = static_cast<int>(ids[i]);
        button.fsState = TBSTATE_ENABLED;
        button.fsStyle = ids[i] ? BTNS_BUTTON : BTNS_SEP;
        button.iBitmap = ids[i] ? image++ : 0;
        button.iString = -1;
    }
    BOOL added = static_cast<BOOL>(
        SendMessage(TB_ADDBUTTONS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(buttons.data())));
    FitHeight();
    return added;
}

void CToolBar::SetImageList(CImageList* images) const {
    SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->GetSafeHandle() : nullptr));
    FitHeight();
}

void CToolBar::SetDisabledImageList(CImageList* images) const {
    SendMessage(TB_SETDISABLEDIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->GetSafeHandle() : nullptr));
}

int CToolBar::GetCount() const {
    return static_cast<int>(SendMessage(TB_BUTTONCOUNT));
}

UINT CToolBar::GetItemID(int index) const {
    TBBUTTON button = {};
    if (!SendMessage(TB_GETBUTTON, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&button)))
        return 0;
    return (button.fsStyle & BTNS_SEP) ? 0 : static_cast<UINT>(button.idCommand);
}

void CToolBar::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) {
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        const UINT id = GetItemID(index);
        if (id == 0)
            continue;
        CCmdUI update(id, this);
        if (!target->OnCmdMsg(id, &update) && disableIfNoHandler)
            update.Enable(false);
    }
}

int CToolBar::GetBarHeight() const {
    const DWORD size = static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE));
    return HIWORD(size) + 4 + ((barStyle & CBRS_BORDER_BOTTOM) ? 2 : 0);
}

void CToolBar::FitHeight() const {
    CRect rect;
    GetWindowRect(&rect);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, rect.Width(), GetBarHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
