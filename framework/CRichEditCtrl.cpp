#include "framework/CRichEditCtrl.h"

BOOL CRichEditCtrl::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id) {
    static HMODULE library = LoadLibraryA("RICHED20.DLL");
    if (!library)
        return FALSE;
    return CreateEx(0, RICHEDIT_CLASSA, "", style | WS_CHILD, rect, parent, id);
}

CString CRichEditCtrl::GetSelText() const {
    long start = 0;
    long end = 0;
    GetSel(start, end);
    CString text;
    if (end > start) {
        SendMessage(EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(text.GetBuffer(end - start + 1)));
        text.ReleaseBuffer();
    }
    return text;
}

IRichEditOle* CRichEditCtrl::GetIRichEditOle() const {
    IRichEditOle* ole = nullptr;
    SendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole));
    return ole;
}
