#include "jinter/JinterWindow.h"

#include "foundation/WindowsError.h"
#include "jinter/AboutDialog.h"
#include "jinter/DocumentFiles.h"
#include "jinter/EditorStreams.h"
#include "jinter/JinterPrompter.h"
#include "jinter/JinterResources.h"
#include "jinter/QuestionAnswer.h"

#include <commctrl.h>
#include <io.h>
#include <richedit.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char windowClassName[] = "JinterWindowClassName";
const char caption[] = "Jinter";
const char fileFilter[] = "Jinter Files (*.jinter)\0*.Jinter\0All Files (*.*)\0*.*\0";
// The editor's text limit when the document is smaller.
const LONG defaultTextLimit = 0x100000;
// The largest document the editor is asked to hold, in bytes.
const long long largestDocument = 0x7FFFFFFE;

} // namespace

// The window's commands. The rules decide how their menu items show when a
// menu opens; a command sent to the window is carried out whatever its rule
// says, and the toolbar's buttons stay enabled.
const JinterWindow::Command JinterWindow::commands[] = {
    {ID_FILE_NEW, [](JinterWindow& self) { self.NewDocument(); }, nullptr},
    {ID_FILE_OPEN, [](JinterWindow& self) { self.OpenDocument(); }, nullptr},
    {ID_FILE_SAVE, [](JinterWindow& self) { self.SaveDocument(); }, nullptr},
    {ID_FILE_SAVE_AS, [](JinterWindow& self) { self.SaveDocumentAs(); }, nullptr},
    {ID_FILE_MAIL_FORM, [](JinterWindow& self) { self.SendMail(); }, nullptr},
    {ID_FILE_PRINT, [](JinterWindow& self) { self.PrintDocument(); }, nullptr},
    {ID_FILE_PRINT_SETUP, [](JinterWindow& self) { self.PrintSetup(); }, nullptr},
    {ID_EDIT_UNDO, [](JinterWindow& self) { SendMessageA(self.editor, EM_UNDO, 0, 0); },
     [](const JinterWindow& self) {
         return CommandState{SendMessageA(self.editor, EM_CANUNDO, 0, 0) != 0, false};
     }},
    {ID_EDIT_CUT, [](JinterWindow& self) { SendMessageA(self.editor, WM_CUT, 0, 0); },
     [](const JinterWindow& self) {
         return CommandState{self.HasSelection(), false};
     }},
    {ID_EDIT_COPY, [](JinterWindow& self) { SendMessageA(self.editor, WM_COPY, 0, 0); },
     [](const JinterWindow& self) {
         return CommandState{self.HasSelection(), false};
     }},
    {ID_EDIT_PASTE, [](JinterWindow& self) { SendMessageA(self.editor, WM_PASTE, 0, 0); },
     [](const JinterWindow& self) {
         return CommandState{SendMessageA(self.editor, EM_CANPASTE, 0, 0) != 0, false};
     }},
    {ID_QUESTION_ANSWER,
     [](JinterWindow& self) { self.AskQuestions(self.postErrors, self.postTimes, true, self.postTypes); }, nullptr},
    {ID_QUESTION_ANSWER_T,
     [](JinterWindow& self) { self.AskQuestions(self.postErrors, self.postTimes, true, self.postTypes); }, nullptr},
    {ID_STRIP_ANSWERS, [](JinterWindow& self) { self.StripAnswers(); }, nullptr},
    {ID_POST_ERRORS, [](JinterWindow& self) { self.postErrors = !self.postErrors; },
     [](const JinterWindow& self) {
         return CommandState{true, self.postErrors};
     }},
    {ID_POST_TIMES, [](JinterWindow& self) { self.postTimes = !self.postTimes; },
     [](const JinterWindow& self) {
         return CommandState{true, self.postTimes};
     }},
    {ID_POST_TYPES, [](JinterWindow& self) { self.postTypes = !self.postTypes; },
     [](const JinterWindow& self) {
         return CommandState{true, self.postTypes};
     }},
    {ID_FIND, [](JinterWindow& self) { self.ShowFindDialog(); }, nullptr},
    {ID_FIND_NEXT,
     [](JinterWindow& self) {
         if (self.find.text.empty())
             self.ShowFindDialog();
         else
             self.FindNext();
     },
     nullptr},
    {IDM_ABOUT, [](JinterWindow& self) { AboutDialog::Run(self.prompter, self.instance, self.window); }, nullptr},
    {IDM_EXIT, [](JinterWindow& self) { SendMessageA(self.window, WM_CLOSE, 0, 0); }, nullptr},
};

