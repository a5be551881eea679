#include "debugger/documents/DocumentFiles.h"

#include "debugger/documents/DocumentFormat.h"
#include "debugger/tabs/TabTextLimit.h"
#include "foundation/FileDataSink.h"
#include "foundation/FileIOError.h"
#include "foundation/ReadFileToReceiver.h"
#include "foundation/StringReceiver.h"
#include "foundation/WindowsError.h"

#include <cderr.h>

#include <memory>
#include <utility>
#include <vector>

const char DocumentFileFilter[] = "Sarnic Debugger Files (*.jinter)\0*.Jinter\0All Files (*.*)\0*.*\0";

namespace {

const char* const DocumentExtension = ".jinter";
// The longest path the system names, with its NUL.
const int FileBufferSize = 32768;
// The file functions take paths of fewer characters than this.
const int LongestUsablePath = MAX_PATH;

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

// Why a document file opened no tab, beyond the format's own results.
enum class DocumentOpenFailure { None, NotRead, HoldsNul, NoTabOpened };

bool ReadDocumentTabs(DocumentTabs& tabs, const CString& path, const std::string& text, DocumentReadResult& result,
                      DocumentOpenFailure& failure) {
    std::vector<DocumentTab> found;
    result = ReadDocumentText(text, found);
    failure = DocumentOpenFailure::NotRead;
    if (result != DocumentReadResult::Read)
        return false;
    // A tab's text ends at its first NUL: opening the rest would lose it on
    // the next save.
    for (const DocumentTab& tab : found)
        if (tab.text.find('\0') != std::string::npos) {
            failure = DocumentOpenFailure::HoldsNul;
            return false;
        }
    CString name;
    NameOfPath(name, path);
    std::shared_ptr<DocumentBinding> binding;
    if (found.size() > 1)
        binding = std::make_shared<DocumentBinding>();
    bool opened = false;
    for (const DocumentTab& tab : found) {
        CRelevanceView* view = tabs.AddTab(static_cast<TabKind>(tab.kind), name, true);
        if (binding)
            binding->parts.push_back(DocumentBinding::Part{tab, view});
        if (!view)
            continue;
        view->SetText(tab.text.c_str());
        SetDocumentPath(view, path);
        view->SetDocument(binding);
        opened = true;
    }
    failure = opened ? DocumentOpenFailure::None : DocumentOpenFailure::NoTabOpened;
    return opened;
}

// Whether view is open and still a tab of the binding's document; view may
// name a tab closed since.
bool IsOpenPart(DocumentTabs& tabs, const DocumentBinding& binding, CRelevanceView* view) {
    CString caption;
    return view && tabs.GetTabCaption(view, caption) && view->Document().get() == &binding;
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

DWORD DocumentPrompter::FileDialogError() {
    return CommDlgExtendedError();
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
    // Room for the longest path the system names, so that the dialog never
    // runs out of room for what the user typed.
    std::vector<char> file(FileBufferSize, '\0');
    std::vector<char> fileTitle(FileBufferSize, '\0');
    OPENFILENAMEA request = {};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter;
    request.nFilterIndex = 0;
    request.lpstrFile = file.data();
    request.nMaxFile = FileBufferSize;
    request.lpstrFileTitle = fileTitle.data();
    request.nMaxFileTitle = FileBufferSize;
    request.lpstrInitialDir = initialFolder && *initialFolder ? initialFolder : nullptr;
    request.lpstrTitle = title;
    request.Flags = flags | OFN_NOCHANGEDIR;
    if (!prompter.RunFileDialog(request, mode)) {
        if (prompter.FileDialogError() == FNERR_BUFFERTOOSMALL)
            prompter.ShowMessage(owner, "The path that was chosen is too long for this program.", title, MB_ICONERROR);
        return false;
    }
    file.back() = '\0';
    const CString chosen = file.data();
    if (chosen.GetLength() >= LongestUsablePath) {
        CString text;
        text.Format("The path \"%s\" has %d characters; a file's path may have at most %d here. Choose a shorter "
                    "name or a folder nearer the top.",
                    chosen.GetString(), chosen.GetLength(), LongestUsablePath - 1);
        prompter.ShowMessage(owner, text, title, MB_ICONERROR);
        return false;
    }
    path = chosen;
    return true;
}

bool ReadDocumentXml(DocumentTabs& tabs, const CString& path, const std::string& text) {
    DocumentReadResult result;
    DocumentOpenFailure failure;
    return ReadDocumentTabs(tabs, path, text, result, failure);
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
        DocumentOpenFailure failure;
        if (ReadDocumentTabs(tabs, path, text, result, failure))
            return true;
        const char* reason = failure == DocumentOpenFailure::HoldsNul
                                 ? " holds a NUL character (\"&#x0;\"), which a tab cannot show."
                             : result == DocumentReadResult::NotWellFormed ? " is not a well-formed document file."
                             : result == DocumentReadResult::NoTabs        ? " holds no tab that can be opened."
                                                                           : ": no tab could be opened.";
        ShowFileError(prompter, owner, "The file ", path, reason, "Error Loading File");
        return false;
    }
    std::string questions;
    size_t replaced = 0;
    try {
        questions = PlainQuestionText(text, replaced);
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
    if (replaced > 0) {
        // Saving would write the replacements: the tab is modified, so that
        // the save is the user's choice.
        tabs.SetTabModified(view);
        CString text;
        text.Format("The file \"%s\" holds %u character%s that the system's code page lacks; the tab shows %s as "
                    "\"?\" or a similar character, and saving it writes %s so.",
                    path.GetString(), static_cast<unsigned>(replaced), replaced == 1 ? "" : "s",
                    replaced == 1 ? "it" : "them", replaced == 1 ? "it" : "them");
        prompter.ShowMessage(owner, text, "Characters Replaced", MB_ICONWARNING);
    }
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

bool SaveDocument(HWND owner, DocumentTabs& tabs, CRelevanceView* tab, DocumentPrompter& prompter) {
    DocumentBinding* binding = tab->Document().get();
    if (!binding || !IsOpenPart(tabs, *binding, tab))
        return SaveDocument(owner, tab, prompter);
    std::vector<DocumentTab> elements;
    std::vector<CRelevanceView*> open;
    for (const DocumentBinding::Part& part : binding->parts) {
        elements.push_back(part.element);
        open.push_back(IsOpenPart(tabs, *binding, part.view) ? part.view : nullptr);
        if (open.back()) {
            CString text;
            open.back()->GetText(text);
            elements.back().text = text.Str();
        }
    }
    if (!ReplaceWholeFile(tab->Path(), BuildDocumentText(elements))) {
        ShowFileError(prompter, owner, "Error opening file ", tab->Path(), " for writing", "Error Saving File");
        return false;
    }
    for (size_t index = 0; index < elements.size(); ++index) {
        binding->parts[index].element = elements[index];
        binding->parts[index].view = open[index];
        if (open[index]) {
            open[index]->SetSaved(true);
            open[index]->MarkSaved();
        }
    }
    return true;
}

std::vector<CRelevanceView*> TabsSavedWith(DocumentTabs& tabs, CRelevanceView* tab) {
    DocumentBinding* binding = tab->Document().get();
    if (!binding || !IsOpenPart(tabs, *binding, tab))
        return {tab};
    std::vector<CRelevanceView*> saved;
    for (const DocumentBinding::Part& part : binding->parts)
        if (IsOpenPart(tabs, *binding, part.view))
            saved.push_back(part.view);
    return saved;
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
    // The captions without their modified marks, taken before the save
    // clears the marks.
    std::vector<std::pair<CRelevanceView*, CString>> captions;
    for (CRelevanceView* saved : TabsSavedWith(tabs, tab)) {
        CString caption;
        if (CaptionOf(saved, caption))
            captions.emplace_back(saved, caption);
    }
    if (!SaveDocument(owner, tabs, tab, prompter))
        return false;
    for (const auto& caption : captions)
        tabs.SetTabCaption(caption.first, caption.second);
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
    // The tab is a document of its own now.
    tab->SetDocument(nullptr);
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
