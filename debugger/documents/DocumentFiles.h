#pragma once
// Opening and saving document files over the tab interface: a file opens as
// one or more tabs, a tab saves as one document file. The format itself is
// DocumentFormat.h. Every message box and file dialog goes through a
// DocumentPrompter, so that tests replace them and never wait on one.
#include "debugger/documents/DocumentFormat.h"
#include "debugger/tabs/RelevanceView.h"
#include "foundation/Windows.h"
#include "framework/base/CString.h"

#include <commdlg.h>

#include <vector>

// The document of several tabs that its tabs share: its elements in their
// order, as last read or written, each with the tab opened from it (null when
// none could be opened). A saved tab of the document writes every element,
// the text of each tab still open and bound to it, the element as last read
// or written for the others.
class DocumentBinding {
public:
    struct Part {
        DocumentTab element;
        CRelevanceView* view;
    };
    std::vector<Part> parts;
};

// What the document code needs of the main window's tab control.
class DocumentTabs {
public:
    virtual ~DocumentTabs() {}
    // A new tab of the kind with the caption, selected when select is true;
    // null when no tab could be made.
    virtual CRelevanceView* AddTab(TabKind kind, const CString& caption, bool select) = 0;
    // False (caption unchanged) when the view is not one of the tabs.
    virtual bool GetTabCaption(CRelevanceView* view, CString& caption) = 0;
    // Nothing when the view is not one of the tabs.
    virtual void SetTabCaption(CRelevanceView* view, const CString& caption) = 0;
    // Marks the tab's text modified, so that closing it asks first.
    virtual void SetTabModified(CRelevanceView* view) = 0;
};

class DocumentPrompter {
public:
    virtual ~DocumentPrompter() {}
    // As MessageBoxA.
    virtual int ShowMessage(HWND owner, const char* text, const char* caption, UINT flags);
    // As GetSaveFileNameA (mode ChooseFileSave) or GetOpenFileNameA
    // (ChooseFileOpen).
    virtual bool RunFileDialog(OPENFILENAMEA& request, int mode);
    // As CommDlgExtendedError, after RunFileDialog gave false.
    virtual DWORD FileDialogError();
};

// The prompter that shows the real boxes and dialogs.
DocumentPrompter& SystemDocumentPrompter();

// The file dialog modes of ChooseFile.
enum ChooseFileMode { ChooseFileSave = 0, ChooseFileOpen = 1 };

// The document filter of the file dialogs: pairs of NUL-ended texts, ended by
// a second NUL.
extern const char DocumentFileFilter[];
// The caption of a document's tab ends in this mark while the tab is modified.
const char ModifiedMark = '*';

// The common file dialog, owned by owner, with title, filter, initial folder
// (null or empty for none) and flags; OFN_NOCHANGEDIR is always added, so the
// current folder stays as it was. The dialog has room for the longest path
// the system names. True, with the chosen path, when the user chose a file;
// false when cancelled or for another mode, and, after a message that says
// why, when the dialog ran out of room or the path is longer than the file
// functions take (MAX_PATH - 1 characters).
bool ChooseFile(CString& path, HWND owner, const char* title, const char* filter, const char* initialFolder, int mode,
                DWORD flags, DocumentPrompter& prompter = SystemDocumentPrompter());

// Opens the file at path as tabs. A document file opens one tab per known
// child of its root, each captioned with the file's name and bound to the
// path; the tabs of a document of several tabs share its DocumentBinding, so
// that saving any of them writes them all. Any other content opens as one
// question-and-answer tab bound to the path, with the text of
// PlainQuestionText. False, after a message box over owner that names the
// file, when the file cannot be read, is not a readable document file, holds
// a NUL character (a NUL byte of a question file or a "&#x0;" of a document
// file) or opens no tab. A question file after a byte-order mark with
// characters that the ANSI code page lacks opens modified, after a message
// that names the file and counts them.
bool OpenDocument(HWND owner, DocumentTabs& tabs, const CString& path,
                  DocumentPrompter& prompter = SystemDocumentPrompter());
// The tabs of the text of a document file read from path, as OpenDocument
// opens them; false when the text is not well formed or no tab was opened.
bool ReadDocumentXml(DocumentTabs& tabs, const CString& path, const std::string& text);

// Writes the tab to its document path through a temporary file that replaces
// the target only once it is whole; a read-only target is refused. On success
// the tab is marked saved and unmodified; on failure a message box over owner
// names the path and the file is as it was.
bool SaveDocument(HWND owner, CRelevanceView* tab, DocumentPrompter& prompter = SystemDocumentPrompter());
// As SaveDocument, but a tab of a document of several tabs writes the whole
// document (see DocumentBinding) and every open tab of it is marked saved.
bool SaveDocument(HWND owner, DocumentTabs& tabs, CRelevanceView* tab,
                  DocumentPrompter& prompter = SystemDocumentPrompter());
// The open tabs that saving tab writes: those of its document of several
// tabs in the document's order, or the tab alone.
std::vector<CRelevanceView*> TabsSavedWith(DocumentTabs& tabs, CRelevanceView* tab);
// The bytes of the tab's document file.
std::string BuildDocumentXml(CRelevanceView* tab);

void SetDocumentPath(CRelevanceView* tab, const CString& path);
void ClearDocumentPath(CRelevanceView* tab);

// The text before the last backslash of path; folder is left as it was when
// path holds none.
void FolderOfPath(CString& folder, const CString& path);
// The text after the last backslash, or the whole path.
void NameOfPath(CString& name, const CString& path);

// The save rules of the main window's Save, Save As, Save All and closing
// commands, over its tab control, its window and its last document folder.
class DocumentSaver {
public:
    DocumentSaver(DocumentTabs& tabs, DocumentPrompter& prompter = SystemDocumentPrompter())
        : tabs(tabs), prompter(prompter) {}

    // The main window, owner of every box and dialog.
    void SetOwner(HWND window) { owner = window; }
    // The initial folder of the save-as dialog (none when empty). Not owned;
    // null for none.
    void SetLastFolder(const CString* folder) { lastFolder = folder; }

    // Saves a tab bound to a path there, asking first when the file's name
    // has an extension other than ".jinter"; an unbound tab (or No to that
    // question) goes to SaveTabAs. A tab of a document of several tabs writes
    // them all, and each loses its modified mark.
    bool SaveTab(CRelevanceView* tab);
    // Asks for a path (".jinter" is appended to a name without a dot) and
    // saves there; the tab's caption becomes the file's name, and a tab of a
    // document of several tabs leaves it. When the save fails, the tab keeps
    // the path it had before. The current folder is the same afterwards.
    bool SaveTabAs(CRelevanceView* tab);
    // IDYES, IDNO or IDCANCEL from the question whether to save a modified
    // tab; IDNO without asking for a tab that is not modified or not found.
    int AskToSaveTab(CRelevanceView* tab);

private:
    // The tab's caption without its modified mark; false when not found.
    bool CaptionOf(CRelevanceView* tab, CString& caption);

    DocumentTabs& tabs;
    DocumentPrompter& prompter;
    HWND owner = nullptr;
    const CString* lastFolder = nullptr;
};
