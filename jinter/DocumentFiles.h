#pragma once
// File helpers of the document commands: replacing a file only once its new
// content is fully written, temporary files that are always deleted, and the
// line filter of Strip Answers.
#include <cstdio>
#include <functional>
#include <string>

enum class ReplaceResult { Written, CannotOpen, WriteFailed };

// Writes the new content into a fresh file in the target's folder and moves it
// over the target only when write returned true and the file closed cleanly.
// On every failure the fresh file is deleted and the target is left as it was.
// A read-only target is CannotOpen, as a truncating open of it would be.
ReplaceResult WriteFileReplacing(const char* path, const std::function<bool(std::FILE*)>& write);

// A file that GetTempFileNameA created (empty) in the temporary folder; the
// destructor deletes it. Name() is empty when the file could not be made.
class TemporaryFile {
public:
    TemporaryFile();
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool Created() const { return !name.empty(); }
    const char* Name() const { return name.c_str(); }

private:
    std::string name;
};

// True when the line is kept by Strip Answers: it begins with "q:" or with
// "x-relevant-when:", both ignoring case.
bool IsQuestionLine(const std::string& line);
// Copies the lines of source that IsQuestionLine keeps to destination, judging
// each whole line however long it is. False on a read or write error.
bool StripAnswerLines(std::FILE* source, std::FILE* destination);
