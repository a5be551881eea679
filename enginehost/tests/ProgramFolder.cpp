#include "enginehost/tests/ProgramFolder.h"

#include "foundation/FileItem.h"
#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"
#include "foundation/WindowsError.h"
#include "foundation/tests/TestFolder.h"

namespace {

// The build tree's program folder: the programs, the runtime DLLs, KVELib\ and
// the engine fixtures, beside this test program.
const FileLocation& BuildFolder() {
    static const FileLocation bin = ExecutableFolder();
    return bin;
}

// The copies find the runtime DLLs of the build tree through PATH.
void PutBuildFolderOnPath() {
    static bool done = false;
    if (done)
        return;
    char old[32768] = {};
    GetEnvironmentVariableA("PATH", old, sizeof old);
    std::string path = std::string(BuildFolder().CStr()) + ";" + old;
    CheckWin32(SetEnvironmentVariableA("PATH", path.c_str()));
    done = true;
}

FileLocation NewFolder() {
    static unsigned counter = 0;
    std::string name = "korvane-program-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
    FileLocation folder = TempFolder().Child(name.c_str());
    RemoveFolderTreeIfExists(folder);
    CreateFolderWithParents(folder);
    return folder;
}

void CopyEngine(const FileLocation& from, const FileLocation& folder) {
    FileLocation library = folder.Child("KVELib");
    CreateFolder(library);
    CreateFolder(library.Child("Inspectors"));
    CopyFileReplacing(from.Child("Engine.dll"), library.Child("Engine.dll"));
}

HANDLE InheritableFile(const FileLocation& location) {
    SECURITY_ATTRIBUTES security = {sizeof security, nullptr, TRUE};
    HANDLE file = CreateFileA(location.CStr(), GENERIC_WRITE, FILE_SHARE_READ, &security, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        ThrowLastError();
    return file;
}

// The file's bytes; empty when there is no such file.
std::string ReadWhole(const FileLocation& location) {
    return TestPathExists(location) ? ReadTestFile(location) : std::string();
}

} // namespace

ProgramFolder::ProgramFolder(const char* program, Engine engine) : program(program), folder(NewFolder()) {
    PutBuildFolderOnPath();
    CopyFileReplacing(BuildFolder().Child(program), folder.Child(program));
    const FileLocation fixtures = BuildFolder().Child("EngineFixtures");
    switch (engine) {
    case StandInEngine: {
        CopyEngine(BuildFolder().Child("KVELib"), folder);
        const FileLocation from = BuildFolder().Child("KVELib").Child("Inspectors");
        const FileLocation to = folder.Child("KVELib").Child("Inspectors");
        for (const char* name : {"KVEStandInInspectors.dll", "KVETestInspectors.dll"})
            CopyFileReplacing(from.Child(name), to.Child(name));
        break;
    }
    case NoLibraryFolder:
        break;
    case WrongVersionEngine:
        CopyEngine(fixtures.Child("wrong-version").Child("KVELib"), folder);
        break;
    case IncompleteEngine:
        CopyEngine(fixtures.Child("missing-function").Child("KVELib"), folder);
        break;
    }
}

ProgramFolder::~ProgramFolder() {
    try {
        RemoveFolderTreeIfExists(folder);
    } catch (...) {
    }
}

std::string ProgramFolder::Path(const char* name) const {
    return std::string(folder.CStr()) + "\\" + name;
}

void ProgramFolder::Write(const char* name, const std::string& content) const {
    WriteTestFile(Path(name), content);
}

std::string ProgramFolder::Read(const char* name) const {
    return ReadWhole(FileLocation(Path(name).c_str()));
}

bool ProgramFolder::Exists(const char* name) const {
    FileItem item;
    return item.RefreshAt(FileLocation(Path(name).c_str()));
}

void ProgramFolder::MakeFolder(const char* name) const {
    CreateFolder(FileLocation(Path(name).c_str()));
}

// Wine itself writes a notice line to a program's standard error when a
// volume query on the Linux drive is refused, depending on what the prefix's
// server has seen before; it is none of the program's output.
static std::string WithoutWineNotices(const std::string& text) {
    std::string result;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        if (text.compare(start, 6, "wine: ") != 0)
            result.append(text, start, end - start);
        start = end;
    }
    return result;
}

ProgramOutcome ProgramFolder::Run(const std::vector<std::string>& arguments, const char* current) const {
    const std::string currentFolder = current ? Path(current) : std::string(folder.CStr());
    std::string commandLine = "\"" + Path(program.c_str()) + "\"";
    for (const std::string& argument : arguments)
        commandLine += " \"" + argument + "\"";
    const FileLocation outPath = folder.Child("stdout.txt");
    const FileLocation errPath = folder.Child("stderr.txt");
    {
        HANDLE out = InheritableFile(outPath);
        HANDLE err = InheritableFile(errPath);
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = nullptr;
        startup.hStdOutput = out;
        startup.hStdError = err;
        PROCESS_INFORMATION process = {};
        std::vector<char> line(commandLine.begin(), commandLine.end());
        line.push_back('\0');
        BOOL started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, currentFolder.c_str(),
                                      &startup, &process);
        DWORD lastError = GetLastError();
        CloseHandle(out);
        CloseHandle(err);
        if (!started)
            throw Windows::Error(lastError);
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        ProgramOutcome outcome{static_cast<int>(code), ReadWhole(outPath), WithoutWineNotices(ReadWhole(errPath))};
        DeleteFileA(outPath.CStr());
        DeleteFileA(errPath.CStr());
        return outcome;
    }
}

std::string TextMode(const std::string& text) {
    std::string result;
    for (char c : text) {
        if (c == '\n')
            result += '\r';
        result += c;
    }
    return result;
}
