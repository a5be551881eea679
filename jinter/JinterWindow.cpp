#include "jinter/JinterWindow.h"

#include "enginehost/RSoPWMIInspectorContext.h"
#include "foundation/RegisterDocumentType.h"
#include "jinter/DocumentFiles.h"
#include "jinter/JinterCommandLine.h"
#include "jinter/JinterPrompter.h"
#include "jinter/JinterResources.h"
#include "jinter/JinterServices.h"
#include "jinter/PrintLayout.h"
#include "jinter/WaitCursor.h"
#include "jinter/WindowsKVESubsectionStore.h"

#include <commctrl.h>
#include <io.h>
#include <richedit.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char windowClassName[] = "JinterWindowClassName";
const char caption[] = "Jinter";
const char fileFilter[] = "Jinter Files (*.jinter)\0*.Jinter\0All Files (*.*)\0*.*\0";
const char temporaryFileMessage[] = "Unable to create temp file for storing intermediate results.";
const char processingMessage[] = "Error processing temporary file.";
// The editor's text limit when the document is smaller.
const LONG defaultTextLimit = 0x100000;
// The largest document the editor is asked to hold, in bytes.
const long long largestDocument = 0x7FFFFFFE;

struct StreamCookie {
    std::FILE* file;
    long long bytes;
    bool failed;
};

DWORD CALLBACK ReadFromFile(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    StreamCookie& stream = *reinterpret_cast<StreamCookie*>(cookie);
    size_t read = std::fread(buffer, 1, static_cast<size_t>(count), stream.file);
    *done = static_cast<LONG>(read);
    stream.bytes += static_cast<long long>(read);
    if (read == 0 && std::ferror(stream.file)) {
        stream.failed = true;
        return 1;
    }
    return 0;
}

DWORD CALLBACK WriteToFile(DWORD_PTR cookie, LPBYTE buffer, LONG count, LONG* done) {
    StreamCookie& stream = *reinterpret_cast<StreamCookie*>(cookie);
    size_t written = std::fwrite(buffer, 1, static_cast<size_t>(count), stream.file);
    *done = static_cast<LONG>(written);
    if (written < static_cast<size_t>(count)) {
        stream.failed = true;
        return 1;
    }
    return 0;
}

void ShowLoaderMessage(const char* text) {
    if (text)
        MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONERROR);
}

// A device context made by the print dialog; deleted at the end of the print.
class PrinterContext {
public:
    explicit PrinterContext(HDC dc) : dc(dc) {}
    ~PrinterContext() {
        if (dc)
            DeleteDC(dc);
    }
    PrinterContext(const PrinterContext&) = delete;
    PrinterContext& operator=(const PrinterContext&) = delete;
    HDC Get() const { return dc; }

private:
    HDC dc;
};

class PrinterPages : public PageDevice {
public:
    explicit PrinterPages(HDC dc) : dc(dc) {}
    bool StartPage() override { return ::StartPage(dc) > 0; }
    bool EndPage() override { return ::EndPage(dc) > 0; }

private:
    HDC dc;
};

struct FindDialogState {
    JinterWindow* owner;
    bool accepted;
};

} // namespace

JinterWindow::JinterWindow(HINSTANCE instance, JinterServices& services, JinterPrompter& prompter)
    : instance(instance), services(services), prompter(prompter), mailHandler(SystemMailHandlerKey()) {}

bool JinterWindow::RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass = {};
    if (GetClassInfoExA(instance, windowClassName, &windowClass))
        return true;
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_JINTER));
    windowClass.hIconSm = LoadIconA(instance, MAKEINTRESOURCEA(IDI_SMALL));
    windowClass.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEA(IDC_JINTER);
    windowClass.lpszClassName = windowClassName;
    return RegisterClassExA(&windowClass) != 0;
}

bool JinterWindow::Create() {
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    LoadLibraryA("Riched32.dll");
    if (!RegisterWindowClass(instance))
        return false;
    std::string title = documentName + " - jinter";
    CreateWindowExA(0, windowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, nullptr,
                    nullptr, instance, this);
    return window && editor;
}