JinterWindow::JinterWindow(HINSTANCE instance, JinterServices& services, JinterPrompter& prompter)
    : instance(instance), services(services), prompter(prompter), mailHandler(SystemMailHandlerKey()),
      printer(prompter) {}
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
        printer.PrepareDefaults(window);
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
            UpdateMenuState(reinterpret_cast<HMENU>(wParam));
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

bool JinterWindow::OnCommand(UINT id) {
    for (const Command& command : commands) {
        if (command.id == id) {
            command.run(*this);
            return true;
        }
    }
    return false;
}

void JinterWindow::UpdateMenuState(HMENU menu) {
    for (const Command& command : commands) {
        if (!command.state || GetMenuState(menu, command.id, MF_BYCOMMAND) == static_cast<UINT>(-1))
            continue;
        CommandState state = command.state(*this);
        EnableMenuItem(menu, command.id, MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
        CheckMenuItem(menu, command.id, MF_BYCOMMAND | (state.checked ? MF_CHECKED : MF_UNCHECKED));
    }
}

bool JinterWindow::HasSelection() const {
    return SendMessageA(editor, EM_SELECTIONTYPE, 0, 0) != SEL_EMPTY;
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
    ReplaceResult result =
        WriteFileReplacing(path, [this](std::FILE* file) { return StreamEditorIntoFile(editor, file); });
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
    std::string cannotRead = std::string("Cannot open file '") + path + "' for read.";
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        Message(cannotRead.c_str(), caption, MB_OK);
        return false;
    }
    std::string tooLarge = std::string("The file '") + path + "' is too large to open.";
    long long size = _filelengthi64(_fileno(file));
    LONG limit = defaultTextLimit;
    if (size >= 0 && size < largestDocument && size >= defaultTextLimit)
        limit = static_cast<LONG>(size + 1);
    LONG previousLimit = static_cast<LONG>(SendMessageA(editor, EM_GETLIMITTEXT, 0, 0));
    SendMessageA(editor, EM_EXLIMITTEXT, 0, limit);
    if (size < 0 || size >= largestDocument || SendMessageA(editor, EM_GETLIMITTEXT, 0, 0) < size) {
        std::fclose(file);
        SendMessageA(editor, EM_EXLIMITTEXT, 0, previousLimit);
        Message(tooLarge.c_str(), caption, MB_OK);
        return false;
    }
    EditorSnapshot previous(editor);
    // Whether the file was taken whole is judged by the bytes the editor
    // asked for, not by its text, which may legitimately be shorter; the count
    // that EM_STREAMIN returns is no byte count under Wine once it decodes.
    StreamedIn streamed = StreamFileIntoEditor(editor, file);
    InvalidateRect(editor, nullptr, TRUE);
    bool closed = std::fclose(file) == 0;
    if (streamed.failed || streamed.bytes != size) {
        // Part of the file only: put the document back as it was.
        SendMessageA(editor, EM_EXLIMITTEXT, 0, previousLimit);
        previous.Restore();
        Message(streamed.failed ? cannotRead.c_str() : tooLarge.c_str(), caption, MB_OK);
        return false;
    }
    return closed;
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

bool JinterWindow::AskQuestions(bool errors, bool times, bool evaluate, bool types) {
    return ::AskQuestions(*this, services, prompter, errors, times, evaluate, types);
}

bool JinterWindow::StripAnswers() {
    return ::StripAnswers(*this, prompter);
}

void JinterWindow::SetFindText(const std::string& text, bool caseMatters) {
    find.text = text;
    find.matchCase = caseMatters;
}

void JinterWindow::ShowFindDialog() {
    if (FindDialog::Run(prompter, instance, window, editor, find))
        FindNext();
}

bool JinterWindow::FindNext() {
    return FindNextInEditor(editor, find);
}

void JinterWindow::PrintSetup() {
    printer.Setup(window);
}

void JinterWindow::PrintDocument() {
    printer.Print(window, editor);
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
