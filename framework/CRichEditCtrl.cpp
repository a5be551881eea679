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
    if (end <= start)
        return text;
    // A character of a double-byte code page takes up to two bytes; the
    // control is told the buffer's size and writes no further.
    const long size = (end - start) * 2 + 1;
    GETTEXTEX request = {static_cast<DWORD>(size), GT_SELECTION, CP_ACP, nullptr, nullptr};
    char* buffer = text.GetBuffer(static_cast<int>(size));
    buffer[0] = '\0';
    const LRESULT copied =
        SendMessage(EM_GETTEXTEX, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(buffer));
    buffer[size - 1] = '\0';
    text.ReleaseBuffer(copied > 0 && copied < size ? static_cast<int>(copied) : -1);
    return text;
}

IRichEditOle* CRichEditCtrl::GetIRichEditOle() const {
    IRichEditOle* ole = nullptr;
    SendMessage(EM_GETOLEINTERFACE, 0, reinterpret_cast<LPARAM>(&ole));
    return ole;
}