LRESULT CALLBACK JinterWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    JinterWindow* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<JinterWindow*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window = window;
    } else {
        self = reinterpret_cast<JinterWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    }
    if (!self)
        return DefWindowProcA(window, message, wParam, lParam);
    try {
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrA(window, GWLP_USERDATA, 0);
            self->window = self->editor = self->toolbar = nullptr;
            return DefWindowProcA(window, message, wParam, lParam);
        }
        return self->OnMessage(message, wParam, lParam);
    } catch (...) {
        std::string text = DescribeCurrentException();
        self->Message(text.c_str(), caption, MB_OK | MB_ICONERROR);
        return 0;
    }
}

LRESULT JinterWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        PreparePrinterDefaults();
        break;
    case WM_CREATE:
        return OnCreate() ? 0 : -1;
    case WM_SIZE:
        OnSize();
        return 0;
    case WM_SETFOCUS:
        if (editor)
            SetFocus(editor);
        return 0;
    case WM_COMMAND:
        if (OnCommand(LOWORD(wParam)))
            return 0;
        break;
    case WM_NOTIFY: {
        NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->code == TTN_NEEDTEXTA) {
            TOOLTIPTEXTA* tip = reinterpret_cast<TOOLTIPTEXTA*>(lParam);
            tip->hinst = nullptr;
            tip->lpszText = tip->szText;
            if (LoadStringA(instance, static_cast<UINT>(header->idFrom), tip->szText, sizeof tip->szText) <= 0)
                tip->szText[0] = 0;
            return 0;
        }
        break;
    }
    case WM_INITMENUPOPUP:
        if (!HIWORD(lParam))
            UpdateMenuState(reinterpret_cast<HMENU>(wParam), LOWORD(lParam));
        return 0;
    case WM_DROPFILES:
        OnDropFiles(wParam);
        return 0;
    case WM_CLOSE:
        if (ConfirmDiscardChanges())
            DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool JinterWindow::OnCreate() {
    TBBUTTON buttons[] = {
        {0, ID_FILE_NEW, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {1, ID_FILE_OPEN, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {2, ID_FILE_SAVE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {3, ID_QUESTION_ANSWER, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {4, ID_FILE_MAIL_FORM, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0},
        {5, ID_EDIT_CUT, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {6, ID_EDIT_COPY, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {7, ID_EDIT_PASTE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
        {0, 0, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0},
        {8, ID_FILE_PRINT, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    };
    toolbar = CreateToolbarEx(window, WS_CHILD | WS_VISIBLE | WS_BORDER | TBSTYLE_TOOLTIPS | CCS_ADJUSTABLE,
                              IDC_TOOLBAR, 11, instance, IDB_TOOLBAR, buttons, sizeof buttons / sizeof buttons[0], 16,
                              16, 16, 16, sizeof(TBBUTTON));
    if (!toolbar) {
        Message("Toolbar not created!", nullptr, MB_OK);
        return false;
    }
    editor = CreateWindowExA(0, "RichEdit", "",
                             WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_VSCROLL | WS_HSCROLL | ES_SAVESEL |
                                 ES_SUNKEN | ES_AUTOVSCROLL | ES_MULTILINE,
                             0, 0, 0, 0, window, reinterpret_cast<HMENU>(IDC_EDITOR), instance, nullptr);
    if (!editor)
        return true;
    SendMessageA(editor, EM_EXLIMITTEXT, 0, defaultTextLimit);
    // Placed at once, so that a document loaded before the window is first
    // shown is laid out at the window's width, not one character wide.
    OnSize();
    SetFocus(editor);
    return true;
}

void JinterWindow::OnSize() {
    if (!toolbar || !editor)
        return;
    SendMessageA(toolbar, TB_AUTOSIZE, 0, 0);
    RECT client = {}, bar = {};
    GetClientRect(window, &client);
    GetWindowRect(toolbar, &bar);
    int top = bar.bottom - bar.top;
    MoveWindow(editor, 0, top, client.right, client.bottom > top ? client.bottom - top : 0, TRUE);
}

bool JinterWindow::OnCommand(int id) {
    switch (id) {
    case ID_FILE_NEW:
        NewDocument();
        return true;
    case ID_FILE_OPEN:
        OpenDocument();
        return true;
    case ID_FILE_SAVE:
        SaveDocument();
        return true;
    case ID_FILE_SAVE_AS:
        SaveDocumentAs();
        return true;
    case ID_FILE_MAIL_FORM:
        SendMail();
        return true;
    case ID_FILE_PRINT:
        PrintDocument();
        return true;
    case ID_FILE_PRINT_SETUP:
        PrintSetup();
        return true;
    case ID_EDIT_UNDO:
        SendMessageA(editor, EM_UNDO, 0, 0);
        return true;
    case ID_EDIT_CUT:
        SendMessageA(editor, WM_CUT, 0, 0);
        return true;
    case ID_EDIT_COPY:
        SendMessageA(editor, WM_COPY, 0, 0);
        return true;
    case ID_EDIT_PASTE:
        SendMessageA(editor, WM_PASTE, 0, 0);
        return true;
    case ID_QUESTION_ANSWER:
    case ID_QUESTION_ANSWER_T:
        AskQuestions(postErrors, postTimes, true, postTypes);
        return true;
    case ID_STRIP_ANSWERS:
        StripAnswers();
        return true;
    case ID_POST_ERRORS:
        postErrors = !postErrors;
        return true;
    case ID_POST_TIMES:
        postTimes = !postTimes;
        return true;
    case ID_POST_TYPES:
        postTypes = !postTypes;
        return true;
    case ID_FIND:
        ShowFindDialog();
        return true;
    case ID_FIND_NEXT:
        if (findText.empty())
            ShowFindDialog();
        else
            FindNext();
        return true;
    case IDM_ABOUT:
        prompter.RunDialog(instance, IDD_ABOUTBOX, window, AboutProcedure, 0);
        return true;
    case IDM_EXIT:
        SendMessageA(window, WM_CLOSE, 0, 0);
        return true;
    }
    return false;
}

INT_PTR CALLBACK JinterWindow::AboutProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemTextA(dialog, IDC_VERSION, "8.0.584.0");
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        }
        break;
    }
    return FALSE;
}

void JinterWindow::OnDropFiles(WPARAM dropped) {
    HDROP drop = reinterpret_cast<HDROP>(dropped);
    char path[MAX_PATH] = {};
    UINT length = DragQueryFileA(drop, 0, path, sizeof path);
    DragFinish(drop);
    if (length > 0)
        OpenDroppedFile(path);
}

void JinterWindow::OpenDroppedFile(const char* path) {
    if (ConfirmDiscardChanges() && LoadDocumentFile(path)) {
        ClearModified();
        SetDocumentPath(path);
        SetForegroundWindow(window);
    }
}

bool JinterWindow::OpenInitialDocument(const char* path) {
    char full[MAX_PATH];
    DWORD length = GetFullPathNameA(path, sizeof full, full, nullptr);
    const char* chosen = length > 0 && length < sizeof full ? full : path;
    if (!LoadDocumentFile(chosen))
        return false;
    ClearModified();
    if (std::strchr(chosen, '\\'))
        SetDocumentPath(chosen);
    return true;
}

void JinterWindow::UpdateMenuState(HMENU menu, int index) {
    if (index == 1) {
        auto enable = [menu](UINT id, bool on) {
            EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
        };
        enable(ID_EDIT_PASTE, SendMessageA(editor, EM_CANPASTE, 0, 0) != 0);
        enable(ID_EDIT_UNDO, SendMessageA(editor, EM_CANUNDO, 0, 0) != 0);
        bool selected = SendMessageA(editor, EM_SELECTIONTYPE, 0, 0) != SEL_EMPTY;
        enable(ID_EDIT_COPY, selected);
        enable(ID_EDIT_CUT, selected);
    } else if (index == 2) {
        auto check = [menu](UINT id, bool on) {
            CheckMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
        };
        check(ID_POST_ERRORS, postErrors);
        check(ID_POST_TIMES, postTimes);
        check(ID_POST_TYPES, postTypes);
    }
}

bool JinterWindow::IsModified() const {
    return editor && SendMessageA(editor, EM_GETMODIFY, 0, 0) != 0;
}

void JinterWindow::ClearModified() {
    SendMessageA(editor, EM_SETMODIFY, FALSE, 0);
}

void JinterWindow::SetDocumentPath(const char* path) {
    std::string text = path;
    size_t last = text.rfind('\\');
    if (last == std::string::npos) {
        documentFolder.clear();
        documentName = text;
    } else {
        documentFolder = text.substr(0, last);
        documentName = text.substr(last + 1);
    }
    SetDocumentTitle();
}

void JinterWindow::SetDocumentTitle() {
    std::string title = documentName + " - jinter";
    if (window)
        SetWindowTextA(window, title.c_str());
}

int JinterWindow::Message(const char* text, const char* messageCaption, UINT flags) {
    return prompter.ShowMessage(window, text, messageCaption, flags);
}

bool JinterWindow::ConfirmDiscardChanges() {
    if (!editor || !IsModified() || documentName.compare(0, 2, "__") == 0)
        return true;
    std::string text = "Save changes to " + documentName;
    switch (Message(text.c_str(), caption, MB_YESNOCANCEL)) {
    case IDYES:
        return SaveDocument();
    case IDNO:
        return true;
    default:
        return false;
    }
}

void JinterWindow::NewDocument() {
    if (!ConfirmDiscardChanges())
        return;
    SetWindowTextA(editor, "");
    ClearModified();
    documentName = "Untitled";
    documentFolder.clear();
    SetDocumentTitle();
}

void JinterWindow::InitializeFileRequest(OPENFILENAMEA& request, char* file, char* title, const char* initialFolder) {
    request = OPENFILENAMEA();
    request.lStructSize = sizeof request;
    request.hwndOwner = editor;
    request.lpstrFilter = fileFilter;
    request.lpstrFile = file;
    request.nMaxFile = 256;
    request.lpstrFileTitle = title;
    request.nMaxFileTitle = 64;
    request.lpstrInitialDir = initialFolder && *initialFolder ? initialFolder : nullptr;
}

void JinterWindow::OpenDocument() {
    if (!ConfirmDiscardChanges())
        return;
    char file[256] = {}, title[64] = {};
    OPENFILENAMEA request;
    InitializeFileRequest(request, file, title, documentFolder.c_str());
    request.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!prompter.ChooseOpenFile(request))
        return;
    if (LoadDocumentFile(file)) {
        ClearModified();
        SetDocumentPath(file);
    }
}

bool JinterWindow::SaveDocument() {
    if (_stricmp(documentName.c_str(), "Untitled") == 0)
        return SaveDocumentAs();
    std::string path = documentFolder + "\\" + documentName;
    if (!SaveDocumentFile(path.c_str()))
        return false;
    ClearModified();
    return true;
}

bool JinterWindow::SaveDocumentAs() {
    char file[256 + 8] = {}, title[64] = {};
    OPENFILENAMEA request;
    InitializeFileRequest(request, file, title, documentFolder.c_str());
    request.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_CREATEPROMPT;
    if (!prompter.ChooseSaveFile(request))
        return false;
    std::string path = file;
    if (path.find('.') == std::string::npos)
        path += ".jinter";
    if (!SaveDocumentFile(path.c_str()))
        return false;
    ClearModified();
    SetDocumentPath(path.c_str());
    return true;
}

bool JinterWindow::SaveDocumentFile(const char* path) {
    ReplaceResult result = WriteFileReplacing(path, [this](std::FILE* file) {
        StreamCookie cookie = {file, 0, false};
        EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&cookie), 0, WriteToFile};
        SendMessageA(editor, EM_STREAMOUT, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
        return stream.dwError == 0 && !cookie.failed;
    });
    if (result == ReplaceResult::CannotOpen) {
        std::string text = std::string("Cannot open file '") + path + "' for write.";
        Message(text.c_str(), caption, MB_OK);
    } else if (result == ReplaceResult::WriteFailed) {
        std::string text = std::string("Cannot write file '") + path + "'; it was left as it was.";
        Message(text.c_str(), caption, MB_OK);
    }
    return result == ReplaceResult::Written;
}

bool JinterWindow::LoadDocumentFile(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        std::string text = std::string("Cannot open file '") + path + "' for read.";
        Message(text.c_str(), caption, MB_OK);
        return false;
    }
    long long size = _filelengthi64(_fileno(file));
    LONG limit = defaultTextLimit;
    if (size >= 0 && size < largestDocument && size >= defaultTextLimit)
        limit = static_cast<LONG>(size + 1);
    SendMessageA(editor, EM_EXLIMITTEXT, 0, limit);
    if (size < 0 || size >= largestDocument || SendMessageA(editor, EM_GETLIMITTEXT, 0, 0) < size) {
        std::fclose(file);
        std::string text = std::string("The file '") + path + "' is too large to open.";
        Message(text.c_str(), caption, MB_OK);
        return false;
    }
    StreamCookie cookie = {file, 0, false};
    EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(&cookie), 0, ReadFromFile};
    SendMessageA(editor, EM_STREAMIN, SF_TEXT, reinterpret_cast<LPARAM>(&stream));
    InvalidateRect(editor, nullptr, TRUE);
    bool closed = std::fclose(file) == 0;
    if (cookie.bytes != size || GetWindowTextLengthA(editor) < size) {
        // The editor holds part of the file only: keep no name that a later
        // Save would write the cut text over.
        SetWindowTextA(editor, "");
        ClearModified();
        documentName = "Untitled";
        documentFolder.clear();
        SetDocumentTitle();
        std::string text = std::string("The file '") + path + "' is too large to open.";
        Message(text.c_str(), caption, MB_OK);
        return false;
    }
    return closed && stream.dwError == 0 && !cookie.failed;
}

bool JinterWindow::GetEditorText(std::string& text) const {
    int length = GetWindowTextLengthA(editor);
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    int copied = GetWindowTextA(editor, buffer.data(), length + 1);
    if (copied < 0)
        return false;
    text.assign(buffer.data(), static_cast<size_t>(copied));
    return true;
}

bool JinterWindow::TemporaryFileMade(const TemporaryFile& file) {
    if (file.Created())
        return true;
    Message(temporaryFileMessage, caption, MB_OK);
    return false;
}

bool JinterWindow::AskQuestions(bool errors, bool times, bool evaluate, bool types) {
    TemporaryFile source;
    if (!TemporaryFileMade(source) || !SaveDocumentFile(source.Name()))
        return false;
    TemporaryFile destination;
    if (!TemporaryFileMade(destination))
        return false;
    WaitCursor waiting;
    if (!services.ProcessJinterFile(source.Name(), destination.Name(), errors, times, evaluate, types)) {
        Message(processingMessage, caption, MB_OK);
        return false;
    }
    if (!LoadDocumentFile(destination.Name()))
        return false;
    SendMessageA(editor, EM_SETMODIFY, TRUE, 0);
    return true;
}

bool JinterWindow::StripAnswers() {
    TemporaryFile source;
    if (!TemporaryFileMade(source) || !SaveDocumentFile(source.Name()))
        return false;
    TemporaryFile destination;
    if (!TemporaryFileMade(destination))
        return false;
    WaitCursor waiting;
    std::FILE* input = std::fopen(source.Name(), "r");
    std::FILE* output = input ? std::fopen(destination.Name(), "w") : nullptr;
    if (!input || !output) {
        if (input)
            std::fclose(input);
        Message("Error opening files.", caption, MB_OK);
        return false;
    }
    bool stripped = StripAnswerLines(input, output);
    std::fclose(input);
    stripped = std::fclose(output) == 0 && stripped;
    if (!stripped || !LoadDocumentFile(destination.Name())) {
        Message(processingMessage, caption, MB_OK);
        return false;
    }
    SendMessageA(editor, EM_SETMODIFY, TRUE, 0);
    return true;
}

void JinterWindow::SetFindText(const std::string& text, bool caseMatters) {
    findText = text;
    matchCase = caseMatters;
}

INT_PTR CALLBACK JinterWindow::FindProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            FindDialogState& state = *reinterpret_cast<FindDialogState*>(lParam);
            JinterWindow& owner = *state.owner;
            CheckDlgButton(dialog, IDC_MATCH_CASE, owner.matchCase ? BST_CHECKED : BST_UNCHECKED);
            CHARRANGE selection = {};
            SendMessageA(owner.editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
            LONG length = selection.cpMax - selection.cpMin;
            std::string offered = owner.findText;
            if (length >= 1 && length <= 63) {
                char selected[128] = {};
                SendMessageA(owner.editor, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(selected));
                offered = selected;
            }
            SetDlgItemTextA(dialog, IDC_FIND_TEXT, offered.c_str());
            return TRUE;
        }
        FindDialogState* state = reinterpret_cast<FindDialogState*>(GetWindowLongPtrA(dialog, DWLP_USER));
        if (message != WM_COMMAND || !state)
            return FALSE;
        switch (LOWORD(wParam)) {
        case IDC_MATCH_CASE:
            if (HIWORD(wParam) == BN_CLICKED)
                state->owner->matchCase = !state->owner->matchCase;
            return TRUE;
        case IDOK: {
            char text[256] = {};
            GetDlgItemTextA(dialog, IDC_FIND_TEXT, text, sizeof text);
            if (text[0]) {
                state->owner->findText = text;
                state->accepted = true;
            }
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
    } catch (...) {
        OutputDebugStringA(DescribeCurrentException().c_str());
    }
    return FALSE;
}

void JinterWindow::ShowFindDialog() {
    FindDialogState state = {this, false};
    prompter.RunDialog(instance, IDD_FIND, window, FindProcedure, reinterpret_cast<LPARAM>(&state));
    if (state.accepted)
        FindNext();
}

bool JinterWindow::FindNext() {
    CHARRANGE selection = {};
    SendMessageA(editor, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    FINDTEXTEXA search = {};
    search.chrg.cpMin = selection.cpMax;
    search.chrg.cpMax = -1;
    search.lpstrText = findText.c_str();
    LRESULT found =
        SendMessageA(editor, EM_FINDTEXTEX, matchCase ? FR_MATCHCASE : 0, reinterpret_cast<LPARAM>(&search));
    if (found < 0) {
        MessageBeep(MB_ICONEXCLAMATION);
        return false;
    }
    POINTL first = {}, last = {};
    SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&first), search.chrgText.cpMin);
    SendMessageA(editor, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&last),
                 search.chrgText.cpMax > search.chrgText.cpMin ? search.chrgText.cpMax - 1 : search.chrgText.cpMin);
    RECT client = {};
    GetClientRect(editor, &client);
    if (first.y <= client.top || last.y + 10 >= client.bottom) {
        POINTL middle = {0, (client.top + client.bottom) / 2};
        LRESULT middleCharacter = SendMessageA(editor, EM_CHARFROMPOS, 0, reinterpret_cast<LPARAM>(&middle));
        LRESULT middleLine = SendMessageA(editor, EM_LINEFROMCHAR, static_cast<WPARAM>(middleCharacter), 0);
        LRESULT matchLine = SendMessageA(editor, EM_LINEFROMCHAR, static_cast<WPARAM>(search.chrgText.cpMax), 0);
        SendMessageA(editor, EM_LINESCROLL, 0, matchLine - middleLine);
    }
    SendMessageA(editor, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&search.chrgText));
    SendMessageA(editor, EM_HIDESELECTION, FALSE, 0);
    return true;
}

