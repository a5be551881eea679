// The main window's links to the preferences dialog and the file
// association, which are not built yet: the dialog tells the user so and
// changes nothing.
#include "debugger/DocumentFiles.h"
#include "debugger/MainWindowServices.h"

#include "framework/CWnd.h"

namespace {
void SayNotBuilt(CWnd* owner, DocumentPrompter& prompter, const char* what) {
    prompter.ShowMessage(owner ? owner->GetSafeHwnd() : nullptr, (CString(what) + " is not built yet."),
                         "Sarnic Debugger", MB_OK | MB_ICONINFORMATION);
}
} // namespace

bool RunPreferencesDialog(CWnd* owner, PreferenceSettings&, DocumentPrompter& prompter) {
    SayNotBuilt(owner, prompter, "The preferences dialog");
    return false;
}

void RegisterFileAssociationAtStartUp(CWnd*) {}
