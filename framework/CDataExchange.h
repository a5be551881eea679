#pragma once
// CDataExchange: one pass of a dialog's DoDataExchange, which binds control
// objects to template controls (DDX_Control) in either direction.
class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, bool save) : m_pDlgWnd(dialog), m_bSaveAndValidate(save) {}

    CWnd* m_pDlgWnd;
    // True when the pass reads the controls, false when it fills them.
    bool m_bSaveAndValidate;
};

// Subclasses the dialog's control id with the object on the first pass; later
// passes leave a bound object alone. A missing control throws
// CSimpleException.
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
// The check state of a check box or radio button.
void DDX_Check(CDataExchange* exchange, int id, int& value);
