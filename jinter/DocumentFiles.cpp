#include "jinter/DocumentFiles.h"

#include "foundation/Windows.h"

#include <cstring>

namespace {

// The folder part of the path ("." when it names no folder).
std::string FolderOf(const char* path) {
    const char* last = nullptr;
    for (const char* next = path; *next; ++next)
        if (*next == '\\' || *next == '/')
            last = next;
    if (!last)
        return ".";
    if (last == path || (last == path + 2 && path[1] == ':'))
        return std::string(path, last + 1);
    return std::string(path, last);
}

bool StartsWithIgnoringCase(const std::string& line, const char* prefix) {
    size_t length = std::strlen(prefix);
    return line.size() >= length && _strnicmp(line.c_str(), prefix, length) == 0;
}

} // namespace

ReplaceResult WriteFileReplacing(const char* path, const std::function<bool(std::FILE*)>& write) {
    // A read-only file is refused as opening it for writing would be.
    DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return ReplaceResult::CannotOpen;
    char fresh[MAX_PATH];
    if (!GetTempFileNameA(FolderOf(path).c_str(), "jin", 0, fresh))
        return ReplaceResult::CannotOpen;
    std::FILE* file = std::fopen(fresh, "wb");
    if (!file) {
        DeleteFileA(fresh);
        return ReplaceResult::CannotOpen;
    }
    bool written = write(file);
    written = std::fclose(file) == 0 && written;
    if (!written || !MoveFileExA(fresh, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(fresh);
        return ReplaceResult::WriteFailed;
    }
    return ReplaceResult::Written;
}

TemporaryFile::TemporaryFile() {
    char folder[MAX_PATH];
    DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length >= sizeof folder)
        return;
    char made[MAX_PATH];
    if (GetTempFileNameA(folder, "jin", 0, made))
        name = made;
}

TemporaryFile::~TemporaryFile() {
    if (!name.empty())
        DeleteFileA(name.c_str());
}

bool IsQuestionLine(const std::string& line) {
    return StartsWithIgnoringCase(line, "q:") || StartsWithIgnoringCase(line, "x-relevant-when:");
}

bool StripAnswerLines(std::FILE* source, std::FILE* destination) {
    char buffer[32768];
    std::string line;
    bool complete = true;
    while (std::fgets(buffer, sizeof buffer, source)) {
        line += buffer;
        complete = !line.empty() && line.back() == '\n';
        if (!complete)
            continue;
        if (IsQuestionLine(line) && std::fputs(line.c_str(), destination) < 0)
            return false;
        line.clear();
    }
    if (!line.empty() && IsQuestionLine(line) && std::fputs(line.c_str(), destination) < 0)
        return false;
    return !std::ferror(source) && !std::ferror(destination);
}
