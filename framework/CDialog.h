#pragma once
// CDialog: a dialog from a template, modal through the framework's own loop
// or modeless. Its object is attached before WM_NCCREATE; OnInitDialog runs
// on WM_INITDIALOG.
#include "framework/CWnd.h"

#include <vector>

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(const char* templateName, CWnd* parent = nullptr);

    // Disables the owner (the parent's top-level window, else the main
    // window), creates the dialog hidden, runs the modal loop and returns the
    // end code: -1 when the template is missing or the dialog could not be
    // created. The loop offers each message to PreTranslateMessage from the
    // target window up; the dialog's own runs IsDialogMessage, which offers
    // the message to the message-filter hook (accelerators) first. When the queue is empty it
    // sends WM_KICKIDLE with counts 0, 1, 2, ... until the dialog answers
    // false, showing the dialog at the first idle. Counts start again at 0
    // after every message but WM_PAINT, the system timer and a mouse move to
    // the same place.
    virtual INT_PTR DoModal();
    // Makes the next DoModal use this template, which must live until it returns.
    void InitModalIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent = nullptr);

    // Modeless creation; false when the template is missing or creation failed.
    virtual BOOL Create(const char* templateName, CWnd* parent = nullptr);
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL CreateIndirect(const DLGTEMPLATE* dialogTemplate, CWnd* parent = nullptr);

    // The framework's own fills the controls (UpdateData(FALSE)) and asks for
    // the default focus.
    virtual BOOL OnInitDialog();
    // IDOK: reads the controls (UpdateData) and ends with IDOK.
    virtual void OnOK();
    // IDCANCEL (Escape, WM_CLOSE, the Cancel button): ends with IDCANCEL.
    virtual void OnCancel();
    // Ends the modal loop with the result; a modeless dialog is hidden.
    void EndDialog(int result);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Keyboard and mouse messages of the dialog and its controls go through
    // IsDialogMessage.
    BOOL PreTranslateMessage(MSG* message) override;

    // MAKEINTRESOURCE of the id, or the name.
    const char* TemplateName() const;

    CWnd* m_pParentWnd = nullptr;
    UINT m_nIDHelp = 0;

protected:
    // The modal run over a template in memory.
    INT_PTR RunModal(const DLGTEMPLATE* dialogTemplate);
    // The dialog resource of the program, or null.
    static const DLGTEMPLATE* FindTemplate(const char* name);
    // Keeps the name or numeric id of a modeless template; a numeric id is
    // also the help id when none is set.
    void RememberTemplate(const char* name);

    CString templateName;
    UINT templateId = 0;
    const DLGTEMPLATE* indirectTemplate = nullptr;
    int m_nModalResult = -1;
    bool inModalLoop = false;

private:
    BOOL CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, HWND owner);
};

// The dialog procedure of every framework dialog: runs OnInitDialog.
INT_PTR CALLBACK FrameworkDialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
