#include "debugger/window/FindDialog.h"

#include "debugger/window/FindDialogResources.h"
#include "debugger/window/TextReplacement.h"

#include "editors/controls/CColorizedRichEditCtrl.h"

#include "framework/CCmdUI.h"

#include "foundation/DebuggableException.h"

#include <cstdio>
#include <string>

namespace {
const char messageCaption[] = "Sarnic Debugger";
const char notFound[] = "The specified text was not found.";

// In the ANSI code page, double-byte characters included.
void LowerCaseAnsi(std::string& text) {
    if (!text.empty())
        ::CharLowerBuffA(&text[0], static_cast<DWORD>(text.size()));
}
} // namespace

CFindDialog::CFindDialog(CColorizedRichEditCtrl* target, CWnd* parent)
    : CUIFontDialog(IDD_FIND_REPLACE, parent), target(target) {}

BOOL CFindDialog::OnInitDialog() {
    CUIFontDialog::OnInitDialog();
    findField.SubclassDlgItem(IDC_FIND_WHAT, this);
    replaceField.SubclassDlgItem(IDC_REPLACE_WITH, this);
    for (int id : {IDC_REPLACE_BUTTON, IDC_REPLACE_ALL_BUTTON, IDC_FIND_BUTTON})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    if (target->GetStyle() & ES_READONLY)
        replaceField.EnableWindow(FALSE);
    CHARRANGE selection = {};
    target->SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    search.chrg.cpMin = selection.cpMin;
    search.chrg.cpMax = -1;
    findField.SetFocus();
    return FALSE;
}

void CFindDialog::ShowMessage(const char* text) {
    MessageBox(text, messageCaption, MB_OK | MB_ICONINFORMATION);
}

BOOL CFindDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_FIND_WHAT && HIWORD(wParam) == EN_CHANGE) {
        OnFindTextChanged();
        return TRUE;
    }
    return CUIFontDialog::OnCommand(wParam, lParam);
}

bool CFindDialog::OnCmdMsg(UINT id, CCmdUI* update) {
    static const CommandEntry<CFindDialog> commands[] = {
        {IDC_FIND_BUTTON, &CFindDialog::OnFind, nullptr},
        {IDC_REPLACE_BUTTON, &CFindDialog::OnReplace, nullptr},
        {IDC_REPLACE_ALL_BUTTON, &CFindDialog::OnReplaceAll, nullptr},
        {IDC_MATCH_CASE, &CFindDialog::OnMatchCase, nullptr},
    };
    return RouteCommand(*this, commands, id, update) || CUIFontDialog::OnCmdMsg(id, update);
}

void CFindDialog::OnFindTextChanged() {
    findField.GetWindowText(findText);
    newSearch = true;
    const bool hasText = !findText.IsEmpty();
    const bool canReplace = hasText && replaceField.IsWindowEnabled();
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_FIND_BUTTON), hasText);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_REPLACE_BUTTON), canReplace);
    ::EnableWindow(::GetDlgItem(m_hWnd, IDC_REPLACE_ALL_BUTTON), canReplace);
}

void CFindDialog::OnMatchCase() {
    newSearch = true;
}

bool CFindDialog::FindNext() {
    search.lpstrText = findText.GetString();
    DWORD flags = FR_DOWN;
    if (IsDlgButtonChecked(IDC_MATCH_CASE) == BST_CHECKED)
        flags |= FR_MATCHCASE;
    lastMatch = target->FindText(flags, &search);
    if (lastMatch == -1)
        return false;
    if (newSearch) {
        startPoint = lastMatch;
        newSearch = false;
    }
    target->SetSel(search.chrgText.cpMin, search.chrgText.cpMax);
    target->SendMessage(EM_SCROLLCARET);
    search.chrg.cpMin = lastMatch + 1;
    return true;
}

bool CFindDialog::RestartFromTop() {
    if (search.chrg.cpMin != 0) {
        search.chrg.cpMin = 0;
        return true;
    }
    ShowMessage(notFound);
    return false;
}

void CFindDialog::OnFind() {
    if (findText.IsEmpty())
        return;
    if (newSearch) {
        if (!FindNext() && RestartFromTop())
            OnFind();
        return;
    }
    if (!FindNext()) {
        search.chrg.cpMin = 0;
        if (!FindNext())
            throw ExceptionPL("Find error -- invalid state: cpMin != 0");
    }
    if (lastMatch == startPoint)
        ShowMessage("Find has reached the starting point of the search.");
}

void CFindDialog::OnReplace() {
    if (findText.IsEmpty() || !replaceField.IsWindowEnabled())
        return;
    if (!newSearch) {
        replaceField.GetWindowText(replaceText);
        target->ReplaceSel(replaceText.GetString(), TRUE);
        // Go on behind the inserted text, so that a replacement that holds
        // the find text is not found again.
        long start = 0;
        long end = 0;
        target->GetSel(start, end);
        search.chrg.cpMin = end;
        newSearch = true;
        OnFind();
        return;
    }
    if (!FindNext() && RestartFromTop())
        OnReplace();
}

void CFindDialog::OnReplaceAll() {
    if (findText.IsEmpty() || !replaceField.IsWindowEnabled())
        return;
    target->HideSelection(TRUE, FALSE);
    search.chrg.cpMin = 0;
    if (!FindNext()) {
        ShowMessage(notFound);
    } else {
        std::string text = target->GetText(false).GetString();
        replaceField.GetWindowText(replaceText);
        const int count = ReplaceOccurrences(text, findText.GetString(), replaceText.GetString(),
                                             IsDlgButtonChecked(IDC_MATCH_CASE) == BST_CHECKED, LowerCaseAnsi);
        target->ReplaceAllText(text.c_str());
        newSearch = true;
        char message[64];
        std::snprintf(message, sizeof message, "%d occurrences replaced.", count);
        ShowMessage(message);
    }
    target->HideSelection(FALSE, FALSE);
}
