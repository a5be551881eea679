#pragma once
// What the main window's commands use of the document files, the
// preferences dialog, the file association and the find dialog, and the
// profile writes of the main window.
#include "framework/base/CString.h"

#include "foundation/Windows.h"

class CRichEditCtrl;
class CRelevanceView;
class CSarnicDebuggerTabCtrl;
class CWnd;
struct PreferenceSettings;

// Opens the file as one or more tabs; false, after telling the user, when
// it could not be read or parsed.
bool OpenDocumentFile(CWnd* owner, CSarnicDebuggerTabCtrl& tabs, const CString& path);
// Writes the tab to its document path; false, after telling the user, when
// the file could not be written.
bool SaveDocumentFile(CWnd* owner, CRelevanceView& tab);
// The document filter of the file dialogs, pairs separated by "|".
CString DocumentFilter();
// The common file dialog through the prompter: save or open, with the
// filter's pairs separated by "|", the initial folder (none when empty) and
// the OFN_ flags. True with path set when a file was chosen.
bool ChooseDocumentFile(CString& path, CWnd* owner, const char* title, const CString& filter,
                        const CString& initialFolder, bool save, DWORD flags);
// The text before the last backslash; folder stays as it was without one.
void FolderOfPath(CString& folder, const CString& path);
// The text after the last backslash, or the whole path without one.
void NameOfPath(CString& name, const CString& path);

// Runs the preferences dialog on settings; true when it ended with OK.
bool RunPreferencesDialog(CWnd* owner, PreferenceSettings& settings);
// Registers ".jinter" for the debugger (at start-up, when it is missing).
void RegisterFileAssociationAtStartUp(CWnd* owner);
// Runs the find dialog modally on the editor.
void RunFindDialog(CWnd* owner, CRichEditCtrl& editor);

// An integer value directly under the program's profile key.
void WriteProfileIntValue(const char* entry, int value);
