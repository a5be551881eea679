#include "debugger/documents/DocumentFiles.h"

#include "debugger/documents/DocumentFormat.h"
#include "debugger/tabs/TabTextLimit.h"
#include "foundation/FileDataSink.h"
#include "foundation/FileIOError.h"
#include "foundation/ReadFileToReceiver.h"
#include "foundation/StringReceiver.h"
#include "foundation/WindowsError.h"

#include <vector>

const char DocumentFileFilter[] = "Sarnic Debugger Files (*.jinter)\0*.Jinter\0All Files (*.*)\0*.*\0";

namespace {

const char* const DocumentExtension = ".jinter";
const int FileBufferSize = 256;
const int FileTitleSize = 64;

void ShowFileError(DocumentPrompter& prompter, HWND owner, const char* before, const CString& path, const char* after,
                   const char* caption) {
    CString text;
    text.Format("%s\"%s\"%s", before, path.GetString(), after);
    prompter.ShowMessage(owner, text, caption, MB_ICONERROR);
}

// The whole content of the file; false when it cannot be read.
bool ReadWholeFile(const CString& path, std::string& text) {
    try {
        StringReceiver receiver(&text);
        ReadFileToReceiver(FileLocation(path.GetString()), &receiver, 0);
        return true;
    } catch (const FileIOError&) {
        return false;
    }
}

// Writes bytes into a temporary file beside path that replaces the file only
// once it is whole; false, with the file as it was, when that fails (a
// read-only file, a missing folder, a full disk).
bool ReplaceWholeFile(const CString& path, const std::string& bytes) {
    try {
        FileLocation target(path.GetString());
        FileReplacingDataSink sink;
        sink.SetTarget(target, target);
        sink.Start();
        sink.Receive(bytes.data(), bytes.data() + bytes.size());
        sink.Finish();
        return true;
    } catch (const FileIOError&) {
        return false;
    } catch (const Windows::Error&) {
        // The temporary file's name could not be made.
        return false;
    }
}

bool ReadDocumentTabs(DocumentTabs& tabs, const CString& path, const std::string& text, DocumentReadResult& result) {
    std::vector<DocumentTab> found;
    result = ReadDocumentText(text, found);
    if (result != DocumentReadResult::Read)
        return false;
    CString name;
    NameOfPath(name, path);
    bool opened = false;
    for (const DocumentTab& tab : found) {
        CRelevanceView* view = tabs.AddTab(static_cast<TabKind>(tab.kind), name, true);
        if (!view)
            continue;
        view->SetText(tab.text.c_str());
        // Saving a tab writes that tab alone, so only one tab may stand for
        // the file.
        if (!opened)
            SetDocumentPath(view, path);
        opened = true;
    }
    return opened;
}

// The directory that the process had when the guard was made, made current
// again when it ends.
class CurrentFolderKeeper {
public:
    CurrentFolderKeeper() {
        DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
        kept = length > 0 && length < MAX_PATH;
    }
    ~CurrentFolderKeeper() {
        if (kept)
            SetCurrentDirectoryA(folder);
    }
    CurrentFolderKeeper(const CurrentFolderKeeper&) = delete;
    CurrentFolderKeeper& operator=(const CurrentFolderKeeper&) = delete;

private:
    char folder[MAX_PATH];
    bool kept;
};

} // namespace

int DocumentPrompter::ShowMessage(HWND owner, const char* text, const char* caption, UINT flags) {
    return MessageBoxA(owner, text, caption, flags);
}

bool DocumentPrompter::RunFileDialog(OPENFILENAMEA& request, int mode) {
    if (mode == ChooseFileSave)
        return GetSaveFileNameA(&request) != FALSE;
    return GetOpenFileNameA(&request) != FALSE;
}

DocumentPrompter& SystemDocumentPrompter() {
    static DocumentPrompter prompter;
    return prompter;
}

bool ChooseFile(CString& path, HWND owner, const char* title, const char* filter, const char* initialFolder, int mode,
                DWORD flags, DocumentPrompter& prompter) {
    if (mode != ChooseFileSave && mode != ChooseFileOpen)
        return false;
    char file[FileBufferSize] = "";
    char fileTitle[FileTitleSize] = "";
    OPENFILENAMEA request = {};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter;
    request.nFilterIndex = 0;
    request.lpstrFile = file;
    request.nMaxFile = FileBufferSize;
    request.lpstrFileTitle = fileTitle;
    request.nMaxFileTitle = FileTitleSize;
    request.lpstrInitialDir = initialFolder && *initialFolder ? initialFolder : nullptr;
    request.lpstrTitle = title;
    request.Flags = flags | OFN_NOCHANGEDIR;
    if (!prompter.RunFileDialog(request, mode))
        return false;
    path = file;
    return true;
}

bool ReadDocumentXml(DocumentTabs& tabs, const CString& path, const std::string& text) {
    DocumentReadResult result;
    return ReadDocumentTabs(tabs, path, text, result);
}

