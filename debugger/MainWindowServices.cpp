#include "debugger/MainWindowServices.h"

#include "debugger/DebuggerPrompter.h"

#include "framework/CWinApp.h"
#include "framework/CWnd.h"

#include <commdlg.h>

#include <string>

CString DocumentFilter() {
    return "Sarnic Debugger Files (*.jinter)|*.Jinter|All Files (*.*)|*.*|";
}

bool ChooseDocumentFile(CString& path, CWnd* owner, const char* title, const CString& filter,
                        const CString& initialFolder, bool save, DWORD flags) {
    std::string pairs(static_cast<const char*>(filter));
    for (char& character : pairs)
        if (character == '|')
            character = '\0';
    pairs.push_back('\0');
    char file[256] = {};
    char fileTitle[64] = {};
    OPENFILENAMEA request = {};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner ? owner->GetSafeHwnd() : nullptr;
    request.lpstrFilter = pairs.c_str();
    request.lpstrFile = file;
    request.nMaxFile = sizeof file;
    request.lpstrFileTitle = fileTitle;
    request.nMaxFileTitle = sizeof fileTitle;
    request.lpstrInitialDir = initialFolder.IsEmpty() ? nullptr : static_cast<const char*>(initialFolder);
    request.lpstrTitle = title;
    request.Flags = flags;
    if (!DebuggerPrompter::Current().ChooseFile(request, save))
        return false;
    path = file;
    return true;
}

void FolderOfPath(CString& folder, const CString& path) {
    const int backslash = path.ReverseFind('\\');
    if (backslash >= 0)
        folder = path.Left(backslash);
}

void NameOfPath(CString& name, const CString& path) {
    const int backslash = path.ReverseFind('\\');
    name = backslash >= 0 ? path.Mid(backslash + 1) : path;
}

void WriteProfileIntValue(const char* entry, int value) {
    AfxGetApp()->WriteProfileInt("", entry, value);
}
