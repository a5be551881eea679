#pragma once
// JinterPrompter: every dialog and message box of the window goes through it,
// so that tests replace them and never wait on one.
#include "foundation/Windows.h"

#include <commdlg.h>

class JinterPrompter {
public:
    virtual ~JinterPrompter() {}
    // As MessageBoxA.
    virtual int ShowMessage(HWND owner, const char* text, const char* caption, UINT flags);
    // As GetOpenFileNameA and GetSaveFileNameA.
    virtual bool ChooseOpenFile(OPENFILENAMEA& request);
    virtual bool ChooseSaveFile(OPENFILENAMEA& request);
    // As PrintDlgA.
    virtual bool ChoosePrinter(PRINTDLGA& request);
    // As DialogBoxParamA.
    virtual INT_PTR RunDialog(HINSTANCE instance, int resource, HWND owner, DLGPROC procedure, LPARAM parameter);
};

// The prompter that shows the real dialogs.
JinterPrompter& SystemPrompter();
