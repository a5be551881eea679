#include "framework/CCmdUI.h"

#include "framework/CWnd.h"

#include <commctrl.h>

void CCmdUI::Enable(bool on) {
    enabled = on;
    if (m_pMenu)
        EnableMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    else if (m_pOther && m_pOther->GetSafeHwnd())
        m_pOther->SendMessage(TB_ENABLEBUTTON, m_nID, MAKELPARAM(on ? TRUE : FALSE, 0));
}

void CCmdUI::SetCheck(int newCheck) {
    check = newCheck;
    if (m_pMenu)
        CheckMenuItem(m_pMenu, m_nIndex, MF_BYPOSITION | (newCheck ? MF_CHECKED : MF_UNCHECKED));
    else if (m_pOther && m_pOther->GetSafeHwnd()) {
        m_pOther->SendMessage(TB_CHECKBUTTON, m_nID, MAKELPARAM(newCheck == 1 ? TRUE : FALSE, 0));
        m_pOther->SendMessage(TB_INDETERMINATE, m_nID, MAKELPARAM(newCheck == 2 ? TRUE : FALSE, 0));
    }
}