void JinterWindow::PreparePrinterDefaults() {
    printRecord = PRINTDLGA();
    printRecord.lStructSize = sizeof printRecord;
    printRecord.hwndOwner = window;
    printRecord.Flags = PD_RETURNDEFAULT;
    if (!prompter.ChoosePrinter(printRecord) && CommDlgExtendedError() != 0)
        printRecord = PRINTDLGA();
}

void JinterWindow::PrintSetup() {
    printRecord.lStructSize = sizeof printRecord;
    printRecord.hwndOwner = window;
    printRecord.Flags = PD_PRINTSETUP;
    prompter.ChoosePrinter(printRecord);
}

void JinterWindow::PrintDocument() {
    long length = GetWindowTextLengthA(editor);
    printRecord.lStructSize = sizeof printRecord;
    printRecord.hwndOwner = window;
    printRecord.nFromPage = printRecord.nToPage = printRecord.nMinPage = printRecord.nMaxPage = 0;
    printRecord.nCopies = 1;
    printRecord.Flags = PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC | PD_COLLATE | PD_NOPAGENUMS | PD_NOSELECTION;
    printRecord.hDC = nullptr;
    if (!prompter.ChoosePrinter(printRecord))
        return;
    PrinterContext printer(printRecord.hDC);
    printRecord.hDC = nullptr;
    bool printed = false;
    {
        WaitCursor waiting;
        char title[MAX_PATH] = {};
        GetWindowTextA(window, title, sizeof title);
        PrintGeometry geometry = ComputePrintGeometry(MeasurePrinter(printer.Get()));
        DOCINFOA document = {};
        document.cbSize = sizeof document;
        document.lpszDocName = title;
        if (printer.Get() && StartDocA(printer.Get(), &document) > 0) {
            SetBkMode(printer.Get(), TRANSPARENT);
            PrinterPages pages(printer.Get());
            EditorPageFormatter formatter(editor, printer.Get());
            printed = PrintPages(formatter, geometry, length, pages) && EndDoc(printer.Get()) > 0;
            if (!printed)
                AbortDoc(printer.Get());
        } else {
            SendMessageA(editor, EM_FORMATRANGE, FALSE, 0);
        }
    }
    if (!printed)
        Message("An error occurred while printing", caption, MB_OK | MB_ICONERROR);
}

