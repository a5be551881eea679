#include "debugger/tabs/EditorTabView.h"

#include "editors/controls/CColorizedRichEditCtrl.h"

void CEditorTabView::SetColorScheme(const TextStyleArray& scheme) {
    if (CColorizedRichEditCtrl* editor = DocumentEditor())
        editor->SetColorScheme(scheme);
}

bool CEditorTabView::IsModified() {
    CColorizedRichEditCtrl* editor = DocumentEditor();
    return editor && editor->GetModify();
}

void CEditorTabView::GetText(CString& text) {
    if (CColorizedRichEditCtrl* editor = DocumentEditor())
        editor->GetWindowText(text);
    else
        text.Empty();
}

void CEditorTabView::SetStatusWindows(HWND line, HWND column) {
    if (CColorizedRichEditCtrl* editor = DocumentEditor())
        editor->SetStatusWindows(line, column);
}

void CEditorTabView::ClearModified() {
    if (CColorizedRichEditCtrl* editor = DocumentEditor())
        editor->SetModify(FALSE);
}
