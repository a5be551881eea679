#pragma once
// A program folder of its own for runs of one program of the build tree: a
// copy of the program with the engine of the build tree (or a broken one, or
// none), removed with everything in it when the folder object ends. The copy
// finds the runtime DLLs of the build tree through PATH.
#include "foundation/FileLocation.h"

#include <string>
#include <vector>

struct ProgramOutcome {
    int exitCode;
    std::string standardOutput;
    std::string standardError;
};

class ProgramFolder {
public:
    enum Engine { StandInEngine, NoLibraryFolder, WrongVersionEngine, IncompleteEngine };

    // program: the file name of a program in the build tree's bin folder.
    explicit ProgramFolder(const char* program, Engine engine = StandInEngine);
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;
    ~ProgramFolder();

    const FileLocation& Folder() const { return folder; }
    // The path of a name (or a relative path) in the folder, as text.
    std::string Path(const char* name) const;
    void Write(const char* name, const std::string& content) const;
    std::string Read(const char* name) const;
    bool Exists(const char* name) const;
    void MakeFolder(const char* name) const;

    // Runs the folder's program with these arguments (each quoted) and waits
    // for it to end; the real exit code and both output streams (without
    // Wine's own notice lines). The program runs in the folder, or in the
    // sub-folder named by current.
    ProgramOutcome Run(const std::vector<std::string>& arguments, const char* current = nullptr) const;

private:
    std::string program;
    FileLocation folder;
};

// The text as a Windows console program writes it to a stream in text mode:
// every LF after a CR.
std::string TextMode(const std::string& text);
