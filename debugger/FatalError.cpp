#include "debugger/FatalError.h"

#include "foundation/FileDataSink.h"
#include "foundation/FileLocation.h"
#include "foundation/FileReadingPath.h"
#include "foundation/OneLine.h"
#include "foundation/Windows.h"

#include <direct.h>

#include <cstdlib>
#include <cstring>

namespace {

const int windowModeExitCode = 0;
const int batchModeExitCode = 1;

FileLocation errorLogLocation;
char savedWorkingDirectory[MAX_PATH] = {};
bool quietMode = false;

void ShowErrorBox(const char* text, const char* caption) {
    MessageBoxA(nullptr, text, caption, MB_ICONERROR);
}

void ExitProcessWith(int code) {
    exit(code);
}

FatalErrorActions actions = {ShowErrorBox, ExitProcessWith};

void WriteErrorLog(const std::string& text, const std::string& caption) {
    if (errorLogLocation.IsEmpty())
        return;
    if (savedWorkingDirectory[0])
        _chdir(savedWorkingDirectory);
    WindowsPlatform::FileWritingPath file(errorLogLocation);
    FileDataSink sink;
    sink.SetTarget(&file, 0);
    sink.Start();
    sink.Receive(caption.data(), caption.data() + caption.size());
    const char lineBreaks[] = "\r\n\r\n";
    sink.Receive(lineBreaks, lineBreaks + 4);
    sink.Receive(text.data(), text.data() + text.size());
    sink.Finish();
}

} // namespace

void ReportFatalError(std::string text, std::string caption) {
    if (!quietMode)
        actions.showMessage(text.c_str(), caption.c_str());
    try {
        WriteErrorLog(text, caption);
    } catch (...) {
        // The process ends either way; a log that cannot be written is lost.
    }
    const int code = quietMode ? batchModeExitCode : windowModeExitCode;
    actions.exitProcess(code);
    exit(code);
}

std::string BatchFailureText(const std::string& failure, const std::string& reason) {
    return reason.empty() ? failure : failure + "\r\n" + OneLine(reason);
}

std::string QuestionFileReason(const char* source, const char* destination, const std::string& reason) {
    return std::string("Question file \"") + (source ? source : "") + "\", answers \"" +
           (destination ? destination : "") + "\": " + (reason.empty() ? "the run failed" : reason);
}

void SetErrorLogLocation(const char* path) {
    errorLogLocation = FileLocation(path);
    if (!_getcwd(savedWorkingDirectory, sizeof savedWorkingDirectory))
        savedWorkingDirectory[0] = 0;
}

void SetQuietMode(bool quiet) {
    quietMode = quiet;
}

bool IsQuietMode() {
    return quietMode;
}

FatalErrorActions SetFatalErrorActions(const FatalErrorActions& replacement) {
    FatalErrorActions previous = actions;
    actions = replacement;
    return previous;
}
