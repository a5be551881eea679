#pragma once
// Running an external script over a hand-over file: the script is started
// hidden with the quoted paths of its input and output files and awaited for
// a time-out; and the whole-file reads and writes of the hand-over.
#include "foundation/FileLocation.h"

#include <functional>
#include <string>

// Tells the user about a failed run; caption null is the system's default.
using ScriptMessage = std::function<void(const char* text, const char* caption)>;

// The argument as one command-line word: in double quotes, with a
// backslash run before a quote or the end doubled and inner quotes escaped.
std::string QuotedArgument(const std::string& argument);

// Starts the program with the command line, hidden, without inherited
// handles, and waits at most timeoutSeconds for it; one that runs longer is
// ended with exit code 1 and reported. False (after a message) when it could
// not be started.
bool RunScriptProcess(const std::string& scriptPath, const std::string& commandLine, int timeoutSeconds,
                      const ScriptMessage& message);

// Writes the bytes as the whole file: the target changes only once they are
// all written; a read-only target is refused. Throws the file errors.
void WriteWholeFile(const FileLocation& path, const std::string& bytes);
// The bytes of the file; throws the file errors.
std::string ReadWholeFile(const FileLocation& path);
