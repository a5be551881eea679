#pragma once
// The boxes that the main window puts in front of the user: message boxes
// and the common file dialogs. The window asks through this interface so
// that tests answer in place of the user; the default shows the real boxes.
#include "foundation/Windows.h"

#include <commdlg.h>

class DebuggerPrompter {
public:
    virtual ~DebuggerPrompter() {}
    // MessageBoxA over owner; returns the button chosen.
    virtual int ShowMessage(HWND owner, const char* text, const char* caption, UINT type);
    // GetSaveFileNameA (save) or GetOpenFileNameA; true when a file was chosen.
    virtual bool ChooseFile(OPENFILENAMEA& request, bool save);

    // The process's prompter: the default one unless a test replaced it.
    static DebuggerPrompter& Current();
    // Null restores the default; the prompter must outlive its use.
    static void Replace(DebuggerPrompter* prompter);
};
