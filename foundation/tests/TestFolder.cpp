#include "foundation/tests/TestFolder.h"

#include "foundation/Windows.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// The names of a folder's entries, "." and ".." left out, with raw calls.
std::vector<std::string> EntryNames(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        std::string name = data.cFileName;
        if (name != "." && name != "..")
            names.push_back(name);
    } while (FindNextFileA(search, &data));
    FindClose(search);
    return names;
}

// Removes a tree with raw calls; read-only bits are cleared, links are
// unlinked without descending.
void RemoveTree(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL | (attributes & FILE_ATTRIBUTE_DIRECTORY));
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        DeleteFileA(path.c_str());
        return;
    }
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        for (const std::string& name : EntryNames(path))
            RemoveTree(path + "\\" + name);
    }
    RemoveDirectoryA(path.c_str());
}

} // namespace

namespace {

using UnixName = char*(__cdecl*)(const WCHAR*);

// Wine's converter from Windows paths to host paths; null elsewhere.
UnixName WineUnixName() {
    return reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
}

std::string HostPath(UnixName unixName, const FileLocation& location) {
    std::wstring wide(location.CStr(), location.CStr() + location.Length());
    char* name = unixName(wide.c_str());
    std::string result = name ? name : "";
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// Runs a host program under Wine until done(), which tells by its effect
// whether the program has run: Wine neither signals the end of a host process
// nor passes it our pipes. The bound (a minute) only stops a test whose
// program never runs; a slow program just takes longer.
template <class Done> bool RunHostCommand(std::string command, Done done) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return false;
    // For a host program Wine gives no process handle, and its thread
    // "handle" is whatever value was left there, often one of this process's
    // own (closing it once closed the window thread's message queue, so that
    // the next wait for a sent message's reply never ended): the handles are
    // closed only when they are real. With no handle to wait on, the
    // effect is polled in steps of the same length.
    const bool real = process.hProcess != nullptr;
    const DWORD start = GetTickCount();
    while (!done() && GetTickCount() - start < 60000) {
        if (real)
            WaitForSingleObject(process.hProcess, 10);
        else
            Sleep(10);
    }
    if (real) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    return done();
}

} // namespace

TestFolder::TestFolder() {
    static unsigned counter = 0;
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string base = std::string(temp) + "korvane-tests-" + std::to_string(GetCurrentProcessId()) + "-";
    for (;;) {
        std::string candidate = base + std::to_string(++counter);
        if (CreateDirectoryA(candidate.c_str(), nullptr)) {
            path = FileLocation(candidate.c_str());
            return;
        }
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("cannot create a test folder");
    }
}

std::vector<std::string> TestFolder::Names() const {
    return EntryNames(path.ToStdString());
}

TestFolder::~TestFolder() {
    RemoveTree(path.CStr());
    // Wine cannot unlink a host link from the Windows side; the host can.
    UnixName unixName = WineUnixName();
    if (unixName && GetFileAttributesA(path.CStr()) != INVALID_FILE_ATTRIBUTES)
        RunHostCommand("Z:\\bin\\rm -rf \"" + HostPath(unixName, path) + "\"",
                       [&] { return GetFileAttributesA(path.CStr()) == INVALID_FILE_ATTRIBUTES; });
}

void WriteTestFile(const FileLocation& location, const std::string& content) {
    HANDLE file =
        CreateFileA(location.CStr(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << location.CStr();
    DWORD written = 0;
    WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
    CloseHandle(file);
    ASSERT_EQ(written, content.size());
}

std::string ReadTestFile(const FileLocation& location) {
    HANDLE file = CreateFileA(location.CStr(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    std::string content;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0)
        content.append(buffer, got);
    CloseHandle(file);
    return content;
}

bool TestPathExists(const FileLocation& location) {
    return GetFileAttributesA(location.CStr()) != INVALID_FILE_ATTRIBUTES;
}

void WriteTestFile(const std::string& path, const std::string& content) {
    WriteTestFile(FileLocation(path.c_str()), content);
}

std::string ReadTestFile(const std::string& path) {
    return ReadTestFile(FileLocation(path.c_str()));
}

bool TestPathExists(const std::string& path) {
    return TestPathExists(FileLocation(path.c_str()));
}

uint32_t TestAttributes(const FileLocation& location) {
    return GetFileAttributesA(location.CStr());
}

void SetTestReadOnly(const FileLocation& location, bool readOnly) {
    DWORD attributes = GetFileAttributesA(location.CStr());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    attributes = readOnly ? (attributes | FILE_ATTRIBUTE_READONLY) : (attributes & ~FILE_ATTRIBUTE_READONLY);
    ASSERT_TRUE(SetFileAttributesA(location.CStr(), attributes));
}

void MakeTestFolder(const FileLocation& location) {
    ASSERT_TRUE(CreateDirectoryA(location.CStr(), nullptr));
}

bool MakeFolderLink(const FileLocation& link, const FileLocation& target) {
    // Wine accepts CreateSymbolicLinkA without making a link, but reports a
    // host link to a folder as a reparse point: under Wine the link is made
    // with the host's ln.
    UnixName unixName = WineUnixName();
    if (!unixName)
        return CreateSymbolicLinkA(link.CStr(), target.CStr(), SYMBOLIC_LINK_FLAG_DIRECTORY) &&
               GetFileAttributesA(link.CStr()) != INVALID_FILE_ATTRIBUTES;
    std::string command = "Z:\\bin\\ln -s \"" + HostPath(unixName, target) + "\" \"" + HostPath(unixName, link) + "\"";
    RunHostCommand(command, [&] { return GetFileAttributesA(link.CStr()) != INVALID_FILE_ATTRIBUTES; });
    DWORD attributes = GetFileAttributesA(link.CStr());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

void RemoveFolderLink(const FileLocation& link) {
    UnixName unixName = WineUnixName();
    if (!unixName) {
        RemoveDirectoryA(link.CStr());
        return;
    }
    RunHostCommand("Z:\\bin\\rm -f \"" + HostPath(unixName, link) + "\"",
                   [&] { return GetFileAttributesA(link.CStr()) == INVALID_FILE_ATTRIBUTES; });
}

ScopedCurrentFolder::ScopedCurrentFolder(const FileLocation& folder) {
    char current[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(MAX_PATH, current);
    if (length == 0 || length >= MAX_PATH)
        throw std::runtime_error("cannot read the current folder");
    previous.assign(current, length);
    if (!SetCurrentDirectoryA(folder.CStr()))
        throw std::runtime_error(std::string("cannot enter ") + folder.CStr());
}

ScopedCurrentFolder::~ScopedCurrentFolder() {
    SetCurrentDirectoryA(previous.c_str());
}