void JinterWindow::SetMailFields(const std::string& address, const std::string& subject) {
    mailAddress = address;
    mailSubject = subject;
}

bool JinterWindow::SendMail() {
    std::string text;
    if (!GetEditorText(text))
        return false;
    return SendMailForm(window, mailAddress.c_str(), mailSubject.c_str(), text.c_str(), prompter, mailHandler);
}

namespace {

// Destroys the main window when start-up ends early, before its object goes.
class MainWindowGuard {
public:
    explicit MainWindowGuard(JinterWindow& main) : main(main) {}
    ~MainWindowGuard() {
        if (main.Window()) {
            SendMessageA(main.Editor(), EM_SETMODIFY, FALSE, 0);
            DestroyWindow(main.Window());
        }
    }
    MainWindowGuard(const MainWindowGuard&) = delete;
    MainWindowGuard& operator=(const MainWindowGuard&) = delete;

private:
    JinterWindow& main;
};

} // namespace

int RunJinter(HINSTANCE instance, int showCommand, JinterServices& services, JinterPrompter& prompter) {
    char programPath[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, programPath, sizeof programPath);
    std::vector<std::string> words;
    for (int index = 1; index < __argc; ++index)
        words.push_back(__argv[index]);
    JinterCommandLine commandLine = ParseJinterCommandLine(words);

    ProgramComApartment com;
    JinterWindow main(instance, services, prompter);
    MainWindowGuard guard(main);
    if (!main.Create())
        return 0;
    main.SetMailFields(commandLine.mailAddress, commandLine.mailSubject);
    if (!commandLine.document.empty())
        main.OpenInitialDocument(commandLine.document.c_str());
    ShowWindow(main.Window(), showCommand);
    UpdateWindow(main.Window());

    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    HACCEL accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDC_JINTER));
    services.RegisterHostApplication(instance);
    FileLocation clientFolder(programPath);
    FileLocation programFolder = clientFolder.Parent();
    FileLocation masthead = programFolder.Child("ActionSite.vmst");
    SubsectionStore& options = WindowsPlatform::JinterGlobalOptions();
    FileLocation storageFolder = ReadLocationWithDefault(options, "StoragePath", programFolder.CStr());
    FileLocation libraryFolder = ReadLocationWithDefault(options, "LibPath", programFolder.CStr());
    services.SetHostLocations(clientFolder, storageFolder, libraryFolder);
    if (!services.InitializeCryptography(masthead))
        return 0;
    if (!services.LoadEngineAndInspectors(programFolder, ShowLoaderMessage))
        return 0;
    RegisterDocumentType(".jinter", "Jinter.Document", "Jinter Document", programPath, nullptr, "1", false);
    DragAcceptFiles(main.Window(), TRUE);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (accelerators && TranslateAcceleratorA(main.Window(), accelerators, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
