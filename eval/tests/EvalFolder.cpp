#include "eval/tests/EvalFolder.h"

#include "foundation/FileItem.h"
#include "foundation/FileOperations.h"
#include "foundation/WellKnownLocations.h"
#include "foundation/Windows.h"
#include "foundation/WindowsError.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// The build tree's program folder: eval.exe, the runtime DLLs, KVELib\ and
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
    std::string name = "korvane-eval-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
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

std::string ReadWhole(const FileLocation& location) {
    std::ifstream in(location.CStr(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

EvalFolder::EvalFolder(Engine engine) : folder(NewFolder()) {
    PutBuildFolderOnPath();
    CopyFileReplacing(BuildFolder().Child("eval.exe"), folder.Child("eval.exe"));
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

EvalFolder::~EvalFolder() {
    try {
        RemoveFolderTreeIfExists(folder);
    } catch (...) {
    }
}

std::string EvalFolder::Path(const char* name) const {
    return std::string(folder.CStr()) + "\\" + name;
}

void EvalFolder::Write(const char* name, const std::string& content) const {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out << content;
    if (!out.good())
        throw std::runtime_error("cannot write " + Path(name));
}

std::string EvalFolder::Read(const char* name) const {
    return ReadWhole(FileLocation(Path(name).c_str()));
}

bool EvalFolder::Exists(const char* name) const {
    FileItem item;
    return item.RefreshAt(FileLocation(Path(name).c_str()));
}

void EvalFolder::MakeFolder(const char* name) const {
    CreateFolder(FileLocation(Path(name).c_str()));
}

// Wine itself writes a notice line to a program's standard error when a
// volume query on the Linux drive is refused, depending on what the prefix's
// server has seen before; it is none of eval's output.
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

EvalOutcome EvalFolder::Run(const std::vector<std::string>& arguments, const char* current) const {
    std::string commandLine = "\"" + Path("eval.exe") + "\"";
    for (const std::string& argument : arguments)
        commandLine += " \"" + argument + "\"";
    const std::string currentFolder = current ? Path(current) : folder.ToStdString();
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
        EvalOutcome outcome{static_cast<int>(code), ReadWhole(outPath), WithoutWineNotices(ReadWhole(errPath))};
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
