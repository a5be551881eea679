#pragma once
// CFindDialog: the modal find and replace dialog over one editor. "Find"
// searches forward from the editor's selection and wraps around the text
// once; repeated finds cycle through the matches and say when the first match
// of the pass comes round again. "Replace" first selects the next match, then
// replaces the selected match and selects the following one; "Replace All"
// replaces every occurrence. Each replacement is one undoable edit.
#include "debugger/window/MyEdit.h"

#include "Shared/Windows/MFC/UIFontDialog.h"

#include "framework/base/CString.h"

#include <commdlg.h>
#include <richedit.h>

class CColorizedRichEditCtrl;

class CFindDialog : public CUIFontDialog {
public:
    // The target must outlive the dialog.
    CFindDialog(CColorizedRichEditCtrl* target, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnCmdMsg(UINT id, CCmdUI* update) override;

    void OnFind();
    void OnReplace();
    void OnReplaceAll();
    void OnMatchCase();

protected:
    // Tells the user the outcome of a search; the default is a message box
    // over the dialog.
    virtual void ShowMessage(const char* text);

private:
    // One forward search from the search start; selects the match.
    bool FindNext();
    void OnFindTextChanged();
    // Repeats from the top of the text once when a new pass found nothing
    // from a later start; tells the user when it found nothing from the top.
    bool RestartFromTop();

    CColorizedRichEditCtrl* target;
    CMyEdit findField;
    CMyEdit replaceField;
    CString findText;
    CString replaceText;
    bool newSearch = true;
    long startPoint = 0;
    long lastMatch = -1;
    FINDTEXTEXA search = {};
};
