#include "debugger/SarnicDebuggerCommandLine.h"

#include "foundation/Windows.h"

#include <cstring>

namespace {

bool IsHelpSwitch(const char* parameter) {
    return strcmp(parameter, "h") == 0 || strcmp(parameter, "help") == 0 || strcmp(parameter, "?") == 0;
}

CString FullPath(const CString& path) {
    if (path.IsEmpty())
        return path;
    char buffer[MAX_PATH] = {};
    DWORD length = GetFullPathNameA(path, MAX_PATH, buffer, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return path;
    return CString(buffer);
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
    if (!m_strFileName.IsEmpty())
        m_strFileName = FullPath(m_strFileName);
    if (state == Batch)
        outputFile = FullPath(outputFile);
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
