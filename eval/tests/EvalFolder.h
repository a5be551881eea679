#pragma once
// A program folder of its own for one run of eval.exe: a copy of the
// program with the engine of the build tree (or a broken one, or none),
// removed with everything in it when the folder object ends.
#include "foundation/FileLocation.h"

#include <string>
#include <vector>

struct EvalOutcome {
    int exitCode;
    std::string standardOutput;
    std::string standardError;
};

class EvalFolder {
public:
    enum Engine { StandInEngine, NoLibraryFolder, WrongVersionEngine, IncompleteEngine };

    explicit EvalFolder(Engine engine = StandInEngine);
    EvalFolder(const EvalFolder&) = delete;
    EvalFolder& operator=(const EvalFolder&) = delete;
    ~EvalFolder();

    const FileLocation& Folder() const { return folder; }
    // The path of a name (or a relative path) in the folder, as text.
    std::string Path(const char* name) const;
    void Write(const char* name, const std::string& content) const;
    std::string Read(const char* name) const;
    bool Exists(const char* name) const;
    void MakeFolder(const char* name) const;

    // Runs the folder's eval.exe with these arguments (each quoted) and waits
    // for it to end; the real exit code and both output streams. The program
    // runs in the folder, or in the sub-folder named by current.
    EvalOutcome Run(const std::vector<std::string>& arguments, const char* current = nullptr) const;

private:
    FileLocation folder;
};

// The text as a Windows console program writes it to a stream in text mode:
// every LF after a CR.
std::string TextMode(const std::string& text);
