#include "debugger/batch/SarnicDebuggerCommandLine.h"

#include "foundation/Windows.h"

#include <cstring>
#include <vector>

namespace {

bool IsHelpSwitch(const char* parameter) {
    return strcmp(parameter, "h") == 0 || strcmp(parameter, "help") == 0 || strcmp(parameter, "?") == 0;
}

// The path resolved against the current folder at any length: through the
// wide call, since the platform's narrow one may refuse a long name (one of
// many "." components) even when what it names is short. False when the
// path cannot be resolved or its full form cannot be written in the code
// page.
bool FullPath(const CString& path, CString& full) {
    if (path.IsEmpty()) {
        full = path;
        return true;
    }
    const int length = static_cast<int>(std::strlen(path));
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, path, length, nullptr, 0);
    if (wideLength <= 0)
        return false;
    std::vector<wchar_t> wide(wideLength + 1);
    MultiByteToWideChar(CP_ACP, 0, path, length, wide.data(), wideLength);
    std::vector<wchar_t> resolved(MAX_PATH);
    for (;;) {
        const DWORD size = GetFullPathNameW(wide.data(), static_cast<DWORD>(resolved.size()), resolved.data(), nullptr);
        if (size == 0)
            return false;
        if (size < resolved.size())
            break;
        if (resolved.size() > 0x8000)
            return false;
        // Too small: the size asked for counts the NUL.
        resolved.resize(size + 1);
    }
    BOOL lost = FALSE;
    const int narrowLength = WideCharToMultiByte(CP_ACP, 0, resolved.data(), -1, nullptr, 0, nullptr, &lost);
    if (narrowLength <= 0 || lost)
        return false;
    std::vector<char> narrow(narrowLength);
    WideCharToMultiByte(CP_ACP, 0, resolved.data(), -1, narrow.data(), narrowLength, nullptr, nullptr);
    full = CString(narrow.data());
    return true;
}

// The volume and index of an existing file, or false.
bool FileIdentity(const CString& path, BY_HANDLE_FILE_INFORMATION& information) {
    HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool known = GetFileInformationByHandle(file, &information) != 0;
    CloseHandle(file);
    return known;
}

// Whether two full paths name one file: the same text without case, or, for
// files that exist, the same file under another name (a short name, a link).
bool NameSameFile(const CString& first, const CString& second) {
    if (lstrcmpiA(first, second) == 0)
        return true;
    BY_HANDLE_FILE_INFORMATION a, b;
    return FileIdentity(first, a) && FileIdentity(second, b) && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
           a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

} // namespace

void CSarnicDebuggerCommandLine::ParseParam(const char* parameter, bool isSwitch, bool isLast) {
    if (isSwitch && IsHelpSwitch(parameter))
        state = Usage;
    switch (state) {
    case Start:
        if (isSwitch && (strcmp(parameter, "e") == 0 || strcmp(parameter, "a") == 0)) {
            batchSwitchSeen = true;
            if (isLast) {
                state = Usage;
            } else {
                questionFileMode = parameter[0] == 'e' ? 1 : 0;
                state = WantInput;
            }
        } else if (isSwitch && strcmp(parameter, "err") == 0) {
            state = WantErrorFile;
            CCommandLineInfo::ParseParam(parameter, isSwitch, isLast);
        } else {
            CCommandLineInfo::ParseParam(parameter, isSwitch, isLast);
        }
        break;
    case WantInput:
        if (isSwitch || isLast) {
            state = Usage;
        } else {
            m_strFileName = parameter;
            state = WantOutput;
        }
        break;
    case WantOutput:
        if (isSwitch) {
            state = Usage;
        } else {
            outputFile = parameter;
            state = Batch;
        }
        break;
    case WantErrorFile:
        if (isSwitch) {
            state = Usage;
        } else {
            errorFile = FileLocation(parameter);
            errorFileGiven = true;
            state = Start;
        }
        break;
    case Usage:
        break;
    case Batch:
        CCommandLineInfo::ParseParam(parameter, isSwitch, isLast);
        break;
    }
}

void CSarnicDebuggerCommandLine::MakeFilesAbsolute() {
    if (state != Batch) {
        // A document to open that cannot be resolved is opened as it is named.
        CString document;
        if (!m_strFileName.IsEmpty() && FullPath(m_strFileName, document))
            m_strFileName = document;
        return;
    }
    CString input, output;
    if (!FullPath(m_strFileName, input) || !FullPath(outputFile, output)) {
        state = Usage;
        return;
    }
    m_strFileName = input;
    outputFile = output;
    // A log written over the script would replace it.
    if (questionFileMode == 0 && NameSameFile(m_strFileName, outputFile))
        state = Usage;
}

const char* GetUsageText() {
    return "SarnicDebugger [filename] [/e inputfile outputfile] [/a inputfile outputfile] [/err errorfile] [/help] "
           "[/h] [/?]\r\n\r\n"
           "/e -- Evaluate the relevance in 'inputfile' and place the results in 'outputfile'\r\n"
           "/a -- Evaluate the actionscript in 'inputfile' and place the log in 'outputfile'\r\n"
           "/err -- Specify fatal error log file location 'errorfile'.  Default: err.log in the executable "
           "directory.\r\n"
           "/h or /help or /? -- Print this message\r\n";
}
