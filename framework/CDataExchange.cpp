#include "framework/CDataExchange.h"

#include "framework/CWnd.h"
#include "framework/base/CException.h"

void DDX_Control(CDataExchange* exchange, int id, CWnd& control) {
    if (control.GetSafeHwnd())
        return;
    HWND item = ::GetDlgItem(exchange->m_pDlgWnd->GetSafeHwnd(), id);
    if (!item || !control.SubclassWindow(item)) {
        CString text;
        text.Format("The dialog has no free control %d to bind", id);
        throw new CSimpleException(text);
    }
}

void DDX_Check(CDataExchange* exchange, int id, int& value) {
    HWND item = ::GetDlgItem(exchange->m_pDlgWnd->GetSafeHwnd(), id);
    if (exchange->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageA(item, BM_GETCHECK, 0, 0));
    else
        ::SendMessageA(item, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}
