// The main window's links to the document files, the preferences dialog,
// the file association and the find dialog, whose windows are not built yet:
// each tells the user so and changes nothing.
#include "debugger/MainWindowServices.h"

#include "debugger/DebuggerPrompter.h"

#include "framework/CWnd.h"

namespace {
void SayNotBuilt(CWnd* owner, const char* what) {
    DebuggerPrompter::Current().ShowMessage(owner ? owner->GetSafeHwnd() : nullptr,
                                            (CString(what) + " is not built yet."), "Sarnic Debugger",
                                            MB_OK | MB_ICONINFORMATION);
}
} // namespace

bool OpenDocumentFile(CWnd* owner, CSarnicDebuggerTabCtrl&, const CString&) {
    SayNotBuilt(owner, "Opening document files");
    return false;
}

bool SaveDocumentFile(CWnd* owner, CRelevanceView&) {
    SayNotBuilt(owner, "Saving document files");
    return false;
}

bool RunPreferencesDialog(CWnd* owner, PreferenceSettings&) {
    SayNotBuilt(owner, "The preferences dialog");
    return false;
}

void RegisterFileAssociationAtStartUp(CWnd*) {}

void RunFindDialog(CWnd* owner, CRichEditCtrl&) {
    SayNotBuilt(owner, "The find dialog");
}
