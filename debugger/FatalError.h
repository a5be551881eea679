#pragma once
// The one way in which the debugger gives up: the user is told (unless the
// run is quiet), the error log is rewritten with the caption, an empty line
// and the text, and the process ends.
//
// The state here is written on the main thread during start-up only.
#include <string>

// Never returns. Exit code 0 when the window was asked for, 1 in a batch run
// (quiet), so that a failed batch run can be told from a good one. Without an
// error-log location nothing is written; a log that cannot be written is
// skipped.
[[noreturn]] void ReportFatalError(std::string text, std::string caption);

// The text of a failed batch run: the failure's line, then, when there is
// one, the reason on the next line (CR and LF inside it made blanks).
std::string BatchFailureText(const std::string& failure, const std::string& reason);
// The reason of a failed question-file run: "Question file \"<source>\",
// answers \"<destination>\": <reason>".
std::string QuestionFileReason(const char* source, const char* destination, const std::string& reason);

// The file that ReportFatalError rewrites, and the working directory of this
// moment, against which a relative path is taken when the log is written.
void SetErrorLogLocation(const char* path);
void SetQuietMode(bool quiet);
bool IsQuietMode();

// What ReportFatalError does besides writing the log: show the box and end
// the process. Replaceable for tests, whose exit throws instead of ending the
// process; an exit that returns is followed by the process's own.
struct FatalErrorActions {
    void (*showMessage)(const char* text, const char* caption);
    void (*exitProcess)(int code);
};
// Installs the actions; returns the previous ones.
FatalErrorActions SetFatalErrorActions(const FatalErrorActions& actions);
