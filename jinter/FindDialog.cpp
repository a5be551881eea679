#include "jinter/FindDialog.h"

#include "foundation/WindowsError.h"
#include "jinter/FindDialogResources.h"
#include "jinter/JinterPrompter.h"

#include <richedit.h>

bool FindDialog::Run(JinterPrompter& prompter, HINSTANCE instance, HWND owner, HWND editor, FindSettings& settings) {
    FindDialog dialog(editor, settings);
    prompter.RunDialog(instance, IDD_FIND, owner, Procedure, reinterpret_cast<LPARAM>(&dialog));
    return dialog.accepted;
}

INT_PTR CALLBACK FindDialog::Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            reinterpret_cast<FindDialog*>(lParam)->OnInitDialog(dialog);
            return TRUE;
        }
        FindDialog* self = reinterpret_cast<FindDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
        if (message == WM_COMMAND && self)
            return self->OnCommand(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    } catch (...) {
        OutputDebugStringA(DescribeCurrentException().c_str());
    }
    return FALSE;
}

void FindDialog::OnInitDialog(HWND dialog) {
    CheckDlgButton(dialog, IDC_MATCH_CASE, settings.matchCase ? BST_CHECKED : BST_UNCHECKED);
    CHARRANGE selection = {};
    SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    LONG length = selection.cpMax - selection.cpMin;
    std::string offered = settings.text;
    if (length >= 1 && length <= 63) {
        char selected[128] = {};
        SendMessageA(editor, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(selected));
        offered = selected;
    }
    SetDlgItemTextA(dialog, IDC_FIND_TEXT, offered.c_str());
}

bool FindDialog::OnCommand(HWND dialog, int id, int code) {
    switch (id) {
    case IDC_MATCH_CASE:
        if (code == BN_CLICKED)
            settings.matchCase = !settings.matchCase;
        return true;
    case IDOK: {
        char text[256] = {};
        GetDlgItemTextA(dialog, IDC_FIND_TEXT, text, sizeof text);
        if (text[0]) {
            settings.text = text;
            accepted = true;
        }
        EndDialog(dialog, IDOK);
        return true;
    }
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        return true;
    }
    return false;
}

bool FindNextInEditor(HWND editor, const FindSettings& settings) {
    CHARRANGE selection = {};
    SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    FINDTEXTEXA search = {};
    search.chrg.cpMin = selection.cpMax;
    search.chrg.cpMax = -1;
    search.lpstrText = settings.text.c_str();
    LRESULT found =
        SendMessageA(editor, EM_FINDTEXTEX, settings.matchCase ? FR_MATCHCASE : 0, reinterpret_cast<LPARAM>(&search));
    if (found < 0) {
        MessageBeep(MB_ICONEXCLAMATION);
        return false;
    }
    POINTL first = {}, last = {};
    SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&first), search.chrgText.cpMin);
    SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&last),
                 search.chrgText.cpMax > search.chrgText.cpMin ? search.chrgText.cpMax - 1 : search.chrgText.cpMin);
    RECT client = {};
    GetClientRect(editor, &client);
    if (first.y <= client.top || last.y + 10 >= client.bottom) {
        POINTL middle = {0, (client.top + client.bottom) / 2};
        LRESULT middleCharacter = SendMessageA(editor, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&middle));
        LRESULT middleLine = SendMessageA(editor, EM_LINEFROMCHAR, static_cast<WPARAM>(middleCharacter), 0);
        LRESULT matchLine = SendMessageA(editor, EM_LINEFROMCHAR, static_cast<WPARAM>(search.chrgText.cpMax), 0);
        SendMessageA(editor, EM_LINESCROLL, 0, matchLine - middleLine);
    }
    SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&search.chrgText));
    SendMessageA(editor, EM_HIDESELECTION, FALSE, 0);
    return true;
}