bool OpenDocument(HWND owner, DocumentTabs& tabs, const CString& path, DocumentPrompter& prompter) {
    std::string text;
    if (!ReadWholeFile(path, text)) {
        ShowFileError(prompter, owner, "Error opening file ", path, " for reading", "Error Loading File");
        return false;
    }
    // Refused before any tab is made: the editor could not hold it.
    if (PassesTabTextLimit(text.size())) {
        prompter.ShowMessage(owner, FileTooLargeMessage(path.GetString(), text.size()).c_str(), "Error Loading File",
                             MB_ICONERROR);
        return false;
    }
    if (IsDocumentFileText(text)) {
        DocumentReadResult result;
        if (ReadDocumentTabs(tabs, path, text, result))
            return true;
        const char* reason = result == DocumentReadResult::NotWellFormed ? " is not a well-formed document file."
                             : result == DocumentReadResult::NoTabs      ? " holds no tab that can be opened."
                                                                         : ": no tab could be opened.";
        ShowFileError(prompter, owner, "The file ", path, reason, "Error Loading File");
        return false;
    }
    std::string questions;
    try {
        questions = PlainQuestionText(text);
    } catch (const Windows::Error&) {
        questions.assign(1, '\0');
    }
    // A tab's text ends at its first NUL: opening the rest would lose it on
    // the next save.
    if (questions.find('\0') != std::string::npos) {
        ShowFileError(prompter, owner, "The file ", path, " holds bytes that a question tab cannot show.",
                      "Error Loading File");
        return false;
    }
    CString name;
    NameOfPath(name, path);
    CRelevanceView* view = tabs.AddTab(TabKind::QuestionAndAnswer, name, true);
    if (!view) {
        ShowFileError(prompter, owner, "The file ", path, ": no tab could be opened.", "Error Loading File");
        return false;
    }
    view->SetText(questions.c_str());
    SetDocumentPath(view, path);
    return true;
}

std::string BuildDocumentXml(CRelevanceView* tab) {
    CString text;
    tab->GetText(text);
    return BuildDocumentText(TabKindNumber(tab->Kind()), text.Str());
}

bool SaveDocument(HWND owner, CRelevanceView* tab, DocumentPrompter& prompter) {
    if (!ReplaceWholeFile(tab->Path(), BuildDocumentXml(tab))) {
        ShowFileError(prompter, owner, "Error opening file ", tab->Path(), " for writing", "Error Saving File");
        return false;
    }
    tab->SetSaved(true);
    tab->MarkSaved();
    return true;
}

void SetDocumentPath(CRelevanceView* tab, const CString& path) {
    tab->SetPath(path);
}

void ClearDocumentPath(CRelevanceView* tab) {
    tab->ClearPath();
}

void FolderOfPath(CString& folder, const CString& path) {
    int last = path.ReverseFind('\\');
    if (last >= 0)
        folder = path.Left(last);
}

void NameOfPath(CString& name, const CString& path) {
    name = path.Mid(path.ReverseFind('\\') + 1);
}

bool DocumentSaver::CaptionOf(CRelevanceView* tab, CString& caption) {
    if (!tabs.GetTabCaption(tab, caption))
        return false;
    int mark = caption.ReverseFind(ModifiedMark);
    if (tab->HasModifiedMark() && mark >= 0)
        caption = caption.Left(mark);
    return true;
}

bool DocumentSaver::SaveTab(CRelevanceView* tab) {
    if (!tab->HasPath())
        return SaveTabAs(tab);
    CString name;
    NameOfPath(name, tab->Path());
    int dot = name.ReverseFind('.');
    if (dot >= 0 && name.Mid(dot).Compare(DocumentExtension) != 0) {
        int answer = prompter.ShowMessage(owner, "This file will be saved in xml format, do you want to continue?",
                                          "Confirm File Save", MB_YESNO);
        if (answer != IDYES)
            return SaveTabAs(tab);
    }
    CString caption;
    bool captioned = CaptionOf(tab, caption);
    if (!SaveDocument(owner, tab, prompter))
        return false;
    if (captioned)
        tabs.SetTabCaption(tab, caption);
    return true;
}

bool DocumentSaver::SaveTabAs(CRelevanceView* tab) {
    CurrentFolderKeeper currentFolder;
    CString caption;
    CString title("Save As");
    if (CaptionOf(tab, caption))
        title.Format("Save \"%s\" As", caption.GetString());
    CString path;
    const char* initialFolder = lastFolder && !lastFolder->IsEmpty() ? lastFolder->GetString() : nullptr;
    if (!ChooseFile(path, owner, title, DocumentFileFilter, initialFolder, ChooseFileSave, OFN_OVERWRITEPROMPT,
                    prompter))
        return false;
    CString name;
    NameOfPath(name, path);
    if (name.Find('.') < 0) {
        name += DocumentExtension;
        path += DocumentExtension;
    }
    CString previousPath = tab->Path();
    bool hadPath = tab->HasPath();
    SetDocumentPath(tab, path);
    if (!SaveDocument(owner, tab, prompter)) {
        if (hadPath)
            SetDocumentPath(tab, previousPath);
        else
            ClearDocumentPath(tab);
        return false;
    }
    tabs.SetTabCaption(tab, name);
    return true;
}

int DocumentSaver::AskToSaveTab(CRelevanceView* tab) {
    if (!tab->IsModified())
        return IDNO;
    CString caption;
    if (!CaptionOf(tab, caption))
        return IDNO;
    CString text;
    text.Format("Save changes to \"%s\"?", caption.GetString());
    CString title;
    title.Format("\"%s\" has been modified", caption.GetString());
    return prompter.ShowMessage(owner, text, title, MB_YESNOCANCEL);
}
